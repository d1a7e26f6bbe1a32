// The world side of 2D colliders: shapes into fixtures, the carrying body, moves and rebuilds.
#include <algorithm>
#include <cmath>

#include "engine/core/engine_impl.h"
#include "engine/core/log.h"
#include "engine/physics2d/outline2d.h"
#include "engine/physics2d/world_impl.h"

namespace engine {

using namespace physics2d_detail;

// ---- ShapeBuilder ---------------------------------------------------------------------------

namespace physics2d_detail {

// The centre is given in the collider's local space and mapped here, but the radius must already
// be in the body's units.
void ShapeBuilder::AddCircle(Vec2 localCenter, float bodyRadius) {
    // Written as a negated comparison so that NaN fails as well.
    if (!(bodyRadius > 1e-5f) || !std::isfinite(bodyRadius)) {
        Fail("its radius is zero");
        return;
    }
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Circle;
    d.center = ToBody(localCenter);
    d.radius = bodyRadius;
    shapes.push_back(std::move(d));
}

void ShapeBuilder::AddOutline(const std::vector<Vec2>& localPoints) {
    std::vector<Vec2> body;
    body.reserve(localPoints.size());
    // Points are mapped before the split, because the weld distance and the vertex limit apply to
    // the scaled shape Box2D will get.
    for (Vec2 p : localPoints) body.push_back(ToBody(p));
    std::vector<std::vector<Vec2>> pieces;
    outline2d::Options opt;
    // Keeps each piece within the fixed vertex array that BuildCollider copies it into.
    opt.maxVertices = b2_maxPolygonVertices;
    opt.weldDistance = 0.5f * b2_linearSlop;
    outline2d::Result r = outline2d::Decompose(body, opt, pieces);
    if (r != outline2d::Result::Ok) {
        Fail(outline2d::Describe(r));
        return;
    }
    for (auto& piece : pieces) {
        ShapeDesc d;
        d.kind = ShapeDesc::Kind::Polygon;
        d.points = std::move(piece);
        shapes.push_back(std::move(d));
    }
}

void ShapeBuilder::AddEdges(const std::vector<Vec2>& localPoints) {
    std::vector<Vec2> pts;
    for (Vec2 p : localPoints) {
        Vec2 q = ToBody(p);
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) {
            Fail("it has a point that is not a number");
            return;
        }
        // Drops a point closer than the slop to the last one kept, since Box2D cannot use edges of
        // almost no length. With a slop of 0.005, points at x = 0, 0.003 and 0.006 leave 0 and
        // 0.006.
        if (pts.empty() || (pts.back() - q).SqrMagnitude() > b2_linearSlop * b2_linearSlop) pts.push_back(q);
    }
    if (pts.size() < 2) {
        Fail("it has fewer than two distinct points");
        return;
    }
    // Joins neighbours, so n points give n - 1 edges; the outline is closed if the caller repeats
    // the first point at the end.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        ShapeDesc d;
        d.kind = ShapeDesc::Kind::Edge;
        d.points = {pts[i], pts[i + 1]};
        shapes.push_back(std::move(d));
    }
}

// The first reason is kept as the likely cause, and the shapes gathered so far are dropped so that
// no half-built collider results.
void ShapeBuilder::Fail(std::string reason) {
    if (error.empty()) error = std::move(reason);
    shapes.clear();
}

}  // namespace physics2d_detail

// ---- colliders ------------------------------------------------------------------------------

void Physics2DWorldImpl::RegisterCollider(Collider2D& c) {
    if (c.registered_) return;
    c.registered_ = true;
    c.worldIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    // Just queues the collider; its fixtures are made when BuildCollider runs.
    MarkColliderDirty(c);
}

void Physics2DWorldImpl::UnregisterCollider(Collider2D& c) {
    if (!c.registered_) return;
    // The pairs and fixtures go while owner_ and body_ are still set, because DestroyFixtures
    // needs both to find the body and the owner's list.
    EndPairsOf(c);
    DestroyFixtures(c);
    DestroyStaticBody(c);
    c.owner_ = nullptr;
    c.body_ = nullptr;
    c.registered_ = false;
    SwapRemove(colliders_, &c, c.worldIndex_);
    FlushIfIdle();
}

void Physics2DWorldImpl::ForgetCollider(Collider2D& c) {
    // Loops over a copy, so it does not depend on c.pairs_ staying unchanged while pairs are
    // removed. This part runs for unregistered colliders too.
    std::vector<ContactPair2D*> list = c.pairs_;
    for (ContactPair2D* p : list) RemovePair(*p, false);
    if (c.registered_) {
        DestroyFixtures(c);
        DestroyStaticBody(c);
        c.owner_ = nullptr;
        c.body_ = nullptr;
        c.registered_ = false;
        SwapRemove(colliders_, &c, c.worldIndex_);
    }
    if (c.hasIgnores_) {
        // The serial can sit in either half of a key: 7 is the low half of the pair (3, 7) and the
        // high half of (7, 9).
        uint64_t s = c.serial_;
        std::erase_if(ignoredPairs, [s](uint64_t k) { return (k >> 32) == s || (k & 0xFFFFFFFFu) == s; });
    }
}

