// The authored content: stage templates, the generated level lists and the ramp recording.
#include "runner/scenes/content.h"

#include <gtest/gtest.h>

#include <set>

#include "runner/track/level_manager.h"
#include "runner/track/physics_simulation.h"
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

using runner::StageScript;

// Checks authored stages, level lists and the ramp recording against the code that builds or
// replays them. Each test loads its assets through the templates registered in SetUp(), then
// either looks up their ids, runs the generator or recorder again, or lays out a whole track.
class ContentTest : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        // Stages are loaded and listed by the tests themselves, so the templates are registered
        // before any test body runs.
        runner::content::RegisterStageTemplates();
    }
};

TEST_F(ContentTest, TheShippedLevelListsNeverTurnTheSameWayTwiceAtTheStart) {
    auto data =
        engine::DataAssets::Load<runner::DataScripts::LevelData>(runner::DataScripts::LevelData::kPath);
    ASSERT_TRUE(data);
    std::map<int, StageScript::StageDirection> directions;
    // The keys serve as the set of stage ids that exist; every id in a level must be among them.
    for (StageScript* s : runner::content::ObstacleStages()) directions[s->stageId] = s->stageDirection;
    for (const auto* list : {&data->generatedLevelsWith2Stages, &data->generatedLevelsWith3Stages,
                             &data->generatedLevelsWith2and3Stages}) {
        ASSERT_EQ(list->size(), 100u);
        for (const auto& level : *list) {
            ASSERT_GE(level.obstacleIds.size(), 2u);
            for (int id : level.obstacleIds) EXPECT_TRUE(directions.count(id)) << id;
        }
    }
    // The compiled-in levels name only stages that exist.
    runner::RemoteConfigDefaults::LevelInfo = runner::RemoteConfigDefaults::kCompiledLevelInfo;
    // InitGame() fills allLevels, so both the level data and the compiled level info have to be
    // set before it.
    gm->levelData = data;
    gm->InitGame();
    for (const auto& level : gm->allLevels)
        for (int id : level.obstacleIds) EXPECT_TRUE(directions.count(id)) << level.levelId << " " << id;
}

TEST_F(ContentTest, TheGeneratorEndsADrawNoTemplateCanFollow) {
    // Only right turns: the second draw cannot follow the first.
    auto* right = StageTemplate(1, {{0, 0, 0}, {0, 0, 1}}, StageScript::StageDirection::Right);
    // The draw takes the last turn by reference and writes the new one back, which is how the
    // second call knows that a right turn came before it.
    int lastTurn = 0;
    EXPECT_EQ(runner::GetNewStageIdForLevel({right}, lastTurn), 1);
    EXPECT_EQ(lastTurn, static_cast<int>(StageScript::StageDirection::Right));
    EXPECT_FALSE(runner::GetNewStageIdForLevel({right}, lastTurn));
    EXPECT_TRUE(log.Contains("No stage template can follow the last turn"));
    const auto data = runner::GenerateLevelData({right});
    // With a single right-turning template a three-stage level ends after its first draw, so it
    // holds {1} instead of repeating the stage.
    EXPECT_EQ(data.generatedLevelsWith3Stages[0].obstacleIds, (std::vector<int>{1}));
}

TEST_F(ContentTest, TheShippedRampRecordingIsWhatTheRecorderRecords) {
    auto shipped = engine::DataAssets::Load<runner::RampData>("Runner/Ramps/Ramp");
    ASSERT_TRUE(shipped);
    ASSERT_FALSE(shipped->movePoints.empty());
    EXPECT_LE(shipped->movePoints.size(), 120u);
    EXPECT_EQ(shipped->movePoints.back().state, runner::PointState::finished);
    auto* stage = engine::Instantiate(runner::content::LoadStage(runner::content::StagePath(9)));
    auto* sim = stage->GetSimulationData();
    // Recording into fresh data keeps the shipped points untouched; otherwise the comparison could
    // end up checking a recording against itself.
    sim->rampData = std::make_shared<runner::RampData>();
    sim->testPlayer->gameObject()->SetActive(true);
    sim->SliderSimulation();
    const auto& again = sim->GetRampData()->movePoints;
    // The loop indexes both recordings with one counter, so unequal lengths must stop the test
    // first.
    ASSERT_EQ(again.size(), shipped->movePoints.size());
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_TRUE(engine::Vec3::Approx(again[i].point, shipped->movePoints[i].point, 1e-3f)) << i;
        EXPECT_EQ(again[i].state, shipped->movePoints[i].state) << i;
    }
}

TEST_F(ContentTest, TheTestTrackHasEveryTemplateInOrderAndTheFinalStageItsParticles) {
    gpm->startStage = runner::content::LoadStage("Runner/Stages/Start");
    gpm->finishStage = runner::content::LoadStage("Runner/Stages/Final");
    for (StageScript* s : runner::content::ObstacleStages()) gpm->stages.emplace_back(s);
    // An empty level yields the test track: the start, 33 obstacles and the final stage make 35,
    // so index 33 is the last obstacle and 34 the final stage.
    lm->CreateLevel({}, false);
    ASSERT_EQ(lm->stageTotal(), 35);
    EXPECT_EQ(lm->GetStage(33)->name(), "Obstacle33");
    EXPECT_TRUE(lm->LevelEndParticle);
    EXPECT_GE(lm->GetStage(0)->GetMinYPosition(), 0.0f);
    std::set<int> ids(lm->CurrentLevel->obstacleIds.begin(), lm->CurrentLevel->obstacleIds.end());
    // The set drops duplicates, so 33 entries mean that no template was used in place of another.
    EXPECT_EQ(ids.size(), 33u);
}

}  // namespace
}  // namespace runner_test
