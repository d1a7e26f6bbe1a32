// The game's object templates (blocks and their children, walls, zones, stars, the dummy, the
// skin model, the empty level, the pooled effects), its named sprites and outline textures, and
// its layers: registered once by the game's registration.
#pragma once

namespace Lumora {

void RegisterGameTemplates();

}  // namespace Lumora
