/*
 * Flattens the scene into an ordered list of 2D draw commands in output pixels. Build gathers
 * lights and world texts once, then for each camera projects its renderers, sorts the results,
 * adds the UI belonging to that camera and clips it all to the viewport; overlay UI comes last.
 * Projector does the geometry, and CameraPass turns renderers into commands or pooled triangles.
 * The emitted vertices hold no depth, so list order alone decides what covers what, which is why
 * the sorting steps matter.
 */
#include "engine/backend/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/render/render.h"
#include "engine/physics2d/outline2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/world_text.h"

namespace engine::backend {

namespace {

// Mesh materials queued below this are opaque: their triangles go to the pool shared by all meshes
// and are painted first. At or above it a submesh keeps a command of its own, sorted along with
// sprites, lines and particles.
constexpr int kTransparentQueue = 2500;

struct ViewVertex {
    Vec3 p;  // view space (overlay: screen pixels, y up)
    Color color = Color::White();
    Vec2 uv;  // engine convention, v up
};

// Tints, vertex colours and light are multiplied as floats and can leave the 0..1 range, so each
// channel is clamped before it is narrowed.
Color32 ToColor32(Color c) {
    c.r = std::clamp(c.r, 0.0f, 1.0f);
    c.g = std::clamp(c.g, 0.0f, 1.0f);
    c.b = std::clamp(c.b, 0.0f, 1.0f);
    c.a = std::clamp(c.a, 0.0f, 1.0f);
    return Color32(c);
}

bool Contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// Maps world points into one camera's output pixels (or, for overlay canvases, screen pixels).
class Projector {
  public:
    // The camera fields keep their defaults here; the methods test overlay_ first and never read
    // them in this mode.
    static Projector Overlay(int pixelHeight) {
        Projector p;
        p.overlay_ = true;
        p.pixelHeight_ = static_cast<float>(pixelHeight);
        return p;
    }

    // Takes a snapshot of the camera. The half-angle tangent and the inverse rotation are worked
    // out once here because they are needed for each projected point; later changes to the camera
    // need a new Projector.
    static Projector ForCamera(const Camera& cam, int pixelHeight) {
        Projector p;
        p.pixelHeight_ = static_cast<float>(pixelHeight);
        p.ortho_ = cam.orthographic;
        p.orthoSize_ = cam.orthographicSize;
        p.tanHalfFov_ = std::tan(cam.fieldOfView * mathf::kDeg2Rad * 0.5f);
        p.aspect_ = cam.aspect();
        p.near_ = cam.nearClipPlane;
        p.far_ = cam.farClipPlane;
        p.camPos_ = cam.transform()->position();
        p.invRot_ = Quat::Inverse(cam.transform()->rotation());
        p.viewport_ = cam.pixelRect();
        return p;
    }

    bool overlay() const { return overlay_; }
    const Rect& viewport() const { return viewport_; }

    // After this z is the distance ahead of the camera, the value used for near and far tests and
    // for sorting. The camera's scale plays no part.
    Vec3 ToView(Vec3 world) const { return overlay_ ? world : invRot_ * (world - camPos_); }

    // Scales a view point to -1..1 across the viewport, then to screen pixels, then flips y.
    // Orthographic size 5 in an 800 x 800 viewport at the origin: v.y = 2.5 gives ny = 0.5, sy =
    // 600 and pixel row 200 of an 800-high output.
    Vec2 ToPixel(Vec3 v) const {
        if (overlay_) return {v.x, pixelHeight_ - v.y};
        float nx, ny;
        if (ortho_) {
            nx = v.x / std::max(orthoSize_ * aspect_, 1e-6f);
            ny = v.y / std::max(orthoSize_, 1e-6f);
        } else {
            // The floor only prevents a division by zero. A point behind the camera would still
            // land far off in a meaningless place, so callers test InFront or let EmitPolygon cut
            // the shape first.
            float z = std::max(v.z, 1e-6f);
            nx = v.x / (z * tanHalfFov_ * aspect_);
            ny = v.y / (z * tanHalfFov_);
        }
        float sx = viewport_.x + (nx * 0.5f + 0.5f) * viewport_.width;
        float sy = viewport_.y + (ny * 0.5f + 0.5f) * viewport_.height;
        return {sx, pixelHeight_ - sy};
    }

    Vec2 WorldToPixel(Vec3 world) const { return ToPixel(ToView(world)); }

    // Screen pixels one world unit covers at view depth z.
    float PixelsPerUnit(float z) const {
        if (overlay_) return 1.0f;
        // Orthographic size is half the visible height: size 5 in an 800-pixel viewport gives 800
        // / 10 = 80 pixels per unit at any depth.
        if (ortho_) return viewport_.height / std::max(2.0f * orthoSize_, 1e-6f);
        return viewport_.height / std::max(2.0f * tanHalfFov_ * std::max(z, near_), 1e-6f);
    }

    bool InFront(float z) const { return overlay_ || z >= near_; }
    bool BeyondFar(float z) const { return !overlay_ && z > far_; }

    // Adds a convex polygon given in view space, cut at the near plane, as a triangle fan.
    void EmitPolygon(DrawCommand& cmd, const ViewVertex* verts, int n) const {
        // Cutting a convex polygon with one plane adds at most one vertex, so the triangles and
        // quads passed in here need no more than 5 of the 16 places.
        std::array<ViewVertex, 16> clippedBuf;
        const ViewVertex* poly = verts;
        int count = n;
        if (!overlay_) {
            bool allIn = true, allFar = true;
            for (int i = 0; i < n; ++i) {
                allIn = allIn && verts[i].p.z >= near_;
                allFar = allFar && verts[i].p.z > far_;
            }
            // A polygon is dropped only when all of it lies beyond the far plane; one that
            // straddles the plane is drawn whole.
            if (allFar) return;
            if (!allIn) {
                count = 0;
                // Walks the edges, keeping each corner in front of the near plane and adding a
                // point where an edge crosses it. A triangle with one corner behind keeps two
                // corners and gains two crossings, so four points and two triangles come out.
                for (int i = 0; i < n && count + 2 <= static_cast<int>(clippedBuf.size()); ++i) {
                    const ViewVertex& a = verts[i];
                    const ViewVertex& b = verts[(i + 1) % n];
                    bool ain = a.p.z >= near_, bin = b.p.z >= near_;
                    if (ain) clippedBuf[static_cast<size_t>(count++)] = a;
                    if (ain != bin) {
                        // The corners lie on opposite sides of the plane, so the divisor cannot be
                        // zero. With near 0.3, a at 0.1 and b at 0.5, t = 0.2 / 0.4 = 0.5, and
                        // colour and uv are blended by the same amount.
                        float t = (near_ - a.p.z) / (b.p.z - a.p.z);
                        ViewVertex m;
                        m.p = Vec3::LerpUnclamped(a.p, b.p, t);
                        m.color = Color::LerpUnclamped(a.color, b.color, t);
                        m.uv = a.uv + (b.uv - a.uv) * t;
                        clippedBuf[static_cast<size_t>(count++)] = m;
                    }
                }
                poly = clippedBuf.data();
            }
        }
        // Fewer than three points remain when the whole polygon is behind the near plane. Nothing
        // is added then, which is why callers check for empty indices before they push a command.
        if (count < 3) return;
        // Many polygons may share one command, so new indices count from the vertices already
        // there.
        int base = static_cast<int>(cmd.vertices.size());
        for (int i = 0; i < count; ++i) {
            const ViewVertex& v = poly[i];
            // The uv's v is flipped here, and only here, for shapes that go through this method;
            // code that writes vertices directly must supply v pointing down.
            cmd.vertices.push_back({ToPixel(v.p), ToColor32(v.color), Vec2(v.uv.x, 1.0f - v.uv.y)});
        }
        // The fan turns a quad into (0, 1, 2) and (0, 2, 3). It covers the right area only for
        // convex input, so other outlines must be triangulated before they get here.
        for (int i = 1; i + 1 < count; ++i) {
            cmd.indices.push_back(base);
            cmd.indices.push_back(base + i);
            cmd.indices.push_back(base + i + 1);
        }
    }

