// The hub launcher: thirteen game entries, the current-game index, the store, social and
// developer links, and the way back from a game to the hub.
#pragma once

#include <string>

#include "engine/core/core.h"

namespace shell {

class MainAll : public engine::Component {
    ENGINE_COMPONENT(MainAll, "MainAll")
  public:
    // One constant per hub entry.
    static constexpr int _ENTRY_0 = 0;
    static constexpr int _ENTRY_1 = 1;
    static constexpr int _ENTRY_2 = 2;
    static constexpr int _ENTRY_3 = 3;
    static constexpr int _ENTRY_4 = 4;
    static constexpr int _RIVLOBALLP = 5;
    static constexpr int _SNAKE = 6;
    static constexpr int _BOOTLE = 7;
    static constexpr int _ENTRY_8 = 8;
    static constexpr int _ENTRY_9 = 9;
    static constexpr int _ENTRY_10 = 10;
    static constexpr int _ENTRY_11 = 11;
    static constexpr int _SOLITE = 12;
    static constexpr int kEntryCount = 13;

    // The entry started last; 0 at start, never reset (the return path leaves it as it is).
    static inline int _indexGame = 0;

    // Scene names of the entries whose scene the implementer names.
    static constexpr const char* kEntry2Scene = "MiniGame2";
    static constexpr const char* kEntry4Scene = "MiniGame4";
    static constexpr const char* kEntry8Scene = "MiniGame8";
    // By entry index (empty outside 0 to 12): the scene it loads, the operation its hub button
    // calls, and the label the hub shows.
    static const char* SceneOfEntry(int index);
    static const char* OperationOfEntry(int index);
    static const char* LabelOfEntry(int index);

    // The entries' operations (as the hub's buttons name them), then the links and the way back.
    static void RegisterMethods(engine::MethodTable& m);

    void PlayEntry0() { PlayEntry(_ENTRY_0); }
    void PlayEntry1() { PlayEntry(_ENTRY_1); }
    void PlayEntry2() { PlayEntry(_ENTRY_2); }
    void PlayEntry3() { PlayEntry(_ENTRY_3); }
    void PlayEntry4() { PlayEntry(_ENTRY_4); }
    void PlayRivloBallp() { PlayEntry(_RIVLOBALLP); }
    void PlaySnake() { PlayEntry(_SNAKE); }
    void PlayBootle() { PlayEntry(_BOOTLE); }
    void PlayEntry8() { PlayEntry(_ENTRY_8); }
    void PlayEntry9() { PlayEntry(_ENTRY_9); }
    void PlayEntry10() { PlayEntry(_ENTRY_10); }
    void PlayEntry11() { PlayEntry(_ENTRY_11); }
    void PlaySolite() { PlayEntry(_SOLITE); }
    // Entry by index (the operations above call it).
    void PlayEntry(int index);

    // Back to the hub through the tap-to-continue screen.
    void BackMM();
    void Rating();
    static void Rating2();
    void GoToSocialPage();

    // The return routine BackMM starts.
    engine::Routine BackToHub();
    // What the return path does after the end-of-frame wait (physics defaults, multitouch, time
    // scale, per-game clean-up, the return screen, icons, a rewarded preload).
    static void ReturnToHubNow();
    // The physics and input defaults the return path restores.
    static void RestoreDefaults();
    // Clean-up after the game with that index.
    static void CleanUpAfterGame(int index);
};

// Opens the developer's page in the store.
class MoreGame : public engine::Component {
    ENGINE_COMPONENT(MoreGame, "MoreGame")
  public:
    static void RegisterMethods(engine::MethodTable& m) { m.Add("RemoveAds", &MoreGame::RemoveAds); }
    void RemoveAds();
};

}  // namespace shell
