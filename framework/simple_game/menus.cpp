/*
 * Turns UI events and play-state changes into calls on the simple-game layer. The button, toggle
 * and play-state components register a listener in Awake and hand its token back in OnDestroy.
 * Taps flow from GameScreenButton into Game, and a state change announced by Game comes back
 * through ActivatorController_GameState, which switches the visible view.
 */
#include "framework/simple_game/menus.h"

#include "engine/ui/event_trigger.h"
#include "framework/simple_game/singleton_templates.h"
#include "shell/ads_all.h"

namespace GameFramework::SimpleGame {

// ---- bases ---------------------------------------------------------------------------------------

void MenuButton::Awake() {
    // A repeated Awake must not add a second listener: token_ holds only one, and a click would
    // then call OnClick twice.
    if (awaken) return;
    awaken = true;
    button = GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) token_ = b->onClick.AddListener(this, [this] { OnClick(); });
    OnAwake();
}

void MenuButton::OnDestroy() {
    if (engine::Button* b = button.Get()) b->onClick.RemoveListener(token_);
    if (awaken) OnAwakeEnd();
}

void ToggleButton::Awake() {
    button = GetComponent<engine::Toggle>();
    if (engine::Toggle* t = button.Get())
        token_ = t->onValueChanged.AddListener(this, [this](bool value) { OnValueChange(value); });
    OnAwake();
}

void ToggleButton::OnDestroy() {
    if (engine::Toggle* t = button.Get()) t->onValueChanged.RemoveListener(token_);
}

// ---- options menu --------------------------------------------------------------------------------

void OptionsMenu::SetOpen(bool value) {
    open = value;
    // The index is applied even when the value is unchanged: OnEnable relies on this to force the
    // closed view although open is already false. Open(bool) is the variant that skips equal
    // values.
    if (KivActivation::Activator* a = activator.Get()) a->SetSelectedIndex(value ? 1 : 0);
}

void OpenOptionsMenu::OnClick() {
    if (OptionsMenu* menu = optionsMenu.Get()) menu->ToggleOpen();
}

// ---- play-state views ----------------------------------------------------------------------------

void ActivatorController_GameState::Awake() {
    token_ = Game::onGameStateChange.Add(this, [this] { Select(); });
    // Picks the view for the state already reached, since the event reports only later changes.
    Select();
}

void ActivatorController_GameState::OnDestroy() {
    Game::onGameStateChange.Remove(token_);
}

void ActivatorController_GameState::Select() {
    Game* game = Game::Instance();
    if (!game) {
        engine::Log::Warning("ActivatorController_GameState: no Game in the scene", this);
        return;
    }
    if (KivActivation::Activator* a = activator.Get()) a->SetSelectedIndex(static_cast<int>(game->State()));
}

void ShopButton_IdleState::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    // Read before firstIdle is cleared: with the defaults the first visit waits 1 second and later
    // ones 3. In the reverse order the first wait would be 3 as well.
    remainingTime = IdleDuration();
    firstIdle = false;
}

void ShopButton_IdleState::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    remainingTime -= engine::Time::deltaTime();
    if (remainingTime <= 0) animator.SetTrigger(idleEndTrigger);
}

}  // namespace GameFramework::SimpleGame

namespace GameFramework {

// ---- tap catcher ---------------------------------------------------------------------------------

void GameScreenButton::Awake() {
    // A duplicate leaves here before it gets an event trigger, so one press is not handled twice.
    if (!engine::TakeSingleInstance(instance, this, kSingletonWarning)) return;
    auto* trigger = gameObject()->AddComponent<engine::EventTrigger>();
    trigger->AddEntry(engine::EventTriggerType::PointerDown)
        .AddListener(this, [this](engine::BaseEventData*) { TriggerDown(); });
    // The press that was down as the scene came up (the one that loaded it) is not a tap here.
    if (engine::Input::PrimaryHeld()) ignoreNextDown = true;
}

void GameScreenButton::OnDestroy() {
    engine::ReleaseSingleInstance(instance, this);
}

void GameScreenButton::TriggerDown() {
    if (ignoreNextDown) {
        ignoreNextDown = false;
        return;
    }
    if (Game* game = Game::Instance()) {
        if (handleRestart && game->CanRestart()) {
            if (shell::AdsAll* ads = engine::LiveInstance(shell::AdsAll::Instance)) {
                ads->ShowInterstitial();
            } else {
                engine::Log::Warning("GameScreenButton: no AdsAll; restarting without an interstitial", this);
            }
            game->Restart();
        } else if (!game->IsGameStarted()) {
            game->GameStart();
        }
    } else {
        engine::Log::Warning("GameScreenButton: no Game in the scene", this);
    }
    // Runs for each press that was not swallowed, after the game has reacted and even when there
    // is no Game.
    onDown.InvokeGuarded();
}

}  // namespace GameFramework
