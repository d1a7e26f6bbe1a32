/*
 * Holds the settings of 2D colliders and turns them into shapes for the Box2D world. Enabling
 * registers a collider with the physics world and disabling unregisters it; in between, the shape
 * and material setters store a value and mark the collider dirty instead of rebuilding at once.
 * isInWorld has pending changes applied before it answers, so shapeCount, bounds and OverlapPoint,
 * which call it first, work on current shapes. Each concrete class describes its outline in
 * BuildShapes, in local coordinates with the offset added. Touch queries read recorded contact
 * pairs instead.
 */
#include "engine/physics2d/collider2d.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics2d/world_impl.h"

namespace engine {

using namespace physics2d_detail;

namespace {
uint32_t g_nextColliderSerial = 0;

bool FiniteSize(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

// ---- Collider2D ---------------------------------------------------------------------------------

Collider2D::Collider2D() : serial_(++g_nextColliderSerial) {}

Collider2D::~Collider2D() {
    // Ignore rules and contact pairs are checked besides registration, because through them the
    // world may still know a collider that is no longer registered.
    if (registered_ || hasIgnores_ || !pairs_.empty()) {
        if (Physics2DWorldImpl* w = FindWorld()) w->ForgetCollider(*this);
    }
}

void Collider2D::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("isTrigger", isTrigger_);
    r("offset", offset_);
    r("friction", friction_);
    r("bounciness", bounciness_);
    r("density", density_);
}

void Collider2D::OnEnable() {
    PhysicsWorld2D::Get().impl().RegisterCollider(*this);
}

void Collider2D::OnDisable() {
    if (Physics2DWorldImpl* w = FindWorld()) w->UnregisterCollider(*this);
}

void Collider2D::MarkShapeDirty() {
    if (!registered_) return;
    if (Physics2DWorldImpl* w = FindWorld()) w->MarkColliderDirty(*this);
}

void Collider2D::SetIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    if (!registered_) return;
    if (Physics2DWorldImpl* w = FindWorld()) w->HardRebuild(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
    // NaN and infinity are dropped without a message and the old offset stays; an equal offset
    // skips the dirty mark.
    if (!FiniteSize(offset) || offset == offset_) return;
    offset_ = offset;
    MarkShapeDirty();
}

void Collider2D::SetFriction(float friction) {
    friction_ = std::max(friction, 0.0f);
    MarkShapeDirty();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = std::max(bounciness, 0.0f);
    MarkShapeDirty();
}

void Collider2D::SetDensity(float density) {
    density_ = std::max(density, 0.0f);
    MarkShapeDirty();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The cached owner counts only while no change is pending; otherwise the hierarchy is searched
    // from this object upwards, and the nearest Rigidbody2D wins.
    if (registered_ && !dirty_) return owner_;
    for (Transform* t = transform(); t; t = t->parent()) {
        if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>()) return rb;
    }
    return nullptr;
}

bool Collider2D::isInWorld() const {
    if (!registered_) return false;
    // Applies pending changes first, which is why this const query needs the const_cast.
    // Registration alone is not enough: a collider without fixtures counts as absent.
    if (Physics2DWorldImpl* w = FindWorld()) w->SyncCollider(const_cast<Collider2D&>(*this));
    return !fixtures_.empty();
}

int Collider2D::shapeCount() const {
    return isInWorld() ? static_cast<int>(fixtures_.size()) : 0;
}

Bounds Collider2D::bounds() const {
    if (!isInWorld()) return Bounds();
    bool any = false;
    Vec2 lo, hi;
    auto add = [&](b2Vec2 p, float r) {
        Vec2 a{p.x - r, p.y - r};
        Vec2 b{p.x + r, p.y + r};
        // The first point sets both corners; merging it with the initial lo and hi would stretch
        // the box towards values that belong to no shape.
        if (!any) {
            lo = a;
            hi = b;
            any = true;
        } else {
            lo = Vec2::Min(lo, a);
            hi = Vec2::Max(hi, b);
        }
    };
    const b2Transform& xf = body_->GetTransform();
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* s = f->GetShape();
        switch (s->GetType()) {
            case b2Shape::e_circle:
                add(b2Mul(xf, static_cast<const b2CircleShape*>(s)->m_p), s->m_radius);
                break;
            case b2Shape::e_polygon: {
                auto* poly = static_cast<const b2PolygonShape*>(s);
                // Vertices are added with radius 0, so the thin skin Box2D keeps around polygons
                // is left out.
                for (int i = 0; i < poly->m_count; ++i) add(b2Mul(xf, poly->m_vertices[i]), 0.0f);
                break;
            }
            case b2Shape::e_edge: {
                auto* e = static_cast<const b2EdgeShape*>(s);
                add(b2Mul(xf, e->m_vertex1), 0.0f);
                add(b2Mul(xf, e->m_vertex2), 0.0f);
                break;
            }
            default:
                break;
        }
    }
    Bounds out;
    float z = transform()->position().z;
    out.SetMinMax(Vec3(lo.x, lo.y, z), Vec3(hi.x, hi.y, z));
    return out;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!isInWorld()) return false;
    Physics2DWorldImpl* w = FindWorld();
    return w && w->ColliderContains(*this, point);
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    Physics2DWorldImpl* w = FindWorld();
    if (!w || !registered_) return false;
    ContactPair2D* p = w->FindPair(*this, other);
    return p && !p->dead && p->touching();
}

