// The pieces of the framework sample that are its own: a tap on a running play scores a point
// and shows a pooled marker, a hold ends the play; a band of the screen the touch pad ignores; and
// log lines a headless run is checked against.
#pragma once

#include "engine/core/core.h"
#include "framework/pool/pool.h"
#include "framework/touch/touch_button_controller.h"

namespace FrameworkSample {

// A marker shown where a point was scored; back to its pool after a moment.
class Marker : public KivPool::PoolInstance {
    ENGINE_COMPONENT(Marker, "FrameworkSample.Marker")
  public:
    float lifetime = 0.4f;
    void Reflect(engine::Reflector& r) override {
        PoolInstance::Reflect(r);
        r("lifetime", lifetime);
    }
    void OnEnable() override { remaining_ = lifetime; }

  protected:
    void Update() override;

  private:
    float remaining_ = 0;
};

class MarkerPool : public KivPool::Pool<Marker> {
    ENGINE_COMPONENT(MarkerPool, "FrameworkSample.MarkerPool")
  public:
    // Shows a marker at a screen point (pixels).
    void ShowAt(engine::Vec2 screenPoint);
};

// A horizontal band of the screen, from `bottom` to `top` as fractions of its height.
class ScreenBandZone : public KivButton::TouchZoneBase {
    ENGINE_COMPONENT(ScreenBandZone, "FrameworkSample.ScreenBandZone")
  public:
    float bottom = 0.88f;
    float top = 1.0f;
    void Reflect(engine::Reflector& r) override {
        TouchZoneBase::Reflect(r);
        r("bottom", bottom);
        r("top", top);
    }

  protected:
    bool _ContainsScreenPoint(engine::Vec2 point, engine::Camera& camera) const override;
};

// Turns the touch pad's button into the play: a click on a running play (not the tap that
// started it) scores a point with a marker; a hold ends the play.
class TapScorer : public engine::Component {
    ENGINE_COMPONENT(TapScorer, "FrameworkSample.TapScorer")
  public:
    engine::Ref<KivButton::Button> button;
    engine::Ref<KivButton::TouchButtonController> controller;
    engine::Ref<MarkerPool> markers;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("button", button);
        r("controller", controller);
        r("markers", markers);
    }
    void Awake() override;
    void OnDestroy() override;

  private:
    bool isPlaying() const;
    void OnDown();
    void OnClick();
    void OnHold();

    engine::Ref<KivButton::Button> subscribed_;
    engine::EventToken down_, click_, hold_, start_;
    int startFrame_ = -1;
    bool armed_ = false;
};

// Writes what a headless run is checked against: state changes, confirmations, the rate question.
class SampleLog : public engine::Component {
    ENGINE_COMPONENT(SampleLog, "FrameworkSample.SampleLog")
  public:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Say(const std::string& text) { engine::Log::Info("FrameworkSample: " + text, this); }
    engine::EventToken state_, confirmed_, continued_, asked_, after_;
    int lastState_ = -1;
};

}  // namespace FrameworkSample