  private:
    bool overlay_ = false;
    bool ortho_ = false;
    float orthoSize_ = 5.0f;
    float tanHalfFov_ = 0.577f;
    float aspect_ = 1.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float pixelHeight_ = 0.0f;
    Vec3 camPos_;
    Quat invRot_;
    Rect viewport_;
};

// A light that is not directional is treated as a point light: position and range are used and
// direction is ignored.
struct LightInfo {
    bool directional = true;
    Vec3 direction;  // where the light travels (directional)
    Vec3 position;
    float range = 10.0f;
    Color color;  // times intensity
};

// Collected once per Build and shared by all its cameras. The text pointers are not owned and are
// meant to last only for that build.
struct SceneInfo {
    std::vector<LightInfo> lights;
    Color ambient;
    std::vector<WorldText*> worldTexts;
};

// Visits the components of every object the engine hands over and keeps the active lights and
// world texts. World texts are gathered here because Build draws them separately from the list in
// Renderer::All.
SceneInfo CollectScene() {
    SceneInfo si;
    Engine::Get().ForEachObject([&](GameObject& go) {
        for (const auto& c : go.components()) {
            Component* comp = c.get();
            if (!comp->isActiveAndEnabled()) continue;
            if (auto* l = dynamic_cast<Light*>(comp)) {
                // Area lights add nothing, and since they are not stored, a scene with no other
                // kind counts as unlit and is shown in full white.
                if (l->type == LightType::Area) continue;
                LightInfo li;
                li.directional = l->type == LightType::Directional;
                li.direction = l->transform()->forward();
                li.position = l->transform()->position();
                li.range = l->range;
                li.color = l->color * l->intensity;
                si.lights.push_back(li);
            } else if (auto* t = dynamic_cast<WorldText*>(comp)) {
                si.worldTexts.push_back(t);
            }
        }
        return true;
    });
    // In any mode other than Flat the sky colour stands for the whole ambient light, the same from
    // all directions.
    Color amb = RenderSettings::ambientMode == AmbientMode::Flat ? RenderSettings::ambientLight
                                                                 : RenderSettings::ambientSkyColor;
    si.ambient = amb * RenderSettings::ambientIntensity;
    return si;
}

// Lambert light at a point; white when the scene has no lights, so sample content is readable.
Color Shade(const SceneInfo& si, Vec3 normal, Vec3 position) {
    // Ambient light is ignored in this case too, so materials show their own colours.
    if (si.lights.empty()) return Color::White();
    Color sum = si.ambient;
    for (const LightInfo& l : si.lights) {
        float k = 0.0f;
        if (l.directional) {
            // The direction points the way the light travels, so it is negated to compare with the
            // outward normal. Surfaces turned away get 0 instead of negative light.
            k = std::max(0.0f, Vec3::Dot(normal, -l.direction));
        } else {
            Vec3 to = l.position - position;
            float d = to.Magnitude();
            // Beyond its range a light adds nothing, and a point practically on the light is
            // skipped because the division by d below would fail.
            if (d >= l.range || d < 1e-6f) continue;
            // Squared below, this fades smoothly to zero at the edge of the range: at distance 5
            // of a range of 10 a surface facing the light gets 0.5 * 0.5 = 0.25.
            float att = 1.0f - d / l.range;
            k = std::max(0.0f, Vec3::Dot(normal, to / d)) * att * att;
        }
        sum = sum + l.color * k;
    }
    return {std::min(sum.r, 1.0f), std::min(sum.g, 1.0f), std::min(sum.b, 1.0f), 1.0f};
}

// Decides by case-sensitive parts of the shader's name, so a new shader is lit unless its name
// holds one of these words. A missing material or shader counts as lit.
bool Unlit(const Material* m) {
    if (!m || !m->shader) return false;
    const std::string& n = m->shader->name;
    return Contains(n, "Unlit") || Contains(n, "Sprite") || Contains(n, "UI") || Contains(n, "Particle") ||
           Contains(n, "GUI") || Contains(n, "Text") || Contains(n, "Skybox");
}

// Also goes by the shader's name. Whatever does not match, including a missing material, blends by
// alpha.
BlendMode BlendOf(const Material* m) {
    if (m && m->shader && (Contains(m->shader->name, "Additive") || Contains(m->shader->name, "Add")))
        return BlendMode::Additive;
    return BlendMode::Alpha;
}

// The renderer's colour for a material: a property block's "_Color" wins over the material's.
Color MaterialColor(const Renderer& r, const Material* m) {
    static const int colorId = Shader::PropertyToID("_Color");
    if (r.hasPropertyBlock()) {
        // The block's colour replaces the material's colour instead of multiplying it.
        if (const Color* c = r.propertyBlock().properties().FindColor(colorId)) return *c;
    }
    return m ? m->color() : Color::White();
}

std::shared_ptr<Texture> MaterialTexture(const Renderer& r, const Material* m) {
    static const int texId = Shader::PropertyToID("_MainTex");
    if (r.hasPropertyBlock()) {
        // A null texture in the block does not clear the material's texture; the lookup falls
        // through to it.
        if (const auto* t = r.propertyBlock().properties().FindTexture(texId); t && *t) return *t;
    }
    return m ? m->mainTexture() : nullptr;
}

// Normalised uv rect of a sprite in its texture (v up).
void SpriteUV(const Sprite& s, Vec2& uvMin, Vec2& uvMax) {
    uvMin = Vec2(0, 0);
    uvMax = Vec2(1, 1);
    const auto& tex = s.texture();
    // Without a usable texture the full 0..1 range is left in place, which also avoids dividing by
    // a zero size.
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return;
    auto w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
    Rect r = s.rect();
    // A 32 x 32 sprite at (64, 0) in a 128 x 64 texture gets uv (0.5, 0) to (0.75, 0.5).
    uvMin = Vec2(r.xMin() / w, r.yMin() / h);
    uvMax = Vec2(r.xMax() / w, r.yMax() / h);
}

// Text commands keep the anchor of the block and the alignment of its lines apart; this takes the
// horizontal part of the anchor for the lines. Anything not centred or right is left.
TextAlignment ColumnOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return TextAlignment::Center;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TextAlignment::Right;
        default:
            return TextAlignment::Left;
    }
}

