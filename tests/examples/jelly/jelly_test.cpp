// The example game: its scene plays, its key is the feed's no-go, its hooks reach it.
#include "examples/jelly/jelly.h"

#include <gtest/gtest.h>

#include "app/scenes/scenes.h"
#include "shell/feed.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "tests/support/engine_fixture.h"

namespace {

class JellyTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::RegisterScenes();  // every registration, the example's included
        engine::SceneManager::LoadScene(shell::MainAll::SceneOfEntry(shell::MainAll::_ENTRY_2));
        Frames(1);
        jelly = engine::FindFirstObjectOfType<jelly::Jelly>();
        ASSERT_TRUE(jelly);
    }

    engine::Ref<jelly::Jelly> jelly;
};

}  // namespace

TEST_F(JellyTest, ItLandsHopsOnATapAndKeepsItsBest) {
    Seconds(1.5);
    EXPECT_EQ(jelly->hops(), 1);  // fell onto the floor
    engine::Input::InjectTouchDown(0, {100, 1000});
    Frames(1);
    EXPECT_GT(jelly->GetComponent<engine::Rigidbody2D>()->velocity().y, 0);
    engine::Input::InjectTouchUp(0, {100, 1000});
    Seconds(3);
    EXPECT_EQ(jelly->hops(), 2);
    EXPECT_EQ(jelly::Jelly::Best(), 2);
    EXPECT_EQ(jelly->label->text, "HOPS 2   BEST 2");
}

TEST_F(JellyTest, ItsHooksAndItsKeyNeedNoEditOfTheShell) {
    EXPECT_TRUE(shell::GameHooks::Payout(shell::MainAll::_ENTRY_2));
    EXPECT_EQ(jelly->hops(), 10);
    EXPECT_FALSE(shell::IsAcceptableStorageName(jelly::Jelly::kBestKey));

    const int games = jelly::Jelly::gamesThisRun;
    shell::MainAll::_indexGame = shell::MainAll::_ENTRY_2;
    shell::MainAll::ReturnToHubNow();
    EXPECT_EQ(jelly::Jelly::gamesThisRun, games + 1);
    Frames(1);
    EXPECT_FALSE(jelly);  // the scene is gone, so is the payout's target
    EXPECT_FALSE(shell::GameHooks::Payout(shell::MainAll::_ENTRY_2));
}
