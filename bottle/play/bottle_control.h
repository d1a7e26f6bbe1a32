// The bottle: one dynamic body driven by its own rules. A kick sets the velocity, its own vertical
// acceleration replaces the engine's gravity, the vertical speed is capped, and in the air the
// flip is a scripted rotation to the next upright angle. It lands on surfaces that face upward,
// dies on the "Ground" layer or below y = -1, publishes a status every frame and raises a crash
// once per death. Also the debug tuning panel and the body read-out.
#pragma once

#include <memory>

#include "bottle/data/game_data.h"
#include "engine/core/core.h"
#include "engine/core/reactive.h"
#include "engine/core/state_machine.h"
#include "engine/physics3d/physics3d.h"
#include "engine/ui/ui.h"

namespace Bootle {

class BottleControl : public engine::Component {
    ENGINE_COMPONENT(BottleControl, "Bootle.BottleControl")
  public:
    enum class State { Grounded = 0, InAir = 1, Died = 2, Undefined = 3 };

    struct BottleStatus {
        float travelledDistance = 0;
        bool isLanded = false;
    };

    static inline engine::Ref<BottleControl> Instance;

    engine::Ref<engine::RigidBody> body;
    engine::Ref<engine::Transform> modelRoot;
    engine::Ref<engine::GameObject> steam;
    float firstKickPower = 1;
    engine::Vec3 firstKickVector{2.615f, 11.138f, 0};
    float secondKickPower = 1;
    engine::Vec3 secondKickVector{2.615f, 11.138f, 0};
    float torqPower = -720;
    int flips = 2;
    engine::Ref<engine::BoxCollider> box;
    float overshootTimeKoeff = 1.6f;
    float gravity = 25.082f;
    float speedKoeff = 1;
    std::shared_ptr<BottlesSettings> bottlesSettings;

    engine::Event<> OnBottleCrashed;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("body", body);
        r("modelRoot", modelRoot);
        r("steam", steam);
        r("firstKickPower", firstKickPower);
        r("firstKickVector", firstKickVector);
        r("secondKickPower", secondKickPower);
        r("secondKickVector", secondKickVector);
        r("torqPower", torqPower);
        r("flips", flips);
        r("box", box);
        r("overshootTimeKoeff", overshootTimeKoeff);
        r("gravity", gravity);
        r("speedKoeff", speedKoeff);
    }

    void Kick();
    void SpawnAtPosition(engine::Vec3 p);
    void ReviveAtPosition(engine::Vec3 q);
    void ResetJumps() { jumps = 0; }
    bool IsInAir() const { return isInAir; }
    engine::Subject<BottleStatus>& BottleStatusAsObservable() { return status_; }
    void ShowSteam();
    void HideSteam();
    void SetSpeedKoeff(float k) { speedKoeff = k; }
    void SetOvershootKoeff(float k) { overshootTimeKoeff = k; }
    void UpdateModel();

    State state() const { return fsm_.state(); }
    int TotalLanded() const { return totalLanded_; }
    const BottleStatus& currentStatus() const { return currentStatus_; }
    // The clockwise tilt in [0, 360).
    float NormBodyAngle() const;
    // The kick velocity of jump number n (1 the first).
    engine::Vec3 KickVelocity(int n) const;

    // Runtime state, read by tests and the debug read-out.
    bool isInAir = false;
    int jumps = 0;
    float jumpTimer = 0;
    float jumpHalfTime = 0;
    float startAngle = 0;
    float finishAngle = 0;
    float startX = 0;
    int lastKickFrame = 0;
    int lastCollideFrame = 0;

    // The landing and death rules of a new contact (public: tests give it contacts directly).
    void OnCollisionEnter(const engine::Collision& c) override;

  protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void EnterDied();
    void PublishStatus();

    engine::StateMachine<State> fsm_{State::Undefined};
    engine::Subject<BottleStatus> status_;
    BottleStatus currentStatus_;
    int totalLanded_ = 0;
    engine::EventToken skinToken_;
};

// A slider of the debug panel whose value is kept under "pp" + its name.
class TweakableFloat : public engine::Component {
    ENGINE_COMPONENT(TweakableFloat, "Bootle.TweakableFloat")
  public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> value;
    float minValue = 0;
    float maxValue = 1;
    float stepValue = 0.1f;
    std::string nameParam;
    engine::ReactiveFloat FloatValue;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("slider", slider);
        r("label", label);
        r("value", value);
        r("minValue", minValue);
        r("maxValue", maxValue);
        r("stepValue", stepValue);
        r("nameParam", nameParam);
    }
    void Apply(float v);

  protected:
    void Start() override;
};

class BottleTweaks : public engine::Component {
    ENGINE_COMPONENT(BottleTweaks, "Bootle.BottleTweaks")
  public:
    engine::Ref<TweakableFloat> gravity, horizontalSpeed, verticalSpeed, speedFlip, overshootKoeff;
    engine::Ref<BottleControl> bottle;
    engine::Ref<engine::GameObject> rootView;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("gravity", gravity);
        r("horizontalSpeed", horizontalSpeed);
        r("verticalSpeed", verticalSpeed);
        r("speedFlip", speedFlip);
        r("overshootKoeff", overshootKoeff);
        r("bottle", bottle);
        r("rootView", rootView);
    }
    static void RegisterMethods(engine::MethodTable& m);
    void Show();
    void Hide();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void UpdateKick();
};

class RigidBodyInfoUI : public engine::Component {
    ENGINE_COMPONENT(RigidBodyInfoUI, "Bootle.RigidBodyInfoUI")
  public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::RigidBody> body;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("label", label);
        r("body", body);
    }

  protected:
    void Update() override;
};

}  // namespace Bootle
