// The swing and the trampoline: jumps thrown with physics, the catch on the bar, the landing and
// its height rules, falls that fail without a ragdoll; and the player racer that presses to jump.
#include <gtest/gtest.h>

#include <functional>

#include "runner/actors/character_base.h"
#include "runner/actors/player_controller.h"
#include "runner/anims/anim_controller.h"
#include "runner/anims/jump_anims.h"
#include "runner/scenes/content.h"
#include "runner/scenes/swing_stages.h"
#include "runner/tools/animation_script.h"
#include "runner/track/obstacles.h"
#include "runner/ui/race_panels.h"
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

using engine::Vec3;
using runner::MoveType;
using runner::PlayerController;
using runner::StageScript;
using runner::TrampolineAnim;
using runner::Anims::SwingAnim;
using runner::GameUI::UiManager;
using State = SwingAnim::SwingState;

// Sends a player racer over short tracks and follows its swing and trampoline jumps from the press
// to the landing, or to the fall and the respawn. Race() lays the track and finds the jump
// components, Until() advances frames until a state is reached, and ToTheEdge() walks the racer to
// the take-off point, so a swing test calls Race() first and ToTheEdge() next. Jumps then start
// through the input system, the player or the jump component itself. The tests read back the state
// enums, the body's kinematic flag and the racer's place on the path.
constexpr int kSwingStage = 29;
constexpr int kTrampolineStage = 20;

// Holds the racer and its two jump components. The components stay null until Race() has run, and
// Clock() reads stage 1, the obstacle between the start and the final stage.
class JumpTest : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        runner::content::RegisterStageTemplates();
        gpm->startStage = runner::content::LoadStage("Runner/Stages/Start");
        gpm->finishStage = runner::content::LoadStage("Runner/Stages/Final");
        for (StageScript* s : runner::content::ObstacleStages()) gpm->stages.emplace_back(s);
        ui = engine::GameObject::Create("Ui")->AddComponent<UiManager>();
    }
    // The player on a track of the start, one obstacle stage and the final stage, race on.
    void Race(int stageId) {
        player = runner::content::BuildRacer<PlayerController>("Player", {0}, engine::Color(0, 0, 1));
        gpm->actors = {player};
        gpm->_activeActors = {player};
        gm->levelData = std::make_shared<runner::DataScripts::LevelData>();
        // The tests address the obstacle as stage 1 and the final stage as 2, so no further stage
        // may be mixed into the track.
        runner::RemoteConfigDefaults::FunStageFrequency = 0;
        lm->CreateLevel({101, {stageId}}, false);
        player->SetCurrentStage(0);
        player->ResetActor();
        gpm->isGameStarted = true;
        // The racer and the new track get two frames to start up before their components are used.
        Frames(2);
        // Both jump components belong to the selected character model, whereas the rigid body that
        // Body() returns sits on the player object.
        swing = player->SelectedCharacter->GetComponent<SwingAnim>();
        trampoline = player->SelectedCharacter->GetComponent<TrampolineAnim>();
    }
    // Frames until the condition holds (true), or the limit (false); `each` runs every frame.
    bool Until(const std::function<bool()>& done, int limit, const std::function<void()>& each = {}) {
        // The condition is tested before each frame, so one that already holds costs no time. The
        // check after the loop covers the last frame. A condition that returns false throughout
        // turns this into a plain wait of `limit` frames.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (each) each();
            Frames(1);
        }
        return done();
    }
    // One call stands for one frame of holding the button, so a run needs it repeated every frame,
    // usually as the `each` of Until().
    void Hold() { player->Move(); }
    float Clock() const { return lm->GetStage(1)->GetCurrentAnimTime(); }
    // Both ends of the window count as inside.
    static bool Inside(float t, engine::Vec2 w) { return w.x <= t && t <= w.y; }
    // Runs to the swing's edge and waits there, ready.
    void ToTheEdge() {
        // A failed ASSERT in this helper leaves the helper and not the calling test, which then
        // goes on from wherever the racer stands.
        ASSERT_TRUE(Until(
            [&] {
                // The distance is measured within the current stage, so it means the swing's edge
                // only together with the stage index.
                return swing->isReady && player->CurrentStageIndex == 1 &&
                       player->CurrentDistanceInStage > runner::content::kSwingEdge;
            },
            900, [&] { Hold(); }));
        EXPECT_EQ(swing->swingState, State::Waiting);
    }
    engine::RigidBody* Body() const { return player->GetComponent<engine::RigidBody>(); }

    engine::Ref<UiManager> ui;
    PlayerController* player = nullptr;
    SwingAnim* swing = nullptr;
    TrampolineAnim* trampoline = nullptr;
};

