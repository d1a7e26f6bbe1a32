// The in-level panel: the tap hands for the two halves of the screen, the tutorial fingers, the
// level name and the pause button.
#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/ui/selectable.h"
#include "main_game/player/player_controller.h"

namespace Lumora::UI {

// Reacts to events of the player and the manager and keeps no game state of its own. Its
// references may be empty, as the helpers and direct uses test them.
class UI_Game : public engine::Component {
    ENGINE_COMPONENT(UI_Game, "Lumora.UI.UI_Game")

  public:
    engine::Ref<engine::GameObject> tutorialOverlay, leftHand, rightHand, middleLine, middleLineBottom;
    // Scaled in by ShowUI, scaled out by Hide and deactivated in OnDisable.
    std::vector<engine::Ref<engine::Animator>> anims;
    engine::Ref<engine::GameObject> levelName, levelNameBackdrop, progress;
    engine::Ref<engine::Button> pauseButton;

    static void RegisterMethods(engine::MethodTable& m);
    void Reflect(engine::Reflector& r) override;

    void ShowUI();
    void HideHand();
    void ShowHand();
    // The side follows the same rule as in DisplayPressed: 0 or less is left, above 0 is right.
    void ShowFinger(int side);
    void HideFingers();
    void DisplayPressed(int side);
    void Hide();
    void UpdateFeedbackPoints(int) {}
    void Pause();
    void DebugLightAllBlocks();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnStateChanged(Game::LumeqPlayerController::State s);
    static void Trigger(const engine::Ref<engine::GameObject>& go, const char* trigger);
    static void SetBool(const engine::Ref<engine::GameObject>& go, const char* name, bool v);
    static void Play(const engine::Ref<engine::GameObject>& go, const char* state);
    // Returned when subscribing in Awake and needed in OnDestroy to remove exactly that handler.
    engine::EventToken stateToken_{};
};

}  // namespace Lumora::UI
