/*
 * Sizes the colliders, particles and lines of spikes, effectors and pivots, flies a collected item
 * to a body, and cuts a box into polygon blocks. Setup methods can run again, since they reuse the
 * components and parts already held. A collectible idles until MoveToTransform sets its target;
 * Update then carries it there and destroys it. For an explosion, SetPoints places the points,
 * SetSize has GetEdges and GetPoints turn them into polygons in allPolys and fits part blocks to
 * these, and SetExplosionParts marks the parts.
 */
#include "main_game/blocks/block_kinds.h"

#include <cmath>
#include <limits>

#include "main_game/blocks/block_controller.h"
#include "main_game/data/game_settings.h"
#include "main_game/data/object_pool.h"
#include "main_game/effects/effects.h"
#include "main_game/effects/template_assets.h"
#include "main_game/sound/glimva_sound_manager.h"

namespace Lumora::Game {

using engine::Vec2;
using engine::Vec3;

// ---- spikes ------------------------------------------------------------------------------------

void SpikeController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("sr", sr);
    r("col", col);
}

void SpikeController::Setup(Vec2 size) {
    if (!col) col = GetComponent<engine::BoxCollider2D>();
    if (!sr) sr = GetComponent<engine::SpriteRenderer>();
    if (col) col->SetSize(size);
    if (sr) {
        sr->SetSize(size);
        sr->SetEnabled(false);
    }
}

void SpikeRoundController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("p", p);
    r("radius", radius);
}

// The spike range is a fraction of a full turn, start included and end excluded, running clockwise
// from the top because dir uses (sin, cos): f = 0.25 points right. A range that holds no step
// gives an empty path.
void SpikeRoundController::SetMesh(float r, const SpikeSetup& spikeSetup) {
    if (!p) p = gameObject()->GetOrAddComponent<engine::PolygonCollider2D>();
    const auto& settings = Data::LumeqGameSettings::Block();
    const int n = std::max(1, settings.circlePartitions);
    const float outerR = r + settings.spikeThickness / 2;
    const float innerR = outerR - settings.spikeColliderThickness;
    auto dir = [n](int i) {
        float th = static_cast<float>(i) / static_cast<float>(n) * 2.0f * engine::mathf::kPi;
        return Vec2(std::sin(th), std::cos(th));
    };
    auto inRange = [&](float f) { return f >= spikeSetup.minRange && f < spikeSetup.maxRange; };
    std::vector<Vec2> path;
    std::vector<int> taken;
    for (int i = 0; i <= n; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(n);
        float fp = static_cast<float>(i - 1) / static_cast<float>(n);
        // A step also counts when the one before it is in range, which closes the last segment.
        // With n = 4 and a range of 0 to 0.5, steps 0, 1 and 2 are taken although 0.5 itself lies
        // outside.
        if (!inRange(f) && !(i > 0 && inRange(fp))) continue;
        path.push_back(dir(i) * outerR);
        taken.push_back(i);
    }
    // The inner rim is walked backwards so that both rims form one loop; in forward order the
    // outline would cross itself.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) path.push_back(dir(*it) * innerR);
    p->SetPoints(path);
}

// ---- collectibles ------------------------------------------------------------------------------

void CollectibleController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("effect", effect);
}

engine::Rigidbody2D* CollectibleController::rb2d() {
    if (!_rb2d) _rb2d = GetComponent<engine::Rigidbody2D>();
    return _rb2d.Get();
}

engine::Collider2D* CollectibleController::col() {
    if (!_col) _col = GetComponent<engine::Collider2D>();
    return _col.Get();
}

engine::Collider2D* CollectibleController::childCol() {
    if (!_childCol && transform()->childCount() > 0)
        _childCol = transform()->GetChild(0)->GetComponent<engine::Collider2D>();
    return _childCol.Get();
}

// Takes its size from the collider but is centred on the transform, not on the collider's bounds.
// Without a collider it has zero size.
engine::Rect CollectibleController::worldRect() {
    engine::Collider2D* c = col();
    Vec3 size = c ? c->bounds().size() : Vec3();
    Vec3 pos = transform()->position();
    return engine::Rect(pos.x - size.x / 2, pos.y - size.y / 2, size.x, size.y);
}

void CollectibleController::MoveToTransform(engine::Rigidbody2D* otherRb2d) {
    if (engine::Collider2D* c = col()) c->SetEnabled(false);
    if (engine::Collider2D* c = childCol()) c->SetEnabled(false);
    engine::Rigidbody2D* body = rb2d();
    // Read before the body turns kinematic below, so the flight starts with the motion the item
    // already had.
    vel = body ? body->velocity() : Vec2();
    target = otherRb2d;
    Vec3 p = transform()->position();
    startPos = Vec2(p.x, p.y);
    if (body) body->SetIsKinematic(true);
}

