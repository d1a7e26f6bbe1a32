/*
 * Plays a list of transform animations off one scaled clock. Start prepares each entry and hooks
 * Tick to the game manager's event; Tick hands the time step to UpdateAnimTime, a state machine
 * (Started, Running, Finished) that moves the entry's progress between 0 and 1. UpdateAnimation
 * turns that progress into a value through the script's shared curve and writes it to the
 * transform or its body. FinishAnimation picks what follows from the loop type, and the progress
 * returned to Tick decides which step callbacks fire.
 */
#include "runner/tools/animation_script.h"

#include <algorithm>
#include <cmath>

#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"

namespace runner::ToolScripts {

using engine::Quat;
using engine::Vec3;

namespace {

Vec3 CurrentValue(const AnimationData& d) {
    switch (d.animationType) {
        case AnimationType::Rotate:
            return d.Rotation();
        case AnimationType::Scale:
            return d.Scale();
        case AnimationType::Move:
            break;
    }
    return d.Position();
}

// Divides per axis; a zero divisor leaves the component as it is, so a flattened axis gives no
// infinity.
Vec3 Divide(Vec3 a, Vec3 b) {
    auto div = [](float x, float y) { return y != 0.0f ? x / y : x; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

}  // namespace

// --- AnimationData ---------------------------------------------------------------------------

void AnimationData::Init(AnimationScript* baseScript, bool animatePhysics) {
    _baseScript = baseScript;
    // Taken before the shift by the current pose, which moves both ends alike and so leaves the
    // distance valid. Incremental loops rebuild destValue from it.
    _animDistance = destValue - startValue;
    if (animatePhysics && transform) {
        auto* body = transform->gameObject()->GetComponent<engine::RigidBody>();
        if (!body) body = transform->gameObject()->AddComponent<engine::RigidBody>();
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
        _rigidbody = body;
    }
    if (useDestValueAsDelta && transform) {
        // Both ends are offsets from the pose found here: with the transform at 5, a start of 0
        // and a destination of 2 run from 5 to 7. A second Init would add the pose again.
        const Vec3 now = CurrentValue(*this);
        startValue += now;
        destValue += now;
    }
    _animTime = timeOffset;
    destAnimTime = 1;
}

// Advances one tick and returns the progress for Tick's callbacks. During a delay it returns 0,
// which leaves Tick's key range empty, so no step callback fires in a pause. Delays count the same
// scaled time as the progress: with a speedFactor of 0.6 and a global multiplier of 1, a delay of
// 1 lasts about 1.7 s.
float AnimationData::UpdateAnimTime(float timeDelta) {
    switch (_animState) {
        case AnimState::Started:
            if (_currentDelayTime < delayOnStart) {
                _currentDelayTime += timeDelta;
                UpdateAnimation(0.0f);
                return 0.0f;
            }
            if (onAnimationStarted) onAnimationStarted();
            _currentDelayTime = 0.0f;
            _animState = AnimState::Running;
            UpdateAnimation(_animTime);
            return _animTime;
        case AnimState::Running:
            _animTime += destAnimTime == 1 ? timeDelta : -timeDelta;
            _animTime = engine::mathf::Clamp01(_animTime);
            // FinishAnimation comes before the pose is written because it may change _animTime: a
            // Loop is back at 0 by then and shows its start value, while a PingPong shows the end
            // it reached.
            if (engine::mathf::Approximately(_animTime, static_cast<float>(destAnimTime))) FinishAnimation();
            UpdateAnimation(_animTime);
            return _animTime;
        case AnimState::Finished:
            if (delayOnFinish > _currentDelayTime) {
                _currentDelayTime += timeDelta;
                UpdateAnimation(1.0f);
                return 0.0f;
            }
            _currentDelayTime = 0.0f;
            _animState = AnimState::Started;
            UpdateAnimation(_animTime);
            return _animTime;
    }
    return 0.0f;
}

float AnimationData::Evaluate(float animStep) const {
    return _baseScript ? _baseScript->animationCurve.Evaluate(animStep) : animStep;
}

void AnimationData::UpdateAnimation(float currentStep) {
    if (!transform) return;
    const Vec3 value = startValue + (destValue - startValue) * Evaluate(currentStep);
    const Vec3 previous = currentValue;
    currentValue = value;
    switch (animationType) {
        case AnimationType::Rotate:
            SetRotation(value);
            break;
        case AnimationType::Scale:
            SetScale(value);
            break;
        case AnimationType::Move:
            SetPosition(value);
            break;
    }
    if (onCurrentValueChanged) onCurrentValueChanged(value - previous);
}

void AnimationData::FinishAnimation() {
    // The callback still sees the state of the finished pass, before the loop type changes it.
    if (onAnimationFinished) onAnimationFinished();
    const LoopType loop = _baseScript ? _baseScript->loopType : LoopType::Once;
    switch (loop) {
        case LoopType::Once:
            break;
        case LoopType::PingPong:
            // Turns round: at 1 the target becomes 0 and the state Finished, so delayOnFinish
            // waits at the far end; at 0 the target becomes 1 and the state Started.
            destAnimTime = destAnimTime == 1 ? 0 : 1;
            _animState = destAnimTime == 0 ? AnimState::Finished : AnimState::Started;
            break;
        case LoopType::Loop:
            _animTime = 0.0f;
            _animState = AnimState::Finished;
            if (incremental) {
                // The next pass starts where this one ended, wrapped to less than a full turn. A
                // rotation of 0 to 90 goes on with 90 to 180, 180 to 270 and 270 to 360, then
                // starts from 0 again.
                startValue = {std::fmod(destValue.x, 360.0f), std::fmod(destValue.y, 360.0f),
                              std::fmod(destValue.z, 360.0f)};
                destValue = startValue + _animDistance;
            }
            break;
    }
}

void AnimationData::ResetAnimation() {
    _animTime = 0.0f;
    _currentDelayTime = 0.0f;
    _animState = AnimState::Started;
    UpdateAnimation(0.0f);
}

Vec3 AnimationData::Position() const {
    if (!transform) return {};
    return localSpace ? transform->localPosition() : transform->position();
}

void AnimationData::SetPosition(Vec3 value) {
    if (!_rigidbody) {
        if (localSpace)
            transform->SetLocalPosition(value);
        else
            transform->SetPosition(value);
        return;
    }
    if (!localSpace) {
        _rigidbody->MovePosition(value);
        return;
    }
    // A local value moves the body by the local change, in world units and axes.
    const Vec3 change = Vec3::Scale(value - transform->localPosition(),
                                    Divide(transform->lossyScale(), transform->localScale()));
    // The world turn times the inverse of the local turn leaves the parent's turn. Under a parent
    // scaled by 2, a local step of 1 becomes 2 world units along the parent's axis.
    const Quat parentTurn = transform->rotation() * Quat::Inverse(transform->localRotation());
    _rigidbody->MovePosition(transform->position() + parentTurn * change);
}

Vec3 AnimationData::Rotation() const {
    if (!transform) return {};
    return localSpace ? transform->localEulerAngles() : transform->eulerAngles();
}

void AnimationData::SetRotation(Vec3 value) {
    if (!_rigidbody) {
        if (localSpace)
            transform->SetLocalEulerAngles(value);
        else
            transform->SetEulerAngles(value);
        return;
    }
    _rigidbody->MoveRotation(Quat::Euler(transform->eulerAngles() + (value - Rotation())));
}

Vec3 AnimationData::Scale() const {
    if (!transform) return {};
    return localSpace ? transform->localScale() : transform->lossyScale();
}

void AnimationData::SetScale(Vec3 value) {
    // The ratio cancels the parent's scale: under a parent of 2, a world value of 4 is written as
    // a local 2.
    if (!localSpace) value = Vec3::Scale(value, Divide(transform->localScale(), transform->lossyScale()));
    transform->SetLocalScale(value);
    if (_rigidbody) _rigidbody->WakeUp();
}

void AnimationData::Reflect(engine::Reflector& r) {
    r("transform", transform);
    r("animationType", animationType);
    r("startValue", startValue);
    r("destValue", destValue);
    r("constraints", constraints);
    r("timeOffset", timeOffset);
    r("incremental", incremental);
    r("useDestValueAsDelta", useDestValueAsDelta);
    r("localSpace", localSpace);
    r("delayOnStart", delayOnStart);
    r("delayOnFinish", delayOnFinish);
}

// --- AnimationScript -------------------------------------------------------------------------

void AnimationScript::Start() {
    _animationStarted = false;
    for (size_t i = 0; i < animations.size(); ++i) {
        AnimationData& d = animations[i];
        d.Init(this, animatePhysics);
        const int index = static_cast<int>(i);
        d.onCurrentValueChanged = [this, index](Vec3 delta) {
            auto it = _animationDeltaCallback.find(index);
            if (it == _animationDeltaCallback.end()) return;
            for (auto& cb : it->second) cb(delta);
        };
    }
    if (autoStart) _animationStarted = true;
    if (GameManager* gm = GameManager::Instance()) {
        auto& event = animatePhysics ? gm->onFixedUpdate : gm->onUpdate;
        token_ = event.Add(this, [this] { Tick(); });
        subscribed_ = true;
    }
}

void AnimationScript::OnDestroy() {
    if (!subscribed_) return;
    // animatePhysics has to be the same as in Start, since it picks the event the token belongs
    // to.
    if (GameManager* gm = GameManager::Instance())
        (animatePhysics ? gm->onFixedUpdate : gm->onUpdate).Remove(token_);
    subscribed_ = false;
}

void AnimationScript::Tick() {
    if (!_animationStarted) return;
    const float dt = (animatePhysics ? engine::Time::fixedDeltaTime() : engine::Time::deltaTime()) *
                     speedFactor * GamePlayManager::GlobalSpeedMultiplier;
    for (size_t i = 0; i < animations.size(); ++i) {
        const float t = animations[i].UpdateAnimTime(dt);
        const float from = engine::mathf::Clamp01(t - dt);
        // Keys are sorted: those in (from, t].
        for (auto it = _animationCallback.upper_bound(from); it != _animationCallback.end() && it->first <= t;
             ++it)
            for (auto& cb : it->second) cb(static_cast<int>(i));
    }
}

// Stops the clock as well as showing the start pose, so StartAnimation is needed to run again.
void AnimationScript::ResetAnimation() {
    _animationStarted = false;
    for (auto& d : animations) d.ResetAnimation();
}

float AnimationScript::GetCurrentAnimTime(int animDataIndex) const {
    if (animDataIndex < 0 || animDataIndex >= static_cast<int>(animations.size())) return 0.0f;
    return animations[static_cast<size_t>(animDataIndex)].GetCurrentAnimTime();
}

// Reads the pose instead of the clock and gives the share of the way from startValue to destValue
// about x. From 40 to -40, an angle of 40 gives 0, an angle of 0 gives 0.5, and 320, taken as -40,
// gives 1. The two x values must differ; without an entry or a transform the result is 1.
float AnimationScript::GetSwingPosition() const {
    if (animations.empty() || !animations[0].transform) return 1.0f;
    const AnimationData& d = animations[0];
    const float s = d.startValue.x, dest = d.destValue.x;
    float a = d.transform->localEulerAngles().x;
    if (a > 180.0f) a -= 360.0f;
    return (s - a) / (s - dest);
}

// The time is progress from 0 to 1, not seconds. The callback serves every entry of the script and
// gets the index of the one that passed the time.
void AnimationScript::OnAnimationStep(float time, std::function<void(int)> callback) {
    _animationCallback[time].push_back(std::move(callback));
}

void AnimationScript::OnItemAnimUpdated(int itemIndex, std::function<void(Vec3)> callback) {
    _animationDeltaCallback[itemIndex].push_back(std::move(callback));
}

void AnimationScript::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("animations", animations);
    r("animationCurve", animationCurve);
    r("loopType", loopType);
    r("speedFactor", speedFactor);
    r("animatePhysics", animatePhysics);
    r("autoStart", autoStart);
}

}  // namespace runner::ToolScripts
