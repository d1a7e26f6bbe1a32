/*
 * Runs the two popups that close a level and routes their buttons back into the game flow. Both
 * set the time scale to 0 in OnEnable, so timing inside them has to use unscaled time. The revive
 * offer goes from Init to Countdown when its open animation completes, and a choice then moves it
 * on; TimeOut reports the level as lost. The game-ended popup reads the result from the player
 * record, stores a win and advances the selection, and its buttons hand the follow-up navigation
 * to ClosePopup as a callback.
 */
#include "main_game/ui/ui_end_popups.h"

#include <climits>

#include "main_game/data/booster_service.h"
#include "main_game/data/player_data.h"
#include "main_game/data/store_enforce_service.h"
#include "main_game/flow/game_manager.h"
#include "main_game/level/game_level.h"
#include "main_game/sound/glimva_sound_manager.h"
#include "main_game/ui/popup_relayer.h"
#include "main_game/ui/skins.h"
#include "main_game/ui/skins_panel.h"
#include "main_game/ui/ui_boosters.h"
#include "main_game/ui/ui_game.h"
#include "shell/ads_all.h"
#include "shell/my_tip_view.h"

namespace Lumora::UI {

using Data::GameDataBase;
using Data::LumeqGameManager;

namespace {

// Existing may yield null, so callers test the pointer before they use it.
LumeqGameManager* Manager() {
    return LumeqGameManager::Existing();
}

}  // namespace

// ---- revive offer ------------------------------------------------------------------------------

void UI_GameOver::RegisterMethods(engine::MethodTable& m) {
    // The base table comes first so that the popup's inherited methods stay callable by name; the
    // strings are the lookup keys, separate from the C++ names.
    UI_Popup::RegisterMethods(m);
    m.Add("Revive", &UI_GameOver::Revive);
    m.Add("Retry", &UI_GameOver::Retry);
    m.Add("TimeOut", &UI_GameOver::TimeOut);
}

// openedWindowTime and state are left out because they are runtime values that get reset on
// opening.
void UI_GameOver::Reflect(engine::Reflector& r) {
    UI_Popup::Reflect(r);
    r("countDown", countDown);
    r("retryButton", retryButton);
    r("reviveButton", reviveButton);
    r("maxOpenedTime", maxOpenedTime);
}

// A popup without a retry button is accepted; the call then does nothing.
void UI_GameOver::SetRetryShown(bool shown) {
    if (retryButton) retryButton->SetActive(shown);
}

void UI_GameOver::SetReviveInteractable(bool on) {
    if (reviveButton) reviveButton->SetInteractable(on);
}

// Resets the popup for reuse, since the state and buttons of the last showing would otherwise
// persist. Retry starts hidden and stays so through the open animation, because Update does
// nothing until the state is Countdown.
void UI_GameOver::OnEnable() {
    UI_Popup::OnEnable();
    state = State::Init;
    engine::Time::SetTimeScale(0);
    SetRetryShown(false);
    SetReviveInteractable(true);
}

// The clock starts here and not in OnEnable, so the length of the open animation does not count
// towards the delay before retry appears.
void UI_GameOver::OpenAnimationComplete() {
    UI_Popup::OpenAnimationComplete();
    state = State::Countdown;
    openedWindowTime = 0;
    SetRetryShown(false);
    SetReviveInteractable(true);
}

void UI_GameOver::Update() {
    UI_Popup::Update();
    if (state != State::Countdown) return;
    // The time scale is 0 while the popup is up, so scaled delta time would never advance this
    // clock.
    openedWindowTime += engine::Time::unscaledDeltaTime();
    // Retry appears after a fifth of maxOpenedTime: with the default of 8 that is 8 * 0.2 = 1.6
    // seconds. Passing the full 8 seconds triggers nothing in this method.
    if (openedWindowTime > static_cast<float>(maxOpenedTime) * 0.2f) SetRetryShown(true);
}

// The preference is read only in builds without NDEBUG; with NDEBUG defined the answer is false
// whatever value is stored.
bool UI_GameOver::IsDebuggingRVRevive() {
#ifndef NDEBUG
    return engine::Prefs::GetInt(kDebugFreeRVKey, 0) == 1;
#else
    return false;
#endif
}

// Enters the Revive state directly and brings the player back from the close callback, without
// waiting for any result from the shell.
void UI_GameOver::SimulateRVReviveSuccess() {
    state = State::Revive;
    SetRetryShown(false);
    SetReviveInteractable(false);
    ClosePopup([] {
        if (LumeqGameManager* m = Manager()) m->RevivePlayer();
    });
}

// Without an ads object or an available video the player just gets a tip: state and buttons stay
// as they were, so a later press can try again and retry still works.
void UI_GameOver::Revive() {
    shell::AdsAll* ads = shell::AdsAll::Instance.Get();
    if (!ads || !ads->CheckVideoAvailable()) {
        shell::MyTipView::ShowTips(kNoVideoText);
        return;
    }
    ads->ShowVideo();
    if (IsDebuggingRVRevive()) {
        SimulateRVReviveSuccess();
        return;
    }
    if (state != State::Countdown) return;
    state = State::Revive;
    // Both buttons are locked before closing starts, so a press during the close animation cannot
    // make a second choice.
    SetRetryShown(false);
    SetReviveInteractable(false);
    engine::Log::Info("RV: 'Used revive' rv here!", this);
    ClosePopup([] {});
}

// Counts only during Countdown, so a second press, or one after another choice, is ignored. The
// old scene is cleaned up and time restarted before the popup closes, and the pre-game popup opens
// last.
void UI_GameOver::Retry() {
    if (state != State::Countdown) return;
    state = State::Retry;
    SetReviveInteractable(false);
    SetRetryShown(false);
    if (shell::AdsAll* ads = shell::AdsAll::Instance.Get()) ads->ShowInterstitial();
    LumeqGameManager* m = Manager();
    // A missing manager skips the cleanup and the replay, but time still restarts and the popup
    // still closes.
    if (m) m->CleanupScene();
    engine::Time::SetTimeScale(1);
    ClosePopup();
    if (m) {
        // Marked before the pre-game popup opens, so the flow that follows already sees a replay.
        m->isReplay = true;
        m->OpenPreGamePopup();
    }
}

// The guard makes repeated calls harmless: a second one would otherwise close the popup again and
// open the game-ended popup twice.
void UI_GameOver::TimeOut() {
    if (state == State::Timeout) return;
    state = State::Timeout;
    ClosePopup([] {
        // Time has been stopped since OnEnable; it restarts before the in-level panel plays its
        // hide animations and the level is reported as lost.
        engine::Time::SetTimeScale(1);
        if (auto* game = CanvasController::GetPanel<UI_Game>()) game->Hide();
        if (LumeqGameManager* m = Manager()) m->OpenGameEnded(false);
    });
}

// Back counts as declining the offer, but only during Countdown. While the popup is still opening,
// or after a choice, the press has no effect; the result is true in each case.
bool UI_GameOver::HandleBackPressed() {
    if (state == State::Countdown) TimeOut();
    return true;
}

// ---- level ended -------------------------------------------------------------------------------

void UI_GameEnded::RegisterMethods(engine::MethodTable& m) {
    UI_Popup::RegisterMethods(m);
    m.Add("GoNext", &UI_GameEnded::GoNext);
    m.Add("Retry", &UI_GameEnded::Retry);
    m.Add("GoBack", &UI_GameEnded::GoBack);
    m.Add("OpenSkinsMenu", &UI_GameEnded::OpenSkinsMenu);
    m.Add("OpenLevelsMenu", &UI_GameEnded::OpenLevelsMenu);
    m.Add("OpenSettings", &UI_GameEnded::OpenSettings);
}

void UI_GameEnded::Reflect(engine::Reflector& r) {
    UI_Popup::Reflect(r);
    r("winText", winText);
    r("anyLevelWinPanel", anyLevelWinPanel);
    r("lastLevelWinPanel", lastLevelWinPanel);
    r("newSkinsButton", newSkinsButton);
    r("boosterOfferButton", boosterOfferButton);
    r("anims", anims);
    r("wonElements", wonElements);
    r("lostElements", lostElements);
    r("progressDisplay", progressDisplay);
    r("nextDisplayOfNative", nextDisplayOfNative);
}

// The count lives in the preferences and so carries over between sessions; it starts at 0 on a
// fresh installation.
int UI_GameEnded::menuDisplayCount() {
    return engine::Prefs::GetInt(kDisplayCountKey, 0);
}

// Saves at once, so the count is not lost if the app ends soon after.
void UI_GameEnded::SetMenuDisplayCount(int v) {
    engine::Prefs::SetInt(kDisplayCountKey, v);
    engine::Prefs::Save();
}

// Order matters here: the played level's index is kept before a win advances the selection, and
// the skin check runs after the record has been updated.
void UI_GameEnded::OnEnable() {
    UI_Popup::OnEnable();
    SetMenuDisplayCount(menuDisplayCount() + 1);
    // The count has already been raised for this opening. With nextDisplayOfNative at 3 and a
    // stored count of 0, the first two openings switch the positions off and the third leaves them
    // alone; the default of 0 never switches them.
    if (menuDisplayCount() < nextDisplayOfNative) {
        for (UI_PositionSwitch* s : GetComponentsInChildren<UI_PositionSwitch>(true)) s->Toggle(false);
    }
    engine::Time::SetTimeScale(0);
    auto& record = GameDataBase::PlayerData();
    const bool won = record.wonLastGame;
    for (const auto& e : wonElements) {
        if (e) e->SetActive(won);
    }
    for (const auto& e : lostElements) {
        if (e) e->SetActive(!won);
    }
    // There may be no current level, in which case the win title shows 0 and the loss progress is
    // left unset.
    Game::GameLevel* level = LumeqGameManager::CurrentLevel();
    if (winText)
        winText->text =
            won ? engine::text::Format("LEVEL {0} COMPLETE", level ? level->levelIdx : 0) : "GAME OVER";
    // Remembered because the win branch below moves the selection on. The panels, the highscore
    // and Retry all need the level just played.
    levelIdx = record.selectedLevelIdx();
    // Indices start at 0: with 50 levels, index 49 gets the last-level panel and 0 to 48 get the
    // other one.
    const int last = Data::PlayerData::LevelCount() - 1;
    if (anyLevelWinPanel) anyLevelWinPanel->SetActive(levelIdx != last);
    if (lastLevelWinPanel) lastLevelWinPanel->SetActive(levelIdx == last);
    if (won) {
        Sound::GlimvaSoundManager::PlaySound("WinnerJingle");
        // Keeps a win from being recorded twice: with the flag cleared through SetFirstTimeOpen,
        // reopening neither writes the highscore nor advances the selection again.
        if (isFirstTimeOpen) {
            bool newScore = false, newStars = false;
            // Uses the remembered index and comes before the selection changes, so points and
            // stars go to the level that was played.
            record.SetHighscore(levelIdx, record.ingamePoints(), record.starsCollectedInLevel, newScore,
                                newStars);
            record.SetSelectedLevelIdx(record.selectedLevelIdx() + 1);
            record.QueueSaveData();
        }
    } else {
        if (progressDisplay && level)
            progressDisplay->Set(level->LitBlockCount(), static_cast<int>(level->blocks.size()));
        // A loss clears the points, while a win leaves them in the record.
        record.SetIngamePoints(0);
        record.SetJumpCount(INT_MAX);
    }
    const std::vector<const DiduzAdarez::Skins::SkinConfig*> newSkins =
        DiduzAdarez::Skins::SkinsState::CheckConditionsForNewSkins();
    // A new skin takes precedence over the booster offer, and only the first of several is shown.
    if (!newSkins.empty() && newSkins.front()) {
        if (newSkinsButton) newSkinsButton->Show(*newSkins.front());
        if (boosterOfferButton) boosterOfferButton->HideButton();
        return;
    }
    if (newSkinsButton) newSkinsButton->Hide();
    if (boosterOfferButton) {
        // The offer is limited to losses while boosters are active. Otherwise it is hidden
        // explicitly, since it may still be visible from an earlier opening.
        if (BoosterService::AreBoostersActive() && !won)
            boosterOfferButton->ShowButton();
        else
            boosterOfferButton->HideButton();
    }
}

void UI_GameEnded::OpenAnimationComplete() {
    UI_Popup::OpenAnimationComplete();
    // Panels are closed only once the popup has fully opened, so they stay behind it during the
    // animation.
    if (CanvasController* c = CanvasController::Existing()) c->CloseAllPanels();
}

void UI_GameEnded::ScaleOutAnims() {
    for (const auto& a : anims) {
        if (a) a->Play("ScaleOut", -1, 0);
    }
}

// After a loss there is no next level, so the same button falls through to Retry, with the
// interstitial and the scale-out already under way.
void UI_GameEnded::GoNext() {
    if (shell::AdsAll* ads = shell::AdsAll::Instance.Get()) ads->ShowInterstitial();
    ScaleOutAnims();
    if (!GameDataBase::PlayerData().wonLastGame) {
        Retry();
        return;
    }
    ClosePopup([] {
        UI_PopupRelayer* relayer = UI_PopupRelayer::Instance();
        // Once per installation, a while after the first start, the booster shop comes first.
        if (BoosterService::AreBoostersActive() && StoreEnforceService::Instance()->IsConditionMet()) {
            relayer->HoldAndOpenBoosterShop(CanvasController::Popups::PreLevelPopup);
            // Recorded right after the shop is requested. The return skips the normal route; the
            // pre-level popup was passed along to the relayer instead.
            StoreEnforceService::Instance()->SetStoreShown();
            return;
        }
        // The game-ended popup is put on hold before the pre-game popup opens.
        relayer->PutPopupOnHold(CanvasController::Popups::GameEnded);
        if (LumeqGameManager* m = Manager()) m->OpenPreGamePopup();
    });
}

// Example for a win: index 4 of 10 was played and the selection moved to 5, so it steps back to 4.
// After a loss the selection still names the played level and is left alone.
void UI_GameEnded::Retry() {
    auto& record = GameDataBase::PlayerData();
    // After a win the selection moved on; a retry plays the won level again (the last level never moved).
    if (record.wonLastGame && levelIdx < Data::PlayerData::LevelCount() - 1)
        record.SetSelectedLevelIdx(record.selectedLevelIdx() - 1);
    if (LumeqGameManager* m = Manager()) m->isReplay = true;
    ClosePopup([] {
        engine::Time::SetTimeScale(1);
        if (LumeqGameManager* m = Manager()) m->OpenPreGamePopup();
    });
}

// The scene is cleaned up before the menu opens. Time is still stopped at this point; UI_Menu sets
// it back to 1 when it is enabled.
void UI_GameEnded::GoBack() {
    ClosePopup([] {
        if (LumeqGameManager* m = Manager()) m->CleanupScene();
        CanvasController::Open(CanvasController::Panels::Menu);
    });
}

void UI_GameEnded::OpenSkinsMenu() {
    ClosePopup([] {
        if (LumeqGameManager* m = Manager()) m->CleanupScene();
        CanvasController::Open(CanvasController::Panels::Skins);
    });
}

void UI_GameEnded::OpenLevelsMenu() {
    ClosePopup([] {
        if (LumeqGameManager* m = Manager()) m->CleanupScene();
        CanvasController::Open(CanvasController::Panels::Levels);
    });
}

// Settings is a popup, not a panel, so it opens through Popups, unlike the neighbouring routes.
void UI_GameEnded::OpenSettings() {
    ClosePopup([] {
        if (LumeqGameManager* m = Manager()) m->CleanupScene();
        CanvasController::Open(CanvasController::Popups::Settings);
    });
}

void UI_GameEnded::TogglePositionSwitch(bool v) {
    for (UI_PositionSwitch* s : GetComponentsInChildren<UI_PositionSwitch>(true)) s->Toggle(v);
}

// Counts as one more display, so it also brings the nextDisplayOfNative threshold in OnEnable
// closer.
void UI_GameEnded::OnNativeCampaignActive() {
    SetMenuDisplayCount(menuDisplayCount() + 1);
    TogglePositionSwitch(true);
}

// Back behaves like the button to the menu, in any state of the popup.
bool UI_GameEnded::HandleBackPressed() {
    GoBack();
    return true;
}

}  // namespace Lumora::UI
