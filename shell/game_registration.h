// One registration per folder: what a game (or a shared layer) tells the app about itself.
//
// Every folder in GAME_FOLDERS (the top CMakeLists.txt) has a `registration.cpp`:
//
//     #include "shell/game_registration.h"
//
//     GAME_REGISTRATION(bounce, r) {
//         r.Scene(shell::MainAll::SceneOfEntry(2), bounce::BuildScene);
//         r.Cleanup(2, [] { bounce::Bouncer::bestThisRun = 0; });
//         r.StoredKeys({"BounceBest"});
//     }
//
// The app calls every registration once at start-up, in list order, before the engine starts;
// CMake writes those calls from the list, so the linker keeps every registration. A hub entry
// whose scene no registration provides gets the hub's stub. The hub and the shell know games only
// through what is registered here.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"
#include "shell/game_hooks.h"

namespace shell {

class GameRegistration {
  public:
    explicit GameRegistration(std::string folder) : folder_(std::move(folder)) {}
    const std::string& folder() const { return folder_; }

    // A scene outside the build list, under the name the hub (MainAll::SceneOfEntry) or the game
    // loads. A name another folder registered already is refused with an error.
    void Scene(const std::string& name, engine::SceneBuilder build) {
        BuildScene(name, -1, std::move(build));
    }
    // A scene of the build list (0 the splash, 1 the loading screen).
    void BuildScene(const std::string& name, int buildIndex, engine::SceneBuilder build);

    // The hub hooks of the game's entry (see GameHooks): the rewarded payout, the failed video,
    // and the clean-up on the way back to the hub. The lookups never create their target.
    template <class T>
    void Payout(int entry, std::function<T*()> find, std::function<void(T&)> act) {
        GameHooks::SetPayout<T>(entry, std::move(find), std::move(act));
    }
    template <class T>
    void Failure(int entry, std::function<T*()> find, std::function<void(T&)> act) {
        GameHooks::SetFailure<T>(entry, std::move(find), std::move(act));
    }
    void Cleanup(int entry, GameHooks::Action cleanup) { GameHooks::SetCleanup(entry, std::move(cleanup)); }

    // The preference keys the folder stores, and the prefixes of its key families ("skin_" for
    // "skin_3"). The cross-promotion feed refuses all of them as storage names.
    void StoredKeys(std::initializer_list<std::string_view> keys);
    void StoredKeyFamilies(std::initializer_list<std::string_view> prefixes);

  private:
    std::string folder_;
};

// Whether a registration stores that preference key, itself or as one of a family (case ignored).
bool IsRegisteredStoredKey(std::string_view key);
// The folder that registered a scene; empty when none did (an engine-level or test scene).
std::string FolderOfScene(std::string_view scene);

}  // namespace shell

// Defines the registration of a folder; `folder` is the folder's name as GAME_FOLDERS lists it.
#define GAME_REGISTRATION(folder, r) void games_register_##folder(::shell::GameRegistration& r)
