/*
 * Static front of the 2D physics: each call fetches the current world, checks its arguments where
 * bad values could do harm, and hands the work to Physics2DWorldImpl. Settings live in that
 * object, not here. Changes to the layer matrix are followed by a refilter, so that colliders
 * already in the world obey them. Queries build a Box2D shape or a ray and pass it on, falling
 * back to a point test when the shape has no usable size.
 */
#include "engine/physics2d/physics2d_api.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics2d/world_impl.h"

namespace engine {

namespace {
Physics2DWorldImpl& W() {
    return PhysicsWorld2D::Get().impl();
}

// Guards both the index into layerMasks and the shifts by layer, which are undefined for 32 and
// above or below 0.
bool ValidLayer(int layer) {
    if (layer >= 0 && layer < 32) return true;
    Log::Error("Physics2D: layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}
}  // namespace

Vec2 Physics2D::gravity() {
    return W().gravity;
}

void Physics2D::SetGravity(Vec2 g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) return;
    Physics2DWorldImpl& w = W();
    w.gravity = g;
    // Gravity is kept twice, in the settings that gravity() reads and in the Box2D world that
    // applies it, so both must change together.
    w.world.SetGravity(b2Vec2(g.x, g.y));
    // Box2D does not integrate sleeping bodies, so without waking them a resting body would hang
    // in place under the new gravity.
    for (b2Body* b = w.world.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

bool Physics2D::autoSimulation() {
    return W().autoSimulation;
}
void Physics2D::SetAutoSimulation(bool on) {
    W().autoSimulation = on;
}
int Physics2D::velocityIterations() {
    return W().velocityIterations;
}
void Physics2D::SetVelocityIterations(int n) {
    W().velocityIterations = std::max(n, 1);
}
int Physics2D::positionIterations() {
    return W().positionIterations;
}
void Physics2D::SetPositionIterations(int n) {
    W().positionIterations = std::max(n, 1);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    // A set bit means the layers collide, so ignored is the cleared bit. Reading one row is enough
    // because the setters write both. A bad layer number answers false.
    return ((W().layerMasks[static_cast<size_t>(layer1)] >> layer2) & 1u) == 0;
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
    Physics2DWorldImpl& w = W();
    // References into the matrix, so the edits below apply directly. Ignoring layers 3 and 5
    // clears bit 5 in row 3 and bit 3 in row 5; for a layer with itself both references name the
    // same row.
    uint32_t& m1 = w.layerMasks[static_cast<size_t>(layer1)];
    uint32_t& m2 = w.layerMasks[static_cast<size_t>(layer2)];
    uint32_t old1 = m1;
    uint32_t old2 = m2;
    if (ignore) {
        m1 &= ~(1u << layer2);
        m2 &= ~(1u << layer1);
    } else {
        m1 |= 1u << layer2;
        m2 |= 1u << layer1;
    }
    // Refiltering touches the whole world, so a call that changes nothing skips it.
    if (m1 != old1 || m2 != old2) w.RefilterAll();
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    // The 0 for a bad layer looks the same as a layer that collides with nothing; the logged error
    // tells them apart.
    if (!ValidLayer(layer)) return 0;
    return W().layerMasks[static_cast<size_t>(layer)];
}

void Physics2D::SetLayerCollisionMask(int layer, uint32_t mask) {
    if (!ValidLayer(layer)) return;
    // The matrix stays symmetric: the layer's row and column both follow the mask.
    Physics2DWorldImpl& w = W();
    // Setting layer 2 to mask 1 leaves just bit 0 in row 2, sets bit 2 in row 0 and clears bit 2
    // in every other row. When other equals layer, row and col are the same entry and get the same
    // bit twice.
    for (int other = 0; other < 32; ++other) {
        bool on = ((mask >> other) & 1u) != 0;
        uint32_t& row = w.layerMasks[static_cast<size_t>(layer)];
        uint32_t& col = w.layerMasks[static_cast<size_t>(other)];
        row = on ? (row | (1u << other)) : (row & ~(1u << other));
        col = on ? (col | (1u << layer)) : (col & ~(1u << layer));
    }
    w.RefilterAll();
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b) {
        Log::Error("Physics2D.IgnoreCollision: both colliders are needed");
        return;
    }
    if (a == b) return;
    W().IgnorePair(*a, *b, ignore);
}

bool Physics2D::GetIgnoreCollision(Collider2D* a, Collider2D* b) {
    if (!a || !b || a == b) return false;
    return W().ignoredPairs.count(Physics2DWorldImpl::PairKey(*a, *b)) > 0;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    auto hits = W().Raycast(origin, direction, distance, layerMask, false);
    // A miss gives a default RaycastHit2D rather than an error.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                uint32_t layerMask) {
    return W().Raycast(origin, direction, distance, layerMask, true);
}

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, uint32_t layerMask) {
    Vec2 d = end - start;
    float len = d.Magnitude();
    // Start and end on the same spot give no direction to divide by, so the point itself is
    // tested. The hit then carries the collider, its body, transform and the point; its other
    // fields keep their defaults.
    if (len <= 1e-6f) {
        Collider2D* c = OverlapPoint(start, layerMask);
        RaycastHit2D h;
        if (c) {
            h.collider = c;
            h.rigidbody = c->attachedRigidbody();
            h.transform = c->transform();
            h.point = start;
        }
        return h;
    }
    // The direction is normalised and the length becomes the ray's reach: from (1, 1) to (4, 5)
    // gives direction (0.6, 0.8) and distance 5.
    return Raycast(start, d / len, len, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, uint32_t layerMask) {
    std::vector<Collider2D*> all;
    // A radius of zero, below zero or NaN fails this test and becomes a point query.
    if (radius > 0.0f) {
        b2CircleShape c;
        c.m_p.Set(point.x, point.y);
        c.m_radius = radius;
        all = W().Overlap(c, layerMask, true);
    } else {
        all = W().OverlapPoint(point, layerMask, true);
    }
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask) {
    if (!(radius > 0.0f)) return W().OverlapPoint(point, layerMask, false);
    b2CircleShape c;
    c.m_p.Set(point.x, point.y);
    c.m_radius = radius;
    return W().Overlap(c, layerMask, false);
}

namespace {
std::vector<Collider2D*> BoxQuery(Vec2 point, Vec2 size, float angle, uint32_t mask, bool first) {
    // Written as negated comparisons so that NaN sizes also end up here. A box this thin would be
    // a degenerate polygon for Box2D.
    if (!(size.x > 1e-4f) || !(size.y > 1e-4f) || !std::isfinite(angle))
        return W().OverlapPoint(point, mask, first);
    b2PolygonShape box;
    // SetAsBox takes half extents and radians, hence the halving and the conversion from degrees.
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f, b2Vec2(point.x, point.y), angle * mathf::kDeg2Rad);
    // Box2D gives polygons a thin skin by default; without this the query would also report
    // colliders just outside the box.
    box.m_radius = 0.0f;
    return W().Overlap(box, mask, first);
}
}  // namespace

Collider2D* Physics2D::OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t layerMask) {
    auto all = BoxQuery(point, size, angle, layerMask, true);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 point, Vec2 size, float angle, uint32_t layerMask) {
    return BoxQuery(point, size, angle, layerMask, false);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    auto all = W().OverlapPoint(point, layerMask, true);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    return W().OverlapPoint(point, layerMask, false);
}

bool Physics2D::Simulate(float dt) {
    Physics2DWorldImpl& w = W();
    // A nested step would change the world while the outer one is still working through it or its
    // contacts.
    if (w.inStep || w.dispatching()) {
        Log::Error("Physics2D.Simulate cannot run inside a physics step or its contact handlers");
        return false;
    }
    // The negated comparison rejects zero, negative and NaN steps; the second test rejects
    // infinity.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        Log::Error("Physics2D.Simulate needs a step above 0 seconds");
        return false;
    }
    return w.Step(dt);
}

void Physics2D::SyncTransforms() {
    W().Sync();
}

void Physics2D::ResetToDefaults() {
    Physics2DWorldImpl& w = W();
    w.ResetSettings();
    // The reset replaces the layer matrix, so existing colliders have to be filtered again under
    // the restored one.
    w.RefilterAll();
}

}  // namespace engine
