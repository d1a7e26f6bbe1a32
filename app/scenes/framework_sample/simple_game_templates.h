// Templates of the simple-game layer's screens, for any scene built on it (the framework sample,
// the snake): the HUD with the play-state views, the continue view, and the five-star rate popup.
// Each is a full-screen UI object to put under a canvas with SpawnTemplate.
#pragma once

#include "engine/core/core.h"

namespace app::simple_game {

// Score, best score and the three play-state views (cover, play, game over).
inline constexpr const char* kHud = "SimpleGame/Hud";
// The countdown and its continue button, shown while the countdown runs.
inline constexpr const char* kContinueView = "SimpleGame/ContinueView";
// Five stars and a close button, authored closed; it opens when the rate manager asks.
inline constexpr const char* kRatePopup = "SimpleGame/RatePopup";

void RegisterTemplates();
// A copy of the template's screen under `parent` (a canvas or an object on one).
engine::GameObject* SpawnTemplate(const char* path, engine::Transform* parent);

}  // namespace app::simple_game