bool Collider2D::IsTouchingLayers(uint32_t layerMask) const {
    for (const ContactPair2D* p : pairs_) {
        if (p->dead || !p->touching()) continue;
        const Collider2D* other = p->a == this ? p->b : p->a;
        // Shifts the bit of the other object's layer down to bit 0: mask 8 with layer 3 gives 1, a
        // match; with layer 2 it gives 2, whose lowest bit is 0.
        if ((layerMask >> other->gameObject()->layer()) & 1u) return true;
    }
    return false;
}

// ---- BoxCollider2D ---------------------------------------------------------------------------------

void BoxCollider2D::SetSize(Vec2 size) {
    if (!FiniteSize(size) || size == size_) return;
    size_ = size;
    MarkShapeDirty();
}

void BoxCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r("size", size_);
}

void BoxCollider2D::BuildShapes(physics2d_detail::ShapeBuilder& b) const {
    Vec2 s = b.AxisScale();
    // The scaled size is tested, so size 2 at scale 0 is refused. Written as !(x > limit), the
    // test also catches NaN, for which x <= limit would be false.
    if (!(size_.x * s.x > 1e-5f) || !(size_.y * s.y > 1e-5f)) {
        b.Fail("its size is zero");
        return;
    }
    Vec2 h = size_ * 0.5f;
    Vec2 o = offset();
    // Corners go out unscaled, counter-clockwise from the lower left: size (2, 1) without offset
    // gives (-1, -0.5), (1, -0.5), (1, 0.5), (-1, 0.5).
    b.AddOutline({o + Vec2(-h.x, -h.y), o + Vec2(h.x, -h.y), o + Vec2(h.x, h.y), o + Vec2(-h.x, h.y)});
}

// ---- CircleCollider2D ------------------------------------------------------------------------------

void CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius == radius_) return;
    radius_ = radius;
    MarkShapeDirty();
}

void CircleCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r("radius", radius_);
}

void CircleCollider2D::BuildShapes(physics2d_detail::ShapeBuilder& b) const {
    // The centre stays local, but the radius is passed already scaled.
    b.AddCircle(offset(), radius_ * b.RadiusScale());
}

// ---- CapsuleCollider2D -----------------------------------------------------------------------------

void CapsuleCollider2D::SetSize(Vec2 size) {
    if (!FiniteSize(size) || size == size_) return;
    size_ = size;
    MarkShapeDirty();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    if (direction == direction_) return;
    direction_ = direction;
    MarkShapeDirty();
}

void CapsuleCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r("size", size_);
    r("direction", direction_);
}

