/*
 * Prepares one delayed drop for each falling part and plays them all from a single animation
 * clock. Awake builds the clock and starts an endless shake on each part; StartFalling sets the
 * clock going, and as a part's drop starts, its shake stops and onStageFallen is raised. ResetRoad
 * rewinds the clock, restarts the shakes and arms the road again.
 */
#include "runner/track/falling_road.h"

#include "runner/actors/actor_controller_base.h"
#include "runner/match/game_play_manager.h"
#include "runner/tools/shake.h"

namespace runner {

using ToolScripts::AnimationData;
using ToolScripts::Shake;

namespace {
constexpr float kShakeIntensity = 0.005f;
}

void FallingRoadScript::Awake() {
    auto* clock = gameObject()->AddComponent<ToolScripts::AnimationScript>();
    clock->animationCurve = engine::AnimationCurve({{0, 0, 0, 0.2f}, {1, 1, 2, 0}});
    clock->loopType = ToolScripts::LoopType::Once;
    clock->speedFactor = 1.0f;
    clock->autoStart = false;
    _animationScript = clock;
    for (int k = kFirstPart; k < transform()->childCount(); ++k) {
        engine::GameObject* part = transform()->GetChild(k)->gameObject();
        auto* shake = part->AddComponent<Shake>();
        shake->ShakeTrigger(kShakeIntensity);
        AnimationData d;
        d.transform = part->transform();
        d.animationType = ToolScripts::AnimationType::Move;
        d.localSpace = true;
        d.useDestValueAsDelta = true;
        d.startValue = {0, 0, 0};
        d.destValue = {0, -5, 0};
        // Parts leave 0.2 s apart: the first after 0.45 s, the second after 0.65 s, the third
        // after 0.85 s.
        d.delayOnStart = 0.45f + 0.2f * static_cast<float>(k - kFirstPart);
        engine::Ref<engine::GameObject> partRef(part);
        engine::Ref<Shake> shakeRef(shake);
        d.onAnimationStarted = [this, partRef, shakeRef] {
            // The shake writes the local position as well, so it has to end before the move takes
            // over.
            if (shakeRef) shakeRef->StopShaking();
            if (partRef) onStageFallen.InvokeGuarded(*partRef, _triggeredActor.Get());
        };
        clock->animations.push_back(std::move(d));
    }
}

void FallingRoadScript::Start() {
    if (auto* gpm = GamePlayManager::Instance()) {
        levelToken_ =
            gpm->onLevelInitialized.Add(this, [this](const DataScripts::Level& l) { OnLevelInitialized(l); });
        // Remembers that levelToken_ is real, so OnDestroy does not remove a subscription that was
        // never made.
        subscribed_ = true;
    }
}

void FallingRoadScript::OnDestroy() {
    if (!subscribed_) return;
    if (auto* gpm = GamePlayManager::Instance()) gpm->onLevelInitialized.Remove(levelToken_);
}

void FallingRoadScript::StartFalling(ActorControllerBase* actor) {
    // The first racer is the one reported for the whole fall; later ones are ignored until
    // ResetRoad.
    if (_startedToFall) return;
    _triggeredActor = actor;
    if (_animationScript) _animationScript->StartAnimation();
    _startedToFall = true;
}

void FallingRoadScript::ResetRoad() {
    // The clock is reset before the shakes, because a stopped Shake records the part's current
    // local position as its new rest position.
    if (_animationScript) _animationScript->ResetAnimation();
    for (int k = kFirstPart; k < transform()->childCount(); ++k)
        if (auto* shake = transform()->GetChild(k)->gameObject()->GetComponent<Shake>())
            shake->ShakeTrigger(kShakeIntensity);
    _startedToFall = false;
}

void FallingRoadScript::OnLevelInitialized(const DataScripts::Level&) {
    ResetRoad();
}

}  // namespace runner
