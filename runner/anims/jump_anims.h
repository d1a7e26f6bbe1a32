// The two animations that throw the racer with physics instead of moving it along the path: the
// swing (jump to a bar, hang on as it swings, jump off onto the ground beyond) and the trampoline
// (jump onto it, one bounce, land). Both can make the racer fall; a fall fails it without a push.
#pragma once

#include <vector>

#include "runner/anims/animation_base.h"

namespace runner {

namespace ToolScripts {
class AnimationScript;
namespace ColliderBridge {
class ColliderListener;
}
}  // namespace ToolScripts

namespace Anims {

class SwingAnim : public AnimationBase {
    ENGINE_COMPONENT(SwingAnim, "Anims.SwingAnim")

  public:
    enum class SwingState { Waiting = 0, Jumping = 1, OnSwing = 2, Falling = 3, Grounded = 4 };
    static constexpr float kJumpToSwingForce = 36.0f;
    static constexpr float kJumpFromSwingForce = 30.0f;
    static constexpr float kPullDown = 1.65f;
    static constexpr float kDieDelay = 0.65f;

    SwingState swingState = SwingState::Waiting;
    // Where the racer hangs: y below the bar, z behind it.
    engine::Vec3 actorPositionOffset;
    engine::Ref<engine::GameObject> _activeSwing;
    engine::Ref<ToolScripts::AnimationScript> _animationScript;
    float _safePosition = 0.0f;
    engine::Ref<ToolScripts::ColliderBridge::ColliderListener> _colliderListener;
    std::vector<engine::Ref<engine::RigidBody>> handColliders;
    bool ApplyRootMotion = false;

    SwingAnim();
    void Jump() override;
    void StartAnim() override;
    void EndAnim(bool resetFoward) override;
    void SetColliders(bool state);
    void UpdateSwingAnim();
    static float Remap(float value, float from1, float to1, float from2, float to2);
    engine::Routine JumpToSwing();
    void JumpFromSwing();
    void CatchSwing();
    engine::Routine JumpToGround();
    void Ground();
    engine::Routine Die();
    engine::Routine SwingLoop();
    void FollowSwing();
    void OnAnimatorMove(engine::Animator& animator) override;
    // The hanging pose's normalised time in "Swing Loop" for the bar's swing position.
    static float SwingLoopTime(float swingPosition) { return swingPosition * 0.3f + 0.7f; }

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Routine SlowDown();
    void OnContact(const engine::Collision& collision);
    float Height() const { return transform()->position().y; }
};

}  // namespace Anims

class TrampolineAnim : public AnimationBase {
    ENGINE_COMPONENT(TrampolineAnim, "Runner.TrampolineAnim")

  public:
    enum class PlayerState { waiting = 0, jumping = 1, onTrampoline = 2, falling = 3, finished = 4 };
    static constexpr float kJumpForce = 30.0f;
    static constexpr float kBounceForward = 1.5f;
    static constexpr float kBounceUp = 10.0f;
    static constexpr float kPullDown = 1.65f;
    static constexpr float kBouncePullDown = 10.0f;
    static constexpr float kProbeLength = 0.05f;
    static constexpr float kDieDelay = 0.65f;

    PlayerState playerState = PlayerState::waiting;
    bool ApplyRootMotion = false;
    uint32_t trampolineLayer = engine::Physics::kAllLayers;
    float safePosition = 0.0f;

    TrampolineAnim();
    void Jump() override;
    void StartAnim() override;
    void EndAnim(bool resetFoward) override;
    engine::Routine JumpToTrampoline();
    void CheckTrampoline();
    void JumpOnTrampoine();
    engine::Routine JumpOnTrampoline();
    void CheckGround();
    void Finish();
    engine::Routine WaitFinish();
    engine::Routine Die();
    void TestDie();
    void OnAnimatorMove(engine::Animator& animator) override;

    void Reflect(engine::Reflector& r) override;

  private:
    // The collider straight under the feet, within the probe's length.
    engine::Collider* Underfoot() const;
};

}  // namespace runner