// Gives the upright box around four projected corners. For a rotated rectangle it is larger than
// the shape itself, so text boxes and clip areas grow with rotation.
Rect BoxOf(const std::array<Vec2, 4>& px) {
    float x0 = px[0].x, x1 = px[0].x, y0 = px[0].y, y1 = px[0].y;
    for (const Vec2& p : px) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give a box of zero size rather than a negative one, so callers
    // can test width and height against 0.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Pixels per local unit of a transform, measured along its local y axis.
float LocalScale(const Projector& pj, const Transform& t) {
    // Measuring two projected points takes in the transform's scale, the camera's zoom and the
    // distance at once. It also shrinks when the axis tilts away from the viewer, so text seen
    // edge-on along its height becomes too small to draw.
    Vec2 a = pj.WorldToPixel(t.TransformPoint(Vec3(0, 0, 0)));
    Vec2 b = pj.WorldToPixel(t.TransformPoint(Vec3(0, 1, 0)));
    return (b - a).Magnitude();
}

// ---- world renderers -------------------------------------------------------------------------

struct PoolTriangle {
    // Mean view z of the three corners, the key for painting far triangles first.
    float depth = 0.0f;
    std::array<ViewVertex, 3> v;
    std::shared_ptr<Texture> texture;
    const Component* source = nullptr;
};

// Converts the renderers seen by one camera. It keeps references to the projector and the scene
// data, so both must outlive it, and reuses its vectors from one renderer to the next to save
// allocations.
class CameraPass {
  public:
    CameraPass(const Projector& pj, const SceneInfo& si) : pj_(pj), si_(si) {}

    // One renderer's commands; false when it draws nothing.
    bool Emit(Renderer& r, std::vector<DrawCommand>& out, std::vector<PoolTriangle>& pool) {
        if (auto* s = dynamic_cast<SpriteRenderer*>(&r)) return EmitSprite(*s, out);
        if (auto* m = dynamic_cast<MeshRenderer*>(&r)) {
            // An active TextMesh takes over its MeshRenderer, so a mesh on the same object is not
            // drawn.
            if (auto* tm = r.GetComponent<TextMesh>(); tm && tm->isActiveAndEnabled())
                return EmitTextMesh(*tm, r, out);
            auto* f = r.GetComponent<MeshFilter>();
            if (!f || !f->sharedMesh) return false;
            return EmitMesh(*m, *f->sharedMesh, out, pool);
        }
        if (auto* sk = dynamic_cast<SkinnedMeshRenderer*>(&r)) {
            if (!sk->sharedMesh) return false;
            return EmitMesh(*sk, *sk->sharedMesh, out, pool);
        }
        if (auto* l = dynamic_cast<LineRenderer*>(&r)) return EmitLine(*l, out);
        if (auto* t = dynamic_cast<TrailRenderer*>(&r)) return EmitTrail(*t, out);
        if (auto* p = dynamic_cast<ParticleSystemRenderer*>(&r)) return EmitParticles(*p, out);
        return false;
    }

    bool EmitWorldText(WorldText& wt, std::vector<DrawCommand>& out) {
        if (wt.text.empty()) return false;
        RectTransform* rt = wt.rectTransform();
        if (!rt) return false;
        std::array<Vec3, 4> corners;
        rt->GetWorldCorners(corners);
        std::array<Vec2, 4> px;
        for (size_t i = 0; i < 4; ++i) {
            Vec3 v = pj_.ToView(corners[i]);
            // Text cannot be cut at the near plane as polygons are, so one corner too close drops
            // the whole text.
            if (!pj_.InFront(v.z)) return false;
            px[i] = pj_.ToPixel(v);
        }
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Text;
        cmd.source = &wt;
        cmd.color = wt.color;
        cmd.text.text = StripRichText(wt.text);
        cmd.text.pixelSize = wt.fontSize * LocalScale(pj_, *rt);
        cmd.text.style =
            wt.font && wt.font->name.find("Bold") != std::string::npos ? FontStyle::Bold : FontStyle::Normal;
        cmd.text.anchor = wt.alignment;
        cmd.text.lineAlignment = ColumnOf(wt.alignment);
        cmd.text.box = BoxOf(px);
        // A box one pixel wide or less would break the text at every chance, so such text runs on
        // in one line.
        cmd.text.wrap = wt.enableWordWrapping && cmd.text.box.width > 1.0f;
        if (cmd.text.pixelSize < 0.5f) return false;
        out.push_back(std::move(cmd));
        return true;
    }

  private:
    void Quad(DrawCommand& cmd, const Transform& t, Vec2 mn, Vec2 mx, Vec2 uvMin, Vec2 uvMax, Color c,
              bool flipX, bool flipY) const {
        // The corners go bottom-left, top-left, top-right, bottom-right, and the uvs follow the
        // same order. Flipping negates positions but not uvs, which mirrors the image about the
        // pivot at the local origin.
        std::array<Vec2, 4> local{Vec2(mn.x, mn.y), Vec2(mn.x, mx.y), Vec2(mx.x, mx.y), Vec2(mx.x, mn.y)};
        std::array<Vec2, 4> uvs{Vec2(uvMin.x, uvMin.y), Vec2(uvMin.x, uvMax.y), Vec2(uvMax.x, uvMax.y),
                                Vec2(uvMax.x, uvMin.y)};
        std::array<ViewVertex, 4> v;
        for (size_t i = 0; i < 4; ++i) {
            Vec2 p = local[i];
            if (flipX) p.x = -p.x;
            if (flipY) p.y = -p.y;
            v[i] = {pj_.ToView(t.TransformPoint(Vec3(p.x, p.y, 0))), c, uvs[i]};
        }
        pj_.EmitPolygon(cmd, v.data(), 4);
    }

    bool EmitSprite(SpriteRenderer& sr, std::vector<DrawCommand>& out) {
        const auto& sprite = sr.sprite;
        if (!sprite) return false;
        auto mat = sr.sharedMaterial();
        Color c = sr.color * MaterialColor(sr, mat.get());
        if (c.a <= 0.0f) return false;
        Vec2 size = sr.size();
        Vec2 pivot = sprite->normalizedPivot();
        // Places the rectangle so that the pivot falls on the local origin: size (2, 1) with pivot
        // (0.5, 0) runs from (-1, 0) to (1, 1).
        Vec2 mn(-pivot.x * size.x, -pivot.y * size.y);
        Vec2 mx = mn + size;
        const Transform& t = *sr.transform();
        DrawCommand cmd;
        cmd.source = &sr;
        cmd.blend = BlendOf(mat.get());
        if (!sprite->texture()) {
            if (sprite->shape == SpriteShape::Polygon) {
                std::vector<Vec2> pts;
                pts.reserve(sprite->polygon.size());
                // The outline is stored as fractions of the sprite's size, so it is stretched to
                // the rectangle first.
                for (Vec2 n : sprite->polygon) pts.push_back(mn + Vec2::Scale(n, size));
                EmitPolygonShape(cmd, t, pts, c, sr.flipX, sr.flipY);
            } else {
                // A circle is sent as a full quad, and the mask tells the backend to show only the
                // round part, using uvs that must run from 0 to 1 over it.
                if (sprite->shape == SpriteShape::Circle) cmd.mask = ShapeMask::Circle;
                Quad(cmd, t, mn, mx, Vec2(0, 0), Vec2(1, 1), c, sr.flipX, sr.flipY);
            }
        } else {
            cmd.texture = sprite->texture();
            Vec2 uvMin, uvMax;
            SpriteUV(*sprite, uvMin, uvMax);
            Vec4 b = sprite->border();
            // A sliced sprite without a border has nothing to hold fixed and takes the plain
            // one-quad path.
            bool sliced = sr.drawMode == SpriteDrawMode::Sliced && b.x + b.y + b.z + b.w > 0.0f;
            if (!sliced) {
                Quad(cmd, t, mn, mx, uvMin, uvMax, c, sr.flipX, sr.flipY);
            } else {
                float ppu = sprite->pixelsPerUnit();
                Rect srect = sprite->rect();
                // Borders are in texture pixels and become local units here: 16 pixels at 100 per
                // unit is 0.16. The outer columns and rows keep that size while the middle ones
                // stretch, so a corner does not distort when the sprite grows.
                float xs[4] = {mn.x, mn.x + b.x / ppu, mx.x - b.z / ppu, mx.x};
                float ys[4] = {mn.y, mn.y + b.y / ppu, mx.y - b.w / ppu, mx.y};
                // The same cuts as fractions of the sprite's own rectangle; a 16-pixel border of a
                // 64-pixel sprite lies at 0.25. The small floor guards against a sprite of zero
                // width.
                float us[4] = {0, b.x / std::max(srect.width, 1e-4f), 1 - b.z / std::max(srect.width, 1e-4f),
                               1};
                float vs[4] = {0, b.y / std::max(srect.height, 1e-4f),
                               1 - b.w / std::max(srect.height, 1e-4f), 1};
                // Turns a fraction of the sprite into a uv of the texture, which may hold other
                // sprites around it.
                auto lerp = [&](float u, float v) {
                    return Vec2(uvMin.x + (uvMax.x - uvMin.x) * u, uvMin.y + (uvMax.y - uvMin.y) * v);
                };
                for (int y = 0; y < 3; ++y) {
                    for (int x = 0; x < 3; ++x) {
                        Quad(cmd, t, Vec2(xs[x], ys[y]), Vec2(xs[x + 1], ys[y + 1]), lerp(us[x], vs[y]),
                             lerp(us[x + 1], vs[y + 1]), c, sr.flipX, sr.flipY);
                    }
                }
            }
        }
        // Happens when the sprite lies wholly behind the near plane or beyond the far one.
        if (cmd.indices.empty()) return false;
        out.push_back(std::move(cmd));
        return true;
    }

    void EmitPolygonShape(DrawCommand& cmd, const Transform& t, const std::vector<Vec2>& pts, Color c,
                          bool flipX, bool flipY) const {
        // The outline may be concave, which the fan in EmitPolygon cannot fill, so it is split
        // first. The result is triples of indices into pts.
        std::vector<int> tris = TriangulatePolygon(pts);
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            std::array<ViewVertex, 3> v;
            for (size_t k = 0; k < 3; ++k) {
                Vec2 p = pts[static_cast<size_t>(tris[i + k])];
                if (flipX) p.x = -p.x;
                if (flipY) p.y = -p.y;
                v[k] = {pj_.ToView(t.TransformPoint(Vec3(p.x, p.y, 0))), c, Vec2()};
            }
            pj_.EmitPolygon(cmd, v.data(), 3);
        }
    }

    bool EmitMesh(Renderer& r, const Mesh& mesh, std::vector<DrawCommand>& out,
                  std::vector<PoolTriangle>& pool) {
        const auto& verts = mesh.vertices();
        if (verts.empty() || mesh.subMeshCount() == 0) return false;
        const Transform& t = *r.transform();
        const auto& mats = r.sharedMaterials();
        size_t n = verts.size();
        // Each vertex is transformed once and then looked up by index, since neighbouring
        // triangles share vertices. World positions serve lighting and view positions serve depth
        // and projection.
        world_.resize(n);
        view_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            world_[i] = t.TransformPoint(verts[i]);
            view_[i] = pj_.ToView(world_[i]);
        }
        const auto& normals = mesh.normals();
        // Optional streams count only when they have one entry per vertex; otherwise they are
        // treated as absent, which keeps the lookups below in bounds.
        bool hasNormals = normals.size() == n;
        const auto& colors = mesh.colors();
        bool hasColors = colors.size() == n;
        const auto& uvs = mesh.uv();
        bool hasUV = uvs.size() == n;
        bool drew = false;
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            MeshTopology topo = mesh.GetTopology(s);
            // Submeshes made of lines or points are not drawn.
            if (topo != MeshTopology::Triangles && topo != MeshTopology::Quads) continue;
            const auto& idx = mesh.GetIndices(s);
            // When there are more submeshes than materials the last material is used again: three
            // submeshes with two materials take 0, 1 and 1.
            const Material* mat =
                mats.empty() ? nullptr : mats[std::min(static_cast<size_t>(s), mats.size() - 1)].get();
            Color tint = MaterialColor(r, mat);
            if (tint.a <= 0.0f) continue;
            auto tex = MaterialTexture(r, mat);
            Vec2 texScale = mat ? mat->mainTextureScale() : Vec2(1, 1);
            Vec2 texOffset = mat ? mat->mainTextureOffset() : Vec2();
            bool lit = !Unlit(mat);
            bool opaque = (mat ? mat->renderQueue() : 2000) < kTransparentQueue;
            tris_.clear();
            auto addTri = [&](int a, int b, int c) {
                size_t ia = static_cast<size_t>(a), ib = static_cast<size_t>(b), ic = static_cast<size_t>(c);
                // A triangle with a bad index is dropped. Negative indices are caught as well,
                // since the cast turns them into huge values.
                if (ia >= n || ib >= n || ic >= n) return;
                PoolTriangle tri;
                tri.depth = (view_[ia].z + view_[ib].z + view_[ic].z) / 3.0f;
                // Only the nearest corner needs testing: if it is beyond the far plane, so is the
                // whole triangle.
                if (pj_.BeyondFar(std::min({view_[ia].z, view_[ib].z, view_[ic].z}))) return;
                // Stands in for missing vertex normals. All three corners then share one normal,
                // so such a mesh looks faceted.
                Vec3 face = Vec3::Cross(world_[ib] - world_[ia], world_[ic] - world_[ia]).Normalized();
                size_t ids[3] = {ia, ib, ic};
                for (size_t k = 0; k < 3; ++k) {
                    size_t i = ids[k];
                    Color col = tint;
                    if (hasColors) col = col * colors[i];
                    if (lit) {
                        Vec3 nrm = hasNormals ? t.TransformDirection(normals[i]).Normalized() : face;
                        // Light is worked out at the corners and blended across the triangle, so a
                        // small light in the middle of a large triangle can go unseen. The alpha
                        // stays that of the tint.
                        Color l = Shade(si_, nrm, world_[i]);
                        col = Color(col.r * l.r, col.g * l.g, col.b * l.b, col.a);
                    }
                    Vec2 uv =
                        hasUV ? Vec2(uvs[i].x * texScale.x + texOffset.x, uvs[i].y * texScale.y + texOffset.y)
                              : Vec2();
                    tri.v[k] = {view_[i], col, uv};
                }
                tri.texture = tex;
                tri.source = &r;
                tris_.push_back(std::move(tri));
            };
            if (topo == MeshTopology::Triangles) {
                for (size_t i = 0; i + 2 < idx.size(); i += 3) addTri(idx[i], idx[i + 1], idx[i + 2]);
            } else {
                // A quad 0, 1, 2, 3 is cut along its 0-2 diagonal; leftover indices that do not
                // fill a quad are ignored.
                for (size_t i = 0; i + 3 < idx.size(); i += 4) {
                    addTri(idx[i], idx[i + 1], idx[i + 2]);
                    addTri(idx[i], idx[i + 2], idx[i + 3]);
                }
            }
            if (tris_.empty()) continue;
            // True also when the triangles go to the pool and `out` gains nothing, which is why
            // Build compares the size of its list as well.
            drew = true;
            if (opaque) {
                // Opaque triangles of different meshes may overlap in depth, so they wait in one
                // pool and are sorted together once the camera's renderers are done.
                for (auto& tri : tris_) pool.push_back(std::move(tri));
                continue;
            }
            // Sorts only within this submesh. Against other objects the whole command is placed by
            // the renderer's layer, order, queue and centre depth.
            std::stable_sort(tris_.begin(), tris_.end(),
                             [](const PoolTriangle& a, const PoolTriangle& b) { return a.depth > b.depth; });
            DrawCommand cmd;
            cmd.source = &r;
            cmd.texture = tex;
            cmd.blend = BlendOf(mat);
            for (const auto& tri : tris_) pj_.EmitPolygon(cmd, tri.v.data(), 3);
            if (!cmd.indices.empty()) out.push_back(std::move(cmd));
        }
        return drew;
    }

    bool EmitTextMesh(TextMesh& tm, Renderer& r, std::vector<DrawCommand>& out) {
        if (tm.text.empty()) return false;
        const Transform& t = *tm.transform();
        Vec3 v = pj_.ToView(t.position());
        if (!pj_.InFront(v.z)) return false;
        const Font& f = tm.font ? *tm.font : *Font::Default();
        // A font size of zero or less means the font's own size.
        int size = tm.fontSize > 0 ? tm.fontSize : f.fontSize;
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Text;
        cmd.source = &tm;
        auto mat = r.sharedMaterial();
        cmd.color = tm.color * MaterialColor(r, mat.get());
        cmd.text.text = tm.richText ? StripRichText(tm.text) : tm.text;
        // characterSize * size / 10 local units per em.
        cmd.text.pixelSize = tm.characterSize * static_cast<float>(size) * 0.1f * LocalScale(pj_, t);
        cmd.text.style = tm.fontStyle;
        cmd.text.anchor = tm.anchor;
        cmd.text.lineAlignment = tm.alignment;
        cmd.text.lineSpacing = tm.lineSpacing;
        Vec2 p = pj_.ToPixel(v);
        // The box has no size: the text hangs on this one point, and the anchor decides on which
        // side of it the text lies.
        cmd.text.box = Rect(p.x, p.y, 0, 0);
        if (cmd.text.pixelSize < 0.5f || cmd.color.a <= 0.0f) return false;
        out.push_back(std::move(cmd));
        return true;
    }

    struct StripPoint {
        Vec3 view;
        float width;  // world units
        Color color;
    };

    // A camera-facing band through the points, widths in world units.
    bool EmitStrip(const Component& src, const std::vector<StripPoint>& pts, bool loop, const Material* mat,
                   std::shared_ptr<Texture> tex, std::vector<DrawCommand>& out) {
        // These three run in parallel, one entry per point that is kept; a skipped point must be
        // left out of all of them.
        std::vector<Vec2> px;
        std::vector<float> half;
        std::vector<Color> col;
        for (const StripPoint& p : pts) {
            // Points too close to the camera are left out rather than cut, so the band joins the
            // neighbours that remain.
            if (!pj_.InFront(p.view.z)) continue;
            Vec2 q = pj_.ToPixel(p.view);
            // The limit is squared: points within 0.1 pixel of the last one are merged, because
            // the direction between them would be unreliable.
            if (!px.empty() && (q - px.back()).SqrMagnitude() < 0.01f) continue;
            px.push_back(q);
            // Half a pixel on either side keeps a thin or distant line visible as a band about one
            // pixel wide.
            half.push_back(std::max(0.5f, p.width * pj_.PixelsPerUnit(p.view.z) * 0.5f));
            col.push_back(p.color);
        }
        size_t n = px.size();
        if (n < 2) return false;
        // If a closed line repeats its first point at the end, the copy is dropped; the closing
        // segment would otherwise have no length and no direction.
        if (loop && n > 2 && (px.front() - px.back()).SqrMagnitude() < 0.01f) {
            px.pop_back();
            --n;
        }
        DrawCommand cmd;
        cmd.source = &src;
        cmd.texture = std::move(tex);
        cmd.blend = BlendOf(mat);
        auto dir = [&](size_t a, size_t b) { return (px[b] - px[a]).Normalized(); };
        for (size_t i = 0; i < n; ++i) {
            Vec2 d;
            bool hasPrev = loop || i > 0, hasNext = loop || i + 1 < n;
            // The modulo lets a loop reach across its ends: with four points, the one before 0 is
            // 3. An open line has one neighbour at either end and uses that segment's direction
            // alone.
            Vec2 dPrev = hasPrev ? dir((i + n - 1) % n, i) : Vec2();
            Vec2 dNext = hasNext ? dir(i, (i + 1) % n) : Vec2();
            d = (dPrev + dNext);
            // When the line turns straight back, the two directions cancel out and one of them is
            // used instead.
            if (d.SqrMagnitude() < 1e-8f) d = hasNext ? dNext : dPrev;
            d = d.Normalized();
            Vec2 nrm(-d.y, d.x);
            // Miter: keep the band's width across the corner, within reason.
            Vec2 segN = hasNext ? Vec2(-dNext.y, dNext.x) : Vec2(-dPrev.y, dPrev.x);
            // At a right angle the dot product is about 0.707, so a half width of 5 becomes 7.07
            // and both segments keep their width. The floor of 0.35 limits the spike of a sharp
            // corner to about 2.86 times the half width.
            float m = half[i] / std::max(0.35f, std::fabs(Vec2::Dot(nrm, segN)));
            // The texture runs from 0 to 1 by point number, not by length, so unevenly spaced
            // points stretch it unevenly.
            float u = static_cast<float>(i) / static_cast<float>(std::max<size_t>(n - 1, 1));
            Color32 c = ToColor32(col[i]);
            cmd.vertices.push_back({px[i] + nrm * m, c, Vec2(u, 0)});
            cmd.vertices.push_back({px[i] - nrm * m, c, Vec2(u, 1)});
        }
        // A loop has one more segment, back to the start: four points give 4 segments instead of
        // 3.
        size_t segs = loop ? n : n - 1;
        for (size_t i = 0; i < segs; ++i) {
            // Point i owns the vertices 2i and 2i + 1, one on either side of the band.
            int a = static_cast<int>(2 * i), b = static_cast<int>(2 * ((i + 1) % n));
            for (int k : {a, a + 1, b + 1, a, b + 1, b}) cmd.indices.push_back(k);
        }
        out.push_back(std::move(cmd));
        return true;
    }

    bool EmitLine(LineRenderer& lr, std::vector<DrawCommand>& out) {
        const auto& ps = lr.positions();
        if (ps.size() < 2) return false;
        auto mat = lr.sharedMaterial();
        Color tint = MaterialColor(lr, mat.get());
        // Width and colour run along the line's length.
        std::vector<float> along(ps.size(), 0.0f);
        std::vector<Vec3> world(ps.size());
        for (size_t i = 0; i < ps.size(); ++i) {
            world[i] = lr.useWorldSpace ? ps[i] : lr.transform()->TransformPoint(ps[i]);
            if (i > 0) along[i] = along[i - 1] + Vec3::Distance(world[i - 1], world[i]);
        }
        // Points at x = 0, 1 and 4 sit at 0, 0.25 and 1 of the length. The floor covers a line
        // whose points all coincide.
        float total = std::max(along.back(), 1e-6f);
        std::vector<StripPoint> pts;
        for (size_t i = 0; i < ps.size(); ++i) {
            float t = along[i] / total;
            pts.push_back({pj_.ToView(world[i]), lr.WidthAt(t), lr.ColorAt(t) * tint});
        }
        return EmitStrip(lr, pts, lr.loop, mat.get(), MaterialTexture(lr, mat.get()), out);
    }

    bool EmitTrail(TrailRenderer& tr, std::vector<DrawCommand>& out) {
        int count = tr.positionCount();
        // One kept point is enough, because the object's present position adds the second.
        if (count < 1) return false;
        auto mat = tr.sharedMaterial();
        Color tint = MaterialColor(tr, mat.get());
        // The head (the object now) first, then the kept points from the newest to the oldest.
        std::vector<Vec3> world;
        world.push_back(tr.transform()->position());
        for (int i = count - 1; i >= 0; --i) world.push_back(tr.GetPosition(i));
        std::vector<StripPoint> pts;
        float n = static_cast<float>(world.size() - 1);
        for (size_t i = 0; i < world.size(); ++i) {
            // Here the position along the trail is counted in points, not in length as for lines:
            // the head is 0 and the oldest point is 1.
            float t = n > 0 ? static_cast<float>(i) / n : 0.0f;
            float w = mathf::Lerp(tr.startWidth, tr.endWidth, t) * tr.widthMultiplier;
            pts.push_back({pj_.ToView(world[i]), w, Color::Lerp(tr.startColor, tr.endColor, t) * tint});
        }
        return EmitStrip(tr, pts, false, mat.get(), MaterialTexture(tr, mat.get()), out);
    }

    bool EmitParticles(ParticleSystemRenderer& pr, std::vector<DrawCommand>& out) {
        if (pr.renderMode == ParticleSystemRenderMode::None) return false;
        auto* ps = pr.GetComponent<ParticleSystem>();
        if (!ps || ps->particleCount() == 0) return false;
        ps->GetParticles(particles_);
        size_t count = static_cast<size_t>(ps->particleCount());
        auto mat = pr.sharedMaterial();
        Color tint = MaterialColor(pr, mat.get());
        // Any simulation space other than World is taken as relative to the particle system's own
        // transform.
        bool local = ps->main.simulationSpace != ParticleSystemSimulationSpace::World;
        const Transform& t = *ps->transform();
        struct P {
            Vec3 view;
            float size;
            float rotation;
            Color color;
        };
        std::vector<P> list;
        list.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            const Particle& p = particles_[i];
            Vec3 w = local ? t.TransformPoint(p.position) : p.position;
            Vec3 v = pj_.ToView(w);
            if (!pj_.InFront(v.z) || pj_.BeyondFar(v.z)) continue;
            list.push_back({v, p.GetCurrentSize(), p.rotation, p.GetCurrentColor() * tint});
        }
        // Returning here also spares the setup below when every particle is out of depth range.
        if (list.empty()) return false;
        // Particles blend over one another, so the far ones must be written first; the stable sort
        // keeps those at equal depth from changing places.
        std::stable_sort(list.begin(), list.end(),
                         [](const P& a, const P& b) { return a.view.z > b.view.z; });
        DrawCommand cmd;
        cmd.source = &pr;
        cmd.texture = MaterialTexture(pr, mat.get());
        // Particles without a texture appear as round dots instead of squares.
        if (!cmd.texture) cmd.mask = ShapeMask::Circle;
        cmd.blend = BlendOf(mat.get());
        // The limit is a share of the viewport's height: 0.5 in an 800-pixel viewport allows 400
        // pixels. Zero or less means practically no limit.
        float maxPx = pr.maxParticleSize > 0.0f ? pr.maxParticleSize * pj_.viewport().height : 1e9f;
        for (const P& p : list) {
            float sizePx = std::min(p.size * pj_.PixelsPerUnit(p.view.z), maxPx);
            if (sizePx < 0.5f || p.color.a <= 0.0f) continue;
            Vec2 c = pj_.ToPixel(p.view);
            float h = sizePx * 0.5f;
            float a = p.rotation * mathf::kDeg2Rad;
            float cs = std::cos(a), sn = std::sin(a);
            Color32 col = ToColor32(p.color);
            int base = static_cast<int>(cmd.vertices.size());
            const Vec2 corners[4] = {{-h, h}, {-h, -h}, {h, -h}, {h, h}};  // y down: bottom-left first
            const Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
            for (int k = 0; k < 4; ++k) {
                // Clockwise on screen for a positive angle (pixel y points down).
                Vec2 q(corners[k].x * cs + corners[k].y * sn, -corners[k].x * sn + corners[k].y * cs);
                cmd.vertices.push_back({c + q, col, uvs[k]});
            }
            for (int k : {0, 1, 2, 2, 3, 0}) cmd.indices.push_back(base + k);
        }
        if (cmd.indices.empty()) return false;
        out.push_back(std::move(cmd));
        return true;
    }

    const Projector& pj_;
    const SceneInfo& si_;
    std::vector<Vec3> world_, view_;
    std::vector<PoolTriangle> tris_;
    std::vector<Particle> particles_;
};

