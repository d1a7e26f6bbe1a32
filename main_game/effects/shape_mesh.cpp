/*
 * Builds the meshes of a block: ShapeMesh makes the filled area, LineMesher the outline with its
 * spiked stretches. For the fill, points or a radius become a vertex list, GetMesh triangulates
 * it, and UpdateMesh installs the result and has the owning block refresh its dots, collider and
 * outline. For the outline, each Make method collects quads or a ring in a Builder and ends in
 * SetMesh, which colours and installs it. Both sides take thickness, partitions and scales from
 * the block settings, and colours by index from scheme 0.
 */
#include "main_game/effects/shape_mesh.h"

#include <cmath>

#include "engine/physics2d/outline2d.h"
#include "main_game/blocks/block_controller.h"
#include "main_game/data/game_settings.h"
#include "main_game/data/sprite_assets.h"

namespace Lumora::Game {

using Data::LumeqGameSettings;
using Data::SpriteAssets;
using engine::Vec2;
using engine::Vec3;

namespace {

engine::Color SchemeColor(int index) {
    const SpriteAssets* s = SpriteAssets::Instance();
    return s ? s->GetColorFromScheme(0, index) : engine::Color::White();
}

Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// ---- fill --------------------------------------------------------------------------------------

void ShapeMesh::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("points", points);
    r("shape", shape);
    r("radius", radius);
}

// Adopts the child objects as corner points, in child order and without spikes, but only while the
// list is empty, so an existing list with its spike flags is kept.
void ShapeMesh::EnsurePoints() {
    if (!points.empty()) return;
    for (engine::Transform* child : transform()->children()) points.push_back({child->gameObject(), false});
}

void ShapeMesh::SetupCircle(float newRadius) {
    shape = ShapeType::Circle;
    radius = newRadius;
    UpdateMesh();
}

void ShapeMesh::SetupPolygon() {
    shape = ShapeType::Polygon;
    UpdateMesh();
}

void ShapeMesh::UpdateMesh() {
    // Works from the current shape and radius, so the Setup methods assign these first. Each shape
    // other than Polygon gets the circle points.
    auto mesh = shape == ShapeType::Polygon ? GetMesh(GetPolygonPoints()) : GetMesh(GetCirclePoints(radius));
    if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetMesh(mesh);
    if (engine::Transform* parent = transform()->parent()) {
        if (auto* block = parent->GetComponentInParent<BlockController>()) {
            block->ValidateDots();
            block->ValidateColliderAndOutline();
        }
    }
}

std::vector<Vec3> ShapeMesh::GetPolygonPoints() {
    EnsurePoints();
    std::vector<Vec3> out;
    out.reserve(points.size());
    for (const PolyPoint& p : points) {
        // Entries whose object is gone are skipped, so the result can be shorter than the point
        // list.
        if (!p.point) continue;
        Vec3 l = p.point->transform()->localPosition();
        out.emplace_back(l.x, l.y, 0);
    }
    return out;
}

// Starts at the top and runs clockwise, with the last point repeating the first. Four partitions
// and r = 1 give (0, 1), (1, 0), (0, -1), (-1, 0) and (0, 1) again.
std::vector<Vec3> ShapeMesh::GetCirclePoints(float r) {
    const int n = std::max(1, LumeqGameSettings::Block().circlePartitions);
    std::vector<Vec3> out;
    out.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        float th = static_cast<float>(i) / static_cast<float>(n) * 2.0f * engine::mathf::kPi;
        out.emplace_back(std::sin(th) * r, std::cos(th) * r, 0);
    }
    return out;
}

std::shared_ptr<engine::Mesh> ShapeMesh::GetMesh(const std::vector<Vec3>& pts) const {
    auto mesh = engine::Mesh::Create("ShapeMesh");
    std::vector<int> tris;
    if (shape == ShapeType::Circle) {
        // A fan from the first rim point is enough because a circle is convex. Five points give
        // the triangles 0-1-2, 0-2-3 and 0-3-4; the last has no area, as point 4 lies on point 0.
        for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) tris.insert(tris.end(), {0, i, i + 1});
    } else {
        std::vector<Vec2> outline;
        outline.reserve(pts.size());
        for (const Vec3& p : pts) outline.emplace_back(p.x, p.y);
        if (engine::outline2d::Triangulate(outline, tris) != engine::outline2d::Result::Ok) {
            engine::Log::Error("Not enough verts in poly!!!", this);
            // The mesh is returned empty rather than null, so UpdateMesh still replaces the
            // previous fill.
            return mesh;
        }
    }
    mesh->SetVertices(pts);
    mesh->SetTriangles(tris);
    return mesh;
}

