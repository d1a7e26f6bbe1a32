// The race from start to result: finish order, rank, gold, survivors and AI power; seasons
// applying each result and the choice after it; panels one at a time; the hold input by mode.
#include <gtest/gtest.h>

#include "runner/actors/character_base.h"
#include "runner/data/player_pref_keys.h"
#include "runner/ui/race_panels.h"
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

using runner::ActorControllerBase;
using runner::GameFinishState;
using runner::RemoteConfigDefaults;
using runner::SeasonManager;
using runner::UserActionOnFinish;
using runner::GameUI::UiManager;

class RaceTest : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        gpm->startStage = StageTemplate(0, {{0, 0, 0}, {0, 0, 2}});
        gpm->finishStage = StageTemplate(99, {{0, 0, 0}, {0, 0, 3}});
        gpm->stages.emplace_back(StageTemplate(1, {{0, 0, 0}, {0, 0, 4}}));
        player = PlayerRacer("Player");
        c1 = Racer("C1");
        c2 = Racer("C2");
        gpm->actors = {player, c1, c2};
        gm->allLevels = {{101, {1}}};
        gm->LevelWinPoints = {3, 10000};
        gpm->InitializeLevel(0, gm->allLevels[0]);
    }
    // Season 3 has two races: the first against two opponents.
    void Search(int season, int stage) {
        SeasonManager::SetCurrentSeason(season);
        SeasonManager::SetCurrentStage(stage);
        gpm->StartSearching(false);
        gpm->StartGame();
    }
    void Finish(ActorControllerBase* a) {
        a->CurrentStageIndex = lm->stageTotal() - 1;
        a->StageCompleted();
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        for (auto& a : gpm->GetFinishedPlayers()) out.push_back(a->gameObject()->name());
        return out;
    }
    ActorControllerBase *player = nullptr, *c1 = nullptr, *c2 = nullptr;
};

TEST_F(RaceTest, OpponentsAndLanesFollowTheSeasonStage) {
    struct Case {
        int season, stage;
        size_t active;
        std::vector<float> lanes;  // player, then the opponents in list order
    } cases[] = {{1, 0, 2, {1, -1}}, {3, 0, 3, {0, -1, 1}}, {3, 1, 2, {1, -1}}};
    for (const Case& c : cases) {
        Search(c.season, c.stage);
        ASSERT_EQ(gpm->GetActiveActors().size(), c.active) << c.season << "/" << c.stage;
        for (size_t i = 0; i < c.active; ++i)
            EXPECT_EQ(gpm->GetActiveActors()[i]->characters[0]->PositionOffset(), c.lanes[i]);
        EXPECT_EQ(c2->gameObject()->activeSelf(), c.active == 3);
    }
}

