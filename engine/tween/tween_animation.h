// Tweens authored as components: the set-up values describe one tween, made when the component
// starts (or on the first control call) and played at once unless autoPlay is off.
//
//     auto* a = title->AddComponent<engine::TweenAnimation>();
//     a->animationType = engine::TweenAnimationType::AnchorPos;
//     a->endValueV2 = {0, 300};
//     a->autoPlay = false;
//     ...
//     a->Restart();                                     // play it out
//     a->Rewind();                                      // back to the start, paused
//     for (auto* t : engine::TweenAnimation::GetAll(go)) t->Restart();
//
// The target is `target` when set, otherwise the object's own component for the kind: its
// transform (rect transform for the UI kinds), a graphic, sprite renderer, canvas group or audio
// source for Color/Fade. These tweens do not auto-kill by default, so they can be rewound and
// restarted after they finish; a control call on a killed tween makes it again.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"

namespace engine {

enum class TweenAnimationType {
    None,
    Move,
    LocalMove,
    Rotate,
    LocalRotate,
    Scale,
    PunchPosition,
    PunchRotation,
    PunchScale,
    ShakePosition,
    ShakeRotation,
    ShakeScale,
    Color,
    Fade,
    FillAmount,
    AnchorPos,
    SizeDelta,
    Width,
};

class TweenAnimation : public Component {
    ENGINE_COMPONENT(TweenAnimation, "Engine.TweenAnimation")

  public:
    TweenAnimationType animationType = TweenAnimationType::Move;
    Ref<Component> target;
    std::string id;
    float duration = 1.0f;
    float delay = 0.0f;
    Ease easeType = kDefaultEase;
    AnimationCurve easeCurve;  // used when easeType is Curve
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    bool isFrom = false;
    bool isSpeedBased = false;
    bool ignoreTimeScale = false;
    bool autoPlay = true;
    bool autoKill = false;
    RotateMode rotateMode = RotateMode::FastBeyond360;
    Vec3 endValueV3;             // positions, angles, scales, punches and shake strengths
    Vec2 endValueV2;             // anchored positions and sizes
    float endValueFloat = 0.0f;  // fades, fill amounts, widths, uniform scales when endValueV3 is zero
    Color endValueColor = Color::White();
    int vibrato = 10;
    float elasticity = 1.0f;
    float randomness = 90.0f;
    bool fadeOut = true;

    SceneEvent<> onStart;
    SceneEvent<> onPlay;
    SceneEvent<> onUpdate;
    SceneEvent<> onStepComplete;
    SceneEvent<> onComplete;
    SceneEvent<> onRewind;

    // Makes the tween (again): start values are read when it starts.
    void CreateTween();
    TweenHandle tween() const { return tween_; }

    void Play();
    void Pause();
    void TogglePause();
    void PlayForward();
    void PlayBackwards();
    void Restart();
    void Rewind();
    void Complete();
    void Kill();

    // The tween animations on an object, in component order.
    static std::vector<TweenAnimation*> GetAll(const GameObject* go);
    // The same calls on every animation of this object whose id matches.
    void PlayById(const std::string& tweenId);
    void RestartById(const std::string& tweenId);
    void RewindById(const std::string& tweenId);

    void Reflect(Reflector& r) override;
    static void RegisterMethods(MethodTable& m);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    TweenHandle Ensure();
    Component* ResolveTarget() const;
    TweenHandle tween_;
};

}  // namespace engine