// ---- UI --------------------------------------------------------------------------------------

bool HiddenMaskGraphic(const Graphic& g) {
    // A disabled mask does not hide its graphic; only an active one that asks for it does.
    auto* m = g.GetComponent<Mask>();
    return m && m->isActiveAndEnabled() && !m->showMaskGraphic;
}

// Builds one text command from a UI text. Nothing is added when the text is empty, fully
// transparent, too small or partly in front of the near plane, and EmitGraphic notices that by the
// size of the list.
void EmitUIText(const UISystem::DrawItem& d, Text& t, const Projector& pj, Color tint,
                std::vector<DrawCommand>& out) {
    if (t.text.empty()) return;
    RectTransform* rt = t.rectTransform();
    if (!rt) return;
    std::array<Vec3, 4> corners;
    rt->GetWorldCorners(corners);
    std::array<Vec2, 4> px;
    for (size_t i = 0; i < 4; ++i) {
        Vec3 v = pj.ToView(corners[i]);
        if (!pj.InFront(v.z)) return;
        px[i] = pj.ToPixel(v);
    }
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.source = &t;
    cmd.color = t.color * tint;
    cmd.color.a *= d.alpha;
    if (cmd.color.a <= 0.0f) return;
    // Font sizes are in the rectangle's local units, so they are multiplied by the pixels one unit
    // covers.
    float scale = LocalScale(pj, *rt);
    cmd.text.text = t.supportRichText ? StripRichText(t.text) : t.text;
    cmd.text.style = t.fontStyle;
    cmd.text.anchor = t.alignment;
    cmd.text.lineAlignment = ColumnOf(t.alignment);
    cmd.text.lineSpacing = t.lineSpacing;
    cmd.text.box = BoxOf(px);
    cmd.text.wrap = t.horizontalOverflow == HorizontalWrapMode::Wrap;
    cmd.text.truncate = t.verticalOverflow == VerticalWrapMode::Truncate;
    if (t.resizeTextForBestFit) {
        // The largest size goes in as the wanted one and the smallest as the floor. The minimum is
        // capped by the maximum so that the range cannot turn around.
        cmd.text.bestFit = true;
        cmd.text.pixelSize = static_cast<float>(t.resizeTextMaxSize) * scale;
        cmd.text.minPixelSize =
            static_cast<float>(std::min(t.resizeTextMinSize, t.resizeTextMaxSize)) * scale;
    } else {
        cmd.text.pixelSize = static_cast<float>(t.fontSize) * scale;
    }
    if (cmd.text.pixelSize < 0.5f) return;
    out.push_back(std::move(cmd));
}

