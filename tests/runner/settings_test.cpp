// Settings, nicknames and the wait-routine runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "runner/data/fake_nicknames.h"
#include "runner/registration.h"
#include "runner/scenes/game_play_scene.h"
#include "shell/game_hooks.h"
#include "shell/game_registration.h"
#include "shell/main_all.h"
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

using runner::GamePlayManager;
using runner::WaitRoutineRunner;

// The predicate says "keep waiting": true holds the routine and false ends it. The end action runs
// once per wait, on a later frame and not inside the WaitUntil call, even when the predicate is
// false from the start.
TEST_F(RunnerTest, WaitUntilWaitsWhileItsPredicateHoldsFromTheNextFrame) {
    int ended = 0;
    bool holding = false;
    WaitRoutineRunner::Instance()->WaitUntil([&] { return holding; }, [&] { ended++; });
    EXPECT_EQ(ended, 0);  // already false: still not at once
    Frames(1);
    EXPECT_EQ(ended, 1);
    holding = true;
    WaitRoutineRunner::Instance()->WaitUntil([&] { return holding; }, [&] { ended++; });
    Frames(5);
    EXPECT_EQ(ended, 1);
    // The five frames before this left the count at 1. One frame after the predicate turns false,
    // the second end action has run.
    holding = false;
    Frames(1);
    EXPECT_EQ(ended, 2);
}

// The update action gets the time elapsed so far. At 60 frames a second, 0.3 seconds make about 18
// calls, with one more or less allowed for rounding in the summed frame times. The 30 frames run
// here last 0.5 seconds, well past the end.
TEST_F(RunnerTest, UpdateForSecondsEndsOnExactlyItsSeconds) {
    std::vector<float> calls;
    bool ended = false;
    WaitRoutineRunner::Instance()->UpdateForSeconds(
        0.3f, [&](float t) { calls.push_back(t); },
        [&] {
            // Checked inside the end action, this shows that updates come before it.
            EXPECT_FALSE(calls.empty());
            ended = true;
        });
    Frames(30);
    ASSERT_TRUE(ended);
    EXPECT_NEAR(static_cast<int>(calls.size()), 18, 1);
    // Compared exactly: the last call is given the full duration and not a sum slightly past it,
    // so a movement driven by this value stops on its end point.
    EXPECT_EQ(calls.back(), 0.3f);
    // Times must rise strictly, so the final call does not repeat the time of the one before it.
    for (size_t i = 1; i < calls.size(); ++i) EXPECT_GT(calls[i], calls[i - 1]);
}

TEST_F(RunnerTest, RoutinesEndWithTheirRunnerAndTheirEndActionsNeverRun) {
    bool ended = false;
    WaitRoutineRunner::Instance()->WaitForSeconds(0.5f, [&] { ended = true; });
    engine::Destroy(WaitRoutineRunner::Instance()->gameObject());
    // One second is twice the wait, so a surviving routine would have ended by now. End actions
    // often hold references to their caller's objects, as this one does, which is why they must
    // not run once the runner is gone.
    Seconds(1);
    EXPECT_FALSE(ended);
}

TEST_F(RunnerTest, NicknamesAreDistinctUntilTheTableRunsOutAndOutliveVisits) {
    const auto& names = runner::DataScripts::FakeNicknames::Names();
    // The same 288 is used below to fill the list of drawn indexes, so a change to the table's
    // size has to be made there too.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 288u);
    // A fixed seed makes the 200 draws the same in each run.
    engine::Random::InitState(7);
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(runner::DataScripts::FakeNicknames::GetRandomName());
    // Up to nine repeats in 200 draws are accepted.
    EXPECT_GT(drawn.size(), 190u);
    // The drawn indexes stay drawn (class-wide); with all 288 drawn every pick repeats.
    auto& indexes = runner::DataScripts::FakeNicknames::_nameIndexes;
    // Fills the list with 0 to 287, so no index is left undrawn for the next pick.
    indexes.clear();
    for (int i = 0; i < 288; ++i) indexes.push_back(i);
    const std::string repeat = runner::DataScripts::FakeNicknames::GetRandomName();
    EXPECT_NE(std::find(names.begin(), names.end(), repeat), names.end());
    // A repeated pick adds no index, so the list does not grow beyond the table.
    EXPECT_EQ(indexes.size(), 288u);
}

TEST_F(RunnerTest, StoredAiPowerIsClamped) {
    struct Case {
        int stored, read;
    } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {50, 50}, {90, 90}, {500, 90}};
    // Has to come before the first SetAiPower, which would store a value in place of the start
    // value.
    EXPECT_EQ(GamePlayManager::AiPower(), 10);  // a fresh install reads the start value
    for (const auto& c : cases) {
        GamePlayManager::SetAiPower(c.stored);
        EXPECT_EQ(GamePlayManager::AiPower(), c.read) << c.stored;
    }
    // Storing and reading have different lower limits: -5 is stored as 0, and the read then lifts
    // it to 1.
    GamePlayManager::SetAiPower(-5);
    EXPECT_EQ(engine::Prefs::GetInt("AiPower"), 0);
}

