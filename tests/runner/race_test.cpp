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

// The track has a start stage, one middle stage and a finish stage, whose end points lie 2, 4 and
// 3 units apart. The player comes first in the actor list, then c1 and c2, and several
// expectations below depend on that list order.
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
        // This comes after the stage templates, the actors and the level list are assigned, so
        // that initialization finds them all in place.
        gpm->InitializeLevel(0, gm->allLevels[0]);
    }
    // Season 3 has two races: the first against two opponents.
    void Search(int season, int stage) {
        // Season and stage are stored before the search because the number of active racers
        // follows from them: 1/0 gives two racers, 3/0 gives three. StartGame is called straight
        // after, so no search time or countdown has to pass.
        SeasonManager::SetCurrentSeason(season);
        SeasonManager::SetCurrentStage(stage);
        gpm->StartSearching(false);
        gpm->StartGame();
    }
    // Puts the racer on the last stage and reports that stage as completed, so it finishes without
    // running the track. The order of the calls is therefore the finishing order.
    void Finish(ActorControllerBase* a) {
        a->CurrentStageIndex = lm->stageTotal() - 1;
        a->StageCompleted();
    }
    // Returns game object names, not playerData names. When the player's finish decides the race,
    // the list also holds the racers that were still running.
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
    // The same racers serve all three cases, so c2 has to be switched off, on and off again as the
    // active count goes 2, 3, 2. A search that only ever switched opponents off would fail in the
    // second case.
    for (const Case& c : cases) {
        Search(c.season, c.stage);
        // Stops the test on a wrong count, because the loop below indexes the active list up to
        // the expected number.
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
        // Seconds from the last finish to the result: 3.0 when the player comes first or second,
        // 0.5 when the player is last. Survivors are the opponents placed above the last one, and
        // there are none once the player has lost.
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
        // Starting from 10 leaves room both ways: a win gives 13 and any other rank gives 7, a
        // step of 3 in either direction.
        runner::GamePlayManager::SetAiPower(10);
        gm->_goldCount = 0;
        // A result leaves the level uninitialized, as the end of this loop checks, so each case
        // has to initialize it again before searching.
        gpm->InitializeLevel(0, gm->allLevels[0]);
        Search(3, 0);
        // Survivors are compared by playerData.name. The names are set after the search because a
        // search can hand opponents new ones, which would overwrite these.
        c1->playerData.name = "C1";
        c2->playerData.name = "C2";
        c2->CurrentDistanceInStage = 1.0f;
        // 0 is not a rank, so it stands for "no result yet" in the check made just before the
        // delay runs out.
        int completedRank = 0;
        auto token =
            gpm->onLevelCompleted.Add([&](const runner::DataScripts::Level&, int r) { completedRank = r; });
        ActorControllerBase* racers[] = {player, c1, c2};
        for (int f : c.finishers) Finish(racers[f]);
        EXPECT_EQ(Order(), c.order);
        // Gold, order and survivors are read before any time passes: they are settled by the
        // finish itself, while the completion event arrives only after the delay.
        EXPECT_EQ(gm->GoldCount(), c.gold);
        std::vector<std::string> survivors;
        for (auto& d : gpm->_opponentsForNextTour) survivors.push_back(d.name);
        EXPECT_EQ(survivors, c.survivors);
        // Brackets the delay by a tenth of a second on each side. For 3.0 the event must be absent
        // at 2.9 s and present at 3.1 s; for 0.5 the checks fall at 0.4 s and 0.6 s.
        Seconds(c.resultAfter - 0.1);
        EXPECT_EQ(completedRank, 0);
        Seconds(0.2);
        EXPECT_EQ(completedRank, c.rank);
        EXPECT_EQ(runner::GamePlayManager::AiPower(), c.aiPower);
        EXPECT_FALSE(gpm->_isLevelInitialized);
        // The handler holds a reference to this pass's completedRank, so it must be gone before
        // the variable is. Otherwise the next case's result would write to a dead local.
        gpm->onLevelCompleted.Remove(token);
    }
}

TEST_F(RaceTest, WithoutFinishWhenLastThePlayerMustReachTheLine) {
    RemoteConfigDefaults::FinishLevelWhenLast = false;
    Search(1, 0);
    // Season 1 has a single opponent, so this finish already settles that the player is last. With
    // the option off the player stays unfinished and is not added to the list.
    Finish(c1);
    EXPECT_FALSE(player->IsLevelCompleted);
    EXPECT_EQ(Order(), std::vector<std::string>{"C1"});
}

