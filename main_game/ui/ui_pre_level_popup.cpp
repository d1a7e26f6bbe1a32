/*
 * Fills the pre-level popup from player data, steps through levels, collects the chosen boosters
 * and hands the result to the game manager or the menu. Enabling copies the stored level index
 * into currentSelectLevel, and title, arrows and progress are redrawn from that copy after every
 * step. The back and confirm handlers record an end action and start the close, with confirm
 * paying for the boosters in between. CloseAnimationComplete then stores the chosen level and acts
 * on the recorded action.
 */
#include "main_game/ui/ui_pre_level_popup.h"

#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "main_game/data/booster_service.h"
#include "main_game/data/player_data.h"
#include "main_game/data/sprite_assets.h"
#include "main_game/flow/game_manager.h"
#include "main_game/ui/popup_relayer.h"
#include "main_game/ui/skins.h"
#include "main_game/ui/ui_boosters.h"
#include "main_game/ui/ui_menu.h"

namespace Lumora::UI {

using Data::GameDataBase;
using Popups = CanvasController::Popups;

void UI_PreLevelPopup::RegisterMethods(engine::MethodTable& m) {
    UI_Popup::RegisterMethods(m);
    m.Add("SelectLevel", &UI_PreLevelPopup::SelectLevel);
    m.Add("OnBackSelected", &UI_PreLevelPopup::OnBackSelected);
    m.Add("OnConfirmLevelStart", &UI_PreLevelPopup::OnConfirmLevelStart);
    m.Add("RequestGetMore", &UI_PreLevelPopup::RequestGetMore);
    m.Add("RequestBoosterStore", &UI_PreLevelPopup::RequestBoosterStore);
}

void UI_PreLevelPopup::Reflect(engine::Reflector& r) {
    UI_Popup::Reflect(r);
    r("boosterButtons", boosterButtons);
    r("selectLevelNext", selectLevelNext);
    r("selectLevelPrevious", selectLevelPrevious);
    r("progressBar", progressBar);
    r("starsBar", starsBar);
    r("progressDisplay", progressDisplay);
    r("progressText", progressText);
    r("newLevelText", newLevelText);
    r("stars", stars);
    r("levelNumberText", levelNumberText);
    r("uiMenu", uiMenu);
    r("_action", _action);
}

void UI_PreLevelPopup::OnEnable() {
    UI_Popup::OnEnable();
    // Has to come before the three Show methods, which draw from currentSelectLevel and would
    // otherwise show the level left from the previous opening.
    currentSelectLevel = GameDataBase::PlayerData().selectedLevelIdx();
    InitBoosterButtons();
    ShowProgress();
    ShowNavigation();
    ShowTitle();
    if (uiMenu) uiMenu->PreLevelPopupOpen();
}

void UI_PreLevelPopup::InitBoosterButtons() {
    for (const auto& b : boosterButtons) {
        if (!b) continue;
        const BoosterType type = b->boosterType;
        b->InitButton(BoosterService::IsBoosterUnlocked(type),
                      BoosterService::GetMandatoryBoosterAmmount(type) > 0,
                      BoosterService::GetTotalBoosterAmmount(type), this);
    }
}

// A level without a highscore shows its completion or the new-level text, and one with a highscore
// shows stars. Each branch also switches off what the other one shows, because SelectLevel runs
// this again and again on the same objects.
void UI_PreLevelPopup::ShowProgress() {
    auto& record = GameDataBase::PlayerData();
    const Data::PlayerData::HighscoreData* hs = record.GetLevelHighscore(currentSelectLevel);
    auto setActive = [](const auto& ref, bool on) {
        if (ref) ref->gameObject()->SetActive(on);
    };
    if (!hs) {
        // Completion is kept by the 1-based level number, highscores by the 0-based index.
        const int completion = record.GetCompletionPercentage(currentSelectLevel + 1);
        if (starsBar) starsBar->SetActive(false);
        if (progressBar) progressBar->SetActive(true);
        // For index 4 the completion was looked up under level number 5. A result of 0 brings up
        // the new-level text, while 40 fills the display to 40 of 100.
        if (completion <= 0) {
            setActive(progressDisplay, false);
            setActive(newLevelText, true);
        } else {
            setActive(newLevelText, false);
            setActive(progressDisplay, true);
            progressDisplay->Set(completion, 100);
        }
        return;
    }
    if (progressBar) progressBar->SetActive(false);
    if (starsBar) {
        // Off and on again, so its appearing animation plays anew.
        starsBar->SetActive(false);
        starsBar->SetActive(true);
    }
    setActive(newLevelText, false);
    const Data::SpriteAssets* sprites = Data::SpriteAssets::Instance();
    for (size_t i = 0; i < stars.size(); ++i) {
        engine::Image* star = stars[i].Get();
        if (!star) continue;
        star->gameObject()->SetActive(false);
        star->gameObject()->SetActive(true);
        // With hs->stars at 2 and three slots, slots 0 and 1 get the filled sprite and slot 2 the
        // empty one. Without the sprite assets the images keep the sprite they had.
        if (sprites)
            star->sprite = static_cast<int>(i) < hs->stars ? sprites->starFilled : sprites->starEmpty;
    }
}

// Next is disabled at the highest unlocked index and previous at index 0, so with only the first
// level unlocked both are grey. Button and image are looked up separately, so an object that has
// just one of them still gets that part updated.
void UI_PreLevelPopup::ShowNavigation() {
    auto show = [](const engine::Ref<engine::GameObject>& go, bool enabled) {
        if (!go) return;
        if (auto* button = go->GetComponent<engine::Button>()) button->SetInteractable(enabled);
        if (auto* image = go->GetComponent<engine::Image>())
            image->color = enabled ? engine::Color::White() : engine::Color::Gray();
    };
    show(selectLevelNext, currentSelectLevel != GameDataBase::PlayerData().unlockedLevelIdx());
    show(selectLevelPrevious, currentSelectLevel != 0);
}

void UI_PreLevelPopup::ShowTitle() {
    if (levelNumberText) levelNumberText->text = "LEVEL " + std::to_string(currentSelectLevel + 1);
}

// The increment is expected to keep the index between 0 and the unlocked index. ShowNavigation
// disables the arrow at either end, which holds for steps of one.
void UI_PreLevelPopup::SelectLevel(int increment) {
    currentSelectLevel += increment;
    ShowTitle();
    ShowNavigation();
    ShowProgress();
}

void UI_PreLevelPopup::OnBackSelected() {
    // Set before ClosePopup, because CloseAnimationComplete reads _action to decide where to go.
    _action = EndCloseAction::Home;
    ClosePopup();
}

// Rebuilt from the buttons' isSelected flags on each call, in button order, so it reflects the
// selection at that moment. Unset references are skipped.
std::vector<BoosterType> UI_PreLevelPopup::GetSelectedBoosters() const {
    std::vector<BoosterType> out;
    for (const auto& b : boosterButtons) {
        if (b && b->isSelected) out.push_back(b->boosterType);
    }
    return out;
}

void UI_PreLevelPopup::OnConfirmLevelStart() {
    _action = EndCloseAction::StartLevel;
    // One charge of every chosen booster, in button order; one that cannot be paid is left out.
    for (BoosterType type : GetSelectedBoosters()) BoosterService::PurchaseBooster(type);
    ClosePopup();
}

void UI_PreLevelPopup::ConsumeSelectedBoosters() {
    for (BoosterType type : GetSelectedBoosters()) BoosterService::ConsumeBooster(type, 1);
}

void UI_PreLevelPopup::RequestBoosterStore() {
    UI_PopupRelayer::Instance()->HoldAndOpenBoosterShop(Popups::PreLevelPopup);
}

void UI_PreLevelPopup::OpenAnimationComplete() {
    UI_Popup::OpenAnimationComplete();
    ClearAnimationCount();
}

void UI_PreLevelPopup::CloseAnimationComplete() {
    UI_Popup::CloseAnimationComplete();
    // Runs for both end actions, so going back to the menu also keeps the level that was browsed
    // to. It must precede StartSelectedLevel, which takes no level argument.
    GameDataBase::PlayerData().SetSelectedLevelIdx(currentSelectLevel);
    Data::LumeqGameManager* m = Data::LumeqGameManager::Instance();
    if (_action == EndCloseAction::StartLevel) {
        m->CleanupScene();
        m->StartSelectedLevel();
        return;
    }
    // The way back to the menu. Running tweens are killed before the scene is cleaned up, so none
    // goes on working on objects that the cleanup removes.
    engine::tween::KillAll();
    m->CleanupScene();
    CanvasController::Open(CanvasController::Panels::Menu);
}

}  // namespace Lumora::UI
