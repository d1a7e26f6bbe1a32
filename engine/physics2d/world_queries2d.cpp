// Ray casts and overlap queries; each first brings the world up to date.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/engine_impl.h"
#include "engine/core/log.h"
#include "engine/physics2d/world_impl.h"

namespace engine {

using namespace physics2d_detail;

namespace {
bool PassesQuery(const Collider2D& c, const b2Fixture* f, uint32_t mask, bool hitTriggers) {
    if (f->IsSensor() && !hitTriggers) return false;
    // Bit n of the mask admits layer n: with mask 8 (binary 1000), layer 3 gives (8 >> 3) & 1 = 1
    // and passes, while layer 2 gives 2 & 1 = 0 and fails.
    return ((mask >> c.gameObject()->layer()) & 1u) != 0;
}

// Shape overlap without the polygon skin the solver keeps around polygons and edges.
bool ShapesOverlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
    b2DistanceInput in;
    in.proxyA.Set(&a, 0);
    in.proxyB.Set(&b, 0);
    in.transformA = xa;
    in.transformB = xb;
    // With radii off, the library measures between cores: a circle counts as its centre point, a
    // polygon as its bare outline. Circle radii are taken off by hand below, so only the polygon
    // skin is ignored. Two circles of radius 0.5 with centres 1.2 apart leave 1.2 - 0.5 - 0.5 =
    // 0.2, so they don't overlap.
    in.useRadii = false;
    b2SimplexCache cache;
    // An empty cache makes b2Distance start from scratch; the count is read on entry and must be
    // set.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    float ra = a.GetType() == b2Shape::e_circle ? a.m_radius : 0.0f;
    float rb = b.GetType() == b2Shape::e_circle ? b.m_radius : 0.0f;
    return out.distance - ra - rb <= 10.0f * b2_epsilon;
}
}  // namespace

// Tests the fixtures as they stand, without a Sync, and one containing fixture is enough. Edge
// shapes enclose no area, so the library's point test is false for them.
bool Physics2DWorldImpl::ColliderContains(const Collider2D& c, Vec2 p) const {
    for (const b2Fixture* f : c.fixtures_) {
        if (f->TestPoint(ToB2(p))) return true;
    }
    return false;
}