TEST_F(RaceTest, FinishOrderRankGoldSurvivorsAndAiPower) {
    struct Case {
        const char* name;
        bool finishWhenLast;
        std::vector<int> finishers;  // 0 player, 1 c1, 2 c2
        std::vector<std::string> order;
        int rank, gold, aiPower;
        std::vector<std::string> survivors;
        double resultAfter;
    } cases[] = {
        // c2 ran further than c1: the unfinished are ranked by covered length.
        {"first", true, {0}, {"Player", "C2", "C1"}, 1, 50, 13, {"C2"}, 3.0},
        {"second", true, {1, 0}, {"C1", "Player", "C2"}, 2, 30, 7, {"C1"}, 3.0},
        {"last at once", true, {1, 2}, {"C1", "C2", "Player"}, 3, 0, 7, {}, 0.5},
        {"last at the line", false, {2, 1, 0}, {"C2", "C1", "Player"}, 3, 0, 7, {}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteConfigDefaults::FinishLevelWhenLast = c.finishWhenLast;
        runner::GamePlayManager::SetAiPower(10);
        gm->_goldCount = 0;
        gpm->InitializeLevel(0, gm->allLevels[0]);
        Search(3, 0);
        c1->playerData.name = "C1";
        c2->playerData.name = "C2";
        c2->CurrentDistanceInStage = 1.0f;
        int completedRank = 0;
        auto token =
            gpm->onLevelCompleted.Add([&](const runner::DataScripts::Level&, int r) { completedRank = r; });
        ActorControllerBase* racers[] = {player, c1, c2};
        for (int f : c.finishers) Finish(racers[f]);
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(gm->GoldCount(), c.gold);
        std::vector<std::string> survivors;
        for (auto& d : gpm->_opponentsForNextTour) survivors.push_back(d.name);
        EXPECT_EQ(survivors, c.survivors);
        Seconds(c.resultAfter - 0.1);
        EXPECT_EQ(completedRank, 0);
        Seconds(0.2);
        EXPECT_EQ(completedRank, c.rank);
        EXPECT_EQ(runner::GamePlayManager::AiPower(), c.aiPower);
        EXPECT_FALSE(gpm->_isLevelInitialized);
        gpm->onLevelCompleted.Remove(token);
    }
}

TEST_F(RaceTest, WithoutFinishWhenLastThePlayerMustReachTheLine) {
    RemoteConfigDefaults::FinishLevelWhenLast = false;
    Search(1, 0);
    Finish(c1);
    EXPECT_FALSE(player->IsLevelCompleted);
    EXPECT_EQ(Order(), std::vector<std::string>{"C1"});
}

TEST_F(RaceTest, AiPowerStaysWithinItsClampsOverWinsAndLosses) {
    for (int delta : {-100, -3, 200, 3}) {
        runner::GamePlayManager::SetAiPower(runner::GamePlayManager::AiPower() + delta);
        EXPECT_GE(runner::GamePlayManager::AiPower(), 1);
        EXPECT_LE(runner::GamePlayManager::AiPower(), RemoteConfigDefaults::MaxAiPower);
    }
}

TEST_F(RaceTest, AShortSameOpponentSearchGivesTheRestNewLooks) {
    runner::GamePlayManager::OpponentCount = 2;
    gpm->_opponentsForNextTour = {{"Survivor"}};
    Search(3, 1);
    runner::GamePlayManager::OpponentCount = -1;
    gpm->StartSearching(true);
    EXPECT_EQ(c1->playerData.name, "Survivor");
    EXPECT_FALSE(c2->playerData.name.empty());
    EXPECT_NE(c2->playerData.name, "Survivor");
}

class SeasonTest : public RaceTest {
  protected:
    void SetUp() override {
        RaceTest::SetUp();
        SeasonManager::Instance().Initialize();
    }
    void Result(int season, int stage, std::vector<ActorControllerBase*> finishers) {
        gpm->InitializeLevel(0, gm->allLevels[0]);
        Search(season, stage);
        for (auto* a : finishers) Finish(a);
        Seconds(3.1);
    }
};

TEST_F(SeasonTest, ResultsAdvanceStagesAndSeasons) {
    // Season 1: one race; a win completes the season and the level.
    Result(1, 0, {player});
    EXPECT_EQ(SeasonManager::Instance().gameFinishState, GameFinishState::SeasonCompleted);
    EXPECT_EQ(SeasonManager::CurrentSeason(), 2);
    EXPECT_EQ(SeasonManager::CurrentStage(), 0);
    ASSERT_TRUE(lm->CurrentLevel);
    EXPECT_EQ(gm->_completedLevelIds, std::vector<int>{lm->CurrentLevel->levelId});
    // Season 3: second place passes the first race.
    gm->userActionOnFinish = UserActionOnFinish::Nothing;
    Result(3, 0, {c1, player});
    EXPECT_EQ(SeasonManager::Instance().gameFinishState, GameFinishState::LevelCompleted);
    EXPECT_EQ(SeasonManager::CurrentStage(), 1);
}

TEST_F(SeasonTest, AFailedStageResetsOnExitAndKeepsOnTryAgain) {
    struct Case {
        UserActionOnFinish choice;
        int stageAfter;
    } cases[] = {{UserActionOnFinish::Exit, 0}, {UserActionOnFinish::TryAgain, 1}};
    for (const Case& c : cases) {
        Result(3, 1, {c1});
        ASSERT_EQ(SeasonManager::Instance().gameFinishState, GameFinishState::Failed);
        gm->SetUserActionOnFinish(c.choice);
        // Seen a frame or more after the press, then cleared.
        EXPECT_EQ(SeasonManager::CurrentStage(), 1);
        Frames(2);
        EXPECT_EQ(SeasonManager::CurrentStage(), c.stageAfter);
        EXPECT_EQ(gm->userActionOnFinish, UserActionOnFinish::Nothing);
    }
}

TEST_F(SeasonTest, OnlyTheFirstChoiceIsSeenAndMissingShellObjectsAreSkipped) {
    Result(3, 1, {c1});
    // No video without the shell: warned, and the wait is consumed.
    gm->SetUserActionOnFinish(UserActionOnFinish::TryAgain);
    EXPECT_TRUE(log.Contains("No AdsAll"));
    Frames(2);
    gm->SetUserActionOnFinish(UserActionOnFinish::Exit);
    Frames(2);
    EXPECT_EQ(SeasonManager::CurrentStage(), 1);
    EXPECT_TRUE(log.Contains("Analytics: Dashmere TryAgain=3"));
}

TEST_F(SeasonTest, AVideoRewardRacesTheStageAgainWithNewOpponents) {
    Result(3, 1, {c1});
    gm->VideoReWard();
    EXPECT_TRUE(gpm->_isLevelInitialized);
    EXPECT_EQ(gpm->GetActivePlayerCount(), 2);
    EXPECT_EQ(SeasonManager::CurrentStage(), 1);
}

class PanelTest : public RaceTest {
  protected:
    void SetUp() override {
        RaceTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("UI");
        go->SetActive(false);
        ui = go->AddComponent<UiManager>();
        for (auto* slot : {&ui->mainMenuUi, &ui->searchingUi, &ui->gamePlayUi, &ui->levelCompletedUi})
            *slot = engine::GameObject::Create("Panel")->AddComponent<runner::GameUI::UiPanelBase>();
        go->SetActive(true);
    }
    UiManager* ui = nullptr;
};

TEST_F(PanelTest, OnePanelAtATimeAndPrevious) {
    using T = UiManager::UiPanelType;
    ui->ShowPanel(T::Previous);
    EXPECT_EQ(ui->_currentPanelType, T::MainPanel);
    ui->ShowPanel(T::GamePlay);
    ui->ShowPanel(T::LevelCompleted);
    ui->ShowPanel(T::Previous);
    EXPECT_EQ(ui->_currentPanelType, T::GamePlay);
    ui->ShowPanel(T::Previous);
    EXPECT_EQ(ui->_currentPanelType, T::LevelCompleted);
    int shown = 0;
    for (auto& p : ui->_uiPanels) shown += p && p->IsShown() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(ui->levelCompletedUi->IsShown());
}

TEST_F(PanelTest, AGoldChangeAfterTheMainPanelIsGoneReachesNothing) {
    auto* main = engine::GameObject::Create("Main")->AddComponent<runner::GameUI::MainMenuUi>();
    main->goldText = engine::GameObject::Create("Gold")->AddComponent<engine::Text>();
    main->Init();
    gm->SetGoldCount(7);
    EXPECT_EQ(main->goldText->text, "7");
    engine::Destroy(main->gameObject());
    Frames(1);
    gm->SetGoldCount(9);  // under the sanitizers a call into the gone panel would fault
    EXPECT_EQ(gm->GoldCount(), 9);
}

TEST_F(PanelTest, LoadingTextDotsByElapsedTime) {
    struct Case {
        float t;
        const char* text;
    } cases[] = {
        {0.0f, "Loading"}, {0.5f, "Loading."}, {1.2f, "Loading.."}, {1.7f, "Loading..."}, {2.0f, "Loading"}};
    for (const Case& c : cases) EXPECT_EQ(runner::GameUI::LoadingPanel::LoadingText(c.t), c.text) << c.t;
}

TEST_F(PanelTest, HoldInputByMode) {
    auto* input =
        engine::GameObject::Create("Input")->AddComponent<runner::GameUI::PlayerControllerInputSystem>();
    struct Case {
        UiManager::InputSystem mode;
        bool initial, afterPress, afterRelease;
    } cases[] = {{UiManager::InputSystem::Default, false, true, false},
                 {UiManager::InputSystem::Inverse, true, false, true}};
    for (const Case& c : cases) {
        ui->currentInputSystem = c.mode;
        input->InitializeInputSystem();
        EXPECT_EQ(input->_isMovePressed, c.initial);
        input->Press();
        EXPECT_EQ(input->_isMovePressed, c.afterPress);
        input->Release();
        EXPECT_EQ(input->_isMovePressed, c.afterRelease);
    }
}

TEST_F(PanelTest, APointForEachRunPastOneOverScorePerUnit) {
    auto* input =
        engine::GameObject::Create("Input")->AddComponent<runner::GameUI::PlayerControllerInputSystem>();
    Search(1, 0);
    gpm->SetScore(0);
    // Nothing before the start: the race is on only after the countdown.
    gpm->isGameStarted = false;
    input->MovePlayer();
    EXPECT_EQ(player->CurrentDistanceInStage, 0.0f);
    gpm->isGameStarted = true;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        input->MovePlayer();
    }
    const float run = player->CompletedPathLength();
    EXPECT_GT(gpm->Score(), 0);
    // At most one point a frame and never more than the run allows.
    EXPECT_LE(gpm->Score(), static_cast<int>(run * gpm->scorePerUnit));
}

}  // namespace
}  // namespace runner_test

