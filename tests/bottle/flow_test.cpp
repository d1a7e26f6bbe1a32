// A level from the menu to its end: the publishing order of both machines, the HUD after a win,
// the rewards and the level cap, the revive through the shell, a second visit, the game played
// without the shell.
#include <gtest/gtest.h>

#include "bottle/props/props.h"
#include "shell/ads_all.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "shell/shell_objects.h"
#include "tests/bottle/bottle_fixture.h"

namespace bottle_tests {
namespace {

using Bootle::BootleGameManager;
using Bootle::GamePlayControl;
using GS = BootleGameManager::State;
using PS = GamePlayControl::State;

// StartPlaying already spends the first jump, and no further tap follows. That one jump has to
// carry the bottle to the finish of level 0, after which CurrentLevel goes from 0 to 1.
TEST_F(BottleTest, TheFirstLevelIsWonByTheTapThatLeavesTheMenu) {
    LoadGame(0);
    ASSERT_TRUE(manager());
    EXPECT_EQ(manager()->state(), GS::MainMenu);
    StartPlaying();
    EXPECT_EQ(play()->state(), PS::Run);
    ASSERT_TRUE(RunUntil([&] { return manager()->state() == GS::GameFinish; }));
    EXPECT_TRUE(play()->IsWon());
    EXPECT_EQ(data().CurrentLevel, 1);
    EXPECT_TRUE(log.Contains("Bottle was reached the finish point"));
}

// Pins the order in which nested changes reach a subscriber. A state's enter action runs before
// its own change is published, so a change made inside that action is heard first: "Start>Run"
// comes before "Undefined>Start", and the manager's "MainMenu>GamePlay", whose enter action
// started both, comes last. Code that listens to either machine must not expect chronological
// order.
TEST_F(BottleTest, AChangeMadeInAnEnterActionIsPublishedFirstAndTheHudReadsTheResetProgress) {
    LoadGame(0);
    std::vector<std::string> order;
    play()->StateChangeAsObservable().Subscribe([&](const GamePlayControl::StateChange& c) {
        order.push_back(std::string("play ") + Bootle::ToString(c.oldState) + ">" +
                        Bootle::ToString(c.newState));
    });
    manager()->StateChangeAsObservable().Subscribe([&](const BootleGameManager::StateChange& c) {
        order.push_back(std::string("game ") + Bootle::ToString(c.oldState) + ">" +
                        Bootle::ToString(c.newState));
        if (c.newState == GS::GamePlay) {
            // The HUD shows on this change: the progress is already the new play's.
            EXPECT_FLOAT_EQ(play()->ProgressControl()->CurrentProgressNormalized, 0);
        }
    });
    // Leaves an old progress behind. Without it, the check for 0 in the subscriber would also pass
    // if the new play never reset the value.
    play()->ProgressControl()->CurrentProgressNormalized = 0.7f;
    StartPlaying();
    EXPECT_EQ(order,
              (std::vector<std::string>{"play Start>Run", "play Undefined>Start", "game MainMenu>GamePlay"}));
    // Cleared so that the second comparison holds just the changes of the finish.
    order.clear();
    ASSERT_TRUE(RunUntil([&] { return manager()->state() == GS::GameFinish; }));
    // The manager, subscribed before this test, changes inside the play controller's publication.
    EXPECT_EQ(order, (std::vector<std::string>{"game GamePlay>GameFinish", "play Run>Finish"}));
}

// Winning level 0 makes CurrentLevel 1. The labels count from one, so the next play's HUD shows 1
// + 1 = 2 and 1 + 2 = 3.
TEST_F(BottleTest, AfterAWinTheNextPlaysHudShowsTheNextLevels) {
    LoadGame(0);
    StartPlaying();
    ASSERT_TRUE(RunUntil([&] { return manager()->state() == GS::GameFinish; }));
    // The level-end screen is checked some time after the finish, not in the frame of the state
    // change.
    Seconds(0.6);
    auto* over = Bootle::GameOverUI::Instance.Get();
    ASSERT_TRUE(over && over->isShown());
    EXPECT_EQ(over->txtHeader->text, "LEVEL COMPLETED!");
    EXPECT_EQ(over->gemsLabel->text, "+25");
    EXPECT_EQ(data().Gems, 25);
    over->OnTap();  // LevelNext: builds twice in this frame, then the menu
    EXPECT_EQ(manager()->state(), GS::MainMenu);
    EXPECT_EQ(world()->Rooms()[1]->gameObject()->name(), "DoubleJumpGap");
    // Lets the frame end, and with it the rooms that the tap discarded, before the next play
    // starts.
    Frames(1);
    StartPlaying();
    Frames(1);
    auto* hud = ui()->GamePlayHUD();
    ASSERT_TRUE(hud && hud->isShown());
    EXPECT_EQ(hud->levelProgress->labelA->text, "2");
    EXPECT_EQ(hud->levelProgress->labelB->text, "3");
}

// The pairs sit on both sides of each step: 25 below level 5, 50 from 5, 75 from 30 and 100 from
// 60.
TEST_F(BottleTest, TheRewardFollowsTheAdvancedLevelAndTheLastLevelRepeats) {
    for (auto [level, gems] :
         std::vector<std::pair<int, int>>{{0, 25}, {4, 25}, {5, 50}, {29, 50}, {30, 75}, {59, 75}, {60, 100}})
        EXPECT_EQ(BootleGameManager::GemsRewardFor(level), gems) << level;
    LoadGame(4);
    manager()->StartGame();
    play()->FinishLevel();
    EXPECT_EQ(data().CurrentLevel, 5);
    EXPECT_EQ(manager()->GemsReward(), 50);  // winning level 4 pays level 5's reward
    // Goes straight to the last index. With ten levels, for example, 9 stays 9 after
    // IncreaseLevel, and DecreaseLevel then gives 8.
    data().CurrentLevel = world()->RandomLevelsCount() - 1;
    manager()->IncreaseLevel();
    EXPECT_EQ(data().CurrentLevel, world()->RandomLevelsCount() - 1);
    manager()->DecreaseLevel();
    EXPECT_EQ(data().CurrentLevel, world()->RandomLevelsCount() - 2);
}

// The first FinishLevel publishes one change, and the second finds the play already finished and
// publishes none. The crash event that follows must neither turn the win into a loss nor count in
// SessionCrashed.
TEST_F(BottleTest, FinishTwiceChangesOnceAndACrashAfterTheWinIsIgnored) {
    LoadGame(0);
    StartPlaying();
    int changes = 0;
    play()->StateChangeAsObservable().Subscribe([&](const GamePlayControl::StateChange&) { ++changes; });
    play()->FinishLevel();
    play()->FinishLevel();
    bottle()->OnBottleCrashed.Invoke();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(play()->IsWon());
    EXPECT_EQ(manager()->SessionCrashed, 0);
}

// The jump count shows whether a tap got through: 0 after the tap in the menu, 1 after
// StartPlaying, 2 after a tap in Run. ReviveUsed is then set again before each of LevelRestart,
// LevelNext and StartLevel, so that each has to clear it itself.
TEST_F(BottleTest, ABackdropTapKicksOnlyInRunAndReviveUsedIsClearedByEveryBuild) {
    LoadGame(0);
    play()->Backdrop_PointerDown();  // the menu: not in Run
    EXPECT_EQ(bottle()->jumps, 0);
    StartPlaying();
    EXPECT_EQ(bottle()->jumps, 1);
    play()->Backdrop_PointerDown();
    EXPECT_EQ(bottle()->jumps, 2);
    manager()->LevelRevive();
    EXPECT_TRUE(manager()->ReviveUsed());
    manager()->LevelRestart();
    EXPECT_FALSE(manager()->ReviveUsed());
    manager()->LevelRevive();
    manager()->LevelNext();
    EXPECT_FALSE(manager()->ReviveUsed());
    manager()->LevelRevive();
    manager()->StartLevel();
    EXPECT_FALSE(manager()->ReviveUsed());
}

TEST_F(BottleTest, ARestartLetsACarriedBottleLeaveItsPropBeforeTheRoomsGo) {
    LoadGame(3);  // the carrier room
    // The Ref turns false once its object is destroyed, which is how the test sees the old room
    // go.
    engine::Ref<Bootle::MonsterCar> car = engine::FindFirstObjectOfType<Bootle::MonsterCar>();
    ASSERT_TRUE(car);
    // Puts the bottle where a ride would leave it. Rebuilding the rooms destroys the car with its
    // children, so the restart has to take the bottle out of it first or the bottle would go too.
    bottle()->transform()->SetParent(car->transform(), true);
    manager()->LevelRestart();
    Frames(1);
    EXPECT_FALSE(car);  // the old rooms went at the end of the frame
    ASSERT_TRUE(bottle());
    EXPECT_EQ(bottle()->transform()->parent(), nullptr);
    EXPECT_EQ(bottle()->state(), Bootle::BottleControl::State::Grounded);
}

// Crashes the bottle onto the deadly floor: a second jump at once flies over the first level.
void CrashOnTheFloor(BottleTest& t, Bootle::BottleControl* bottle, BootleGameManager* manager) {
    (void)t;
    manager->StartGame();
    for (int i = 0; i < 23; ++i) engine::Engine::Get().Frame();
    bottle->Kick();
    // The cap of 300 frames ends the loop even if the bottle does not crash. The caller then fails
    // when it looks for the second-chance screen.
    for (int i = 0; i < 300 && manager->state() != GS::GameFinish; ++i) engine::Engine::Get().Frame();
}

// Follows a revive from the crash to the running play with the shell present. The services are
// built and given time to load before the level starts, because the second chance needs a video
// that is ready.
TEST_F(BottleTest, ACompletedVideoRevivesOnTheSavePointThroughTheShell) {
    shell::BuildShellServices();
    Seconds(5);  // the stand-in networks load their videos
    LoadGame(0);
    manager()->StartGame();
    for (int i = 0; i < 22; ++i) Frames(1);
    bottle()->Kick();
    ASSERT_TRUE(RunUntil([&] { return manager()->state() == GS::GameFinish; }));
    EXPECT_FALSE(play()->IsWon());
    EXPECT_EQ(manager()->SessionCrashed, 1);
    auto* second = dynamic_cast<Bootle::SecondChanceScreen*>(ui()->TopScreen());
    ASSERT_TRUE(second);
    // The refusal button is hidden when the screen opens and appears within the 1.1 seconds waited
    // below.
    EXPECT_FALSE(second->noThanksBtn->activeSelf());
    Seconds(1.1);
    EXPECT_TRUE(second->noThanksBtn->activeSelf());
    second->OnSecondChanceClick();
    // The limit of 60 * 40 = 2400 leaves time for the video to run to its end, since the revive
    // comes after it.
    ASSERT_TRUE(RunUntil([&] { return manager()->state() == GS::GamePlay; }, 60 * 40));
    EXPECT_TRUE(manager()->ReviveUsed());
    // The stack is empty while the HUD is shown, so the HUD is not one of the stacked screens.
    EXPECT_TRUE(ui()->screenStack().empty());
    EXPECT_TRUE(ui()->GamePlayHUD()->isShown());
    Bootle::RoomDef* room = world()->Rooms()[1].Get();
    EXPECT_NEAR(bottle()->transform()->position().x, room->savePoints[0]->position().x, 1e-3);
    EXPECT_EQ(bottle()->state(), Bootle::BottleControl::State::Grounded);
    EXPECT_EQ(play()->state(), PS::Run);
}

// With no shell objects the calls are skipped with a warning. The click must then leave the state
// at GameFinish and the screen usable, so that the player can still refuse and reach the loss
// screen.
TEST_F(BottleTest, WithoutAVideoTheSecondChanceToastsAndNoThanksShowsTheLoss) {
    LoadGame(0);
    CrashOnTheFloor(*this, bottle(), manager());
    auto* second = dynamic_cast<Bootle::SecondChanceScreen*>(ui()->TopScreen());
    ASSERT_TRUE(second);
    second->OnSecondChanceClick();  // no shell: skipped with warnings, no video
    EXPECT_TRUE(log.Contains("No shell object for AdsAll.CheckVideoAvailable; skipped"));
    EXPECT_TRUE(log.Contains("No shell object for MyTipView.ShowTips; skipped"));
    EXPECT_EQ(manager()->state(), GS::GameFinish);
    second->OnNoThanksBtnClick();
    auto* over = Bootle::GameOverUI::Instance.Get();
    ASSERT_TRUE(over && over->isShown());
    EXPECT_FALSE(over->WinStatus);
    // The percentage depends on where the bottle came down, so just the fixed part of the text is
    // checked.
    EXPECT_NE(over->txtHeader->text.find("% COMPLETED"), std::string::npos);
    EXPECT_FALSE(over->gemsLabel->gameObject()->activeSelf());
    // After a loss the tap restarts instead of advancing, so CurrentLevel is still 0 back in the
    // menu.
    over->OnTap();  // LevelRestart
    EXPECT_EQ(manager()->state(), GS::MainMenu);
    EXPECT_EQ(data().CurrentLevel, 0);
}

// Goes through two visits in one process. What outlives the first scene, such as the record with
// its gem events and the payout hook, must not reach its destroyed objects and must work again
// with the new ones.
TEST_F(BottleTest, ASecondVisitWorksAndALatePayoutDoesNothing) {
    LoadGame(0);
    // Held as a Ref, not a raw pointer, so that it can be asked after the scene change whether the
    // manager is gone.
    engine::Ref<BootleGameManager> first = manager();
    StartPlaying();
    ASSERT_TRUE(RunUntil([&] { return manager()->state() == GS::GameFinish; }));
    engine::SceneManager::LoadScene("MainMenu");
    Frames(2);
    EXPECT_FALSE(first);
    EXPECT_FALSE(engine::LiveInstance(BootleGameManager::Instance));
    EXPECT_FALSE(shell::GameHooks::Payout(shell::MainAll::_BOOTLE));  // the late payout
    // Gems change with no screen alive: nothing of the old visit is called.
    data().AddGems(5);
    // Errors() should count what happens from the second visit on.
    log.Clear();
    LoadGame(data().CurrentLevel);
    ASSERT_TRUE(manager());
    EXPECT_NE(manager(), first.Get());
    ASSERT_TRUE(ui());
    EXPECT_FALSE(ui()->isPassive());
    EXPECT_TRUE(ui()->TopScreen() && ui()->TopScreen()->isShown());
    data().AddGems(5);
    EXPECT_EQ(log.Errors(), 0);
    // The same payout returned false with no manager alive. Now it returns true and marks the
    // revive as used.
    EXPECT_TRUE(shell::GameHooks::Payout(shell::MainAll::_BOOTLE));
    EXPECT_TRUE(manager()->ReviveUsed());
}

}  // namespace
}  // namespace bottle_tests