void Physics2DWorldImpl::MarkColliderDirty(Collider2D& c) {
    // The flag keeps a collider in the queue at most once, however many changes arrive before the
    // rebuild.
    if (c.dirty_) return;
    c.dirty_ = true;
    dirtyColliders_.emplace_back(&c);
}

void Physics2DWorldImpl::HardRebuild(Collider2D& c) {
    if (!c.registered_) return;
    // Ends the collider's pairs at once, which a plain MarkColliderDirty does not do.
    EndPairsOf(c);
    DestroyFixtures(c);
    MarkColliderDirty(c);
    FlushIfIdle();
}

// Takes the nearest body, starting at the collider's own object. It does not ask whether that body
// is in the world, so a collider under a body with simulated off stays out instead of turning
// static.
Rigidbody2D* Physics2DWorldImpl::ResolveOwner(const Collider2D& c) const {
    for (Transform* t = c.transform(); t; t = t->parent()) {
        if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>()) return rb;
    }
    return nullptr;
}

void Physics2DWorldImpl::DestroyFixtures(Collider2D& c) {
    if (c.body_) {
        for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    }
    c.fixtures_.clear();
    if (Rigidbody2D* rb = c.owner_) {
        // Taking the collider off its owner's list is paired with the push_back in BuildCollider;
        // the mass is queued because the fixtures that made it up are gone.
        std::erase(rb->colliders_, &c);
        if (rb->body_ && !rb->massDirty_) {
            rb->massDirty_ = true;
            massDirty_.emplace_back(rb);
        }
    }
}

void Physics2DWorldImpl::DestroyStaticBody(Collider2D& c) {
    if (!c.staticBody_) return;
    // Box2D frees the fixtures together with their body, so the collider's pointers to them are
    // cleared first.
    if (c.body_ == c.staticBody_) {
        for (b2Fixture* f : c.fixtures_) c.staticBody_->DestroyFixture(f);
        c.fixtures_.clear();
        c.body_ = nullptr;
    }
    world.DestroyBody(c.staticBody_);
    c.staticBody_ = nullptr;
}

// Where the collider's local origin and axes land in the carrying body's frame. A collider on
// the body's own object (or a static one, which has its own body) only scales.
void Physics2DWorldImpl::ComputeFrame(const Collider2D& c, const Rigidbody2D* rb, Vec2& o, Vec2& ex,
                                      Vec2& ey) const {
    Transform* ct = c.transform();
    // Position and rotation are already in the body's pose, so just the scale is left; a negative
    // scale mirrors the shape.
    if (!rb || rb->gameObject() == c.gameObject()) {
        Vec3 s = ct->lossyScale();
        o = {};
        ex = {s.x, 0.0f};
        ey = {0.0f, s.y};
        return;
    }
    Pose2 bp = PoseOf(*rb->transform());
    float cs = std::cos(-bp.angle);
    float sn = std::sin(-bp.angle);
    // The inverse of the body's pose: subtract its position, then turn back by its angle. For a
    // body at (2, 0) turned by 90 degrees, world (2, 1) becomes (1, 0).
    auto local = [&](Vec3 w) {
        Vec2 d = w.xy() - bp.p;
        return Vec2{cs * d.x - sn * d.y, sn * d.x + cs * d.y};
    };
    o = local(ct->TransformPoint(Vec3(0, 0, 0)));
    // The axes are the images of the unit points less the origin, so they carry the child's scale,
    // rotation and skew relative to the body.
    ex = local(ct->TransformPoint(Vec3(1, 0, 0))) - o;
    ey = local(ct->TransformPoint(Vec3(0, 1, 0))) - o;
}

