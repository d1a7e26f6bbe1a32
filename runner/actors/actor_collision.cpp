/*
 * Passes a racer's trigger contacts to PositionFinder and walks the racer, one step per call, to a
 * given place. The two halves share forward: a contact loads it from the animation, and the walk
 * then raises it and uses it for both the animation and the speed.
 */
#include "runner/actors/actor_collision.h"

#include "runner/actors/actor_controller_base.h"
#include "runner/actors/character_base.h"
#include "runner/anims/anim_controller.h"
#include "runner/bonus/position_finder.h"
#include "runner/tools/collider_bridge.h"

namespace runner {

using engine::Vec3;

void ActorCollision::Start() {
    auto* actor = GetComponent<ActorControllerBase>();
    // ActorControllerBase::Awake creates this listener, so it must have run first. The lookup by
    // component serves only objects without that controller.
    auto* listener =
        actor ? actor->ColliderListener.Get() : GetComponent<ToolScripts::ColliderBridge::ColliderListener>();
    if (!listener) return;
    // The racer's own trigger handling (joined when it started) stays in front of ours.
    listener->onTriggerEnter.Add(this, &ActorCollision::OnTrigger);
}

void ActorCollision::OnTrigger(engine::Collider& other) {
    auto* finder = PositionFinder::Instance();
    if (!finder) return;
    if (other.CompareTag("BonusSuccess")) {
        finder->SetSuccesPlayer(gameObject());
        auto* actor = GetComponent<ActorControllerBase>();
        // Starting from the current animation value avoids a jump in pace when the walk begins.
        if (AnimController* anims = actor ? actor->Anims() : nullptr) forward = anims->GetForward();
    }
    if (other.CompareTag("MovePoint")) finder->SetMovingPlayer(gameObject());
}

void ActorCollision::MoveToTarget(Vec3 target) {
    engine::Transform* t = transform();
    // Height counts in this distance, though turning ignores it.
    if (Vec3::Distance(t->position(), target) <= kArrivedDistance) return;
    // Added per call: from 0, about 25 calls reach full pace.
    forward = engine::mathf::Clamp01(forward + kRunStep);
    auto* actor = GetComponent<ActorControllerBase>();
    if (AnimController* anims = actor ? actor->Anims() : nullptr) anims->UpdateForward(forward);
    const float dt = engine::Time::deltaTime();
    t->SetPosition(t->position() + t->forward() * moveSpeed * dt * forward);
    Vec3 toTarget = target - t->position();
    toTarget.y = 0.0f;
    // Directly above or below the target there is no direction to face.
    if (toTarget.SqrMagnitude() <= 0.0f) return;
    const engine::Quat goal = engine::Quat::LookRotation(toTarget);
    // 2.3 radians a second is about 132 degrees, or 2.6 degrees in a 0.02 s frame.
    const engine::Quat turned =
        engine::Quat::RotateTowards(t->rotation(), goal, turnSpeed * dt * engine::mathf::kRad2Deg);
    t->SetRotation(engine::Quat::Euler(0, turned.EulerAngles().y, 0));
}

void ActorCollision::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("turnSpeed", turnSpeed);
    r("moveSpeed", moveSpeed);
}

}  // namespace runner
