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

namespace Lumora::UI {
class UI_BoosterRVOffer;
}

namespace app {

inline constexpr const char* kPreloaderScene = "PreloaderScene";
// The same scene with a hand-placed level the manager plays at start (the hub does not list it).
inline constexpr const char* kLumoraTestLevel = "LumoraTestLevel";

// Registers the scene for the game's folder (before the hub's stubs).
void RegisterPreloaderScene();
// Builds the scene's objects into the scene being built.
void BuildPreloaderScene();
// The hand-placed test level, then the scene's objects (preloader_test_level.cpp).
void BuildLumoraTestLevel();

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

// The booster screens (preloader_boosters.cpp): PreLevelPopup, BoosterUnlocked and BoosterShop.
std::vector<engine::GameObject*> BuildBoosterPopups(engine::GameObject* canvas);
// The game-ended popup's booster offer, under its window.
Lumora::UI::UI_BoosterRVOffer* BuildBoosterOffer(engine::GameObject* window);
// A shop button that shows while boosters are active; with holdGameEnded the shop's close
// reopens the game-ended popup.
engine::GameObject* BuildShopHolder(engine::GameObject* parent, bool holdGameEnded, engine::Vec2 anchor,
                                    engine::Vec2 at);

}  // namespace app
