/*
 * Holds a game over open for a countdown and ends it in a continue or a confirmation. The
 * manager's in-progress flag decides which requests still count, and its static events carry the
 * outcome to the components below. The button feeds requests in, the counter polls the remaining
 * time, and the placements report ad opportunities.
 */
#include "framework/simple_game/continue.h"

#include <string>

#include "shell/ads_all.h"
#include "shell/ads_call/ads_manager.h"

namespace GameFramework::SimpleGame {

// ---- continue manager ----------------------------------------------------------------------------

void ContinueManager::OnGameOver() {
    // CanContinue() is constantly true, so the limit decides: with maxContinueByPlay at 1, the
    // second game over of a play is confirmed at once, without a countdown.
    if (!CanContinue() || continueUsedThisPlay >= maxContinueByPlay) {
        ConfirmGameOver();
        return;
    }
    // Flag and time are set before the event, so its listeners already read a running countdown.
    continueCountdownInProgress = true;
    continueCountdownRemainingTime = continueCountdownDuration;
    onContinueCountdownToggle.InvokeGuarded(true);
}

void ContinueManager::Update() {
    if (!continueCountdownInProgress) return;
    continueCountdownRemainingTime -= engine::Time::deltaTime();
    if (continueCountdownRemainingTime > 0) return;
    // Clears the flag first, so the next frame returns early and the game over is confirmed once.
    StopCountdown();
    ConfirmGameOver();
}

void ContinueManager::StopCountdown() {
    if (!continueCountdownInProgress) return;
    continueCountdownInProgress = false;
    onContinueCountdownToggle.InvokeGuarded(false);
}

void ContinueManager::AskForContinue() {
    if (!continueCountdownInProgress) return;
    // Closed before the video is requested; otherwise Update() could run out and confirm the game
    // over while the video plays.
    StopCountdown();
    if (!KivAds::AdsManager::Instance()) {
        // No ad layer: the continue is granted here, and no video is asked for (its payout would
        // grant a second one).
        Continue();
        return;
    }
    if (shell::AdsAll* ads = engine::LiveInstance(shell::AdsAll::Instance)) {
        ads->ShowVideo();
    } else {
        engine::Log::Warning("ContinueManager: no AdsAll to show the rewarded video", this);
    }
}

// Does not look at the countdown or the limit: the payout arrives after AskForContinue() has
// already closed the countdown.
void ContinueManager::Continue() {
    ++continueUsedThisPlay;
    continueCountdownInProgress = false;
    onContinueCountdownToggle.InvokeGuarded(false);
    if (::GameFramework::Game* g = Game()) {
        g->CancelGameOver();
    } else {
        engine::Log::Warning("ContinueManager: no Game in the scene to continue", this);
    }
    engine::Log::Info("Continue", this);
    // Raised after the cancel, so listeners find the game no longer over.
    onContinue.InvokeGuarded();
}

void ContinueManager::OnRewardedAdEnd(bool success) {
    if (success) {
        Continue();
    } else {
        ConfirmGameOver();
    }
}

void ContinueManager::OnLoadGame() {
    // Stops without confirming: a new play has replaced the one that ended.
    StopCountdown();
    continueUsedThisPlay = 0;
}

void ContinueManager::OnLoadGameEnd() {
    // A play unloaded in mid-countdown can no longer be continued, so its game over is confirmed
    // now.
    if (!continueCountdownInProgress) return;
    StopCountdown();
    ConfirmGameOver();
}

// ---- companions ----------------------------------------------------------------------------------

void ContinueButton::OnClick() {
    if (ContinueManager* m = ContinueManager::Instance()) {
        m->AskForContinue();
    } else {
        engine::Log::Warning("ContinueButton: no ContinueManager in the scene", this);
    }
}

void CountdownCounter::Update() {
    ContinueManager* m = ContinueManager::Instance();
    if (!m) {
        // Logged once per component, not every frame.
        if (!warned_) engine::Log::Warning("CountdownCounter: no ContinueManager in the scene", this);
        warned_ = true;
        return;
    }
    if (engine::Text* t = textComponent.Get())
        t->text = std::to_string(engine::mathf::CeilToInt(m->CountdownRemainingTime()));
}

void ActivatorController_Continue::Awake() {
    token_ = ContinueManager::onContinueCountdownToggle.Add(this, [this](bool on) { Select(on ? 1 : 0); });
    // The event reports changes only, so the starting state is set by hand.
    Select(0);
}

void ActivatorController_Continue::OnDestroy() {
    // The event is static and outlives this component, so the handler must be taken off.
    ContinueManager::onContinueCountdownToggle.Remove(token_);
}

void ActivatorController_Continue::Select(int index) {
    if (KivActivation::Activator* a = activator.Get()) a->SetSelectedIndex(index);
}

}  // namespace GameFramework::SimpleGame

namespace GameFramework::Ads {

// Runs at the game over itself, even if a continue cancels it later.
void InterstitialPlacementAtGameOver::OnGameOver() {
    if (KivAds::AdsManager* m = KivAds::AdsManager::Instance()) {
        m->NotifyInterstitialPlacementOpportunity();
    } else {
        engine::Log::Warning("InterstitialPlacementAtGameOver: no KivAds.AdsManager in the scene", this);
    }
}

}  // namespace GameFramework::Ads

namespace GameFramework::SimpleGame::Ads {

void InterstitialPlacementOnGameOverConfirmed::Awake() {
    token_ = ContinueManager::onGameOverConfirmed.Add(this, [this] {
        if (KivAds::AdsManager* m = KivAds::AdsManager::Instance()) {
            m->NotifyInterstitialPlacementOpportunity();
        } else {
            engine::Log::Warning(
                "InterstitialPlacementOnGameOverConfirmed: no KivAds.AdsManager in the scene", this);
        }
    });
}

void InterstitialPlacementOnGameOverConfirmed::OnDestroy() {
    ContinueManager::onGameOverConfirmed.Remove(token_);
}

}  // namespace GameFramework::SimpleGame::Ads
