// The main menu panel and the pause popup.
#pragma once

#include "engine/core/core.h"
#include "engine/ui/selectable.h"
#include "main_game/ui/canvas_controller.h"

namespace Lumora::UI {

// A panel component rather than a UI_Popup. UI_PreLevelPopup calls PreLevelPopupOpen from its
// OnEnable whenever its uiMenu reference is set, so that hook must stay callable on the menu even
// while it has nothing to do.
class UI_Menu : public engine::Component {
    ENGINE_COMPONENT(UI_Menu, "Lumora.UI.UI_Menu")

  public:
    bool usingNativeCampaign = false;

    static void RegisterMethods(engine::MethodTable& m);
    void Reflect(engine::Reflector& r) override;

    void StartSelectedLevel();
    void OpenSettings();
    void OpenLevels();
    void OpenSkins();
    // Hooks of the pre-level popup and the booster shop; nothing to do on the menu.
    void PreLevelPopupOpen() {}
    void ShopPopupOpen() {}

  protected:
    void OnEnable() override;
};

class UI_Pause : public UI_Popup {
    ENGINE_COMPONENT(UI_Pause, "Lumora.UI.UI_Pause")

  public:
    // What closing the pause popup can lead to. Resume is both the zero value and the initial
    // _action, so a popup on which nothing has been chosen yet holds Resume.
    enum class EndCloseAction { Resume = 0, Restart = 1, Home = 2, Settings = 3 };

    bool _interactable = true;
    EndCloseAction _action = EndCloseAction::Resume;
    engine::Ref<engine::Button> btnClose, btnReplay, btnHome, btnResume;

    static void RegisterMethods(engine::MethodTable& m);
    void Reflect(engine::Reflector& r) override;

    void OnClickResume();
    void OnClickReplay();
    void OnClickHome();
    void OnClickClose();
    void ToggleInteraction(bool b);
    void CloseAnimationComplete() override;

  protected:
    void Start() override;
    void OnEnable() override;
};

}  // namespace Lumora::UI