void CapsuleCollider2D::BuildShapes(physics2d_detail::ShapeBuilder& b) const {
    Vec2 s = b.AxisScale();
    Vec2 scaled{size_.x * s.x, size_.y * s.y};
    if (!(scaled.x > 1e-5f) || !(scaled.y > 1e-5f)) {
        b.Fail("its size is zero");
        return;
    }
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float width = vertical ? scaled.x : scaled.y;   // across the capsule
    float length = vertical ? scaled.y : scaled.x;  // along it
    float radius = width * 0.5f;
    Vec2 o = offset();
    // Half the distance between the end centres. Size (1, 3), vertical, at scale 1 gives radius
    // 0.5 and half 1: circles at y -1 and 1, joined by a box.
    float half = (length - width) * 0.5f;
    // When the length barely exceeds the width, or is smaller, there is no box left to build, and
    // one circle as wide as the capsule is used.
    if (half <= 0.5f * b2_linearSlop) {
        b.AddCircle(o, radius);
        return;
    }
    // Local (unscaled) coordinates of the two end centres and the box corners.
    Vec2 along = vertical ? Vec2(0.0f, half / s.y) : Vec2(half / s.x, 0.0f);
    // Divided by the scale because the builder takes local points: at scale (2, 1), vertical, a
    // radius of 1 is 0.5 in local x.
    Vec2 across = vertical ? Vec2(radius / s.x, 0.0f) : Vec2(0.0f, radius / s.y);
    b.AddCircle(o + along, radius);
    b.AddCircle(o - along, radius);
    b.AddOutline({o - along - across, o - along + across, o + along + across, o + along - across});
}

// ---- PolygonCollider2D -------------------------------------------------------------------------

PolygonCollider2D::PolygonCollider2D() {
    // A pentagon of radius 0.5 until the game gives its own outline.
    std::vector<Vec2> p;
    // Corners lie at 90, 162, 234, 306 and 378 degrees: the first is straight up at (0, 0.5) and
    // the rest follow counter-clockwise.
    for (int i = 0; i < 5; ++i) {
        float a = (90.0f + 72.0f * static_cast<float>(i)) * mathf::kDeg2Rad;
        p.emplace_back(0.5f * std::cos(a), 0.5f * std::sin(a));
    }
    paths_.push_back(std::move(p));
}

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0) {
        Log::Error("PolygonCollider2D: a path count cannot be negative", this);
        return;
    }
    paths_.resize(static_cast<size_t>(count));
    MarkShapeDirty();
}

std::vector<Vec2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) {
        Log::Error("PolygonCollider2D: path index " + std::to_string(index) + " is out of range", this);
        return {};
    }
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
    if (index < 0) {
        Log::Error("PolygonCollider2D: path index " + std::to_string(index) + " is out of range", this);
        return;
    }
    // An index past the end grows the list: with one path, index 3 makes four, and paths 1 and 2
    // stay empty, which BuildShapes skips.
    if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(points);
    MarkShapeDirty();
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    SetPath(0, std::move(points));
}

int PolygonCollider2D::GetTotalPointCount() const {
    size_t n = 0;
    for (const auto& p : paths_) n += p.size();
    return static_cast<int>(n);
}

void PolygonCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r("paths", paths_);
}

void PolygonCollider2D::BuildShapes(physics2d_detail::ShapeBuilder& b) const {
    Vec2 o = offset();
    std::vector<physics2d_detail::ShapeDesc> all;
    for (const auto& path : paths_) {
        if (path.empty()) continue;  // an empty path is no shape, not an error
        std::vector<Vec2> pts;
        pts.reserve(path.size());
        for (Vec2 p : path) pts.push_back(p + o);
        b.AddOutline(pts);
        // One failing path ends the build, and the shapes of the earlier paths are dropped with
        // `all`.
        if (!b.error.empty()) return;
        // The pieces of each path are set aside so that AddOutline starts the next path with an
        // empty list; the last line hands them all back.
        for (auto& s : b.shapes) all.push_back(std::move(s));
        b.shapes.clear();
    }
    b.shapes = std::move(all);
}

// ---- EdgeCollider2D ---------------------------------------------------------------------------------

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    // Replaces the points without comparing them, so the same list set again also marks the shape
    // dirty; an empty list leaves the collider without a shape.
    points_ = std::move(points);
    MarkShapeDirty();
}

void EdgeCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r("points", points_);
}

void EdgeCollider2D::BuildShapes(physics2d_detail::ShapeBuilder& b) const {
    if (points_.empty()) return;  // cleared on purpose: no shape, no error
    Vec2 o = offset();
    std::vector<Vec2> pts;
    pts.reserve(points_.size());
    for (Vec2 p : points_) pts.push_back(p + o);
    b.AddEdges(pts);
}

}  // namespace engine
