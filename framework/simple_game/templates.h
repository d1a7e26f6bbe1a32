// Templates of the simple-game layer's screens for any scene built on it (the framework sample,
// the snake): the HUD with its play-state views and the continue view. Each is a full-screen UI
// object to put under a canvas with SpawnTemplate. The rate popup's template is the rate popup's
// (shell/rate/rate_popup_template.h).
#pragma once

#include "engine/core/core.h"

namespace GameFramework::SimpleGame {

// Score, best score and the three play-state views (cover, play, game over).
inline constexpr const char* kHudTemplate = "SimpleGame/Hud";
// The countdown and its continue button, shown while the countdown runs.
inline constexpr const char* kContinueViewTemplate = "SimpleGame/ContinueView";

// Registers both (the framework's registration does).
void RegisterTemplates();
// A copy of the template's screen under `parent` (a canvas or an object on one); null, logged,
// when no such template is registered.
engine::GameObject* SpawnTemplate(const char* path, engine::Transform* parent);

}  // namespace GameFramework::SimpleGame
