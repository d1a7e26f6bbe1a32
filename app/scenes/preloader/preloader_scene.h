// "PreloaderScene", the block-lighting game's scene: its manager, the camera over a sample level,
// the canvas with the menu, the in-game panel, the revive offer, the game-ended and pause popups,
// and the rate-us service.
#pragma once

namespace app {

inline constexpr const char* kPreloaderScene = "PreloaderScene";

// Registers the scene for the game's folder (before the hub's stubs).
void RegisterPreloaderScene();
// Builds the scene's objects into the scene being built.
void BuildPreloaderScene();

}  // namespace app
