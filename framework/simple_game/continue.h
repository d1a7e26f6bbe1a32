// Continue after a game over: a countdown opens at game over; a continue button asks the mediator
// for a rewarded video, whose payout (routed by the hub's current-game index) calls Continue(),
// cancelling the game over; when the countdown runs out the game over is confirmed. Placement
// components turn the game over, or its confirmation, into interstitial opportunities.
#pragma once

#include "engine/core/core.h"
#include "engine/ui/graphic.h"
#include "framework/activation/activator.h"
#include "framework/simple_game/menus.h"
#include "framework/simple_game/singleton_templates.h"

namespace GameFramework::SimpleGame {

class ContinueManager : public GameBehaviour {
    ENGINE_COMPONENT(ContinueManager, "GameFramework.SimpleGame.ContinueManager")
  public:
    static inline engine::Ref<ContinueManager> instance;
    static ContinueManager* Instance() { return engine::LiveInstance(instance); }
    static inline engine::Event<> onContinue;
    static inline engine::Event<bool> onContinueCountdownToggle;
    static inline engine::Event<> onGameOverConfirmed;

    int maxContinueByPlay = 1;
    float continueCountdownDuration = 5;

    void Reflect(engine::Reflector& r) override {
        GameBehaviour::Reflect(r);
        r("maxContinueByPlay", maxContinueByPlay);
        r("continueCountdownDuration", continueCountdownDuration);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("AskForContinue", &ContinueManager::AskForContinue);
        m.Add("Continue", &ContinueManager::Continue);
        m.Add("StopCountdown", &ContinueManager::StopCountdown);
    }

    float CountdownRemainingTime() const { return continueCountdownRemainingTime; }
    bool isCountdownInProgress() const { return continueCountdownInProgress; }
    bool CanContinue() const { return true; }
    int ContinueUsedThisPlay() const { return continueUsedThisPlay; }

    // The player asks to continue (the continue button).
    void AskForContinue();
    // Grants a continue: every call counts and cancels the game over.
    void Continue();
    // Stops a running countdown without confirming the game over.
    void StopCountdown();
    void OnRewardedAdEnd(bool success);

  protected:
    void OnLoadGame() override;
    void OnLoadGameEnd() override;
    void OnGameOver() override;
    void OnAwake() override { engine::TakeSingleInstance(instance, this, kSingletonWarning); }
    void OnAwakeEnd() override { engine::ReleaseSingleInstance(instance, this); }
    void Update() override;

  private:
    void ConfirmGameOver() { onGameOverConfirmed.InvokeGuarded(); }

    bool continueCountdownInProgress = false;
    float continueCountdownRemainingTime = 0;
    int continueUsedThisPlay = 0;
};

class ContinueButton : public MenuButton {
    ENGINE_COMPONENT(ContinueButton, "GameFramework.SimpleGame.ContinueButton")
  protected:
    void OnClick() override;
};

// Shows the countdown's remaining time rounded up (5, 4, 3, 2, 1, then 0).
class CountdownCounter : public engine::Component {
    ENGINE_COMPONENT(CountdownCounter, "GameFramework.SimpleGame.CountdownCounter")
  public:
    engine::Ref<engine::Text> textComponent;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("textComponent", textComponent);
    }

  protected:
    void Update() override;

  private:
    bool warned_ = false;
};

// Index 1 of its activator while the countdown runs, 0 otherwise.
class ActivatorController_Continue : public engine::Component {
    ENGINE_COMPONENT(ActivatorController_Continue, "GameFramework.SimpleGame.ActivatorController_Continue")
  public:
    engine::Ref<KivActivation::Activator> activator;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("activator", activator);
    }
    void Awake() override;
    void OnDestroy() override;

  private:
    void Select(int index);
    engine::EventToken token_;
};

}  // namespace GameFramework::SimpleGame

namespace GameFramework::Ads {

// Each game over is an interstitial opportunity of the framework's ad manager.
class InterstitialPlacementAtGameOver : public GameBehaviour {
    ENGINE_COMPONENT(InterstitialPlacementAtGameOver, "GameFramework.Ads.InterstitialPlacementAtGameOver")
  protected:
    void OnGameOver() override;
};

}  // namespace GameFramework::Ads

namespace GameFramework::SimpleGame::Ads {

// Each confirmed game over is an interstitial opportunity of the framework's ad manager.
class InterstitialPlacementOnGameOverConfirmed : public engine::Component {
    ENGINE_COMPONENT(InterstitialPlacementOnGameOverConfirmed,
                     "GameFramework.SimpleGame.Ads.InterstitialPlacementOnGameOverConfirmed")
  public:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::EventToken token_;
};

}  // namespace GameFramework::SimpleGame::Ads
