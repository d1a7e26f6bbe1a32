// The head's movement: every physics step its velocity is set from a climbing speed that grows
// with the score and a sideways command from the drag stick (finger displacement in centimetres
// of screen) or from the last swipe. The manager holds the tuning and the delay between hits.
#pragma once

#include "engine/core/core.h"
#include "engine/core/curve.h"
#include "engine/core/single_instance.h"
#include "engine/physics2d/physics2d.h"
#include "framework/touch/touch_button_controller.h"

namespace Beadcoil {

class Ball;
class Block;

class BallMovementManager : public engine::Component {
    ENGINE_COMPONENT(BallMovementManager, "Beadcoil.BallMovementManager")
  public:
    static inline engine::Ref<BallMovementManager> instance;
    static BallMovementManager* Instance() { return engine::LiveInstance(instance); }

    int verticalSpeedAccelerationStepValue = 50;
    int verticalSpeedAccelerationStepCount = 10;
    float verticalSpeed = 5;
    float verticalSpeedMax = 15;
    float verticalSmoothTime = 0.15f;
    float horizontalCentimeterToWorldUnit = 5;
    bool limitHorizontalSpeed = true;
    float horizontalSpeedMax = 5;
    float horizontalSmoothTime = 0.15f;
    float horizontalAmplitudeMax = 5.275f;
    float verticalToHorizontalTreshold = 20;
    float verticalToHorizontalWeight = 1;
    bool maxSpeedRectification = true;
    bool normalStickControl = false;
    float normalStickHorizontalSpeed = 5;
    float normalStickHorizontalAmplitudeInCentimeter = 3;
    bool useSwipe = false;
    float swipeVelocityMax = 5;
    engine::AnimationCurve delayBetweenHitByHitCountCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    bool isHitting = true;
    bool wasHittingLastFrame = true;
    float currentDelayBetweenHits = 0;
    float remainingTimeBeforeCanHitAgain = 0;
    engine::Ref<Block> currentHitBlock;
    int currentBlockHitCount = 0;
    float currentMinSpeedForHit = 0;

    void Reflect(engine::Reflector& r) override;

    bool CanHit() const { return !isHitting; }
    // Stores the catch-up speed it needs under a block, so not const.
    float VerticalSpeed();
    // The hit block, or none while it is parked in its pool.
    Block* CurrentHitBlock() const;
    // The block's hit animation runs faster as the delay shrinks; 1 when that is no usable speed.
    float BlockHitAnimationSpeed() const;
    float VerticalSmoothTime() const { return verticalSmoothTime; }
    float HorizontalCentimeterToWorldUnit() const { return horizontalCentimeterToWorldUnit; }
    float HorizontalSpeedMax() const { return horizontalSpeedMax; }
    float HorizontalSmoothTime() const { return horizontalSmoothTime; }
    float HorizontalAmplitudeMax() const { return horizontalAmplitudeMax; }
    // Called on every accepted hit: starts the delay and counts the hits on that block.
    void NotifyBallHitBlock(Block* block);

    void Awake() override;
    void OnDestroy() override;

  protected:
    void FixedUpdate() override;

  private:
    void ListenTo(Block* block);
    engine::Ref<Block> listened_;
    engine::EventToken parked_;
};

class Ball_MovementController : public engine::Component {
    ENGINE_COMPONENT(Ball_MovementController, "Beadcoil.Ball_MovementController")
  public:
    // The sideways position that corresponds to the finger's start point; only the head uses it.
    static inline float dragStartHorizontalPosition = 0;

    engine::Ref<Ball> ball;
    engine::Ref<engine::Rigidbody2D> rigidbodyComponent;
    float currentHorizontalSmoothVelocity = 0;
    float currentVerticalSmoothVelocity = 0;
    float lastCommand_NextHorizontal = 0;
    float currentVerticalVelocity = 0;
    bool active = false;

    void Reflect(engine::Reflector& r) override;

    engine::Vec3 Position_Visual() const { return transform()->position(); }
    engine::Vec3 Position_Physical() const;
    void SetPosition_Physical(engine::Vec3 p);
    float VerticalVelocity() const { return currentVerticalVelocity; }
    bool Active() const { return active; }
    // True also enables the controller and sets up the head's body.
    void SetActive(bool value);
    // No body, no collider, the controller off: a body ball, or a ball going back to its pool.
    void Dismantle();

    void OnEnable() override;
    void OnDisable() override;

  protected:
    void FixedUpdate() override;

  private:
    void SetUpHead();
    void OnFingerDown();
    void MovementUpdate();
    engine::EventToken downToken_;
};

// The drag stick: the finger's sideways displacement on a full-screen touch controller.
class GameStick : public engine::Component {
    ENGINE_COMPONENT(GameStick, "Beadcoil.GameStick")
  public:
    static inline engine::Ref<GameStick> instance;
    static GameStick* Instance() { return engine::LiveInstance(instance); }
    // Raised when the stick's button goes down.
    static inline engine::Event<> onDown;

    engine::Ref<KivButton::TouchButtonController> touchButtonController;
    float defaultDPI = 326;
    float inchToCentimeters = 2.54f;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("touchButtonController", touchButtonController);
        r("defaultDPI", defaultDPI);
        r("inchToCentimeters", inchToCentimeters);
    }

    bool Pressed() const;
    // Centimetres of finger motion sideways since the touch began.
    float Horizontal() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Ref<KivButton::Button> button_;
    engine::EventToken token_;
};

// The swipe scheme: the last swipe's main axis picks one of four directions.
class GameSwipe : public engine::Component {
    ENGINE_COMPONENT(GameSwipe, "Beadcoil.GameSwipe")
  public:
    static inline engine::Ref<GameSwipe> instance;
    static GameSwipe* Instance() { return engine::LiveInstance(instance); }

    engine::Ref<KivButton::TouchButtonController> touchButtonController;
    engine::Vec3 direction;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("touchButtonController", touchButtonController);
    }

    engine::Vec3 CurrentDirection() const { return direction; }

    void Awake() override;
    void OnDestroy() override;

  private:
    void OnSwipe(bool swiping);
    engine::Ref<KivButton::TouchButtonController> listened_;
    engine::EventToken token_;
};

}  // namespace Beadcoil
