// The app's scenes: every folder's registration, then the hub's stubs.
#pragma once

namespace app {

// Calls every registration of GAME_FOLDERS, then gives each hub entry whose scene no registration
// provides the hub's stub; call before the engine starts.
void RegisterScenes();
// Every folder's registration in list order: defined in the source CMake writes from
// GAME_FOLDERS (cmake/Games.cmake, games_registrations), compiled into each executable.
void RegisterGames();
// Application identity and device settings from the app's configuration.
void ConfigureApplication();

}  // namespace app
