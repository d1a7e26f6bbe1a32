/*
 * Counts rate opportunities in stored preferences and, once enough have come in for the current
 * app version, raises a static event that opens the star popup. Either way the flow ends in the
 * after-opportunity event: at once when nothing is asked, otherwise when the popup's RateEnd
 * reports back to the manager. A star pick lights the row, waits a short delay, closes the popup
 * and opens the store page if enough stars were chosen. The components meet through static events,
 * so each listener keeps its token and removes it when destroyed.
 */
#include "shell/rate/rate.h"

#include "framework/simple_game/continue.h"
#include "shell/ads_call/ads_manager.h"
#include "shell/shell_config.h"

namespace KivRate {

void SnakeRateManager::Awake() {
    engine::TakeSingleInstance(instance, this);
}

void SnakeRateManager::NotifyRateOpportunity() {
    int count = OpportunityCount();
    bool asked = AlreadyAsked();
    // Unlike the asked flag and the count, the rated flag survives a version change.
    const bool rated = AlreadyRated();
    const std::string& version = shell::ShellConfig::Get().version;
    if (version != LastVersion()) {
        // A new version counts afresh and may ask again (unless the player has rated).
        SetLastVersion(version);
        SetAlreadyAsked(false);
        asked = AlreadyAsked();
        count = 0;
    }
    // The current opportunity is counted before the test: with the default threshold of 10, the
    // tenth one in a version asks, since 10 < 10 is false.
    SetOpportunityCount(count + 1);
    count = OpportunityCount();

    bool ask = true;
    // The debug flag skips all three conditions, even for a player who has already rated.
    if (!debug_forceCanRate) {
        if (rated || asked || count < opportunityCountBeforeCanRate) ask = false;
    }
    if (ask) {
        AskToRate();
    } else {
        AfterRateOpportunity();
    }
}

void SnakeRateManager::AskToRate() {
    // Stored before the event goes out, so the version counts as asked even if the player closes
    // the popup without picking a star.
    SetAlreadyAsked(true);
    onAskToRate.InvokeGuarded();
}

void SnakeRateManager::Rate() {
    SetAlreadyRated(true);
    shell::links::Open(shell::links::OwnStorePage());
}

}  // namespace KivRate

namespace KivRate::Ads {

void InterstitialPlacementAfterRateOpportunity::Awake() {
    token_ = SnakeRateManager::afterRateOpportunity.Add(this, [this] {
        if (KivAds::AdsManager* m = KivAds::AdsManager::Instance()) {
            m->NotifyInterstitialPlacementOpportunity();
        } else {
            engine::Log::Warning(
                "InterstitialPlacementAfterRateOpportunity: no KivAds.AdsManager in the scene", this);
        }
    });
}

void InterstitialPlacementAfterRateOpportunity::OnDestroy() {
    SnakeRateManager::afterRateOpportunity.Remove(token_);
}

}  // namespace KivRate::Ads

