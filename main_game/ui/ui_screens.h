// The screens around a level: settings, quit, rate, the level-10 info, the skins panel's frame and
// two popups without behaviour of their own; and the banner-area adjuster they share.
#pragma once

#include "engine/core/core.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "main_game/ui/canvas_controller.h"

namespace Lumora {

struct AdController {
    static inline bool isBannerVisible = false;
    // Lifts the rectangle's lower anchor above the banner (none is ever shown: the anchor goes to 0).
    static void SetBannerAdArea(engine::RectTransform* rt);
};

}  // namespace Lumora

namespace Lumora::UI {

// Opens without an animation and closes at once, on its button or the back key, so the animation
// count stays as it was found and the blocker never stays up behind it.
class UI_Settings : public UI_Popup {
    ENGINE_COMPONENT(UI_Settings, "Lumora.UI.UI_Settings")

  public:
    bool off = false;
    engine::Ref<engine::Image> controlButton, soundBtnImage, musicBtnImage, vibrateBtnImage;
    float fadedButtonAlpha = 0.5f;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void ToggleSound();
    void ToggleMusic();
    void ToggleControlTutorial();
    void ToggleVibrate();
    void OpenTermsOfUse() {}
    void OpenPrivacyPolicy() {}
    using UI_Popup::ClosePopup;
    void ClosePopup(std::function<void()> onComplete) override;
    void OpenAnimationComplete() override {}
    void CloseAnimationComplete() override {}

  protected:
    void OnEnable() override {}
    void OnDisable() override {}

  private:
    void SetAlpha(engine::Graphic* g, bool on) const;
    void RefreshSoundImages();
};

class UI_Quit : public UI_Popup {
    ENGINE_COMPONENT(UI_Quit, "Lumora.UI.UI_Quit")

  public:
    static void RegisterMethods(engine::MethodTable& m);
    void Yes();
    void No();
};

class UI_RateUs : public UI_Popup {
    ENGINE_COMPONENT(UI_RateUs, "Lumora.UI.UI_RateUs")

  public:
    static void RegisterMethods(engine::MethodTable& m);
    void Rate() { CloseToGameEnded(); }
    void Later() { CloseToGameEnded(); }
    void Never() { CloseToGameEnded(); }
    void OpenAnimationComplete() override;
    bool HandleBackPressed() override;

  private:
    void CloseToGameEnded();
};

class UI_Level10Info : public UI_Popup {
    ENGINE_COMPONENT(UI_Level10Info, "Lumora.UI.UI_Level10Info")

  public:
    engine::Ref<engine::Image> controlButton;

    void Reflect(engine::Reflector& r) override;
    using UI_Popup::ClosePopup;
    void ClosePopup(std::function<void()> onComplete) override;

  protected:
    void OnEnable() override;
};

class UI_Skins : public engine::Component {
    ENGINE_COMPONENT(UI_Skins, "Lumora.UI.UI_Skins")

  public:
    static void RegisterMethods(engine::MethodTable& m);
    void GoBack();

  protected:
    void OnEnable() override;
};

class UI_Info : public UI_Popup {
    ENGINE_COMPONENT(UI_Info, "Lumora.UI.UI_Info")
};

class UI_LevelSelect : public UI_Popup {
    ENGINE_COMPONENT(UI_LevelSelect, "Lumora.UI.UI_LevelSelect")
};

}  // namespace Lumora::UI
