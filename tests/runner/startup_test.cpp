// Start-up: InitGame's parse texts, level order, win counts, the quality decision.
#include <gtest/gtest.h>

#include "runner/ui/ui_manager.h"
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

using runner::GameManager;
using runner::RemoteConfigDefaults;
using runner::DataScripts::Level;

// Keeps the order of the levels, so one comparison checks both which levels are there and where
// they stand.
std::vector<int> Ids(const std::vector<Level>& levels) {
    std::vector<int> out;
    for (const auto& l : levels) out.push_back(l.levelId);
    return out;
}

// Ids run from 0 to count - 1, well below the remote ids that start at 101, so the id alone tells
// where a level came from.
std::shared_ptr<runner::DataScripts::LevelData> Generated(int count) {
    auto data = std::make_shared<runner::DataScripts::LevelData>();
    for (int i = 0; i < count; ++i) data->generatedLevelsWith2Stages.push_back(Level{i, {1, 2}});
    return data;
}

TEST_F(RunnerTest, AFreshInstallStartsOnLevel101WithItsDefaults) {
    gm->levelData = Generated(3);
    // Gold starts at -1, so the 50 checked below can only have come through the event.
    int initialized = 0, gold = -1;
    GameManager::OnGameInitialized.Add([&] { initialized++; });
    GameManager::GoldCountChanged.Add(gm.Get(), [&](int g) { gold = g; });
    gm->InitGame();
    gm->LoadingFinished();  // a second call does nothing
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(gold, 50);
    EXPECT_EQ(gm->Nickname(), "Player1");
    EXPECT_EQ(gm->GetCurrentLevelData()->levelId, 101);
    EXPECT_EQ(gm->GetCurrentLevelData()->obstacleIds, (std::vector<int>{21, 22}));
    EXPECT_EQ(gm->allLevels.size(), 35u);  // 32 remote levels first, then the generated ones
    // Indexes 0 to 31 hold the remote levels, so index 32 is the first generated one, whose id is
    // 0.
    EXPECT_EQ(gm->allLevels[32].levelId, 0);
    // With nothing completed the list is not empty: it holds the single entry -1.
    EXPECT_EQ(gm->_completedLevelIds, (std::vector<int>{-1}));
    // An empty nickname is refused and the stored one stays.
    gm->SetNickname("");
    EXPECT_EQ(engine::Prefs::GetString("Nickname"), "Player1");
}

TEST_F(RunnerTest, InitGameLogsEachPartItCannotParse) {
    // Each case spoils one setting, reached through its pointer, and leaves the others valid. The
    // logged text must name the piece that could not be read.
    struct Case {
        std::string* setting;
        std::string value;
        std::string logged;
    } cases[] = {
        {&RemoteConfigDefaults::LevelList, "101,x,102", "LevelList parse error: x"},
        {&RemoteConfigDefaults::LevelWinPoints, "3,q", "Level win point error: q"},
        {&RemoteConfigDefaults::ExcludedLevelIds, "zz", "Excluded level id error : zz"},
    };
    for (const auto& c : cases) {
        // The order matters: the reset comes first, then the short level list, then the spoiled
        // value. A later reset would wipe out the case.
        RemoteConfigDefaults::ResetToDefaults();
        RemoteConfigDefaults::LevelInfo = "101.1,102.2";
        *c.setting = c.value;
        auto* other = engine::GameObject::Create("GM2");
        other->SetActive(false);
        // Each case gets a manager of its own. The old one is destroyed at once, before the next
        // is added, so two of them do not live side by side.
        gm->gameObject()->SetActive(false);
        engine::DestroyImmediate(gm->gameObject());
        other->SetActive(true);
        gm = other->AddComponent<GameManager>();
        gm->levelData = Generated(0);
        // Cleared here so that a message from building the objects or from the previous case
        // cannot satisfy the check.
        log.Clear();
        gm->InitGame();
        EXPECT_TRUE(log.Contains(c.logged)) << c.value << "\n" << log.Dump();
    }
    engine::Prefs::SetString("CompletedLevels", "-1,abc,101");
    RemoteConfigDefaults::ResetToDefaults();
    auto* go = engine::GameObject::Create("GM3");
    engine::DestroyImmediate(gm->gameObject());
    gm = go->AddComponent<GameManager>();
    gm->InitGame();
    EXPECT_TRUE(log.Contains("Completed level id error : abc"));
    // The unreadable piece is dropped and the reading goes on: "-1,abc,101" gives -1 and 101.
    EXPECT_EQ(gm->_completedLevelIds, (std::vector<int>{-1, 101}));
}