TEST_F(JumpTest, APressOnTheSwingJumpsToTheBarAndASecondOneOffItOntoTheLanding) {
    Race(kSwingStage);
    auto* input =
        engine::GameObject::Create("Input")->AddComponent<runner::GameUI::PlayerControllerInputSystem>();
    ToTheEdge();
    const float edge = player->CurrentDistanceInStage;
    // Holding on does not walk the racer off the edge.
    Until([] { return false; }, 30, [&] { Hold(); });
    // Exact equality is meant: 30 frames of Move() at the edge may not add even a small step.
    EXPECT_EQ(player->CurrentDistanceInStage, edge);
    // Inverse mode: the press that jumps also stops the run.
    ui->currentInputSystem = UiManager::InputSystem::Inverse;
    // The mode is set first so that initialising the input picks up Inverse.
    input->InitializeInputSystem();
    // The bar keeps moving while the racer waits, so the press has to fall in the part of the
    // clock where the jump meets it.
    ASSERT_TRUE(Until([&] { return Inside(Clock(), runner::content::kSwingTakeOffWindow); }, 600));
    input->Press();
    EXPECT_FALSE(input->_isMovePressed);
    EXPECT_EQ(swing->swingState, State::Jumping);
    // Waiting for any state other than Jumping, and checking which one afterwards, makes a missed
    // bar show up as a wrong state instead of a timeout.
    ASSERT_TRUE(Until([&] { return swing->swingState != State::Jumping; }, 120));
    ASSERT_EQ(swing->swingState, State::OnSwing);
    EXPECT_EQ(swing->_activeSwing->name(), "Bar");
    // The body is kinematic while hanging, because the racer is placed by the bar and not by
    // forces.
    EXPECT_TRUE(Body()->isKinematic());
    input->Release();
    // Hanging: the racer follows the bar, and after 1.2 s the pose follows its swing.
    Seconds(1.3);
    // The bar's position is read after the wait, in the same frame as the racer's, since both keep
    // moving.
    const Vec3 bar = swing->_activeSwing->transform()->position();
    EXPECT_NEAR(player->transform()->position().y, bar.y - runner::content::kHangBelowBar, 0.05f);
    const auto pose = player->SelectedCharacter->Animator()->GetCurrentAnimatorStateInfo(swing->layerIndex);
    EXPECT_TRUE(pose.IsName("Swing Loop"));
    EXPECT_GE(pose.normalizedTime, 0.7f - 1e-4f);
    ASSERT_TRUE(
        Until([&] { return Inside(Clock(), runner::content::kSwingJumpOffWindow); }, 600, [&] { Hold(); }));
    // The same press that started the jump now lets go of the bar, because the state is OnSwing.
    input->Press();
    EXPECT_EQ(swing->swingState, State::Falling);
    ASSERT_TRUE(Until([&] { return swing->swingState == State::Grounded; }, 120));
    EXPECT_TRUE(player->IsActive);
    EXPECT_TRUE(Body()->isKinematic());
    // Back on the path, past the swing area: the run takes over and the stage completes.
    EXPECT_EQ(lm->GetStage(1)->GetAnimationDataForDistance(player->CurrentDistanceInStage).moveType,
              MoveType::run);
    input->Release();
    ASSERT_TRUE(Until([&] { return player->CurrentStageIndex == 2; }, 600, [&] { Hold(); }));
    EXPECT_TRUE(player->IsActive);
}

