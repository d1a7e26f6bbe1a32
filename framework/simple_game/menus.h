// Small UI pieces of the simple-game layer: the bases that bind a UI button or toggle of the same
// object to virtual operations, an options menu switched by an activator, the full-screen tap
// catcher that starts and restarts the play, an activator following the play state, and the
// idle jiggle of a shop button.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/ui/selectable.h"
#include "framework/activation/activator.h"
#include "framework/simple_game/game.h"

namespace GameFramework::SimpleGame {

// Calls OnClick when the UI button of its object is clicked (bound once per object lifetime).
class MenuButton : public engine::Component {
    ENGINE_COMPONENT(MenuButton, "GameFramework.SimpleGame.MenuButton")
  public:
    engine::Button* UIButton() const { return button.Get(); }

    void Awake() override;
    void OnDestroy() override;

  protected:
    virtual void OnClick() {}
    virtual void OnAwake() {}
    virtual void OnAwakeEnd() {}

  private:
    engine::Ref<engine::Button> button;
    bool awaken = false;
    engine::EventToken token_;
};

// Calls OnValueChange when the UI toggle of its object changes.
class ToggleButton : public engine::Component {
    ENGINE_COMPONENT(ToggleButton, "GameFramework.SimpleGame.ToggleButton")
  public:
    engine::Toggle* Button() const { return button.Get(); }

    void Awake() override;
    void OnDestroy() override;

  protected:
    virtual void OnValueChange(bool /*value*/) {}
    virtual void OnAwake() {}

  private:
    engine::Ref<engine::Toggle> button;
    engine::EventToken token_;
};

// Index 0 of its activator shows the closed menu, index 1 the open one; always closed when it
// becomes enabled.
class OptionsMenu : public engine::Component {
    ENGINE_COMPONENT(OptionsMenu, "GameFramework.SimpleGame.OptionsMenu")
  public:
    engine::Ref<KivActivation::Activator> activator;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("activator", activator);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("Open", &OptionsMenu::OpenNow);
        m.Add("Close", &OptionsMenu::Close);
        m.Add("ToggleOpen", &OptionsMenu::ToggleOpen);
    }

    bool isOpen() const { return open; }
    void SetOpen(bool value);
    void Open(bool value) {
        if (value != open) SetOpen(value);
    }
    void Open() { Open(true); }
    void Close() { Open(false); }
    void ToggleOpen() { SetOpen(!open); }

    void OnEnable() override { SetOpen(false); }
    void OnDisable() override {
        if (open) SetOpen(false);
    }

  private:
    void OpenNow() { Open(); }
    bool open = false;
};

class OpenOptionsMenu : public MenuButton {
    ENGINE_COMPONENT(OpenOptionsMenu, "GameFramework.SimpleGame.OpenOptionsMenu")
  public:
    engine::Ref<OptionsMenu> optionsMenu;
    void Reflect(engine::Reflector& r) override {
        MenuButton::Reflect(r);
        r("optionsMenu", optionsMenu);
    }

  protected:
    void OnClick() override;
};

// Selects the activator index of the play state (0 cover, 1 play, 2 game over).
class ActivatorController_GameState : public engine::Component {
    ENGINE_COMPONENT(ActivatorController_GameState, "GameFramework.SimpleGame.ActivatorController_GameState")
  public:
    engine::Ref<KivActivation::Activator> activator;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("activator", activator);
    }
    void Awake() override;
    void OnDestroy() override;

  private:
    void Select();
    engine::EventToken token_;
};

// Animation-state behaviour: after an idle time (longer after the first visit) sets its trigger
// on every update until the state is left.
class ShopButton_IdleState : public engine::StateBehaviour {
  public:
    float firstIdleDuration = 1;
    float nextIdleDuration = 3;
    std::string idleEndTrigger = "jiggle";
    bool firstIdle = true;
    float remainingTime = 0;

    float IdleDuration() const { return firstIdle ? firstIdleDuration : nextIdleDuration; }

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;
    void Reflect(engine::Reflector& r) override {
        r("firstIdleDuration", firstIdleDuration);
        r("nextIdleDuration", nextIdleDuration);
        r("idleEndTrigger", idleEndTrigger);
    }
};

}  // namespace GameFramework::SimpleGame

namespace GameFramework {

// The full-screen tap catcher: a tap starts a loaded play, and after a game over (once the
// restart delay has passed, when handleRestart is set) asks for an interstitial and restarts.
// The tap that was down when it woke (the one that loaded the scene) is swallowed.
class GameScreenButton : public engine::Component {
    ENGINE_COMPONENT(GameScreenButton, "GameFramework.GameScreenButton")
  public:
    static inline engine::Ref<GameScreenButton> instance;
    static GameScreenButton* Instance() { return engine::LiveInstance(instance); }
    static inline engine::Event<> onDown;

    bool handleRestart = false;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("handleRestart", handleRestart);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("TriggerDown", &GameScreenButton::TriggerDown);
    }

    void TriggerDown();
    bool isIgnoringNextDown() const { return ignoreNextDown; }

    void Awake() override;
    void OnDestroy() override;

  private:
    bool ignoreNextDown = false;
};

}  // namespace GameFramework
