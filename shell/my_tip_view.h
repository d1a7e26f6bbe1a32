// The shell's toast and its rate-us dialog, shared by every game.
#pragma once

#include <string>

#include "engine/core/core.h"
#include "engine/ui/graphic.h"

namespace shell {

class MyTipView : public engine::Component {
    ENGINE_COMPONENT(MyTipView, "MyTipView")
  public:
    static inline engine::Ref<MyTipView> instance;
    static constexpr float kSeconds = 2.0f;

    engine::Ref<engine::Text> lblText;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("lblText", lblText);
    }

    // Shows the text for 2 s of real time. A second toast within that time ends with the first.
    static void ShowTips(const std::string& text);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine HideLater();
};

class MyRate : public engine::Component {
    ENGINE_COMPONENT(MyRate, "MyRate")
  public:
    static inline engine::Ref<MyRate> instance;

    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("Show", &MyRate::Show);
        m.Add("Rate", &MyRate::Rate);
        m.Add("CloseRate", &MyRate::CloseRate);
    }

    void Show();
    void Rate();
    void CloseRate();
    bool isOpen() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace shell
