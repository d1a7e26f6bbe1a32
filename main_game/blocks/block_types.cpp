/*
 * Turns the block and collectible kinds into display names, names the game's layers, and builds
 * the mask of those that count as solid.
 */
#include "main_game/blocks/block_types.h"

#include "engine/core/core.h"

namespace Lumora::Data {

// The table is indexed by the enum's value, so its order must follow ArrowType: 5 gives
// MoveAttract. A negative value becomes a huge index and ends up as Unknown too.
const char* ArrowTypeName(ArrowType type) {
    static constexpr std::array<const char*, 11> names{
        "Move",           "Rotate",    "Attract",       "Repel",       "MoveRotate",
        "MoveAttract",    "MoveRepel", "RotateAttract", "RotateRepel", "MoveRotateAttract",
        "MoveRotateRepel"};
    auto i = static_cast<size_t>(type);
    return i < names.size() ? names[i] : "Unknown";
}

}  // namespace Lumora::Data

namespace Lumora::Game {

const char* CollectibleEffectName(CollectibleEffect effect) {
    static constexpr std::array<const char*, 6> names{"None",      "InfiniteJumps", "HomingJumps",
                                                      "LightWave", "Taser",         "Star"};
    auto i = static_cast<size_t>(effect);
    return i < names.size() ? names[i] : "Unknown";
}

void GameLayers::Register() {
    engine::Layers::SetName(kBlock, "Block");
    engine::Layers::SetName(kSolidLit, "SolidLit");
    engine::Layers::SetName(kPlayer, "Player");
    engine::Layers::SetName(kPlayerDummy, "PlayerDummy");
    engine::Layers::SetName(kWall, "Wall");
    engine::Layers::SetName(kLevelProps, "LevelProps");
    engine::Layers::SetName(kBackground, "Background");
}

// One bit per layer number: 20, 21 and 24 give 0x1300000. The player and level prop layers stay
// out of it.
uint32_t GameLayers::SolidMask() {
    return (1u << kBlock) | (1u << kSolidLit) | (1u << kWall);
}

}  // namespace Lumora::Game
