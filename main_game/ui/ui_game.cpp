/*
 * Drives the in-level panel by sending animator triggers and states to its hands, lines and
 * labels. OnEnable brings in the hands and the level name, and the manager's playerStart event
 * later fades the hands out through HideHand. The player's state changes decide whether the pause
 * button reacts, and Pause checks that state again itself. Two subscriptions have different
 * lifetimes: the state event is held from Awake to OnDestroy, playerStart from OnEnable to
 * OnDisable.
 */
#include "main_game/ui/ui_game.h"

#include "engine/tween/tween.h"
#include "main_game/blocks/block_controller.h"
#include "main_game/data/player_data.h"
#include "main_game/flow/game_manager.h"
#include "main_game/level/game_level.h"
#include "main_game/ui/canvas_controller.h"

namespace Lumora::UI {

using Game::LumeqPlayerController;

void UI_Game::RegisterMethods(engine::MethodTable& m) {
    m.Add("Pause", &UI_Game::Pause);
    m.Add("DebugLightAllBlocks", &UI_Game::DebugLightAllBlocks);
}

void UI_Game::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("tutorialOverlay", tutorialOverlay);
    r("leftHand", leftHand);
    r("rightHand", rightHand);
    r("middleLine", middleLine);
    r("middleLineBottom", middleLineBottom);
    r("anims", anims);
    r("levelName", levelName);
    r("levelNameBackdrop", levelNameBackdrop);
    r("progress", progress);
    r("pauseButton", pauseButton);
}

// Tolerates an empty reference, an object without an animator and an unknown parameter, so hands
// with different animators can share the same calls.
void UI_Game::Trigger(const engine::Ref<engine::GameObject>& go, const char* trigger) {
    auto* a = go ? go->GetComponent<engine::Animator>() : nullptr;
    if (a && a->HasParameter(trigger)) a->SetTrigger(trigger);
}

void UI_Game::SetBool(const engine::Ref<engine::GameObject>& go, const char* name, bool v) {
    auto* a = go ? go->GetComponent<engine::Animator>() : nullptr;
    if (a && a->HasParameter(name)) a->SetBool(name, v);
}

// Unlike Trigger, this jumps straight to a state and does not check that the name exists.
void UI_Game::Play(const engine::Ref<engine::GameObject>& go, const char* state) {
    if (auto* a = go ? go->GetComponent<engine::Animator>() : nullptr) a->Play(state, -1, 0);
}

// Subscribed for the whole life of the component, so the pause button also follows state changes
// while the panel is disabled.
void UI_Game::Awake() {
    stateToken_ = LumeqPlayerController::StateChangedEvent().Add(this, &UI_Game::OnStateChanged);
}

void UI_Game::OnDestroy() {
    // The event belongs to the player class and not to this panel, so a handler left behind would
    // be called on a destroyed object.
    LumeqPlayerController::StateChangedEvent().Remove(stateToken_);
}

void UI_Game::OnStateChanged(LumeqPlayerController::State s) {
    if (pauseButton) pauseButton->SetInteractable(s == LumeqPlayerController::State::Normal);
}

// Objects are activated before their animators get triggers. The right hand comes in at once and
// the left one with a delay.
void UI_Game::OnEnable() {
    for (const auto* hand : {&leftHand, &rightHand}) {
        if (*hand) (*hand)->SetActive(true);
    }
    Trigger(rightHand, "AnimateIn");
    Trigger(leftHand, "AnimateInDelayed");
    if (middleLine) middleLine->SetActive(true);
    if (middleLineBottom) middleLineBottom->SetActive(true);
    // Paired with the Remove in OnDisable; without it, each reopening would add another HideHand
    // call.
    if (auto* m = Data::LumeqGameManager::Existing()) m->playerStart.Add(this, &UI_Game::HideHand);
    if (levelName) levelName->SetActive(true);
    if (levelNameBackdrop) levelNameBackdrop->SetActive(true);
    const bool tutorial = Data::GameDataBase::PlayerData().showControlsTutorial();
    SetBool(leftHand, "ShowGameTutorial", tutorial);
    SetBool(rightHand, "ShowGameTutorial", tutorial);
}