TEST_F(RaceTest, AiPowerStaysWithinItsClampsOverWinsAndLosses) {
    // The changes build on each other, because each pass starts from the value the previous one
    // stored. The small steps of -3 and 3 thus come right after the large ones, when the power is
    // at or near a bound.
    for (int delta : {-100, -3, 200, 3}) {
        runner::GamePlayManager::SetAiPower(runner::GamePlayManager::AiPower() + delta);
        EXPECT_GE(runner::GamePlayManager::AiPower(), 1);
        EXPECT_LE(runner::GamePlayManager::AiPower(), RemoteConfigDefaults::MaxAiPower);
    }
}

TEST_F(RaceTest, AShortSameOpponentSearchGivesTheRestNewLooks) {
    runner::GamePlayManager::OpponentCount = 2;
    // One stored opponent for two opponent racers: the list is one entry short.
    gpm->_opponentsForNextTour = {{"Survivor"}};
    Search(3, 1);
    runner::GamePlayManager::OpponentCount = -1;
    // With true the search reuses the stored opponents in list order, so c1 becomes "Survivor". c2
    // finds no entry left and must get a name of its own, neither empty nor a second copy of the
    // survivor's.
    gpm->StartSearching(true);
    EXPECT_EQ(c1->playerData.name, "Survivor");
    EXPECT_FALSE(c2->playerData.name.empty());
    EXPECT_NE(c2->playerData.name, "Survivor");
}

// Adds an initialized SeasonManager to the race set-up, since these tests read what it makes of a
// finished race.
class SeasonTest : public RaceTest {
  protected:
    void SetUp() override {
        RaceTest::SetUp();
        SeasonManager::Instance().Initialize();
    }
    // Plays one whole race and waits 3.1 s, which covers both the 3 s delay and the 0.5 s one, so
    // the season has taken the result on return. Passing only c1 in a two-racer race leaves the
    // player last, which is how the tests below produce a failed stage.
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
    // Comparing the whole list also proves that the level was entered once and not twice.
    EXPECT_EQ(gm->_completedLevelIds, std::vector<int>{lm->CurrentLevel->levelId});
    // Season 3: second place passes the first race.
    gm->userActionOnFinish = UserActionOnFinish::Nothing;
    // Stage 0 of season 3 has three racers, so second place is not last and counts as passed. The
    // season has two races, hence LevelCompleted and stage 1 where the single race of season 1
    // gave SeasonCompleted.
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
        // Stores season 3, stage 1 again, so the reset to 0 made by the Exit case does not leak
        // into the TryAgain case.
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
    // The same Exit that resets a failed stage in the test above. Here TryAgain has already been
    // consumed, so the late choice must leave the stage at 1.
    gm->SetUserActionOnFinish(UserActionOnFinish::Exit);
    Frames(2);
    EXPECT_EQ(SeasonManager::CurrentStage(), 1);
    EXPECT_TRUE(log.Contains("Analytics: Dashmere TryAgain=3"));
}

TEST_F(SeasonTest, AVideoRewardRacesTheStageAgainWithNewOpponents) {
    Result(3, 1, {c1});
    gm->VideoReWard();
    EXPECT_TRUE(gpm->_isLevelInitialized);
    // Two is the player plus the one opponent of season 3, stage 1: the reward starts a new search
    // for the same stage instead of moving on.
    EXPECT_EQ(gpm->GetActivePlayerCount(), 2);
    EXPECT_EQ(SeasonManager::CurrentStage(), 1);
}