namespace GameFramework::SimpleGame::Rate {

// ---- popup ---------------------------------------------------------------------------------------

void RatePopUp::Awake() {
    // Opening the popup before its Awake has run also sets this flag, so a late Awake does not
    // close it again.
    if (awaken) return;
    awaken = true;
    _Open(false);
}

void RatePopUp::_Open(bool value) {
    awaken = true;
    open = value;
    if (KivActivation::Activator* a = activator.Get()) a->SetSelectedIndex(value ? 1 : 0);
}

void RatePopUp::RateEnd() {
    // Closed first, so listeners of the after-opportunity event already find IsOpen() false.
    Close();
    if (KivRate::SnakeRateManager* m = KivRate::SnakeRateManager::Instance()) {
        m->NotifyHandleAskRateEnd();
    } else {
        engine::Log::Warning("RatePopUp: no SnakeRateManager in the scene", this);
    }
}

void OpenRatePopUp::Start() {
    token_ = KivRate::SnakeRateManager::onAskToRate.Add(this, [this] {
        if (RatePopUp* p = popUp.Get(); p && !p->IsOpen()) p->Open();
    });
}

void OpenRatePopUp::OnDestroy() {
    KivRate::SnakeRateManager::onAskToRate.Remove(token_);
}

void CloseRatePopUp::OnEnable() {
    // Every enable restarts the wait, so a reopened popup ignores early clicks again.
    elapsedTimeSinceEnable = 0;
    canClose = false;
}

void CloseRatePopUp::Update() {
    if (canClose) return;
    elapsedTimeSinceEnable += engine::Time::deltaTime();
    if (elapsedTimeSinceEnable >= canCloseDelay) canClose = true;
}

void CloseRatePopUp::OnClick() {
    if (!canClose) return;
    if (RatePopUp* p = popUp.Get()) p->RateEnd();
}

// ---- stars ---------------------------------------------------------------------------------------

void Stars::Select(Star* star) {
    if (selected) return;
    selected = true;
    selectStarsCount = 0;
    bool reached = false;
    // Switching a star on re-enters its toggle's handler, which the selected flag ignores.
    const std::vector<engine::Ref<Star>> list = stars;
    // Picking the third of five stars lights 1 to 3, clears 4 and 5 and leaves the count at 3.
    // Empty references are skipped and not counted.
    for (const auto& r : list) {
        Star* s = r.Get();
        if (!s) continue;
        if (!reached) {
            s->SetSelected(true);
            ++selectStarsCount;
            reached = s == star;
        } else {
            s->SetSelected(false);
        }
    }
    // The string has to match the name added in RegisterMethods.
    Invoke("RateValidation", rateValidationDelay);
}

void Stars::RateValidation() {
    if (RatePopUp* p = popUp.Get()) p->RateEnd();
    KivRate::SnakeRateManager* m = KivRate::SnakeRateManager::Instance();
    if (!m) {
        engine::Log::Warning("Stars: no SnakeRateManager in the scene", this);
        return;
    }
    // The popup has already ended here, so the after-opportunity event precedes the store page.
    // With the default of 4, three stars stop here and four open the store.
    if (selectStarsCount >= m->goodPreRating) m->Rate();
}

bool Star::Selected() const {
    const SelectStarButton* b = selectStarButton.Get();
    const engine::Toggle* t = b ? b->Button() : nullptr;
    return t && t->isOn();
}

void Star::SetSelected(bool on) {
    if (SelectStarButton* b = selectStarButton.Get())
        if (engine::Toggle* t = b->Button()) t->SetIsOn(on);
}

void SelectStarButton::OnEnable() {
    // Clears the previous pick; the handler ignores the change to off.
    if (engine::Toggle* t = Button()) {
        t->SetIsOn(false);
        t->SetInteractable(true);
    }
}

void SelectStarButton::OnDisable() {
    if (engine::Toggle* t = Button()) t->SetIsOn(false);
}

void SelectStarButton::OnValueChange(bool value) {
    if (!value) return;
    if (Star* s = star.Get()) {
        if (Stars* all = s->stars.Get()) all->Select(s);
    }
    // A lit star is locked so that a second tap cannot switch it off; OnEnable unlocks it.
    if (engine::Toggle* t = Button()) t->SetInteractable(false);
}

// ---- listeners -----------------------------------------------------------------------------------

void RateOpportunityOnGameOverConfirmed::Awake() {
    token_ = ContinueManager::onGameOverConfirmed.Add(this, [this] {
        if (KivRate::SnakeRateManager* m = KivRate::SnakeRateManager::Instance()) {
            m->NotifyRateOpportunity();
        } else {
            engine::Log::Warning("RateOpportunityOnGameOverConfirmed: no SnakeRateManager in the scene",
                                 this);
        }
    });
}

void RateOpportunityOnGameOverConfirmed::OnDestroy() {
    ContinueManager::onGameOverConfirmed.Remove(token_);
}

}  // namespace GameFramework::SimpleGame::Rate