TEST_F(JumpTest, AJumpThatMissesTheBarFailsWithoutARagdollAndRespawnsAtTheStageStart) {
    Race(kSwingStage);
    ToTheEdge();
    // The bar is on its way out: it is far ahead when the racer comes down.
    ASSERT_TRUE(Until([&] { return Inside(Clock(), {0.3f, 0.5f}); }, 600));
    // The player is asked directly, without an input system, and the clock range above replaces
    // the take-off window so that the catch fails.
    player->CheckForJump();
    ASSERT_EQ(swing->swingState, State::Jumping);
    // The take-off height is stored when the jump starts, and it is copied here before the fail
    // and respawn can change it.
    const float takeOff = swing->_safePosition;
    ASSERT_TRUE(Until([&] { return !player->IsActive; }, 120));
    EXPECT_EQ(swing->swingState, State::Falling);
    EXPECT_LT(player->SelectedCharacter->transform()->position().y, takeOff);
    EXPECT_FALSE(player->Anims()->isRagdollActive);
    EXPECT_EQ(player->lastRagdollForce, Vec3());
    // The fail plays out in two steps: within 0.7 s the swing component is back to Waiting and not
    // ready, and within 1.1 s the racer is active again at distance 0 of the same stage.
    Seconds(0.7);
    EXPECT_EQ(swing->swingState, State::Waiting);
    EXPECT_FALSE(swing->isReady);
    Seconds(0.4);
    EXPECT_TRUE(player->IsActive);
    EXPECT_EQ(player->CurrentStageIndex, 1);
    EXPECT_EQ(player->CurrentDistanceInStage, 0.0f);
    EXPECT_TRUE(Body()->isKinematic());
}

TEST_F(JumpTest, JumpsAreTakenOnlyWhenReadyAndWaitingOrHanging) {
    Race(kSwingStage);
    ToTheEdge();
    // Of the seven rows two change the state: a ready racer that waits starts a jump, and a ready
    // one that hangs lets go. The others must leave the state as it was.
    struct Case {
        State state;
        bool ready;
        State after;
    } cases[] = {{State::Waiting, false, State::Waiting}, {State::Jumping, true, State::Jumping},
                 {State::Falling, true, State::Falling},  {State::Grounded, true, State::Grounded},
                 {State::OnSwing, false, State::OnSwing}, {State::OnSwing, true, State::Falling},
                 {State::Waiting, true, State::Jumping}};
    // Hand bodies go non-kinematic for the swing.
    auto* hand = engine::GameObject::Create("Hand")->AddComponent<engine::RigidBody>();
    // Starting from kinematic makes the switch visible: SetColliders(true) has to clear the flag
    // and SetColliders(false) has to set it again.
    hand->SetIsKinematic(true);
    swing->handColliders = {hand};
    swing->SetColliders(true);
    EXPECT_FALSE(hand->isKinematic());
    swing->SetColliders(false);
    EXPECT_TRUE(hand->isKinematic());
    for (const Case& c : cases) {
        // A jump from an earlier row may have left a routine running, and it could change the
        // state that this row sets by hand.
        swing->StopAllRoutines();
        swing->swingState = c.state;
        swing->isReady = c.ready;
        swing->Jump();
        EXPECT_EQ(swing->swingState, c.after) << static_cast<int>(c.state) << " " << c.ready;
    }
}

TEST_F(JumpTest, TheLandingCountsOnlyUpToHalfAUnitBelowTheTakeOff) {
    Race(kSwingStage);
    ToTheEdge();
    struct Case {
        float belowTakeOff;
        State after;
    } cases[] = {
        {0.0f, State::Grounded}, {0.45f, State::Grounded}, {0.55f, State::Falling}, {2.0f, State::Falling}};
    for (const Case& c : cases) {
        swing->swingState = State::Falling;
        // The stored take-off is raised instead of lowering the racer. With the character at
        // height 1 and 0.45 in the row, the take-off becomes 1.45, and the landing still counts.
        swing->_safePosition = player->SelectedCharacter->transform()->position().y + c.belowTakeOff;
        swing->Ground();
        EXPECT_EQ(swing->swingState, c.after) << c.belowTakeOff;
    }
}