void UI_Game::OnDisable() {
    // During shutdown other objects may already be gone, so nothing is touched.
    if (Data::LumeqGameManager::IsApplicationQuitting) return;
    for (const auto& a : anims) {
        if (a) a->gameObject()->SetActive(false);
    }
    if (auto* m = Data::LumeqGameManager::Existing()) m->playerStart.Remove(this, &UI_Game::HideHand);
}

// OnDisable switched these animated objects off, so each is activated before its animation starts
// from the beginning. The level name leaves as they arrive.
void UI_Game::ShowUI() {
    for (const auto& a : anims) {
        if (!a) continue;
        a->gameObject()->SetActive(true);
        a->Play("ScaleIn", -1, 0);
    }
    Play(levelName, "ScaleOut");
    Play(levelNameBackdrop, "FadeOut");
}

// Only plays animations; the hands and lines stay active, and ShowHand can bring the hands back.
void UI_Game::HideHand() {
    Trigger(leftHand, "GameStart");
    Trigger(rightHand, "GameStart");
    Play(middleLine, "FadeOut");
    Play(middleLineBottom, "FadeOut");
}

// Sends the hands to their preload pose first and lets them enter 0.1 seconds later, so the two
// triggers do not arrive together.
void UI_Game::ShowHand() {
    Trigger(leftHand, "Preload");
    Trigger(rightHand, "Preload");
    engine::Ref<UI_Game> self(this);
    engine::tween::DelayedCall(0.1f, [self] {
        // The panel may be destroyed during the delay; the reference is tested before its hands
        // are used.
        if (!self) return;
        Trigger(self->rightHand, "AnimateIn");
        Trigger(self->leftHand, "AnimateInDelayed");
    }).SetTarget(this);
}

// Zero and negative sides mean the left hand, positive ones the right: -1 and 0 go left, 1 goes
// right. Does nothing once the controls tutorial is no longer due.
void UI_Game::ShowFinger(int side) {
    if (!Data::GameDataBase::PlayerData().showControlsTutorial()) return;
    if (tutorialOverlay) tutorialOverlay->SetActive(true);
    const auto& hand = side <= 0 ? leftHand : rightHand;
    SetBool(hand, "Tutorial", true);
    Trigger(hand, "AnimateIn");
}

// Clears both hands, so the caller need not know which finger was showing.
void UI_Game::HideFingers() {
    for (const auto* hand : {&leftHand, &rightHand}) {
        SetBool(*hand, "Tutorial", false);
        Trigger(*hand, "GameStart");
    }
}

void UI_Game::DisplayPressed(int side) {
    Trigger(side <= 0 ? leftHand : rightHand, "Pressed");
}

// Starts the exit animations without deactivating anything; the animated objects are switched off
// later in OnDisable.
void UI_Game::Hide() {
    for (const auto& a : anims) {
        if (a) a->Play("ScaleOut", -1, 0);
    }
    Trigger(leftHand, "HideEverything");
    Trigger(rightHand, "HideEverything");
}

void UI_Game::Update() {
    // With a popup open, Escape must not pause the game underneath it.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !CanvasController::HasOpenPopups()) Pause();
}

void UI_Game::Pause() {
    Game::GameLevel* level = Data::LumeqGameManager::CurrentLevel();
    // The button's interactable flag does not cover the Escape key, so the level, the player and
    // the Normal state are checked here as well.
    if (!level || !level->player || level->player->state != LumeqPlayerController::State::Normal) return;
    // UI_Pause lifts this pause again when its close animation completes.
    Data::LumeqGameManager::Existing()->TogglePause(true);
    CanvasController::Open(CanvasController::Popups::Pause);
}

void UI_Game::DebugLightAllBlocks() {
#ifndef NDEBUG
    // Compiled out when NDEBUG is defined; the method stays registered but then does nothing.
    for (Game::BlockController* b : engine::FindObjectsOfType<Game::BlockController>()) b->Collide(false);
#endif
}

}  // namespace Lumora::UI