void CollectibleController::Update() {
    if (!target) return;
    // Progress reaches 1 after 0.2 s: frames of 0.05 s step it by 0.25.
    t += engine::Time::deltaTime() / 0.2f;
    vel = vel * 0.9f;
    travel = travel + vel * engine::Time::fixedDeltaTime();
    Vec2 to = target->position();
    Vec2 from = startPos + travel;
    // The start point drifts on with the fading old velocity while the blend pulls towards the
    // body's current position. At t = 1 the drift has no weight left, so a moving body is still
    // met exactly.
    Vec2 at = from + (to - from) * engine::mathf::Clamp01(t);
    transform()->SetPosition(Vec3(at.x, at.y, transform()->position().z));
    if (t < 1) return;
    if (auto* fx = Data::ObjectPool::GetStarFX()) {
        fx->transform()->SetPosition(transform()->position());
        fx->Play();
    }
    Sound::GlimvaSoundManager::PlaySound("CollectStar");
    target = nullptr;
    engine::Destroy(gameObject());
}

// ---- effector and pivot ------------------------------------------------------------------------

void EffectorController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("col", col);
    r("effector", effector);
    r("sr", sr);
    r("attractParticles", attractParticles);
    r("deflectParticles", deflectParticles);
}

void EffectorController::Setup(float radius, float power, engine::Color color, float damper) {
    if (effector) {
        effector->forceMagnitude = power;
        effector->drag = damper;
    }
    if (col) col->SetRadius(radius);
    // The sign of the power picks the kind, here and for the particles: negative attracts, and
    // zero counts as a deflector.
    gameObject()->SetName(power >= 0 ? "Deflector" : "Attractor");
    if (attractParticles) attractParticles->gameObject()->SetActive(power < 0);
    if (deflectParticles) deflectParticles->gameObject()->SetActive(power >= 0);
    for (auto* ps : {attractParticles.Get(), deflectParticles.Get()}) {
        if (!ps) continue;
        ps->main.startSize = radius;
        ps->main.startColor = color;
    }
    if (attractParticles) attractParticles->shape.radius = radius;
}

void PivotRotator::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("pivot", pivot);
    r("line", line);
    r("pivotPosition", pivotPosition);
}

void PivotRotator::Refresh() {
    // The local position is an offset from this object only while the pivot is its child. Once the
    // pivot has another parent, the last stored offset is kept, and OnDisable puts the pivot back
    // with it.
    if (pivot && pivot->transform()->parent() == transform())
        pivotPosition = pivot->transform()->localPosition();
    if (line) line->SetPositions({transform()->localPosition(), pivotPosition});
}

void PivotRotator::OnDisable() {
    if (!pivot || pivot->isDestroyPending()) return;
    pivot->transform()->SetParent(transform(), false);
    pivot->transform()->SetLocalPosition(pivotPosition);
}

}  // namespace Lumora::Game

namespace Lumora {

using engine::Vec2;
using engine::Vec3;

void ExplodePartsController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("partsPivot", partsPivot);
    r("parts", parts);
    r("points", points);
    r("size", size);
}

// Corners run clockwise from the top right. Corner i joins side i to the next side, with sides 0
// to 3 being top, right, bottom and left; GetPoints relies on this numbering.
Vec2 ExplodePartsController::GetCornerPoint(int idx, Vec2 half) {
    switch (idx) {
        case 0:
            return {half.x, half.y};
        case 1:
            return {half.x, -half.y};
        case 2:
            return {-half.x, -half.y};
        case 3:
            return {-half.x, half.y};
        default:
            engine::Log::Error("Invalid corner idx");
            return {};
    }
}

std::vector<ExplodePartsController::Edge> ExplodePartsController::GetEdges() const {
    const Vec2 half = size * 0.5f;
    std::vector<Edge> edges;
    for (const auto& pt : points) {
        if (!pt) continue;
        Vec3 l = pt->transform()->localPosition();
        Vec2 p(l.x, l.y);
        Vec2 n = p.Normalized();
        // Ray distances to the four side lines, of which the smallest positive one wins. A ray
        // parallel to a side divides by zero, and the infinity or NaN fails the test below. With
        // half = (2, 1) and p = (1, 0), t is inf, 1, -inf, -3, so side 1 is hit and the end is (2,
        // 0).
        const float t[4] = {(half.y - p.y) / n.y, (half.x - p.x) / n.x, (-half.y - p.y) / n.y,
                            (-half.x - p.x) / n.x};
        int side = 0;
        float best = std::numeric_limits<float>::max();
        for (int i = 0; i < 4; ++i) {
            if (t[i] > 0 && t[i] < best) {
                best = t[i];
                side = i;
            }
        }
        // A point at the centre has no direction: a crack of no length.
        Vec2 end = p + n * (best == std::numeric_limits<float>::max() ? 0.0f : best);
        edges.push_back({side, p, end});
    }
    return edges;
}

