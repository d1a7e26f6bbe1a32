/*
 * Builds a hanging rope from jointed bodies and keeps it swinging, passes a moving road part's
 * displacement on to its listeners, and gives a zipline's direction from its two ends. The rope is
 * built once on start, then pulled down every physics step and pushed sideways again at intervals.
 */
#include "runner/anims/rope_and_roads.h"

#include <cmath>

namespace runner {

using engine::Vec3;

void RopeSpawn::Spawn() {
    for (auto& r : rigids)
        if (r) engine::Destroy(r->gameObject());
    rigids.clear();
    if (!ropePrefab || !startPosition || !ropeFinishPosition) return;
    ropeDistance = Vec3::Distance(ropeFinishPosition->position(), startPosition->position()) * 0.5f;
    const float scaleY = ropePrefab->transform()->localScale().y;
    if (scaleY <= 0.0f) return;
    // Segments sit two scaleY apart and ropeDistance is half the span, so the count covers the
    // whole span. With ends 8 apart and scaleY 0.5, ropeDistance is 4 and n is 9, at drops 0 to 8.
    const int n = static_cast<int>(std::floor(ropeDistance / scaleY)) + 1;
    for (int i = 0; i < n; ++i) {
        auto* segment = engine::Instantiate(ropePrefab.Get(), transform(), true);
        segment->transform()->SetPosition(startPosition->position() -
                                          Vec3::Up() * scaleY * 2.0f * static_cast<float>(i));
        // Held still until the whole chain is jointed; the loop below then frees every segment but
        // the first, which stays as the anchor.
        segment->SetIsKinematic(true);
        if (i > 0) {
            auto* joint = segment->GetComponent<engine::ConeTwistJoint>();
            if (!joint) joint = segment->gameObject()->AddComponent<engine::ConeTwistJoint>();
            joint->SetConnectedBody(rigids.back().Get());
        }
        rigids.emplace_back(segment);
    }
    for (size_t i = 1; i < rigids.size(); ++i) {
        rigids[i]->SetIsKinematic(false);
        rigids[i]->SetUseGravity(false);
    }
    AddForceToRope();
    SetRopeDrags();
}

void RopeSpawn::AddForceToRope() {
    if (rigids.empty() || !rigids.back()) return;
    rigids.back()->AddForce(Vec3::Right() * ropeDistance * 12.0f, engine::ForceMode::Force);
    forceTime = engine::Time::time();
}

// Lowers drag on the tail only: 9 segments start at index 6, 30 start at 23. It subtracts from the
// current drag, so a second call on the same segments would lower it further.
void RopeSpawn::SetRopeDrags() {
    const int c = static_cast<int>(rigids.size());
    const int from =
        static_cast<float>(c) * 0.3f > 7.0f ? c - 7 : static_cast<int>(static_cast<float>(c) * 0.7f);
    for (int i = std::max(from, 0); i < c; ++i)
        if (auto* b = rigids[static_cast<size_t>(i)].Get())
            b->SetDrag(std::max(0.0f, b->drag() - 0.025f * static_cast<float>(i)));
}

void RopeSpawn::FixedUpdate() {
    // Stands in for gravity, which Spawn turned off on the freed segments.
    for (auto& r : rigids)
        if (r) r->AddForce(Vec3::Down() * 9.81f, engine::ForceMode::Force);
    if (engine::Time::time() - forceTime > kRepushSeconds) AddForceToRope();
}

void RopeSpawn::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("ropeFinishPosition", ropeFinishPosition);
    r("startPosition", startPosition);
    r("ropePrefab", ropePrefab);
}

void SlideRoad::Awake() {
    animationScript = GetComponentInParent<ToolScripts::AnimationScript>();
    if (!animationScript) return;
    // Finds the animation that moves this very transform; if several do, the last one wins, and
    // with none index stays -1 and nothing is subscribed.
    for (size_t i = 0; i < animationScript->animations.size(); ++i)
        if (animationScript->animations[i].transform.Get() == transform()) index = static_cast<int>(i);
    if (index < 0) return;
    engine::Ref<SlideRoad> self(this);
    animationScript->OnItemAnimUpdated(index, [self](Vec3 d) {
        if (self) self->UpdateDelta(d);
    });
}

void SlideRoad::UpdateDelta(Vec3 displacement) {
    // Stored before the event so listeners can also read the new value from deltaMove.
    deltaMove = displacement;
    onDeltaChanged.InvokeGuarded(displacement);
}

// Not normalised: its length is the full zipline length, and it is zero when either end is unset.
Vec3 ZiplineData::GetZiplineDirection() const {
    if (!startPosition || !finishPosition) return {};
    return finishPosition->position() - startPosition->position();
}

void ZiplineData::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("startPosition", startPosition);
    r("finishPosition", finishPosition);
    r("speed", speed);
}

}  // namespace runner