TEST_F(JumpTest, JumpForcesComeOncePerPhysicsStep) {
    Race(kSwingStage);
    ToTheEdge();
    engine::RigidBody* body = Body();
    const float dt = engine::Time::fixedDeltaTime();
    // A force changes the velocity by force / mass * dt in one step, which is the drop expected
    // between two neighbouring samples.
    const float pull = SwingAnim::kPullDown / body->mass() * dt;
    player->JumpToSwing();
    std::vector<float> vy;
    // Sampling stops when the racer leaves Jumping, since a catch would end the forces; at least
    // six samples are required below.
    for (int i = 0; i < 12 && swing->swingState == State::Jumping; ++i) {
        // A frame exactly one fixed step long gives one physics step per sample.
        engine::Engine::Get().Frame(dt);
        vy.push_back(body->velocity().y);
    }
    ASSERT_GE(vy.size(), 6u);
    // The throw in the first step, then one pull a step.
    EXPECT_NEAR(vy[0], SwingAnim::kJumpToSwingForce / body->mass() * dt, 1e-3f);
    // The drop equals the pull alone, so neither gravity nor a second throw may act during the
    // flight.
    for (size_t i = 1; i < vy.size(); ++i) EXPECT_NEAR(vy[i - 1] - vy[i], pull, 1e-3f) << i;
}