// Draws one UI graphic as at most one command. Its colour is the product of the graphic's own
// colour, the canvas renderer's tint, the material's colour and the item's alpha. The mesh is a
// buffer lent by the caller and filled again for each graphic other than text.
void EmitGraphic(const UISystem::DrawItem& d, Graphic& g, const Projector& pj, std::vector<DrawCommand>& out,
                 UIMesh& mesh) {
    if (HiddenMaskGraphic(g)) return;
    Color tint = Color::White();
    if (auto* cr = g.GetComponent<CanvasRenderer>()) tint = cr->GetColor();
    if (g.material) tint = tint * g.material->color();
    // Remembered so that the clip below is set only if this graphic really added a command, not on
    // the one before it.
    size_t before = out.size();
    if (auto* text = dynamic_cast<Text*>(&g)) {
        EmitUIText(d, *text, pj, tint, out);
    } else {
        g.PopulateMesh(mesh);
        if (mesh.indices.empty()) return;
        tint.a *= d.alpha;
        if (tint.a <= 0.0f) return;
        DrawCommand cmd;
        cmd.source = &g;
        cmd.texture = g.mainTexture();
        if (auto* img = dynamic_cast<Image*>(&g)) {
            auto s = img->activeSprite();
            if (s && !s->texture() && s->shape == SpriteShape::Circle) cmd.mask = ShapeMask::Circle;
        }
        const Transform& t = *g.transform();
        bool polygon = false;
        if (auto* img = dynamic_cast<Image*>(&g)) {
            auto s = img->activeSprite();
            polygon = s && !s->texture() && s->shape == SpriteShape::Polygon;
            if (polygon) {
                // The outline fills the graphic's rect (fill amounts do not apply to polygons).
                Rect r = img->rectTransform()->rect();
                std::vector<Vec2> pts;
                // Outline points are fractions of the rectangle: in one from x = -50 with width
                // 100, n.x = 0.25 lands at -25.
                for (Vec2 n : s->polygon) pts.emplace_back(r.x + n.x * r.width, r.y + n.y * r.height);
                std::vector<int> tris = TriangulatePolygon(pts);
                Color c = g.color * tint;
                for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                    std::array<ViewVertex, 3> v;
                    for (size_t k = 0; k < 3; ++k) {
                        Vec2 p = pts[static_cast<size_t>(tris[i + k])];
                        v[k] = {pj.ToView(t.TransformPoint(Vec3(p.x, p.y, 0))), c, Vec2()};
                    }
                    pj.EmitPolygon(cmd, v.data(), 3);
                }
            }
        }
        if (!polygon) {
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                std::array<ViewVertex, 3> v;
                for (size_t k = 0; k < 3; ++k) {
                    const UIVertex& u = mesh.vertices[static_cast<size_t>(mesh.indices[i + k])];
                    v[k] = {pj.ToView(t.TransformPoint(u.position)), Color(u.color) * tint, u.uv};
                }
                pj.EmitPolygon(cmd, v.data(), 3);
            }
        }
        if (cmd.indices.empty()) return;
        out.push_back(std::move(cmd));
    }
    // The clip rectangle is projected at the graphic's own z, so that under a perspective camera
    // it lines up with what is drawn there.
    if (d.clipped && out.size() > before) {
        Vec3 z = g.transform()->position();
        std::array<Vec2, 4> px{pj.WorldToPixel(Vec3(d.clip.xMin(), d.clip.yMin(), z.z)),
                               pj.WorldToPixel(Vec3(d.clip.xMin(), d.clip.yMax(), z.z)),
                               pj.WorldToPixel(Vec3(d.clip.xMax(), d.clip.yMax(), z.z)),
                               pj.WorldToPixel(Vec3(d.clip.xMax(), d.clip.yMin(), z.z))};
        // Relies on a graphic adding a single command; with more than one, the earlier ones would
        // stay unclipped.
        DrawCommand& c = out.back();
        c.clipped = true;
        c.clip = BoxOf(px);
    }
}