TEST_F(RunnerTest, TheSettingsHolderClearsTheOneTimeValueWhenItStarts) {
    // The flag is class-wide and would otherwise stay set from an earlier visit. The new component
    // clears it by the end of its first frame.
    runner::RemoteConfigDefaults::ValueTaken = true;
    engine::GameObject::Create("RemoteConfig")->AddComponent<runner::RemoteConfigDefaults>();
    Frames(1);
    EXPECT_FALSE(runner::RemoteConfigDefaults::ValueTaken);
    EXPECT_EQ(runner::RemoteConfigDefaults::PerformanceMinFPS, 20);
    EXPECT_TRUE(log.Contains("RemoteConfig configured and ready!"));
}

// A visit to the race, the hub's return path, and a second visit: the settings the first visit
// made and the nicknames it drew stay, and the second visit builds on them.
TEST_F(RunnerTest, SettingsAndDrawnNicknamesOutliveAVisit) {
    using runner::RemoteConfigDefaults;
    using Names = runner::DataScripts::FakeNicknames;
    // The hooks are class-wide, so they are emptied before the registration and again at the end,
    // leaving nothing behind for other tests.
    shell::GameHooks::ClearAll();
    shell::GameRegistration registration("runner");
    runner::RegisterRunner(registration);
    // An empty scene to go to, so that leaving the race loads nothing of the game.
    engine::SceneManager::Register("Elsewhere", -1, [](engine::Scene&) {});
    // Loads the race, runs three searches and returns the names the opponents got, with the player
    // left out. Three searches give the two visits more names to compare than one race would.
    auto visit = [this] {
        engine::SceneManager::LoadScene(runner::kGamePlaySceneName);
        Seconds(3.5);  // the loading cover starts the game
        auto* race = GamePlayManager::Instance();
        // ASSERT macros cannot be used in a function that returns a value, so a missing race gives
        // an empty list, which the caller then asserts on.
        EXPECT_TRUE(race);
        std::vector<std::string> drawn;
        if (!race) return drawn;
        for (int search = 0; search < 3; ++search) {
            race->StartSearching(false);
            Frames(1);
            for (const auto& a : race->_activeActors)
                if (a && !a->IsPlayer) drawn.push_back(a->playerData.name);
        }
        return drawn;
    };
    const std::vector<std::string> first = visit();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(RemoteConfigDefaults::LevelInfo, RemoteConfigDefaults::kCompiledLevelInfo);
    // What the first visit changed (as settings fetched during it would).
    RemoteConfigDefaults::LevelWinPoints = "2,10000";
    // Neither value may be reset by the second visit. The win points are set as text, "2,10000",
    // and are checked later as the parsed numbers in the new GameManager.
    RemoteConfigDefaults::FunStageFrequency = 55;
    const std::vector<int> firstIndexes = Names::_nameIndexes;
    // There may be more indexes than names gathered, but not fewer.
    ASSERT_GE(firstIndexes.size(), first.size());

    // The hub's clean-up runs first and the scene changes after it. Then the GameManager is gone
    // while the drawn indexes are unchanged.
    ASSERT_TRUE(shell::GameHooks::Cleanup(shell::MainAll::_ENTRY_11));
    engine::SceneManager::LoadScene("Elsewhere");
    Frames(2);
    EXPECT_FALSE(runner::GameManager::Instance());
    EXPECT_EQ(Names::_nameIndexes, firstIndexes);

    const std::vector<std::string> second = visit();
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(RemoteConfigDefaults::LevelInfo, RemoteConfigDefaults::kCompiledLevelInfo);
    EXPECT_EQ(RemoteConfigDefaults::FunStageFrequency, 55);
    ASSERT_TRUE(runner::GameManager::Instance());
    EXPECT_EQ(runner::GameManager::Instance()->LevelWinPoints, (std::vector<int>{2, 10000}));
    // Earlier draws stay drawn: the second visit's opponents have names of their own.
    ASSERT_GT(Names::_nameIndexes.size(), firstIndexes.size());
    // The first visit's indexes must be the start of the new list, in the same order: later draws
    // are added behind them.
    EXPECT_TRUE(std::equal(firstIndexes.begin(), firstIndexes.end(), Names::_nameIndexes.begin()));
    for (const auto& name : second)
        EXPECT_EQ(std::find(first.begin(), first.end(), name), first.end()) << name;
    shell::GameHooks::ClearAll();
}

}  // namespace
}  // namespace runner_test
