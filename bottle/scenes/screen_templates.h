// The screen templates of the bottle game (main menu, HUD, level end, second chance, shop, waiting)
// and the settings that list them.
#pragma once

#include <memory>

#include "bottle/data/game_data.h"
#include "bottle/ui/screens.h"

namespace Bootle::screens {

// Registers the templates (once per process) and returns the screens' settings for this run.
std::shared_ptr<ScreensSettings> Register(std::shared_ptr<BottlesSettings> skins);

}  // namespace Bootle::screens