enum class UIPass { Overlay, Camera };

// Whether a draw item belongs to this pass (the overlay, or one camera's).
bool InPass(const UISystem::DrawItem& d, UIPass pass, const Camera* cam) {
    Canvas* sc = d.sortingCanvas;
    if (!sc) return false;
    // A nested canvas follows the render mode and camera of its root, so the two are never drawn
    // in different passes.
    Canvas* root = sc->rootCanvas();
    if (!root) root = sc;
    Camera* wc = root->worldCamera.Get();
    // A screen-space camera canvas with no active camera falls back to the overlay, since no
    // camera pass would pick it up.
    bool asOverlay =
        root->renderMode == RenderMode::ScreenSpaceOverlay ||
        (root->renderMode == RenderMode::ScreenSpaceCamera && (!wc || !wc->isActiveAndEnabled()));
    if (pass == UIPass::Overlay) return asOverlay;
    if (asOverlay || !cam) return false;
    if (root->renderMode == RenderMode::ScreenSpaceCamera) return wc == cam;
    // What remains is drawn by each camera whose mask includes the canvas's layer, so it may
    // appear in several views.
    return (cam->cullingMask >> root->gameObject()->layer()) & 1u;
}

// Keeps the order of the UI system's draw list, which is the painting order. With no UI system
// nothing is added.
void BuildUI(UIPass pass, const Camera* cam, const Projector& pj, std::vector<DrawCommand>& out) {
    auto* ui = Engine::Get().FindSystem<UISystem>();
    if (!ui) return;
    UIMesh mesh;
    for (const UISystem::DrawItem& d : ui->drawList()) {
        Graphic* g = d.graphic.Get();
        // The list may still hold graphics that were destroyed, disabled or marked for removal
        // after it was made.
        if (!g || !g->isActiveAndEnabled() || g->isDestroyPending()) continue;
        if (!InPass(d, pass, cam)) continue;
        EmitGraphic(d, *g, pj, out, mesh);
    }
}

}  // namespace

