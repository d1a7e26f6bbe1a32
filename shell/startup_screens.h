// The splash, the loading screen and the tap-to-continue screen on the way back to the hub.
#pragma once

#include "engine/core/core.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace shell {

// Splash (build scene 0): loads build scene 1 after 4 s.
class Logo : public engine::Component {
    ENGINE_COMPONENT(Logo, "Logo")
  public:
    static constexpr float kSeconds = 4.0f;
    float _time = 0;

  protected:
    void Update() override;
};

// Loading screen (build scene 1): fills its bar for 5 s, shows the own promotion page unless this
// is the very first launch, then loads the hub.
class Looogo : public engine::Component {
    ENGINE_COMPONENT(Looogo, "Looogo")
  public:
    float _maxTimeLoading = 5.0f;
    float _currentLoading = 0;
    engine::Ref<engine::Scrollbar> _scroll;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("_maxTimeLoading", _maxTimeLoading);
        r("_scroll", _scroll);
    }
    void Start() override;

  protected:
    void Update() override;

  private:
    bool done_ = false;
};

// Tap-to-continue screen "LoadingBackMM": a tap after 3.5 s returns to the hub.
class LoadingBackMM : public engine::Component {
    ENGINE_COMPONENT(LoadingBackMM, "LoadingBackMM")
  public:
    engine::Ref<engine::Slider> _slide;
    float _MAXTIME_LOADING = 3.5f;
    float _currentTime = 0;
    engine::Ref<engine::Text> _loading;
    bool _isOK = false;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("_slide", _slide);
        r("_MAXTIME_LOADING", _MAXTIME_LOADING);
        r("_loading", _loading);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("Close", &LoadingBackMM::Close);
        m.Add("Rate", &LoadingBackMM::Rate);
    }

    void Close();
    void Rate();
    void Start() override;

  protected:
    void Update() override;
};

}  // namespace shell
