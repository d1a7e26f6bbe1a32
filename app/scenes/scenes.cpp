#include "app/scenes/scenes.h"

#include "engine/core/core.h"

namespace app {

void RegisterScenes() {}

void ConfigureApplication() {}

}  // namespace app