// ---- text and shapes -------------------------------------------------------------------------

std::string StripRichText(const std::string& text) {
    // Only these tags are removed. "<color=red>Hi</color> <3" becomes "Hi <3": the first tag's
    // name ends at '=', the slash of the second is dropped before the comparison, and the last '<'
    // has no closing bracket and stays.
    static const char* kTags[] = {"b", "i", "color", "size", "material", "quad"};
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                std::string inner = text.substr(i + 1, close - i - 1);
                if (!inner.empty() && inner[0] == '/') inner.erase(0, 1);
                size_t end = inner.find_first_of("= ");
                std::string name = inner.substr(0, end);
                bool known = false;
                for (const char* t : kTags) known = known || name == t;
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

std::vector<int> TriangulatePolygon(const std::vector<Vec2>& points) {
    // The engine's one triangulator, the polygon colliders' own.
    std::vector<int> out;
    outline2d::Triangulate(points, out);
    return out;
}

// ---- the builder -----------------------------------------------------------------------------

void DrawListBuilder::Build(int width, int height, std::vector<DrawCommand>& out) {
    out.clear();
    // The whole output is painted black first, so areas outside the cameras' viewports do not keep
    // older content.
    DrawCommand clear;
    clear.kind = DrawCommand::Kind::Clear;
    clear.color = Color::Black();
    clear.area = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    out.push_back(clear);
    const Rect screen = clear.area;

    SceneInfo si = CollectScene();
    std::vector<Camera*> cams;
    for (Camera* c : Camera::allCameras()) {
        if (c && c->isActiveAndEnabled() && c->targetDisplay == 0) cams.push_back(c);
    }
    // Cameras with a higher depth paint later and so on top; those of equal depth keep the order
    // they were listed in.
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    // The sort key of one renderer or world text, with the range [begin, end) of its commands in
    // scratch_. It is a range because a mesh may add one command per transparent submesh.
    struct Item {
        int layer;
        int order;
        int queue;
        float depth;
        size_t index;
        size_t begin, end;
    };
    std::vector<Item> items;
    std::vector<PoolTriangle> pool;
    for (Camera* cam : cams) {
        Projector pj = Projector::ForCamera(*cam, height);
        Rect vpScreen = cam->pixelRect();
        // The camera's rectangle counts from the bottom and commands count from the top. In an
        // 800-high output, a viewport from 0 to 400 starts at row 800 - 400 = 400, the lower half.
        // Parts off the screen are cut away.
        Rect vp = Intersect(
            Rect(vpScreen.x, static_cast<float>(height) - vpScreen.yMax(), vpScreen.width, vpScreen.height),
            screen);
        if (vp.width <= 0.0f || vp.height <= 0.0f) continue;
        size_t camStart = out.size();
        // A skybox is shown as the plain background colour. With the other clear flags, what
        // earlier cameras painted stays visible beneath this one.
        if (cam->clearFlags == CameraClearFlags::SolidColor || cam->clearFlags == CameraClearFlags::Skybox) {
            DrawCommand bg;
            bg.kind = DrawCommand::Kind::Clear;
            bg.source = cam;
            bg.color = cam->backgroundColor;
            bg.color.a = 1.0f;
            bg.area = vp;
            out.push_back(bg);
        }

        CameraPass pass(pj, si);
        scratch_.clear();
        items.clear();
        pool.clear();
        const auto& renderers = Renderer::All();
        for (size_t i = 0; i < renderers.size(); ++i) {
            Renderer* r = renderers[i];
            if (!r || !r->isActiveAndEnabled() || r->isDestroyPending()) continue;
            // One bit per layer: for layer 5 the mask is shifted right by 5 and its lowest bit
            // decides.
            if (!((cam->cullingMask >> r->gameObject()->layer()) & 1u)) continue;
            size_t begin = scratch_.size();
            // Opaque meshes stop here, since their triangles are already in the pool and they have
            // no commands to sort.
            if (!pass.Emit(*r, scratch_, pool) || scratch_.size() == begin) continue;
            auto mat = r->sharedMaterial();
            int queue = mat ? mat->renderQueue() : 3000;
            if (dynamic_cast<SpriteRenderer*>(r) && !mat) queue = 3000;
            // One depth, that of the centre of the bounds, stands for the whole renderer; large
            // objects that cross each other are not split.
            float depth = pj.ToView(r->bounds().center).z;
            items.push_back({SortingLayer::GetLayerValueFromID(r->sortingLayerID), r->sortingOrder, queue,
                             depth, i, begin, scratch_.size()});
        }
        for (size_t i = 0; i < si.worldTexts.size(); ++i) {
            WorldText* wt = si.worldTexts[i];
            if (!((cam->cullingMask >> wt->gameObject()->layer()) & 1u)) continue;
            size_t begin = scratch_.size();
            if (!pass.EmitWorldText(*wt, scratch_)) continue;
            float depth = pj.ToView(wt->transform()->position()).z;
            // World texts take sorting layer value 0, and their index follows those of all
            // renderers, so on a full tie they are drawn over them.
            items.push_back({0, wt->sortingOrder, 3000, depth, renderers.size() + i, begin, scratch_.size()});
        }

        // Opaque triangles of every mesh, far to near, in runs of one texture and renderer.
        std::stable_sort(pool.begin(), pool.end(),
                         [](const PoolTriangle& a, const PoolTriangle& b) { return a.depth > b.depth; });
        for (size_t i = 0; i < pool.size();) {
            DrawCommand cmd;
            cmd.source = pool[i].source;
            cmd.texture = pool[i].texture;
            size_t j = i;
            // A run ends when the next triangle in depth order belongs to another renderer or
            // texture. Joining triangles across such a break would save commands but spoil the
            // far-to-near order.
            while (j < pool.size() && pool[j].source == cmd.source && pool[j].texture == cmd.texture) {
                pj.EmitPolygon(cmd, pool[j].v.data(), 3);
                ++j;
            }
            if (!cmd.indices.empty()) out.push_back(std::move(cmd));
            i = j;
        }
        // Layer comes first, then order, then queue, and only then depth with the farther item
        // first. The index settles the rest, so equal items do not swap from frame to frame while
        // their index holds.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.queue != b.queue) return a.queue < b.queue;
            if (a.depth != b.depth) return a.depth > b.depth;
            return a.index < b.index;
        });
        for (const Item& it : items) {
            // Commands are moved, not copied. The ranges do not overlap, so no command is taken
            // twice, and scratch_ is cleared before the next camera.
            for (size_t k = it.begin; k < it.end; ++k) out.push_back(std::move(scratch_[k]));
        }
        // The camera's UI follows its world content and so covers it, but a later camera can still
        // paint over it.
        BuildUI(UIPass::Camera, cam, pj, out);

        // Everything this camera drew stays inside its viewport.
        if (vp.width < screen.width || vp.height < screen.height) {
            for (size_t k = camStart; k < out.size(); ++k) {
                DrawCommand& c = out[k];
                // Clear commands were already given the cut viewport as their area.
                if (c.kind == DrawCommand::Kind::Clear) continue;
                // A command with a clip from its UI mask keeps the part inside the viewport; the
                // others get the viewport itself.
                c.clip = c.clipped ? Intersect(c.clip, vp) : vp;
                c.clipped = true;
            }
        }
    }
    // Comes after the last camera and outside the viewport clipping, so overlay UI covers
    // everything and may use the whole output.
    BuildUI(UIPass::Overlay, nullptr, Projector::Overlay(height), out);
}

}  // namespace engine::backend
