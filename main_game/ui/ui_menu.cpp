/*
 * Handles the main menu's buttons and the pause popup. The menu either starts the selected level
 * directly or, when boosters are active, goes through the pre-level popup; its routes to levels
 * and skins clear the scene and open popups first. The pause popup works in two steps: a click
 * records the wanted action, locks the buttons and begins closing, and CloseAnimationComplete then
 * carries the action out. That is also where the pause set by UI_Game::Pause ends.
 */
#include "main_game/ui/ui_menu.h"

#include "engine/tween/tween.h"
#include "main_game/data/booster_service.h"
#include "main_game/flow/game_manager.h"
#include "main_game/ui/popup_relayer.h"
#include "main_game/ui/skins.h"
#include "shell/my_ads.h"

namespace Lumora::UI {

using Data::LumeqGameManager;

void UI_Menu::RegisterMethods(engine::MethodTable& m) {
    m.Add("StartSelectedLevel", &UI_Menu::StartSelectedLevel);
    m.Add("OpenSettings", &UI_Menu::OpenSettings);
    m.Add("OpenLevels", &UI_Menu::OpenLevels);
    m.Add("OpenSkins", &UI_Menu::OpenSkins);
}

void UI_Menu::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("usingNativeCampaign", usingNativeCampaign);
}

void UI_Menu::OnEnable() {
    // End-of-level popups can lead here with time still stopped, so the menu starts it again.
    engine::Time::SetTimeScale(1);
    (void)DiduzAdarez::Skins::SkinsState::CheckConditionsForNewSkins();
}

void UI_Menu::StartSelectedLevel() {
    if (shell::MyAds* ads = shell::MyAds::instance.Get()) ads->Show(0);
    LumeqGameManager* m = LumeqGameManager::Instance();
    // Starting from the menu is a fresh attempt, so a replay mark from an earlier retry is cleared
    // on both routes.
    m->isReplay = false;
    if (!BoosterService::AreBoostersActive()) {
        m->StartSelectedLevel();
        return;
    }
    // UI_GameEnded::GoNext may have left a popup on hold; it is dropped before the pre-level popup
    // opens from the menu.
    UI_PopupRelayer::Instance()->RemovePreviousHeldPopup();
    CanvasController::Open(CanvasController::Popups::PreLevelPopup);
}

void UI_Menu::OpenSettings() {
    CanvasController::Open(CanvasController::Popups::Settings);
}

// The level's scene and any open popups go first, so nothing of them remains over the new panel.
void UI_Menu::OpenLevels() {
    LumeqGameManager::Instance()->CleanupScene();
    if (CanvasController* c = CanvasController::Existing()) c->CloseAllPopups();
    CanvasController::Open(CanvasController::Panels::Levels);
}

void UI_Menu::OpenSkins() {
    LumeqGameManager::Instance()->CleanupScene();
    if (CanvasController* c = CanvasController::Existing()) c->CloseAllPopups();
    CanvasController::Open(CanvasController::Panels::Skins);
}

// ---- pause -------------------------------------------------------------------------------------

void UI_Pause::RegisterMethods(engine::MethodTable& m) {
    UI_Popup::RegisterMethods(m);
    m.Add("OnClickResume", &UI_Pause::OnClickResume);
    m.Add("OnClickReplay", &UI_Pause::OnClickReplay);
    m.Add("OnClickHome", &UI_Pause::OnClickHome);
    m.Add("OnClickClose", &UI_Pause::OnClickClose);
}

void UI_Pause::Reflect(engine::Reflector& r) {
    UI_Popup::Reflect(r);
    r("btnClose", btnClose);
    r("btnReplay", btnReplay);
    r("btnHome", btnHome);
    r("btnResume", btnResume);
}

// Wires the buttons once per component. Doing this in OnEnable would add another listener at each
// opening, and one click would then run its action several times.
void UI_Pause::Start() {
    struct Binding {
        engine::Ref<engine::Button>* button;
        void (UI_Pause::*action)();
    };
    for (const Binding& b :
         {Binding{&btnClose, &UI_Pause::OnClickClose}, Binding{&btnReplay, &UI_Pause::OnClickReplay},
          Binding{&btnHome, &UI_Pause::OnClickHome}, Binding{&btnResume, &UI_Pause::OnClickResume}}) {
        // Buttons missing from the layout are skipped.
        if (*b.button) (*b.button)->onClick.AddListener(this, b.action);
    }
}

void UI_Pause::OnEnable() {
    UI_Popup::OnEnable();
    // Resume is the default, so a close that no button caused still lifts the pause. It also
    // clears a Restart or Home left from the last showing.
    _action = EndCloseAction::Resume;
    ToggleInteraction(true);
}

// Locks all four buttons together, so a second click during the close animation cannot replace the
// chosen action.
void UI_Pause::ToggleInteraction(bool b) {
    for (auto* button : {&btnClose, &btnReplay, &btnHome, &btnResume}) {
        if (*button) (*button)->SetInteractable(b);
    }
    _interactable = b;
}

void UI_Pause::OnClickResume() {
    _action = EndCloseAction::Resume;
    ToggleInteraction(false);
    ClosePopup();
}

void UI_Pause::OnClickClose() {
    OnClickResume();
}

// Only notes the request; the scene stays untouched until the popup has finished closing.
void UI_Pause::OnClickReplay() {
    ToggleInteraction(false);
    _action = EndCloseAction::Restart;
    ClosePopup();
}

void UI_Pause::OnClickHome() {
    ToggleInteraction(false);
    _action = EndCloseAction::Home;
    ClosePopup();
}

// The base class finishes its part first, then the recorded action runs. Without a manager there
// is nothing to resume or restart, so it returns.
void UI_Pause::CloseAnimationComplete() {
    UI_Popup::CloseAnimationComplete();
    LumeqGameManager* m = LumeqGameManager::Existing();
    if (!m) return;
    switch (_action) {
        case EndCloseAction::Resume:
            m->TogglePause(false);
            break;
        case EndCloseAction::Restart:
            // Running tweens are stopped before the scene is cleaned up, so none goes on acting on
            // objects that are being removed.
            engine::tween::KillAll();
            m->TogglePause(false);
            m->CleanupScene();
            // Set before either route below, so the pre-level popup and the direct start both see
            // a replay.
            m->isReplay = true;
            if (BoosterService::AreBoostersActive())
                CanvasController::Open(CanvasController::Popups::PreLevelPopup);
            else
                m->StartSelectedLevel();
            break;
        case EndCloseAction::Home:
            engine::tween::KillAll();
            // The pause is lifted on the way home too, otherwise it would carry over into the
            // menu.
            m->TogglePause(false);
            m->CleanupScene();
            CanvasController::Open(CanvasController::Panels::Menu);
            break;
        case EndCloseAction::Settings:
            break;
    }
}

}  // namespace Lumora::UI
