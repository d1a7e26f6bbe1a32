// UI bases: a button and a toggle that call a virtual of their component, and a canvas renderer
// that copies another one's colour after every frame's updates.
#pragma once

#include "engine/core/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"

namespace KivUI {

class CanvasRendererSlave : public engine::Component {
    ENGINE_COMPONENT(CanvasRendererSlave, "KivUI.CanvasRendererSlave")
  public:
    engine::Ref<engine::CanvasRenderer> master;
    engine::Ref<engine::CanvasRenderer> slave;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("master", master);
    }
    void UpdateLink() {
        if (master && slave) slave->SetColor(master->GetColor());
    }

  protected:
    void Awake() override { slave = GetComponent<engine::CanvasRenderer>(); }
    void LateUpdate() override { UpdateLink(); }
};

class MenuButton : public engine::Component {
    ENGINE_COMPONENT(MenuButton, "KivUI.MenuButton")
  public:
    engine::Button* UIButton() const { return button.Get(); }

  protected:
    virtual void OnClick() {}
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::Button> button;
    engine::EventToken token_;
};

class ToggleButton : public engine::Component {
    ENGINE_COMPONENT(ToggleButton, "KivUI.ToggleButton")
  public:
    engine::Toggle* Button() const { return toggle.Get(); }

  protected:
    virtual void OnValueChange(bool /*value*/) {}
    virtual void OnAwake() {}
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::Toggle> toggle;
    engine::EventToken token_;
};

}  // namespace KivUI