std::shared_ptr<engine::Mesh> ShapeMesh::GetMesh() {
    auto* filter = GetComponent<engine::MeshFilter>();
    return filter ? filter->mesh() : nullptr;
}

// For a polygon this is the largest absolute coordinate, half the side of the origin-centred
// square around it, not the distance to the farthest corner: a corner at (3, 4) counts as 4, not
// 5.
float ShapeMesh::GetSize() {
    if (shape != ShapeType::Polygon) return radius;
    float s = 0;
    for (const Vec3& p : GetPolygonPoints()) s = std::max({s, std::fabs(p.x), std::fabs(p.y)});
    return s;
}

// Matches the point objects to p, index by index: dead entries go first so that the counts are of
// live objects, then the surplus is destroyed from the end or new points are appended. Surviving
// points keep their spike flag and new ones start without. The mesh is not rebuilt here;
// SetupPolygon or UpdateMesh does that.
void ShapeMesh::SetPoints(const std::vector<Vec3>& p) {
    std::erase_if(points, [](const PolyPoint& e) { return !e.point; });
    while (points.size() > p.size()) {
        engine::Destroy(points.back().point.Get());
        points.pop_back();
    }
    while (points.size() < p.size()) {
        auto* go = engine::GameObject::Create("Point");
        go->transform()->SetParent(transform(), false);
        go->transform()->SetAsLastSibling();
        Vec3 l = go->transform()->localPosition();
        go->transform()->SetLocalPosition({l.x, l.y, 0});
        go->SetName("Point");
        points.push_back({go, false});
    }
    for (size_t i = 0; i < p.size(); ++i) {
        if (points[i].point) points[i].point->transform()->SetLocalPosition(p[i]);
    }
}

void ShapeMesh::SetSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!engine::Application::isPlaying()) return;
    auto* r = GetComponent<engine::MeshRenderer>();
    if (r && sprite) r->material()->SetMainTexture(sprite->texture());
}

void ShapeMesh::SetColor(int index) {
    auto* r = GetComponent<engine::MeshRenderer>();
    if (!r) return;
    // While playing, the renderer's material is tinted; otherwise the scheme's ready-made material
    // is assigned, so no material has its colour changed outside play mode.
    if (engine::Application::isPlaying()) {
        r->material()->SetColor(SchemeColor(index));
    } else if (const SpriteAssets* s = SpriteAssets::Instance()) {
        r->SetSharedMaterial(s->GetColorFillMatFromScheme(0, index));
    }
}

void ShapeMesh::SetColor(engine::Color c) {
    auto* r = GetComponent<engine::MeshRenderer>();
    if (!r) return;
    if (engine::Application::isPlaying()) {
        r->material()->SetColor(c);
        return;
    }
    engine::Log::Error("Cant set color while not in playmode", this);
    if (const SpriteAssets* s = SpriteAssets::Instance())
        r->SetSharedMaterial(s->GetColorFillMatFromScheme(0, 0));
}

// ---- outline -----------------------------------------------------------------------------------

engine::MeshFilter* LineMesher::mf() {
    if (!_mf) _mf = gameObject()->GetOrAddComponent<engine::MeshFilter>();
    return _mf.Get();
}

engine::MeshRenderer* LineMesher::mr() {
    if (!_mr) _mr = gameObject()->GetOrAddComponent<engine::MeshRenderer>();
    return _mr.Get();
}

std::shared_ptr<engine::Material> LineMesher::mat() {
    return engine::Application::isPlaying() ? mr()->material() : mr()->sharedMaterial();
}

void LineMesher::SetColor(engine::Color c) {
    if (!engine::Application::isPlaying()) {
        engine::Log::Error("Cannot set custom color while not playing!!", this);
        return;
    }
    mat()->SetColor(c);
}

void LineMesher::SetColor(int index) {
    if (engine::Application::isPlaying()) {
        SetColor(SchemeColor(index));
    } else if (const SpriteAssets* s = SpriteAssets::Instance()) {
        mr()->SetSharedMaterial(s->GetColorOutlineMatFromScheme(0, index));
    }
}

// Adds one quad around the segment. The side to the left of the direction p1 to p2 gets the higher
// V, so outlines drawn clockwise have it on the outside. U ends on a whole number of repeats, at
// least one: a scaled length of 3.7 gives 3, and 0.4 gives 1. Spiked lines use the upper half of
// the texture, plain ones the lower half.
void LineMesher::Builder::AddLine(Vec2 p1, Vec2 p2, bool spiked) {
    const auto& settings = LumeqGameSettings::Block();
    Vec2 d = (p2 - p1).Normalized();
    Vec2 n(-d.y, d.x);
    Vec2 o = n * (settings.lineThickness / 2);
    float u = std::max(std::floor((p2 - p1).Magnitude() * settings.uvScale), 1.0f);
    float v = spiked ? 0.5f : 0.0f;
    int c = static_cast<int>(vertices.size());
    for (Vec2 p : {p1 + o, p1 - o, p2 + o, p2 - o}) vertices.emplace_back(p.x, p.y, 0);
    uvs.insert(uvs.end(), {Vec2(0, v + 0.5f), Vec2(0, v), Vec2(u, v + 0.5f), Vec2(u, v)});
    triangles.insert(triangles.end(), {c, c + 2, c + 1, c + 1, c + 2, c + 3});
}

