// What the shell calls in the games, one entry per hub index, filled in by each game's own code.
//
// The shell pays out rewarded videos and cleans up after a game by the hub's current-game index.
// A game sets its entries from its folder's registration (shell/game_registration.h):
//
//     using Manager = Lumora::Data::LumeqGameManager;
//     r.Payout<Manager>(10, [] { return Manager::Existing(); }, [](Manager& m) { m.RevivePlayer(); });
//     r.Cleanup(11, [] { ClearRunnerStatics(); });
//
// The lookup given to SetPayout/SetFailure must never create the target: when it finds nothing
// (the player left the game, or the game is in its menus) the outcome is dropped. An index without
// an entry does nothing.
#pragma once

#include <functional>

#include "engine/core/component.h"

namespace shell {

class GameHooks {
  public:
    static constexpr int kGameCount = 13;
    using Action = std::function<void()>;

    template <class T>
    static void SetPayout(int index, std::function<T*()> find, std::function<void(T&)> act) {
        SetTargeted(Kind::Payout, index, Wrap(std::move(find), std::move(act)));
    }
    template <class T>
    static void SetFailure(int index, std::function<T*()> find, std::function<void(T&)> act) {
        SetTargeted(Kind::Failure, index, Wrap(std::move(find), std::move(act)));
    }
    // Runs on the way back to the hub after that game, before the return screen loads.
    static void SetCleanup(int index, Action cleanup);

    // Removes one game's entries, or every entry (tests).
    static void Clear(int index);
    static void ClearAll();

    // True when a live target received the call; false when there is no entry or no target.
    static bool Payout(int index);
    static bool Failure(int index);
    // True when an entry ran.
    static bool Cleanup(int index);

    static bool HasPayout(int index);
    static bool HasFailure(int index);
    static bool HasCleanup(int index);

  private:
    enum class Kind { Payout, Failure };
    // Finds the target and acts on it; false when there is none.
    using Targeted = std::function<bool()>;

    template <class T>
    static Targeted Wrap(std::function<T*()> find, std::function<void(T&)> act) {
        return [find = std::move(find), act = std::move(act)]() -> bool {
            if (!find || !act) return false;
            // A handle, so a target destroyed inside its own lookup still tests empty.
            engine::Ref<T> target(find());
            if (!target) return false;
            act(*target);
            return true;
        };
    }
    static void SetTargeted(Kind kind, int index, Targeted fn);
};

}  // namespace shell