class PanelTest : public RaceTest {
  protected:
    void SetUp() override {
        RaceTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("UI");
        // The object stays inactive until its four panel slots are filled, so the manager does not
        // start with empty ones.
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
    // With no panel shown before, Previous falls back to the main panel.
    EXPECT_EQ(ui->_currentPanelType, T::MainPanel);
    ui->ShowPanel(T::GamePlay);
    ui->ShowPanel(T::LevelCompleted);
    ui->ShowPanel(T::Previous);
    EXPECT_EQ(ui->_currentPanelType, T::GamePlay);
    // Previous swaps the last two panels and does not walk back through a history: after GamePlay,
    // LevelCompleted, Previous, a second Previous returns to LevelCompleted, not to the main
    // panel.
    ui->ShowPanel(T::Previous);
    EXPECT_EQ(ui->_currentPanelType, T::LevelCompleted);
    int shown = 0;
    // Entries can be null and are skipped. Counting the shown panels catches an old one left
    // visible, which the panel type alone would not reveal.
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
    // Destroy takes effect with the frame, so one has to pass before the panel is really gone.
    Frames(1);
    gm->SetGoldCount(9);  // under the sanitizers a call into the gone panel would fault
    EXPECT_EQ(gm->GoldCount(), 9);
}

TEST_F(PanelTest, LoadingTextDotsByElapsedTime) {
    // Each half second adds a dot, and the fourth step starts over: 1.2 s holds two whole halves
    // and gives two dots, 2.0 s holds four and gives none. A time exactly on a boundary belongs to
    // the new step.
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
        // Must follow the mode change, because it sets the starting state from the mode: not
        // moving for Default, moving for Inverse.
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
    // Without this a score stuck at 0 would satisfy the upper bound below.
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
        // A listed season is due once the next one begins: list {2} is due at season 3 and no
        // longer at 4. With list {1}, step 0 and last played 5, walking on from 1 in steps of 0
        // would never reach 5, so that row also proves that the call returns.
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

namespace runner_test {
namespace {

TEST_F(RunnerTest, ALoadMovesAStoredStagePastItsSeasonOnAndSwitchesBonusLevelsOff) {
    // Seasons 1 and 2 have one race each, later ones two (the compiled-in win points).
    struct Case {
        int season, stage;
        // Worked through for 3/5: season 3 has two races, so 5 becomes 3 in season 4, then 1 in
        // season 5, where it fits. For 1/2 the single races of seasons 1 and 2 use up both, which
        // gives season 3, stage 0.
        int seasonAfter, stageAfter;
        std::vector<int> finished;  // seasons announced as completed, in order
    } cases[] = {
        {3, 3, 4, 1, {4}}, {3, 5, 5, 1, {4, 5}}, {1, 2, 3, 0, {2, 3}}, {3, 1, 3, 1, {}}, {2, 0, 2, 0, {}},
    };
    SeasonManager& season = SeasonManager::Instance();
    std::vector<int> finished;
    // The number received is that of the season moved into, so going from 3 to 5 records 4 and
    // then 5.
    season.OnSeasonCompleted.Add([&](int s) { finished.push_back(s); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.season) + "/" + std::to_string(c.stage));
        // Each load is a fresh game manager's start-up.
        if (gm) engine::DestroyImmediate(gm->gameObject());
        gm = engine::GameObject::Create("GameManager")->AddComponent<runner::GameManager>();
        gm->levelData.reset();
        SeasonManager::SetCurrentSeason(c.season);
        SeasonManager::SetCurrentStage(c.stage);
        // Both the switch and the list are set, so that the load has something to turn off.
        RemoteConfigDefaults::BonusLevelOn = true;
        season.bonusLevels = {2, 4};
        finished.clear();
        gm->InitGame();
        EXPECT_EQ(SeasonManager::CurrentSeason(), c.seasonAfter);
        EXPECT_EQ(SeasonManager::CurrentStage(), c.stageAfter);
        EXPECT_EQ(finished, c.finished);
        EXPECT_TRUE(season.bonusLevels.empty());
        EXPECT_FALSE(RemoteConfigDefaults::BonusLevelOn);
        EXPECT_FALSE(season.ShouldGoBonusLevel());
    }
}

TEST_F(PanelTest, CompletingASeasonWithoutTheShellSkipsTheRateDialogWithAWarningAndGoesOn) {
    using K = runner::DataScripts::PlayerPrefKeys;
    struct Case {
        int season, rated;
        const char* warning;
        int ratedAfter;
    } cases[] = {
        {3, 0, "No MyRate: the rate dialog skipped", 1},
        {3, 1, "No AdsAll: interstitial skipped", 1},
        {2, 0, "No AdsAll: interstitial skipped", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.season * 10 + c.rated);
        SeasonManager::SetCurrentSeason(c.season);
        engine::Prefs::SetInt(K::RatUsShown, c.rated);
        // Cleared beforehand so that finding it true afterwards proves the step initialized the
        // level again.
        gpm->_isLevelInitialized = false;
        ui->ShowPanel(UiManager::UiPanelType::LevelCompleted);
        // Emptied after the panel switch, so that only warnings raised by the choice itself are
        // counted.
        log.Clear();
        gm->SetUserActionOnFinish(UserActionOnFinish::CompleteSeason);
        EXPECT_TRUE(log.Contains(c.warning)) << log.Dump();
        // The two warnings are counted together: the rate dialog and the interstitial exclude each
        // other, so a season end brings exactly one of them.
        EXPECT_EQ(log.Count("No MyRate") + log.Count("No AdsAll"), 1) << log.Dump();
        EXPECT_EQ(engine::Prefs::GetInt(K::RatUsShown, -1), c.ratedAfter);
        // The rest of the step: the analytics event, the level again at its start, the main panel.
        EXPECT_TRUE(log.Contains("Analytics: Dashmere CompleteSeason=" + std::to_string(c.season)));
        EXPECT_TRUE(gpm->_isLevelInitialized);
        EXPECT_EQ(ui->_currentPanelType, UiManager::UiPanelType::MainPanel);
        // A choice still pending would keep the next case's choice from being taken.
        gm->userActionOnFinish = UserActionOnFinish::Nothing;
    }
}

TEST_F(RaceTest, AScorePointDropsTheSurplusOfTheRunPastItsStep) {
    auto* me = static_cast<runner::PlayerController*>(player);
    Search(1, 0);
    Frames(1);
    me->Move();
    const float step = player->CurrentDistanceInStage;  // the run of one frame
    ASSERT_GT(step, 0.0f);
    // A point is due once the run since the last one exceeds 1.7 frames of running.
    gpm->scorePerUnit = 1.0f / (1.7f * step);
    gpm->SetScore(0);
    // The measuring frame above has already added one step to this counter. Left in, it would
    // bring the first point at frame 1 instead of frame 2.
    me->_distanceCounterForScore = 0.0f;
    std::vector<int> scores;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        const float before = player->CurrentDistanceInStage;
        me->Move();
        // The frame numbers below hold only if every frame covers the same distance, so a change
        // of speed or of stage ends the test here.
        ASSERT_NEAR(player->CurrentDistanceInStage - before, step, 1e-5f);
        scores.push_back(gpm->Score());
    }
    // A point every second frame; a surplus carried over would give the fourth point at frame 7.
    EXPECT_EQ(scores, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6}));
}