TEST_F(RunnerTest, LevelOrderKeepsGapsAndDropsExcludedIds) {
    // Each piece is a level id, a dot and a stage; the last piece, 7, has no dot.
    RemoteConfigDefaults::LevelInfo = "101.1,102.2,103.3,7";
    RemoteConfigDefaults::LevelList = "101,555,103";
    RemoteConfigDefaults::ExcludedLevelIds = "1";
    gm->levelData = Generated(4);
    gm->InitGame();
    // 101 at 0, the gap at 1 leaves 103 at its own position 2; generated level 1 is excluded.
    EXPECT_EQ(Ids(gm->allLevels), (std::vector<int>{101, 0, 103, 2, 3}));
    runner::DataScripts::Level noDot;
    // A level made without data has an id far from those used for real levels.
    EXPECT_EQ(noDot.levelId, -1000000);
}

TEST_F(RunnerTest, RemoteLevelsPastTheEndAreAppendedInOrder) {
    // This setting puts the generated levels first: 0 to 2 take the first three places, level 101
    // comes at index 3, and the last of the 32 remote levels, 132, at index 34.
    RemoteConfigDefaults::StartFromRandomLevels = true;
    gm->levelData = Generated(3);
    gm->InitGame();
    ASSERT_EQ(gm->allLevels.size(), 35u);
    EXPECT_EQ(gm->allLevels[3].levelId, 101);
    EXPECT_EQ(gm->allLevels[34].levelId, 132);
}

TEST_F(RunnerTest, WithNoLevelLeftNothingIsPickedAndNoTrackIsBuilt) {
    RemoteConfigDefaults::LevelInfo = "x";
    RemoteConfigDefaults::LevelList = "5";
    // Templates enough for a track, and the race controller listening for the start.
    gpm->startStage = StageTemplate(0, {{0, 0, 0}, {0, 0, 2}});
    gpm->finishStage = StageTemplate(99, {{0, 0, 0}, {0, 0, 3}});
    gpm->stages.emplace_back(StageTemplate(1, {{0, 0, 0}, {0, 0, 4}}));
    int initialized = 0;
    gpm->onLevelInitialized.Add([&](const Level&) { initialized++; });
    Frames(1);
    gm->InitGame();
    EXPECT_TRUE(log.Contains("There is no levels"));
    EXPECT_FALSE(gm->GetCurrentLevelData());
    Frames(2);
    // The stage templates are there, so an empty track comes from the missing level and not from
    // missing stages.
    EXPECT_TRUE(lm->_stages.empty());
    EXPECT_FALSE(lm->CurrentLevel);
    EXPECT_EQ(lm->TotalLevelLength, 0.0f);
    EXPECT_EQ(initialized, 0);
    EXPECT_FALSE(gpm->_isLevelInitialized);
}

