// The shell's screens built in code: the splash (build scene 0), the loading screen (1), the hub
// "MainMenu", the tap-to-continue screen "LoadingBackMM", and the stub of a hub entry whose game
// registered no scene (its name and a back button).
#pragma once

#include <string_view>

namespace shell {

class GameRegistration;

void RegisterShellScenes(GameRegistration& r);
// A stub for every hub entry whose scene no registration provided; call after all of them.
void RegisterStubsForMissingEntries();
// Whether the scene of that name is such a stub.
bool IsHubStub(std::string_view scene);

}  // namespace shell
