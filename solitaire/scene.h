// "OneSceneOnly": the camera, the table with its board and stock, and every screen and pop-up.
#pragma once

#include "engine/core/core.h"

namespace solitaire {

inline constexpr const char* kSceneName = "OneSceneOnly";
inline constexpr const char* kCardTemplate = "Solitaire/Card";
inline constexpr const char* kSlotTemplate = "Solitaire/Slot";

void RegisterTemplates();
void BuildScene(engine::Scene& scene);

}  // namespace solitaire
