/*
 * Runs the scene registrations in a fixed order, stubs last so they fill only entries still
 * without a scene, and applies the shell's settings.
 */
#include "app/scenes/scenes.h"

#include "app/scenes/framework_sample/framework_sample.h"
#include "app/scenes/preloader/preloader_scene.h"
#include "shell/shell_config.h"
#include "shell/shell_scenes.h"

namespace app {

void RegisterScenes() {
    RegisterGames();
    RegisterPreloaderScene();
    RegisterFrameworkSample();
    shell::RegisterStubsForMissingEntries();
}

void ConfigureApplication() {
    shell::ShellConfig::ApplyToApplication();
}

}  // namespace app
