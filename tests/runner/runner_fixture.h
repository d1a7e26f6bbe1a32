// A runner scene in miniature: the game manager (the clocks tick on its events), the race
// controller, the wait-routine runner and the track builder, with the settings back at their
// compiled-in values.
#pragma once

#include "runner/actors/actor_controller_base.h"
#include "runner/actors/player_controller.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/data/wait_routine_runner.h"
#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"
#include "runner/match/season_manager.h"
#include "runner/track/level_manager.h"
#include "runner/track/stage_script.h"
#include "tests/support/engine_fixture.h"

namespace runner_test {

class RunnerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override;
    template <class T>
    T* RacerOf(const std::string& name, int characterId);
    void TearDown() override;

    // A stage template (never awake) with a linear path through the points.
    runner::StageScript* StageTemplate(
        int id, std::vector<engine::Vec3> points,
        runner::StageScript::StageDirection direction = runner::StageScript::StageDirection::Straight);
    // A racer on the track with one character model and its inner body.
    runner::ActorControllerBase* Racer(const std::string& name, int characterId = 0);
    // The same with the player's controller.
    runner::PlayerController* PlayerRacer(const std::string& name, int characterId = 0);

    engine::Ref<runner::GameManager> gm;
    engine::Ref<runner::GamePlayManager> gpm;
    engine::Ref<runner::LevelManager> lm;
};

}  // namespace runner_test
