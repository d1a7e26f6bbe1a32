// The popups that end a level: the revive offer (a rewarded video of the shell, or retry) and the
// game-ended popup (the win or the loss, the highscore and the way to the next level).
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "main_game/ui/canvas_controller.h"

namespace DiduzAdarez::Skins {
// Held only through engine::Ref in this header, so a forward declaration is enough and the skins
// headers stay out of its includers.
class ProgressUIDisplay;
}

namespace Lumora {
class SkinUnlockedButton;
}

namespace Lumora::UI {

class UI_BoosterRVOffer;

// Offers one choice per opening. The state field arbitrates between revive, retry and timeout, and
// the buttons are kept in line with it.
class UI_GameOver : public UI_Popup {
    ENGINE_COMPONENT(UI_GameOver, "Lumora.UI.UI_GameOver")

  public:
    // Init lasts until the open animation completes, Countdown is the waiting phase, and the other
    // three name the choice made. OnEnable returns to Init.
    enum class State { Init = 0, Countdown = 1, Revive = 2, Retry = 3, Timeout = 4 };
    static constexpr const char* kNoVideoText = "No Video!, Check your Wifi";
    // Integer preference; the value 1 turns the free revive on, in builds without NDEBUG.
    static constexpr const char* kDebugFreeRVKey = "debug_free_rv";

    engine::Ref<engine::Image> countDown;
    // Hidden on opening and shown by Update after a delay, so the revive button stands alone at
    // first.
    engine::Ref<engine::GameObject> retryButton;
    engine::Ref<engine::Button> reviveButton;
    // Unscaled seconds since the open animation completed; not counted outside Countdown.
    float openedWindowTime = 0;
    // In seconds; a fifth of it is the delay before the retry button appears.
    int maxOpenedTime = 8;
    State state = State::Init;

    static void RegisterMethods(engine::MethodTable& m);
    void Reflect(engine::Reflector& r) override;

    void Revive();
    void Retry();
    void TimeOut();
    static bool IsDebuggingRVRevive();
    void SimulateRVReviveSuccess();
    void OpenAnimationComplete() override;
    bool HandleBackPressed() override;

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    void SetRetryShown(bool shown);
    void SetReviveInteractable(bool on);
};

// Shows the result of the last game and leads on from it. It changes the player record as it
// opens, so enabling it is more than a display step.
class UI_GameEnded : public UI_Popup {
    ENGINE_COMPONENT(UI_GameEnded, "Lumora.UI.UI_GameEnded")

  public:
    static constexpr const char* kDisplayCountKey = "GameEndedDisplayCount";

    engine::Ref<engine::Text> winText;
    // Exactly one is active after opening, depending on whether the played level was the last.
    engine::Ref<engine::GameObject> anyLevelWinPanel, lastLevelWinPanel;
    // Shown with the first newly qualifying skin; its press opens the skins.
    engine::Ref<SkinUnlockedButton> newSkinsButton;
    engine::Ref<UI_BoosterRVOffer> boosterOfferButton;
    std::vector<engine::Ref<engine::Animator>> anims;
    // Toggled as opposite groups from the stored result; empty entries are skipped.
    std::vector<engine::Ref<engine::GameObject>> wonElements, lostElements;
    // Filled on a loss only, with the lit blocks out of all blocks of the level.
    engine::Ref<DiduzAdarez::Skins::ProgressUIDisplay> progressDisplay;
    // While true, opening after a win records it. The class itself never clears the flag; callers
    // do so through SetFirstTimeOpen.
    bool isFirstTimeOpen = true;
    // Openings whose count is below this number switch the position switches off.
    int nextDisplayOfNative = 0;
    // The level just played, which can differ from the record's selection once a win has advanced
    // it.
    int levelIdx = 0;

    static void RegisterMethods(engine::MethodTable& m);
    void Reflect(engine::Reflector& r) override;

    static int menuDisplayCount();
    static void SetMenuDisplayCount(int v);

    void SetFirstTimeOpen(bool b) { isFirstTimeOpen = b; }
    void ShowInterstitial(bool) {}
    void GoNext();
    void Retry();
    void GoBack();
    void OpenSkinsMenu();
    void OpenLevelsMenu();
    void OpenSettings();
    void TogglePositionSwitch(bool v);
    void ForcePositionSwitch() { TogglePositionSwitch(true); }
    void ResetPositionSwitch() { TogglePositionSwitch(false); }
    void OnNativeCampaignActive();
    void OpenAnimationComplete() override;
    bool HandleBackPressed() override;

  protected:
    void OnEnable() override;

  private:
    void ScaleOutAnims();
};

}  // namespace Lumora::UI
