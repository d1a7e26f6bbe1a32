/*
 * Checks the table of per-game callbacks that GameHooks keeps by index, where the returned bool
 * tells whether a callback ran. A targeted entry holds a getter and an action, and the getter is
 * asked at call time, so an entry may be set before its target exists. The table is shared by the
 * tests and is emptied after each one.
 */
#include "shell/game_hooks.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

using shell::GameHooks;
using testing_support::EngineTest;

namespace {

class Target : public engine::Component {
    ENGINE_COMPONENT(Target, "ShellTests.HookTarget")
  public:
    int calls = 0;
    void Hit() { ++calls; }
};

struct HooksTest : EngineTest {
    void TearDown() override {
        // The callbacks capture locals of the test body by reference, and those are gone by now,
        // so no entry may stay behind to be called later.
        GameHooks::ClearAll();
        EngineTest::TearDown();
    }
};

}  // namespace

TEST_F(HooksTest, TargetedEntriesActOnlyOnALiveTarget) {
    engine::Ref<Target> live;
    GameHooks::SetPayout<Target>(
        7, [&] { return live.Get(); }, [](Target& t) { t.Hit(); });
    GameHooks::SetFailure<Target>(
        7, [&] { return live.Get(); }, [](Target& t) { t.calls += 10; });

    EXPECT_FALSE(GameHooks::Payout(7));  // nothing there yet
    live = engine::GameObject::Create("t")->AddComponent<Target>();
    EXPECT_TRUE(GameHooks::Payout(7));
    EXPECT_TRUE(GameHooks::Failure(7));
    // Payout adds 1 and failure adds 10, so 11 proves that each action ran exactly once.
    EXPECT_EQ(live->calls, 11);

    engine::Ref<Target> old = live;
    engine::DestroyImmediate(live->gameObject());
    EXPECT_FALSE(old);
    EXPECT_FALSE(GameHooks::Payout(7));  // a destroyed target counts as none
    EXPECT_FALSE(GameHooks::Failure(7));
}

TEST_F(HooksTest, UnknownAndEmptyIndexesDoNothing) {
    // Runs from one below the first index to one past the last, so both out-of-range ends are
    // covered.
    for (int i = -1; i <= GameHooks::kGameCount; ++i) {
        EXPECT_FALSE(GameHooks::Payout(i)) << i;
        EXPECT_FALSE(GameHooks::Failure(i)) << i;
        EXPECT_FALSE(GameHooks::Cleanup(i)) << i;
    }
    GameHooks::SetCleanup(13, [] {});
    EXPECT_TRUE(log.Contains("GameHooks: no game with index 13"));
    int ran = 0;
    GameHooks::SetCleanup(11, [&] { ++ran; });
    EXPECT_TRUE(GameHooks::Cleanup(11));
    GameHooks::Clear(11);
    EXPECT_FALSE(GameHooks::Cleanup(11));
    EXPECT_EQ(ran, 1);
}
