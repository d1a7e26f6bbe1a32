/*
 * Applies the maze painter's settings at startup and decides which won levels ask for a rating.
 * The debug flag is passed on in OnAwake, ahead of the frame rate, which is set in Start.
 */
#include "maze_painter/data/game_config.h"

#include "engine/core/application.h"
#include "kit/utils/debug_helper.h"

namespace Rivulo {

bool GameConfig::IsRatePopupLevel(int levelNumber) const {
    // Widened to long long so that the subtraction cannot overflow. With the defaults of 10 and
    // 30, levels 10, 40 and 70 ask; level 25 has an offset of 15 and does not.
    const long long offset = static_cast<long long>(levelNumber) - ReviewRequestStart;
    if (ReviewRequestStep == 0) return offset == 0;
    return offset % ReviewRequestStep == 0;
}

void GameConfig::OnAwake() {
    SceneSingleton::OnAwake();
    kit::DebugHelper::SetDebugBuild(DebugEnabledInReleaseMode);
}

void GameConfig::Start() {
    engine::Application::SetTargetFrameRate(60);
}

void GameConfig::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("DebugEnabledInReleaseMode", DebugEnabledInReleaseMode);
    r("GemEnabled", GemEnabled);
    r("ReviewRequestStart", ReviewRequestStart);
    r("ReviewRequestStep", ReviewRequestStep);
    r("CollisionHapticPower", CollisionHapticPower);
    r("PaintTileHapticPower", PaintTileHapticPower);
    r("BlockTilesEnabled", BlockTilesEnabled);
    r("PaintTileAnimationEnabled", PaintTileAnimationEnabled);
    r("slowWaveSpeed", slowWaveSpeed);
    r("expandAnimTime", expandAnimTime);
    r("shrinkAnimTime", shrinkAnimTime);
}

}  // namespace Rivulo
