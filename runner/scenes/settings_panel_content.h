// The developer tuning panel of the race scene, and its open button, shown only when the app runs
// as a debug build.
#pragma once

#include "engine/core/core.h"

namespace runner {

namespace GameUI {
class SettingsPanel;
class UiManager;
}  // namespace GameUI

// The panel over the whole of `canvas` (drawn above the panels made before it), registered with the
// UI manager as its settings panel, and the open button low on the canvas's left edge.
GameUI::SettingsPanel* BuildSettingsPanel(engine::GameObject* canvas, GameUI::UiManager* manager);

}  // namespace runner
