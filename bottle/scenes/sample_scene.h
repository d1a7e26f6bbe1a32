// "SampleScene": the bottle game's one scene, its templates (rooms read from the assets, the
// finish, title, checkpoint, screens) and its registration.
#pragma once

#include "engine/core/scene.h"
#include "shell/game_registration.h"

namespace Bootle {

inline constexpr const char* kSceneName = "SampleScene";

void BuildSampleScene(engine::Scene& scene);
void RegisterBottleGame(shell::GameRegistration& r);

}  // namespace Bootle
