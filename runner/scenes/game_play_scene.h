// "GamePlayScene": the race from the hub's entry 11: the managers, the track templates, the
// player and two computer racers, the race camera on its rig, and the panels.
#pragma once

#include "engine/core/core.h"

namespace runner {

constexpr const char* kGamePlaySceneName = "GamePlayScene";
void BuildGamePlayScene(engine::Scene& scene);

}  // namespace runner
