// The jelly game tells the app about itself: its scene under the name its hub entry loads, its
// hub hooks, and the preference key it stores.
#include "examples/jelly/jelly.h"
#include "shell/game_registration.h"
#include "shell/main_all.h"

GAME_REGISTRATION(jelly, r) {
    constexpr int kEntry = shell::MainAll::_ENTRY_2;
    r.Scene(shell::MainAll::SceneOfEntry(kEntry), jelly::BuildScene);
    // A rewarded video watched in the game: ten hops more. The lookup finds, never creates.
    r.Payout<jelly::Jelly>(
        kEntry, [] { return engine::FindFirstObjectOfType<jelly::Jelly>(); },
        [](jelly::Jelly& j) { j.AddHops(10); });
    // On the way back to the hub.
    r.Cleanup(kEntry, [] { jelly::Jelly::gamesThisRun += 1; });
    r.StoredKeys({jelly::Jelly::kBestKey});
}
