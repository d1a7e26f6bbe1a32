// A button that flips a stored on/off value and shows it with two sprites. Setting IsOn always
// raises onValueChangedEvent, also with the value it already had.
#pragma once

#include <memory>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "kit/events/template_event.h"

namespace kit {

class UToggleButton : public engine::Component {
    ENGINE_COMPONENT(UToggleButton, "Kit.UToggleButton")
  public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> targetImage;
    std::shared_ptr<engine::Sprite> onSprite;
    std::shared_ptr<engine::Sprite> offSprite;
    TemplateEvent<bool> onValueChangedEvent;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void ToggleValue() { SetIsOn(!_isOn); }

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

  protected:
    void Start() override;

  private:
    void ShowSprite();
    bool _isOn = false;
};

}  // namespace kit