std::vector<RaycastHit2D> Physics2DWorldImpl::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                      uint32_t mask, bool all) {
    std::vector<RaycastHit2D> hits;
    Vec2 dir = direction.Normalized();
    if (dir == Vec2{} || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return hits;
    // Written as a negated test so that NaN becomes zero along with negative values. An infinite
    // distance passes and is cut to 1.0e5 on the next line.
    if (!(distance >= 0.0f)) distance = 0.0f;
    float length = std::min(distance, 1.0e5f);
    Sync();
    struct Best {
        Collider2D* c;
        Vec2 point, normal;
        float fraction;
    };
    std::vector<Best> best;
    // A collider can own several fixtures and so be reported more than once. Only its nearest hit
    // is kept, giving one result per collider.
    auto record = [&](Collider2D* c, Vec2 point, Vec2 normal, float fraction) {
        for (auto& b : best) {
            if (b.c == c) {
                if (fraction < b.fraction) b = {c, point, normal, fraction};
                return;
            }
        }
        best.push_back({c, point, normal, fraction});
    };
    // The library's ray cast doesn't report a solid shape that the ray starts inside, so these are
    // found by a point test at the origin. They count as hits at fraction 0 with the normal facing
    // back along the ray.
    if (queriesStartInColliders) {
        b2AABB box;
        box.lowerBound = ToB2(origin - Vec2(1e-4f, 1e-4f));
        box.upperBound = ToB2(origin + Vec2(1e-4f, 1e-4f));
        CollectFixtures q;
        std::vector<b2Fixture*> found;
        q.out = &found;
        world.QueryAABB(&q, box);
        for (b2Fixture* f : found) {
            Collider2D* c = ColliderOf(f);
            if (c && PassesQuery(*c, f, mask, queriesHitTriggers) && f->TestPoint(ToB2(origin)))
                record(c, origin, -dir, 0.0f);
        }
    }
    // The library asserts on a ray of zero length, so a zero distance yields just the colliders
    // found at the origin.
    if (length > 0.0f) {
        struct Cast final : b2RayCastCallback {
            std::function<float(b2Fixture*, const b2Vec2&, const b2Vec2&, float)> fn;
            float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
                return fn(f, p, n, fraction);
            }
        } cast;
        cast.fn = [&](b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) -> float {
            Collider2D* c = ColliderOf(f);
            // The return value steers the library's cast: -1 ignores this fixture and goes on, 1
            // goes on at full length, and the hit's own fraction shortens the ray so that farther
            // fixtures drop out.
            if (!c || !PassesQuery(*c, f, mask, queriesHitTriggers)) return -1.0f;
            record(c, FromB2(p), FromB2(n), fraction);
            return all ? 1.0f : fraction;
        };
        world.RayCast(&cast, ToB2(origin), ToB2(origin + dir * length));
    }
    // Fixtures are reported in tree order, not by distance, so even a nearest-only cast may have
    // recorded farther hits first. Sorting must come before the trim below; equal fractions fall
    // back to the lower serial_, which keeps ties stable.
    std::sort(best.begin(), best.end(), [](const Best& x, const Best& y) {
        return x.fraction < y.fraction || (x.fraction == y.fraction && x.c->serial_ < y.c->serial_);
    });
    if (!all && best.size() > 1) best.erase(best.begin() + 1, best.end());
    for (const auto& b : best) {
        RaycastHit2D h;
        h.collider = b.c;
        h.rigidbody = b.c->owner_;
        h.transform = b.c->transform();
        h.point = b.point;
        h.normal = b.normal;
        h.fraction = b.fraction;
        // Fractions refer to the clamped length, not the caller's distance: 0.25 of a length of 20
        // is 5.
        h.distance = b.fraction * length;
        hits.push_back(h);
    }
    return hits;
}

// Colliders with a fixture in the box that pass the mask and the exact test, oldest first.
std::vector<Collider2D*> Physics2DWorldImpl::CollectOverlaps(const b2AABB& box, uint32_t mask, bool firstOnly,
                                                             const std::function<bool(b2Fixture&)>& touches) {
    Sync();
    CollectFixtures q;
    std::vector<b2Fixture*> found;
    q.out = &found;
    world.QueryAABB(&q, box);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : found) {
        Collider2D* c = ColliderOf(f);
        if (!c || !PassesQuery(*c, f, mask, queriesHitTriggers)) continue;
        // Colliders already accepted through another fixture skip the exact test. One that failed
        // on a fixture isn't listed, so its other fixtures still get a chance.
        if (std::find(out.begin(), out.end(), c) != out.end()) continue;
        if (touches(*f)) out.push_back(c);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->serial_ < y->serial_; });
    // Trimmed after the sort, so the single result is the one with the lowest serial_ instead of
    // whichever the tree returned first.
    if (firstOnly && out.size() > 1) out.erase(out.begin() + 1, out.end());
    return out;
}

std::vector<Collider2D*> Physics2DWorldImpl::Overlap(const b2Shape& shape, uint32_t mask, bool firstOnly) {
    // The query shape is taken to be in world coordinates already, hence the identity transform
    // for both its box and the exact test.
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    return CollectOverlaps(box, mask, firstOnly, [&](b2Fixture& f) {
        return ShapesOverlap(shape, identity, *f.GetShape(), f.GetBody()->GetTransform());
    });
}

std::vector<Collider2D*> Physics2DWorldImpl::OverlapPoint(Vec2 p, uint32_t mask, bool firstOnly) {
    b2AABB box;
    // The tiny box only gathers candidates for the broadphase; TestPoint on the exact point
    // decides.
    box.lowerBound = ToB2(p - Vec2(1e-4f, 1e-4f));
    box.upperBound = ToB2(p + Vec2(1e-4f, 1e-4f));
    return CollectOverlaps(box, mask, firstOnly, [&](b2Fixture& f) { return f.TestPoint(ToB2(p)); });
}

}  // namespace engine
