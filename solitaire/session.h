// What the scene's pieces reach of one another: each returns null when the scene lacks it.
#pragma once

#include <functional>

#include "engine/core/core.h"
#include "engine/tween/tweens.h"

namespace solitaire {

class PlayGameController;
class SoluteSceneManager;
class Card;

PlayGameController* PlayScreen();
SoluteSceneManager* SceneManager();

// A card's flight to a point; `done` runs when it lands.
engine::TweenHandle Fly(Card* card, engine::Vec3 to, float seconds, engine::Ease ease = engine::Ease::OutQuad,
                        std::function<void()> done = {});

}  // namespace solitaire