namespace runner_test {
namespace {

TEST_F(SeasonTest, ABonusIsDueByTheScheduleAndAStepOfZeroEnds) {
    struct Case {
        bool on;
        std::vector<int> list;
        int step, lastPlayed, season;
        bool due;
    } cases[] = {
        {false, {2}, 0, 0, 3, false},  // switched off, as shipped
        {true, {2}, 0, 0, 3, true},   {true, {2}, 0, 0, 4, false}, {true, {}, 2, 0, 3, true},
        {true, {1}, 0, 5, 6, false},  // a step of 0 below the last bonus season: none due
        {true, {1}, 2, 5, 6, true},   {true, {1}, 2, 5, 8, false},
    };
    auto& sm = SeasonManager::Instance();
    for (const Case& c : cases) {
        RemoteConfigDefaults::BonusLevelOn = c.on;
        sm.bonusLevels = c.list;
        sm.bonusLevelFrequency = c.step;
        SeasonManager::SetLastPlayedBonusLevelSeason(c.lastPlayed);
        SeasonManager::SetCurrentSeason(c.season);
        SeasonManager::SetCurrentStage(0);
        EXPECT_EQ(sm.ShouldGoBonusLevel(), c.due) << c.step << " " << c.lastPlayed << " " << c.season;
    }
}

}  // namespace
}  // namespace runner_test