// Each win point opens a new span of seasons and belongs to it. With 3, 5 and 8, season 2 takes
// one race, season 4 two, seasons 5 and 7 one again, and season 8 two. With 3 and 10000, season 3
// already takes two. The last point itself gives two, and so does an empty list.
TEST_F(RunnerTest, WinCountsFollowTheWinPoints) {
    struct Case {
        std::vector<int> points;
        int season, races;
    } cases[] = {
        {{3, 10000}, 1, 1}, {{3, 10000}, 2, 1}, {{3, 10000}, 3, 2}, {{3, 10000}, 10000, 2}, {{}, 1, 2},
        {{3, 5, 8}, 2, 1},  {{3, 5, 8}, 4, 2},  {{3, 5, 8}, 5, 1},  {{3, 5, 8}, 7, 1},      {{3, 5, 8}, 8, 2},
    };
    for (const auto& c : cases) {
        gm->LevelWinPoints = c.points;
        EXPECT_EQ(gm->GetWinCount(c.season), c.races) << c.season;
    }
    // The first argument is the rank. With 3 as the second, ranks 1 and 2 earn gold and rank 3
    // earns none.
    EXPECT_EQ(GameManager::GetEarnedGoldCountForRank(1, 3), 50);
    EXPECT_EQ(GameManager::GetEarnedGoldCountForRank(2, 3), 30);
    EXPECT_EQ(GameManager::GetEarnedGoldCountForRank(3, 3), 0);
}

TEST_F(RunnerTest, CompletedLevelsAreStoredInOrderAndAllDoneDrawsAtRandom) {
    RemoteConfigDefaults::LevelInfo = "101.1,102.2";
    RemoteConfigDefaults::LevelList = "101,102";
    gm->InitGame();
    gm->AddLevelToCompletedLevels(101);
    // Once 101 is completed, the next level in the list not yet completed becomes the current one.
    EXPECT_EQ(gm->GetCurrentLevelData()->levelId, 102);
    gm->AddLevelToCompletedLevels(102);
    EXPECT_EQ(engine::Prefs::GetString("CompletedLevels"), "-1,101,102");
    // With both levels completed the pick is random, so the test can only ask that there is one.
    EXPECT_TRUE(gm->GetCurrentLevelData());
}

TEST_F(RunnerTest, TheQualityDecisionIsTakenOncePerInstall) {
    RemoteConfigDefaults::PerformanceMinFPS = 20;
    auto* light = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
    light->shadows = engine::LightShadows::Soft;
    gm->lightSource = light;
    // 19 is below the minimum of 20, so the shadows are switched off and the decision is stored as
    // 2. The 60 that follows would keep them, but this manager has already decided.
    gm->SetDynamicSettings(19);
    gm->SetDynamicSettings(60);  // once per scene
    EXPECT_EQ(GameManager::IsFPSCalculated(), 2);
    EXPECT_EQ(light->shadows, engine::LightShadows::None);
    // A later visit applies the stored decision at its start.
    light->shadows = engine::LightShadows::Soft;
    engine::DestroyImmediate(gm->gameObject());
    auto* go = engine::GameObject::Create("GM2");
    // The object stays inactive until its light is set, so the start-up code has a light to apply
    // the decision to.
    go->SetActive(false);
    auto* next = go->AddComponent<GameManager>();
    next->lightSource = light;
    go->SetActive(true);
    Frames(1);
    // The light was set back to soft and no frame rate was given to this manager, so the missing
    // shadows come from the stored decision.
    EXPECT_EQ(light->shadows, engine::LightShadows::None);
    EXPECT_EQ(GameManager::IsFPSCalculated(), 2);
}

TEST_F(RunnerTest, TheFixedStepFollowsTheTimeScale) {
    engine::Time::SetTimeScale(0.5f);
    Frames(3);
    // The step is 0.02 times the time scale, so half speed gives 0.01. Slowed time therefore keeps
    // the same number of physics steps per frame.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.01f);
    engine::Time::SetTimeScale(1.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(RunnerTest, TheInputModeFollowsTheReverseSetting) {
    // The manager has to exist before InitGame, which passes the input mode on to it.
    auto* ui = engine::GameObject::Create("UI")->AddComponent<runner::GameUI::UiManager>();
    RemoteConfigDefaults::IsReverseControl = true;
    gm->InitGame();
    EXPECT_EQ(ui->currentInputSystem, runner::GameUI::UiManager::InputSystem::Inverse);
}

}  // namespace
}  // namespace runner_test