void LineMesher::Builder::AddLineSpiked(Vec2 p1, Vec2 p2, const SpikeSetup* setup) {
    if (!setup || !setup->useSpikes) {
        AddLine(p1, p2, false);
        return;
    }
    // The ranges are fractions of the segment: 0.25 to 0.75 on a length of 8 gives plain 0 to 2,
    // spiked 2 to 6 and plain 6 to 8. Plain ends of no length are left out.
    Vec2 q1 = Lerp(p1, p2, setup->minRange);
    Vec2 q2 = Lerp(p1, p2, setup->maxRange);
    if (setup->minRange > 0) AddLine(p1, q1, false);
    AddLine(q1, q2, true);
    if (setup->maxRange < 1) AddLine(q2, p2, false);
}

// Keeps a plain stretch of length g at both corners and applies the spike range to what lies
// between. With g = 0.5 and a side of 4, t is 0.125 and the inner part runs from 0.5 to 3.5, so a
// range of 0 to 0.5 puts spikes from 0.5 to 2.
void LineMesher::Builder::MakeQuadLine(Vec2 a, Vec2 b, const SpikeSetup& setup) {
    const float g = LumeqGameSettings::Block().polySpikesGraceArea;
    const float len = (b - a).Magnitude();
    const float t = len > 0 ? g / len : 0;
    Vec2 c1 = Lerp(a, b, t);
    Vec2 c2 = Lerp(a, b, 1 - t);
    AddLine(a, c1, false);
    AddLineSpiked(c1, c2, &setup);
    AddLine(c2, b, false);
}

// The order of spikes is top, bottom, left, right, with ranges read left to right and bottom to
// top. All sides are drawn clockwise to keep the same texture edge outside, so the bottom and
// right run against their range and need it mirrored: 0.1 to 0.4 becomes 0.6 to 0.9.
void LineMesher::MakeQuad(Vec2 size, const std::array<SpikeSetup, 4>& spikes, int colorIdx) {
    auto flip = [](const SpikeSetup& s) {
        SpikeSetup f;
        f.useSpikes = s.useSpikes;
        f.minRange = 1 - s.maxRange;
        f.maxRange = 1 - s.minRange;
        return f;
    };
    const float a = size.x / 2, b = size.y / 2;
    Vec2 tl(-a, b), tr(a, b), br(a, -b), bl(-a, -b);
    Builder m;
    m.MakeQuadLine(tl, tr, spikes[0]);
    m.MakeQuadLine(br, bl, flip(spikes[1]));
    m.MakeQuadLine(bl, tl, spikes[2]);
    m.MakeQuadLine(tr, br, flip(spikes[3]));
    SetMesh(std::move(m), colorIdx);
}