void Physics2DWorldImpl::BuildCollider(Collider2D& c) {
    Rigidbody2D* rb = ResolveOwner(c);
    // Must run before owner_ and body_ change, so the fixtures leave the old body and the collider
    // leaves the old owner's list.
    DestroyFixtures(c);
    b2Body* target = nullptr;
    if (rb) {
        // A collider that used to stand alone gives up its private static body once a rigid body
        // carries it.
        DestroyStaticBody(c);
        target = rb->body_;
    } else {
        Pose2 pose = PoseOf(*c.transform());
        // An unusable pose keeps the static body where it is, or puts a new one at the origin.
        if (!Usable(pose, c))
            pose = c.staticBody_
                       ? Pose2{FromB2(c.staticBody_->GetPosition()), c.staticBody_->GetAngle(), false}
                       : Pose2{};
        if (!c.staticBody_) {
            b2BodyDef bd;
            bd.type = b2_staticBody;
            bd.position = ToB2(pose.p);
            bd.angle = pose.angle;
            c.staticBody_ = world.CreateBody(&bd);
        } else {
            c.staticBody_->SetTransform(ToB2(pose.p), pose.angle);
        }
        target = c.staticBody_;
    }
    c.owner_ = rb;
    c.body_ = target;
    c.stamp_ = c.transform()->changeStamp();
    // The owner is recorded although its body is out of the world. OnBodyEnabled marks the subtree
    // dirty, which brings the collider back here.
    if (!target) return;

    Vec2 o, ex, ey;
    ComputeFrame(c, rb, o, ex, ey);
    // Kept for CheckCollider, which compares later frames with the one the fixtures were built in.
    c.frameO_ = o;
    c.frameX_ = ex;
    c.frameY_ = ey;
    physics2d_detail::ShapeBuilder builder(o, ex, ey);
    c.BuildShapes(builder);
    if (!builder.error.empty()) {
        // Logged when the message changes, so a broken collider that is rebuilt often does not
        // fill the log.
        if (builder.error != c.lastError_) {
            Log::Error(c.GetType().name + " on '" + c.gameObject()->name() + "': " + builder.error +
                           "; it has no shape and takes no part in physics",
                       &c);
        }
        c.lastError_ = builder.error;
    } else {
        c.lastError_.clear();
    }

    b2FixtureDef fd;
    fd.friction = c.friction_;
    fd.restitution = c.bounciness_;
    // Without useAutoMass a uniform density of 1 gives the right proportions, and UpdateMass
    // scales the total.
    fd.density = rb && rb->useAutoMass_ ? std::max(c.density_, 0.0f) : 1.0f;
    fd.isSensor = c.isTrigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (const auto& s : builder.shapes) {
        switch (s.kind) {
            case physics2d_detail::ShapeDesc::Kind::Circle: {
                b2CircleShape shape;
                shape.m_p = ToB2(s.center);
                shape.m_radius = s.radius;
                // CreateFixture clones the shape, so a local variable is enough here and in the
                // cases below.
                fd.shape = &shape;
                c.fixtures_.push_back(target->CreateFixture(&fd));
                break;
            }
            case physics2d_detail::ShapeDesc::Kind::Polygon: {
                b2Vec2 v[b2_maxPolygonVertices];
                int n = static_cast<int>(std::min<size_t>(s.points.size(), b2_maxPolygonVertices));
                for (int i = 0; i < n; ++i) v[i] = ToB2(s.points[static_cast<size_t>(i)]);
                b2PolygonShape shape;
                shape.Set(v, n);
                fd.shape = &shape;
                c.fixtures_.push_back(target->CreateFixture(&fd));
                break;
            }
            case physics2d_detail::ShapeDesc::Kind::Edge: {
                b2EdgeShape shape;
                // Two-sided edges collide from both sides, so the order of the points does not
                // matter.
                shape.SetTwoSided(ToB2(s.points[0]), ToB2(s.points[1]));
                fd.shape = &shape;
                c.fixtures_.push_back(target->CreateFixture(&fd));
                break;
            }
        }
    }
    if (rb) {
        // Attached even if no shape was built, so the collider is still reached through its
        // owner's list.
        rb->colliders_.push_back(&c);
        if (!rb->massDirty_) {
            rb->massDirty_ = true;
            massDirty_.emplace_back(rb);
        }
    }
    // Static bodies do not sleep or wake, so the sleepers around the new shape are woken; any
    // other body is woken itself.
    if (target->GetType() == b2_staticBody)
        WakeOverlapping(*target);
    else
        target->SetAwake(true);
}

// Handles a changed transform with as little work as possible: a new owner means a rebuild, a
// moved static collider just moves its body, and the shapes are rebuilt if their frame in the body
// changed.
void Physics2DWorldImpl::CheckCollider(Collider2D& c) {
    c.stamp_ = c.transform()->changeStamp();
    Rigidbody2D* rb = ResolveOwner(c);
    if (rb != c.owner_ || (!rb && !c.staticBody_)) {
        BuildCollider(c);
        return;
    }
    if (!c.body_) return;  // carried by a body that is out of the world
    if (!rb) {
        Pose2 pose = PoseOf(*c.transform());
        if (!Usable(pose, c)) return;
        const b2Transform& xf = c.staticBody_->GetTransform();
        // Compared exactly, so writing the same pose again wakes nothing.
        if (xf.p.x != pose.p.x || xf.p.y != pose.p.y || c.staticBody_->GetAngle() != pose.angle) {
            c.staticBody_->SetTransform(ToB2(pose.p), pose.angle);
            WakeAround(c.staticBody_);
            WakeOverlapping(*c.staticBody_);
        }
    }
    Vec2 o, ex, ey;
    ComputeFrame(c, rb, o, ex, ey);
    // Shapes are baked in the body's frame, so a new scale or a child moved against its body needs
    // new fixtures. When the body and child move together the frame differs by rounding alone,
    // which SameFrame tolerates.
    if (!SameFrame(o, c.frameO_) || !SameFrame(ex, c.frameX_) || !SameFrame(ey, c.frameY_)) BuildCollider(c);
}

}  // namespace engine