TEST_F(RaceTest, TheCameraHoldsOnTheFinalStageUntilThePlayerFinishes) {
    auto* rig = engine::GameObject::Create("Rig");
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->transform()->SetParent(rig->transform(), false);
    gpm->gameCamera = camera;
    Search(1, 0);
    const int finalStage = lm->stageTotal() - 1;
    ASSERT_TRUE(lm->GetStage(finalStage)->finalStage);
    struct Case {
        int stage;
        bool completed, moves;
    } cases[] = {{0, false, true}, {finalStage, false, false}, {finalStage, true, true}};
    const engine::Vec3 away{100, 100, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage * 10 + c.completed);
        player->CurrentStageIndex = c.stage;
        player->IsLevelCompleted = c.completed;
        // The rig is put far from the track before each case, so any following at all changes its
        // position, and a held camera leaves it exactly here.
        rig->transform()->SetPosition(away);
        Frames(2);
        EXPECT_EQ(rig->transform()->position() != away, c.moves);
    }
}

TEST_F(RaceTest, NoRaceGoldWhileBonusLevelsAreOn) {
    struct Case {
        bool bonusOn;
        int gold;
    } cases[] = {{false, 50}, {true, 0}};
    for (const Case& c : cases) {
        gm->_goldCount = 0;
        gpm->InitializeLevel(0, gm->allLevels[0]);
        Search(3, 0);
        // Switched after the search and before the finish, which shows that the option counts at
        // the moment the gold is given. The same win brings 50 with it off.
        RemoteConfigDefaults::BonusLevelOn = c.bonusOn;
        Finish(player);
        EXPECT_EQ(gm->GoldCount(), c.gold) << c.bonusOn;
        // Runs past the 3 s result delay, so the next case does not initialize the level while
        // this result is still pending.
        Seconds(3.1);
    }
}

TEST_F(RaceTest, TheFrameCounterStopsOncePerVisit) {
    auto* fps = engine::GameObject::Create("Fps")->AddComponent<runner::FpsCalculator>();
    Seconds(1.5);
    fps->StartFPSCalculator();
    Frames(30);
    gpm->StopFPSCalculator();
    gpm->StopFPSCalculator();
    EXPECT_EQ(log.Count("StopFPSCalculator"), 1);
    EXPECT_EQ(log.Count("AverageFPS:"), 1);
    EXPECT_EQ(runner::GameManager::IsFPSCalculated(), 1) << "the quality decision was taken";
    // The next visit's race controller stops it again, once.
    engine::DestroyImmediate(gpm->gameObject());
    gpm = engine::GameObject::Create("GamePlayManager2")->AddComponent<runner::GamePlayManager>();
    gpm->StopFPSCalculator();
    gpm->StopFPSCalculator();
    // The log is not cleared, so 2 means one stop from each controller: the guard against a
    // repeated stop belongs to the controller and does not outlive it.
    EXPECT_EQ(log.Count("StopFPSCalculator"), 2);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

}  // namespace
}  // namespace runner_test
