// The snake's templates (a ball, a block, a pick-up, a bar and two effects) and its scene.
#pragma once

#include "engine/core/core.h"

namespace Beadcoil {

inline constexpr const char* kSnakeScene = "scene_Beadcoil";

namespace templates {
inline constexpr const char* kBall = "Snake/Ball";
inline constexpr const char* kBlock = "Snake/Block";
inline constexpr const char* kBallItem = "Snake/BallItem";
inline constexpr const char* kBar = "Snake/Bar";
inline constexpr const char* kBallFx = "Snake/BallFx";
inline constexpr const char* kBlockFx = "Snake/BlockFx";
inline constexpr const char* kBlockAnimator = "Snake/Animators/Block";

// Registers every template builder and the block's animator controller.
void Register();
}  // namespace templates

// The scene "scene_Beadcoil", into the scene being built.
void BuildSnakeScene(engine::Scene& scene);

}  // namespace Beadcoil
