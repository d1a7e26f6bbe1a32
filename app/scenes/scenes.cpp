#include "app/scenes/scenes.h"

#include "shell/shell_config.h"
#include "shell/shell_scenes.h"

namespace app {

void RegisterScenes() {
    RegisterGames();
    shell::RegisterStubsForMissingEntries();
}

void ConfigureApplication() {
    shell::ShellConfig::ApplyToApplication();
}

}  // namespace app
