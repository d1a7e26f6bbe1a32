// Transform animations (move, rotate or scale between two values along a curve) whose progress
// is the runner's obstacle clock. The clock ticks on the game manager's per-frame or per-step
// event, so it runs only while a game manager exists.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"
#include "engine/physics3d/physics3d.h"

namespace runner::ToolScripts {

// Loop jumps back to the start after each pass, PingPong runs back the way it came and Once holds
// the end.
enum class LoopType { Loop = 0, PingPong = 1, Once = 2 };
enum class AnimationType { Move = 0, Rotate = 1, Scale = 2 };

struct AnimationConstraints {
    bool doNotAnimateX = false;
    bool doNotAnimateY = false;
    bool doNotAnimateZ = false;
    void Reflect(engine::Reflector& r) {
        r("doNotAnimateX", doNotAnimateX);
        r("doNotAnimateY", doNotAnimateY);
        r("doNotAnimateZ", doNotAnimateZ);
    }
};

class AnimationScript;

struct AnimationData {
    enum class AnimState { Started = 0, Running = 1, Finished = 2 };

    // Null until Init; without it the progress isn't curved and the entry counts as Once.
    engine::Ref<AnimationScript> _baseScript;
    engine::Ref<engine::Transform> transform;
    AnimState _animState = AnimState::Started;
    AnimationType animationType = AnimationType::Move;
    engine::Vec3 startValue, destValue, currentValue, _animDistance;
    AnimationConstraints constraints;
    std::function<void()> onAnimationStarted, onAnimationFinished;
    float _animTime = 0.0f;
    // The end _animTime is heading for: 1 on the way out, 0 on the way back.
    int destAnimTime = 1;
    // Progress the first pass begins at; later passes begin at 0 or 1.
    float timeOffset = 0.0f;
    bool incremental = false;
    // Shifts startValue as well as destValue by the pose Init finds.
    bool useDestValueAsDelta = false;
    bool localSpace = true;
    float delayOnStart = 0.0f;
    float delayOnFinish = 0.0f;
    // Shared by the two delays, so it goes back to 0 when either one ends.
    float _currentDelayTime = 0.0f;
    std::function<void(engine::Vec3)> onCurrentValueChanged;
    // Set by Init only for a physics animation; the position and rotation setters then move the
    // body in place of the transform.
    engine::Ref<engine::RigidBody> _rigidbody;

    void Init(AnimationScript* baseScript, bool animatePhysics);
    float UpdateAnimTime(float timeDelta);
    void UpdateAnimation(float currentStep);
    float Evaluate(float animStep) const;
    void FinishAnimation();
    void ResetAnimation();
    // The sign gives the direction: a progress of 0.3 reads as 0.3 on the way out and -0.3 on the
    // way back. At the far turn it goes from just under 1 to -1, since FinishAnimation has already
    // switched the target.
    float GetCurrentAnimTime() const { return destAnimTime == 1 ? _animTime : -_animTime; }

    engine::Vec3 Position() const;
    void SetPosition(engine::Vec3 value);
    engine::Vec3 Rotation() const;
    void SetRotation(engine::Vec3 value);
    engine::Vec3 Scale() const;
    void SetScale(engine::Vec3 value);

    void Reflect(engine::Reflector& r);
};

class AnimationScript : public engine::Component {
    ENGINE_COMPONENT(AnimationScript, "ToolScripts.AnimationScript")

  public:
    // To be filled before Start, which runs Init over the entries it finds.
    std::vector<AnimationData> animations;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    LoopType loopType = LoopType::Loop;
    float speedFactor = 1.0f;
    bool animatePhysics = false;
    bool autoStart = true;

    bool _animationStarted = false;
    std::map<float, std::vector<std::function<void(int)>>> _animationCallback;
    std::map<int, std::vector<std::function<void(engine::Vec3)>>> _animationDeltaCallback;

    void StartAnimation() { _animationStarted = true; }
    void StopAnimation() { _animationStarted = false; }
    void ResetAnimation();
    float GetCurrentAnimTime(int animDataIndex) const;
    float GetSwingPosition() const;
    void OnAnimationStep(float time, std::function<void(int)> callback);
    void OnItemAnimUpdated(int itemIndex, std::function<void(engine::Vec3)> callback);
    // One tick of the clock (the game manager's event calls it).
    void Tick();
    // Tells whether Tick is hooked up; it stays true after StopAnimation, which only makes Tick
    // return early.
    bool isClockRunning() const { return subscribed_; }

    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    bool subscribed_ = false;
    engine::EventToken token_;
};

}  // namespace runner::ToolScripts
