// The bonus level's content in the race scene: the crowd with its formation places, the
// formation controller, the touch tracker, the bonus stages and camera, and the two bonus panels.
#pragma once

#include "engine/core/core.h"
#include "engine/core/render/render.h"

namespace runner {

class GamePlayManager;
class BonusLevelCharactersController;
namespace GameUI {
class UiManager;
}

namespace content {

constexpr int kBonusCrowdSize = 6;
constexpr int kBonusStageIdA = 301;
constexpr int kBonusStageIdB = 302;
constexpr int kBonusFinalStageId = 300;

// The bonus stage templates (registered with every other stage template).
void RegisterBonusStageTemplates();
// Builds it all into the scene being built; `canvas` holds the race's panels.
BonusLevelCharactersController* BuildBonusLevel(GamePlayManager* gpm, engine::GameObject* canvas,
                                                GameUI::UiManager* manager);

}  // namespace content
}  // namespace runner
