// Every scene and template the app registers.
#pragma once

namespace app {

// Registers the scenes (build index 0 is the splash) and templates; call before the engine starts.
void RegisterScenes();
// Application identity and device settings from the app's configuration.
void ConfigureApplication();

}  // namespace app
