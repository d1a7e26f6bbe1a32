// "PreloaderScene", the block-lighting game's scene: its manager, the camera over a sample level,
// the canvas with the menu, the in-game panel, the revive offer, the game-ended and pause popups,
// and the rate-us service.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"

namespace app {

inline constexpr const char* kPreloaderScene = "PreloaderScene";

// Registers the scene for the game's folder (before the hub's stubs).
void RegisterPreloaderScene();
// Builds the scene's objects into the scene being built.
void BuildPreloaderScene();

// Shared by the scene's screen builders.
void Scaled(engine::AnimatorStateBuilder s, float from, float to);
// The popups' open and close: on real time, ending in the popup's completion calls.
std::shared_ptr<engine::AnimatorController> PopupController(const std::string& name, int countdown);
engine::Animator* Animate(engine::GameObject* go, const std::shared_ptr<engine::AnimatorController>& c);
// A shaded full-screen popup (inactive) with a centred window of the given size.
engine::GameObject* Popup(engine::GameObject* canvas, const std::string& name,
                          const std::shared_ptr<engine::AnimatorController>& c, engine::Vec2 size,
                          engine::GameObject*& window);

// The screens outside a level (preloader_screens.cpp).
engine::GameObject* BuildLevels(engine::GameObject* canvas);
engine::GameObject* BuildSkins(engine::GameObject* canvas);
// Settings, Quit, RateUs and Level10Info.
std::vector<engine::GameObject*> BuildMenuPopups(engine::GameObject* canvas);
// The debug widgets, hidden in release builds.
engine::GameObject* BuildDebugOverlay(engine::GameObject* canvas);

}  // namespace app