void LineMesher::MakeCircle(float r, float min, float max, int colorIdx) {
    const auto& settings = LumeqGameSettings::Block();
    const int n = std::max(1, settings.circlePartitions);
    const float thickness = settings.lineThickness;
    auto frac = [n](int i) { return static_cast<float>(i) / static_cast<float>(n); };
    auto dir = [&](int i) {
        float th = frac(i) * 2.0f * engine::mathf::kPi;
        return Vec2(std::sin(th), std::cos(th));
    };
    // s and e are the partitions where the spiked stretch begins and ends. With n = 8, min = 0.25
    // and max = 0.5 they are 2 and 4, so d is 2.
    int s = 0;
    if (min > 0) {
        for (int i = 1; i <= n - 1; ++i) {
            if (frac(i) >= min) {
                s = i;
                break;
            }
        }
    }
    int e = n - 1;
    for (int i = 1; i <= n - 1; ++i) {
        if (frac(i) >= max) {
            e = i;
            break;
        }
    }
    const int d = e - s;
    // Whole repeats are fitted to the stretch from s to e. For that example with r = 2 and a UV
    // scale of 1, the arc of 3.14 gives 3 repeats, and U goes from 0 at s to -3 at e.
    const float repeats = std::floor(2.0f * engine::mathf::kPi * r * (1.0f / static_cast<float>(n)) *
                                     static_cast<float>(d) * settings.uvScale);
    // A stretch within one partition has no length to spread the texture over: U stays 0.
    auto u = [&](int i) {
        return d == 0 ? 0.0f : static_cast<float>(s - i) * repeats / static_cast<float>(d);
    };
    // Half-open, so the partition starting exactly at max is plain again. A partition takes its
    // kind from its start.
    auto spiked = [&](int j) { return frac(j) >= min && frac(j) < max; };
    Builder m;
    auto pair = [&](int i, float v) {
        Vec2 inner = dir(i) * (r - thickness / 2);
        Vec2 outer = dir(i) * (r + thickness / 2);
        m.vertices.emplace_back(inner.x, inner.y, 0);
        m.vertices.emplace_back(outer.x, outer.y, 0);
        m.uvs.insert(m.uvs.end(), {Vec2(u(i), v), Vec2(u(i), v + 0.5f)});
    };
    for (int j = 0; j < n; ++j) {
        const float v = spiked(j) ? 0.5f : 0.0f;
        // Where the kind changes, the position gets two pairs: one with the old V to close the
        // previous partition and one with the new V to open the next. With a single shared pair
        // the texture would blend from one half to the other across a partition.
        if (j >= 1 && spiked(j) != spiked(j - 1)) pair(j, spiked(j - 1) ? 0.5f : 0.0f);
        pair(j, v);
        int c = static_cast<int>(m.vertices.size());
        // The indices c and c + 1 belong to the pair added next, either by the following pass or
        // by the closing call below. Whatever is added next must therefore lie at position j + 1.
        m.triangles.insert(m.triangles.end(), {c - 2, c - 1, c, c, c - 1, c + 1});
        if (j == n - 1) pair(n, v);
    }
    SetMesh(std::move(m), colorIdx);
}

void LineMesher::MakePolygon(const std::vector<ShapeMesh::PolyPoint>& pts, int colorIdx) {
    const float g = LumeqGameSettings::Block().polySpikesGraceArea;
    auto pos = [](const ShapeMesh::PolyPoint& p) {
        if (!p.point) return Vec2();
        Vec3 l = p.point->transform()->localPosition();
        return Vec2(l.x, l.y);
    };
    Builder m;
    auto edge = [&](const ShapeMesh::PolyPoint& a, const ShapeMesh::PolyPoint& b) {
        Vec2 pa = pos(a), pb = pos(b);
        // An edge is spiked only when both of its ends ask for it, and it stays plain for a length
        // g at each end: g = 0.5 on an edge of 4 gives the range 0.125 to 0.875.
        if (a.addSpikes && b.addSpikes) {
            float len = (pb - pa).Magnitude();
            SpikeSetup s;
            s.useSpikes = true;
            s.minRange = len > 0 ? g / len : 0;
            s.maxRange = 1 - s.minRange;
            m.AddLineSpiked(pa, pb, &s);
        } else {
            m.AddLine(pa, pb, false);
        }
    };
    for (size_t i = 0; i + 1 < pts.size(); ++i) edge(pts[i], pts[i + 1]);
    // Two points have a single edge, which closing would draw a second time.
    if (pts.size() > 2) edge(pts.back(), pts.front());
    SetMesh(std::move(m), colorIdx);
}

void LineMesher::MakeExploding(Vec2 size, const std::vector<ExplodeEdge>& edges, int colorIdx) {
    const float a = size.x / 2, b = size.y / 2;
    Vec2 tl(-a, b), tr(a, b), br(a, -b), bl(-a, -b);
    Builder m;
    m.AddLine(tl, tr, false);
    m.AddLine(br, bl, false);
    m.AddLine(bl, tl, false);
    m.AddLine(tr, br, false);
    for (const ExplodeEdge& e : edges) m.AddLine(e.start, e.end, false);
    // Joins the start points of the edges into a closed ring. Four edges give 4 box sides, 4 edge
    // lines and 4 ring lines, 12 quads in all.
    if (edges.size() >= 2) {
        for (size_t i = 0; i + 1 < edges.size(); ++i) m.AddLine(edges[i].start, edges[i + 1].start, false);
        m.AddLine(edges.back().start, edges.front().start, false);
    }
    SetMesh(std::move(m), colorIdx);
}

// Takes over the builder's lists by moving them, so the builder must not be used afterwards.
void LineMesher::SetMesh(Builder&& b, int colorIdx) {
    auto mesh = engine::Mesh::Create("LineMesh");
    SetColor(colorIdx);
    mesh->SetVertices(std::move(b.vertices));
    mesh->SetTriangles(std::move(b.triangles));
    mesh->SetUV(std::move(b.uvs));
    mf()->SetMesh(mesh);
}

}  // namespace Lumora::Game
