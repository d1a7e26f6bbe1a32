// Kinds shared by the blocks, their child objects and the template registry.
#pragma once

#include <array>

#include "engine/core/reflect.h"
#include "main_game/level/level_records.h"

namespace Lumora::Data {

// The overlay arrow of moving, rotating and effector blocks.
enum class ArrowType {
    Move = 0,
    Rotate = 1,
    Attract = 2,
    Repel = 3,
    MoveRotate = 4,
    MoveAttract = 5,
    MoveRepel = 6,
    RotateAttract = 7,
    RotateRepel = 8,
    MoveRotateAttract = 9,
    MoveRotateRepel = 10,
};
const char* ArrowTypeName(ArrowType type);

}  // namespace Lumora::Data

namespace Lumora::Game {

enum class CollectibleEffect {
    None = 0,
    InfiniteJumps = 1,
    HomingJumps = 2,
    LightWave = 3,
    Taser = 4,
    Star = 5
};
const char* CollectibleEffectName(CollectibleEffect effect);

// The layers of the game's objects; none is layer 0, whose self-collisions the hub switches off
// for this game.
struct GameLayers {
    static constexpr int kBlock = 20;
    static constexpr int kSolidLit = 21;
    static constexpr int kPlayer = 22;
    static constexpr int kPlayerDummy = 23;
    static constexpr int kWall = 24;
    static constexpr int kLevelProps = 25;
    // The scene's backgrounds, drawn by their own camera under the level's.
    static constexpr int kBackground = 27;
    // Names them; called by the registration.
    static void Register();
    // What can block a revive spot: solid objects only, as the queries hit triggers too.
    static uint32_t SolidMask();
};

}  // namespace Lumora::Game