TEST_F(JumpTest, TheHangingPoseFollowsTheBarFromSevenTenthsToTheEnd) {
    // The pose time is 0.7 + 0.3 * p, so a bar halfway through its swing, p = 0.5, gives 0.85.
    struct Case {
        float p, time;
    } cases[] = {{0.0f, 0.7f}, {0.5f, 0.85f}, {1.0f, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(SwingAnim::SwingLoopTime(c.p), c.time, 1e-6f);
    EXPECT_FLOAT_EQ(SwingAnim::Remap(5, 0, 10, 100, 200), 150.0f);
    // The swing stage's bar: its swing position runs from 0 at the edge's side to 1 at the far one.
    Race(kSwingStage);
    auto* clock = lm->GetStage(1)->_obstacleAnimScript.Get();
    ASSERT_TRUE(clock);
    // The limits start at the opposite ends so that the first sample can replace either one.
    float low = 1, high = 0;
    Until([] { return false; }, 240,
          [&] {
              low = std::min(low, clock->GetSwingPosition());
              high = std::max(high, clock->GetSwingPosition());
          });
    // The position is sampled once a frame and the turning points may fall between two frames,
    // hence the tolerance.
    EXPECT_NEAR(low, 0.0f, 0.02f);
    EXPECT_NEAR(high, 1.0f, 0.02f);
}

TEST_F(JumpTest, ATrampolineJumpBouncesOnceLandsAndHandsTheRacerBackToThePath) {
    Race(kTrampolineStage);
    ASSERT_TRUE(
        Until([&] { return trampoline->isReady && player->CurrentStageIndex == 1; }, 600, [&] { Hold(); }));
    player->JumpTopTrampoline();
    EXPECT_EQ(trampoline->playerState, TrampolineAnim::PlayerState::jumping);
    // A second jump while in the air is ignored.
    player->JumpTopTrampoline();
    // Had the second call thrown the racer again, the flight would differ from the single jump
    // that lands on the pad.
    ASSERT_TRUE(Until([&] { return trampoline->playerState != TrampolineAnim::PlayerState::jumping; }, 120));
    ASSERT_EQ(trampoline->playerState, TrampolineAnim::PlayerState::onTrampoline);
    float apex = 0;
    // The apex is taken from the bounce, after the pad was hit, and not from the first jump.
    ASSERT_TRUE(Until([&] { return trampoline->playerState == TrampolineAnim::PlayerState::finished; }, 300,
                      [&] { apex = std::max(apex, player->transform()->position().y); }));
    EXPECT_GT(apex, 2.0f);
    EXPECT_TRUE(player->IsActive);
    EXPECT_TRUE(Body()->isKinematic());
    // Clearing the log first ensures that the \"root\" entry comes from the 0.3 s after the
    // landing.
    log.Clear();
    Seconds(0.3);
    EXPECT_TRUE(log.Contains("root"));
    // Back on the path beyond the pad, the inner body on again; running on ends the stage.
    EXPECT_EQ(lm->GetStage(1)->GetAnimationDataForDistance(player->CurrentDistanceInStage).moveType,
              MoveType::run);
    EXPECT_TRUE(player->Anims()->innerCapsule->enabled());
    ASSERT_TRUE(Until([&] { return player->CurrentStageIndex == 2; }, 600, [&] { Hold(); }));
}

TEST_F(JumpTest, ATrampolineJumpThatComesDownBelowItsTakeOffFailsWithoutARagdoll) {
    Race(kTrampolineStage);
    // Walked over the pad and down towards the landing: no pad ahead any more.
    ASSERT_TRUE(
        Until([&] { return player->CurrentStageIndex == 1 && player->transform()->position().y > 0.2f; }, 600,
              [&] { Hold(); }));
    // The racer is also low when it enters the stage, so the wait above for more than 0.2 has to
    // come first; a height under 0.15 then means the far side.
    ASSERT_TRUE(Until([&] { return player->transform()->position().y < 0.15f; }, 600, [&] { Hold(); }));
    player->JumpTopTrampoline();
    ASSERT_TRUE(Until([&] { return !player->IsActive; }, 120));
    EXPECT_FALSE(player->Anims()->isRagdollActive);
    Seconds(0.7);
    EXPECT_EQ(trampoline->playerState, TrampolineAnim::PlayerState::waiting);
    EXPECT_FALSE(trampoline->isReady);
    Seconds(0.4);
    EXPECT_TRUE(player->IsActive);
    EXPECT_EQ(player->CurrentDistanceInStage, 0.0f);
    // The test death fails an active racer the same way.
    trampoline->TestDie();
    EXPECT_FALSE(player->IsActive);
}

TEST_F(JumpTest, PressesOutsideTheRaceOrOffTheSwingDoNotJump) {
    Race(kSwingStage);
    // On the run-up the press is no jump.
    player->CheckForJump();
    EXPECT_EQ(swing->swingState, State::Waiting);
    ToTheEdge();
    // Each row breaks one condition for a jump: the race has started, the racer is active, the
    // level is not yet completed.
    struct Case {
        bool started, active, completed;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        gpm->isGameStarted = c.started;
        player->IsActive = c.active;
        player->IsLevelCompleted = c.completed;
        player->CheckForJump();
        player->Move();
        EXPECT_EQ(swing->swingState, State::Waiting) << c.started << c.active << c.completed;
    }
    // Stopping before the race starts leaves the run as it is.
    gpm->isGameStarted = false;
    // The flag is cleared by hand so that a value left from earlier cannot hide what Stop() does.
    player->Anims()->isStoping = false;
    player->Stop();
    EXPECT_FALSE(player->Anims()->isStoping);
    gpm->isGameStarted = true;
    player->Stop();
    EXPECT_TRUE(player->Anims()->isStoping);
}

TEST_F(JumpTest, OnePlayerRacerWhichDressesInTheStoresChoicesOnceTheRaceIsSetUp) {
    Race(kSwingStage);
    EXPECT_EQ(PlayerController::Instance(), player);
    EXPECT_TRUE(player->IsPlayer);
    auto* second = runner::content::BuildRacer<PlayerController>("Second", {0}, engine::Color(1, 1, 1));
    // The engine reference reads as empty once its object is destroyed, while the raw pointer
    // would be left dangling.
    engine::Ref<PlayerController> secondRef(second);
    // Destruction takes effect with the frame, so the duplicate is checked after one has passed.
    Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(PlayerController::Instance(), player);
    // Without a store in the scene, the stored ids in use (the store's own answers: the store's tests).
    engine::Destroy(player->gameObject());
    Frames(1);
    EXPECT_EQ(PlayerController::Instance(), nullptr);
    auto* dressed =
        runner::content::BuildRacer<PlayerController>("Dressed", {0, 1, 2}, engine::Color(1, 1, 1));
    Frames(1);
    // The stored choices are written before the event fires, because that is when the racer reads
    // them. Character 2 can be selected since the racer was built with types 0, 1 and 2.
    engine::Prefs::SetInt("StoreItemInUse_Character", 2);
    engine::Prefs::SetInt("StoreItemInUse_Animation", 7);
    gpm->onGamePlayInitialized.InvokeGuarded();
    EXPECT_EQ(dressed->playerData.characterTypeId, 2);
    EXPECT_EQ(dressed->SelectedCharacter->characterId, 2);
    EXPECT_EQ(dressed->playerData.finishAnimationId, 7);
    EXPECT_EQ(dressed->playerData.name, gm->Nickname());
}

TEST_F(JumpTest, TheFirstStepHidesTheHintASeeThroughPointTurnsClearAndAFailRestoresIt) {
    auto* play = engine::GameObject::Create("Play")->AddComponent<runner::GameUI::GamePlayUi>();
    play->holdToRunText = engine::GameObject::Create("Hint");
    // The panel is connected before Race(), so the hint is in place when the racer takes its first
    // step.
    ui->gamePlayUi = play;
    constexpr int kSeeThroughStage = 12;
    Race(kSeeThroughStage);
    EXPECT_TRUE(play->holdToRunText->activeSelf());
    Hold();
    EXPECT_FALSE(play->holdToRunText->activeSelf());
    auto* point = lm->GetStage(1)->GetComponentInChildren<runner::ObstacleTransparencyCheckPoint>();
    ASSERT_TRUE(point);
    ASSERT_TRUE(Until([&] { return point->meshRenderer->sharedMaterial() == point->transparentMaterial; },
                      600, [&] { Hold(); }));
    // No frame runs between the fail and the check, so the default material has to be back when
    // Fail() returns.
    player->Fail({});
    EXPECT_EQ(point->meshRenderer->sharedMaterial(), point->defaultMaterial);
}

// The track test's driver, without decision points, gets across a swing stage, also a turned one.
TEST_F(JumpTest, JumpingByTheBarsClockCrossesStraightAndTurnedSwingStages) {
    struct Case {
        std::vector<int> ids;
    } cases[] = {{{29}}, {{3, 13}}};
    for (const Case& c : cases) {
        player = runner::content::BuildRacer<PlayerController>("Player", {0}, engine::Color(0, 0, 1));
        gpm->actors = {player};
        gm->levelData = std::make_shared<runner::DataScripts::LevelData>();
        runner::RemoteConfigDefaults::FunStageFrequency = 0;
        lm->CreateLevel({static_cast<int>(100 + c.ids.size()), c.ids}, false);
        // Stage 0 is the start, so the number of ids is also the index of the last obstacle: 1 for
        // {29} and 2 for {3, 13}.
        const int swingIndex = static_cast<int>(c.ids.size());
        player->SetCurrentStage(swingIndex);
        player->ResetActor();
        gpm->isGameStarted = true;
        Frames(2);
        // A failed racer respawns and could still cross later, so crossing alone is not enough and
        // the fails are counted too.
        int fails = 0;
        player->onStageFailed.Add(player, [&fails](runner::StageScript*) { ++fails; });
        const bool crossed = Until([&] { return player->CurrentStageIndex > swingIndex; }, 1200,
                                   [&] {
                                       player->Move();
                                       runner::content::JumpWhenTheSwingIsRight(*player);
                                   });
        EXPECT_TRUE(crossed) << c.ids.back();
        EXPECT_EQ(fails, 0) << c.ids.back();
        // The racer must be gone before the next pass builds another, as one player racer exists
        // at a time. Its callback also refers to `fails`, which ends with this pass.
        engine::Destroy(player->gameObject());
        Frames(2);
    }
}

}  // namespace
}  // namespace runner_test
