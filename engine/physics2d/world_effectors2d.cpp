// Point effectors: forces on the dynamic bodies touching the effector's colliders, before a step.
#include <algorithm>

#include "engine/core/engine_impl.h"
#include "engine/core/log.h"
#include "engine/physics2d/world_impl.h"

namespace engine {

using namespace physics2d_detail;

void Physics2DWorldImpl::RegisterEffector(PointEffector2D& e) {
    // The flag keeps an effector from being listed twice, which would apply its force twice per
    // step.
    if (e.registered_) return;
    e.registered_ = true;
    effectors_.push_back(&e);
}

void Physics2DWorldImpl::UnregisterEffector(PointEffector2D& e) {
    if (!e.registered_) return;
    e.registered_ = false;
    std::erase(effectors_, &e);
}

// Works from the pairs already recorded, so a body is pushed only once a touching pair exists.
void Physics2DWorldImpl::ApplyEffectors(float dt) {
    std::vector<b2Body*>& done = effectorBodies_;
    std::vector<Collider2D*>& own = effectorColliders_;
    for (PointEffector2D* e : effectors_) {
        GameObject* go = e->gameObject();
        own.clear();
        for (const auto& comp : go->components()) {
            if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && !c->isDestroyPending())
                own.push_back(c);
        }
        // The first collider with fixtures, in component order, sets the source point for the
        // whole effector; without one the effector is skipped.
        Collider2D* first = nullptr;
        for (Collider2D* c : own) {
            if (!c->fixtures_.empty()) {
                first = c;
                break;
            }
        }
        if (!first) continue;
        Vec2 source;
        // Falls back to the collider's centre when there is no live body to take a centre of mass
        // from.
        if (e->forceSource == EffectorSelection2D::Rigidbody && first->owner_ && first->owner_->body_)
            source = FromB2(first->owner_->body_->GetWorldCenter());
        else
            source = first->transform()->TransformPoint(Vec3(first->offset_)).xy();
        // Cleared per effector: a body touching through several colliders is pushed once by each
        // effector, but different effectors add up.
        done.clear();
        for (Collider2D* c : own) {
            for (ContactPair2D* p : c->pairs_) {
                if (p->dead || !p->touching()) continue;
                Collider2D* other = p->a == c ? p->b : p->a;
                Rigidbody2D* rb = other->owner_;
                if (!rb || !rb->body_ || rb->body_->GetType() != b2_dynamicBody) continue;
                // Tested per collider and before `done`, so a body can still be pushed through
                // another collider whose layer is in the mask. Layer 5 needs bit 5.
                if (e->useColliderMask && ((e->colliderMask >> other->gameObject()->layer()) & 1u) == 0)
                    continue;
                b2Body* b = rb->body_;
                if (std::find(done.begin(), done.end(), b) != done.end()) continue;
                done.push_back(b);
                Vec2 target = e->forceTarget == EffectorSelection2D::Rigidbody
                                  ? FromB2(b->GetWorldCenter())
                                  : other->transform()->TransformPoint(Vec3(other->offset_)).xy();
                Vec2 d = target - source;
                // The scale changes only the fall-off, not the direction. A positive magnitude
                // pushes away from the source, a negative one pulls.
                float dist = d.Magnitude() * e->distanceScale;
                Vec2 dir = d.Normalized();
                // Inverse fall-offs are capped at a tenth of a unit so a body at the centre stays sane.
                float mag = e->forceMagnitude;
                // Magnitude 10 at distance 2 gives 5 here and 2.5 for the squared mode; at 0.05
                // the caps give 100 and 1000.
                if (e->forceMode == EffectorForceMode2D::InverseLinear) mag /= std::max(dist, 0.1f);
                if (e->forceMode == EffectorForceMode2D::InverseSquared) mag /= std::max(dist * dist, 0.01f);
                b2Vec2 force = ToB2(dir * mag);
                // A push at the centre of mass causes no spin; one at the collider's centre can
                // turn the body.
                if (e->forceTarget == EffectorSelection2D::Rigidbody)
                    b->ApplyForceToCenter(force, true);
                else
                    b->ApplyForce(force, ToB2(target), true);
                // Dividing slows the body without ever reversing it: dt 0.02 and drag 5 turn a
                // speed of 11 into 10.
                if (e->drag > 0.0f)
                    b->SetLinearVelocity((1.0f / (1.0f + dt * e->drag)) * b->GetLinearVelocity());
                if (e->angularDrag > 0.0f)
                    b->SetAngularVelocity(b->GetAngularVelocity() / (1.0f + dt * e->angularDrag));
            }
        }
    }
}

}  // namespace engine