std::vector<std::vector<Vec3>> ExplodePartsController::GetPoints() {
    const Vec2 half = size * 0.5f;
    std::vector<Edge> edges = GetEdges();
    allPolys.clear();
    // Outlines the piece between two cracks: in along the second, across to the first, out along
    // it, then back round the box's rim.
    auto addEdges = [&](const Edge& e1, const Edge& e2) {
        std::vector<Vec3> poly{{e2.end.x, e2.end.y, 0},
                               {e2.start.x, e2.start.y, 0},
                               {e1.start.x, e1.start.y, 0},
                               {e1.end.x, e1.end.y, 0}};
        int guard = 0;
        // Adds the corners passed clockwise from the first crack's side to the second's, so points
        // are expected in clockwise order. From side 3 to side 1 it adds corners 3 and 0; cracks
        // on the same side add none.
        for (int c = e1.side; c % 4 != e2.side; ++c) {
            if (++guard > 7) {
                engine::Log::Error("!!");
                break;
            }
            Vec2 k = GetCornerPoint(c % 4, half);
            poly.emplace_back(k.x, k.y, 0);
        }
        allPolys.push_back(std::move(poly));
    };
    for (size_t i = 0; i + 1 < edges.size(); ++i) addEdges(edges[i], edges[i + 1]);
    if (edges.size() >= 2) addEdges(edges.back(), edges.front());
    // Three or more points also enclose a middle piece. Four points thus give five polygons, two
    // give two, and a single point gives none.
    if (edges.size() >= 3) {
        std::vector<Vec3> inner;
        for (const Edge& e : edges) inner.emplace_back(e.start.x, e.start.y, 0);
        allPolys.push_back(std::move(inner));
    }
    return allPolys;
}

void ExplodePartsController::SetSize(Vec2 newSize, int colorIdx) {
    std::erase_if(points, [](const engine::Ref<engine::GameObject>& p) { return !p; });
    // Must be set before GetPoints, which measures the rays against it.
    size = newSize;
    GetPoints();
    // Dead entries go first, as the loop below dereferences the last part.
    std::erase_if(parts, [](const engine::Ref<Game::BlockController>& p) { return !p; });
    while (parts.size() > allPolys.size()) {
        engine::Destroy(parts.back()->gameObject());
        parts.pop_back();
    }
    engine::Transform* pivot = partsPivot ? partsPivot->transform() : transform();
    while (parts.size() < allPolys.size()) {
        Game::BlockController* tmpl = Data::TemplateAssets::GetBlock(Game::ShapeType::Box);
        if (!tmpl) break;
        parts.emplace_back(engine::Instantiate(tmpl, pivot, false));
    }
    for (size_t i = 0; i < parts.size() && i < allPolys.size(); ++i) {
        // Works on a copy, so allPolys stays in box coordinates. The part sits at the mean of its
        // vertices and its points become relative to that: corners (0, 0), (2, 0), (2, 2), (0, 2)
        // put it at (1, 1) with a first point of (-1, -1).
        std::vector<Vec3> poly = allPolys[i];
        Vec3 c;
        for (const Vec3& p : poly) c = c + p;
        c = c * (1.0f / static_cast<float>(poly.size()));
        for (Vec3& p : poly) p = p - c;
        Game::BlockController* part = parts[i].Get();
        part->transform()->SetLocalPosition(c);
        part->transform()->SetLocalRotation(engine::Quat::Identity());
        part->shape = Game::ShapeType::Polygon;
        part->colorIdx = colorIdx;
        part->SetPolyPoints(poly);
    }
}

// Only moves, adds or removes the point objects. The parts keep their old shapes until SetSize
// cuts them again.
void ExplodePartsController::SetPoints(const std::vector<Vec2>& pts) {
    while (points.size() > pts.size()) {
        engine::Destroy(points.back().Get());
        points.pop_back();
    }
    while (points.size() < pts.size()) {
        auto* go = engine::GameObject::Create("Point");
        go->transform()->SetParent(transform(), false);
        points.emplace_back(go);
    }
    for (size_t i = 0; i < pts.size(); ++i) {
        if (points[i]) points[i]->transform()->SetLocalPosition(Vec3(pts[i].x, pts[i].y, 0));
    }
}

// Marks just the parts that exist now; parts added by a later SetSize need another call.
void ExplodePartsController::SetExplosionParts() {
    for (auto& p : parts) {
        if (p) p->SetIsExplosionPart(true);
    }
}

}  // namespace Lumora
