// The animation state machine and the obstacle animations, on the authored racer model.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "runner/actors/character_base.h"
#include "runner/anims/anim_controller.h"
#include "runner/anims/obstacle_anims.h"
#include "runner/anims/rope_and_roads.h"
#include "runner/scenes/content.h"
#include "runner/track/physics_simulation.h"
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

using engine::Vec3;
using runner::AnimationBase;
using runner::AnimController;
using runner::MovementData;
using runner::MoveType;

// Starts each test from a settled state: a racer built for character ids 0 and 1 whose run
// animation has had half a second to start. The raw pointers aren't freed here; the scene objects
// own them.
class AnimTest : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        racer = runner::content::BuildRacer("Racer", {0, 1}, engine::Color(1, 0, 0));
        anims = racer->Anims();
        // A fatal failure here makes gtest skip the test body, so tests can use anims without
        // checking it again.
        ASSERT_TRUE(anims);
        Seconds(0.5);  // the run starts and gets ready
    }
    // The same small advance along z for every type, so two calls differ in nothing but the
    // requested animation.
    MovementData Step(MoveType type) { return {Vec3(0, 0, 0.05f), Vec3::Forward(), type}; }
    runner::ActorControllerBase* racer = nullptr;
    AnimController* anims = nullptr;
};

TEST_F(AnimTest, ASwitchCostsAFrameWithoutMovementAndEndsRunsOnlyWhenAsked) {
    ASSERT_TRUE(anims->currentAnim->isReady);
    // This move comes before the position is recorded, so the comparison below measures the
    // switching call alone.
    racer->Move(Step(MoveType::run));
    const Vec3 before = racer->transform()->position();
    racer->Move(Step(MoveType::unbalancedRun));
    EXPECT_EQ(racer->transform()->position(), before);  // the switch frame stands
    EXPECT_EQ(anims->GetAnimForward(), 0.0f);
    // Time for the old run to end and the new one to become ready; the next Move is then expected
    // to advance the racer again.
    Seconds(0.5);
    EXPECT_EQ(anims->currentMoveType, MoveType::unbalancedRun);
    racer->Move(Step(MoveType::unbalancedRun));
    EXPECT_GT(racer->transform()->position().z, before.z);
    // Towards a swing the run keeps its blend (no swing animation here: the run stays in charge).
    auto* run = anims->AnimFor(MoveType::run);
    run->forward = 0.7f;
    // The argument decides the fate of the blend: false leaves forward at 0.7, while true puts it
    // back to 0.
    run->EndAnim(false);
    EXPECT_EQ(run->forward, 0.7f);
    run->EndAnim(true);
    EXPECT_EQ(run->forward, 0.0f);
}

TEST_F(AnimTest, ACrossFadeTakesHalfASecondOfStepsAndEndsExactly) {
    engine::Animator* animator = racer->SelectedCharacter->Animator();
    // Layer 3 becomes the one to fade out. The rope animation fades in layer 5, so those two
    // weights are sampled after every step.
    anims->UpdateLayer(3);
    auto* rope = anims->AnimFor(MoveType::rope);
    rope->StartRoutine(rope->ChangeAnim());
    std::vector<float> up, down;
    for (int i = 0; i < 30; ++i) {
        // Each frame lasts exactly one physics step, so an index into the samples counts steps of
        // the fade.
        engine::Engine::Get().Frame(engine::Time::fixedDeltaTime());
        up.push_back(animator->GetLayerWeight(5));
        down.push_back(animator->GetLayerWeight(3));
    }
    // The two weights must add up to 1 for as long as the incoming one is below full, so the pose
    // keeps its total weight. From full weight on, the exact end values are checked below instead.
    for (size_t i = 0; i + 1 < up.size(); ++i) {
        if (up[i] < 1.0f) {
            EXPECT_NEAR(up[i] + down[i], 1.0f, 1e-5f) << i;
        }
    }
    EXPECT_EQ(up.back(), 1.0f);
    EXPECT_EQ(down.back(), 0.0f);
    // A fade that never completes gives index 30, the end of the samples, and fails the check.
    // Sample 24 is the 25th step, which is why one step either way is accepted.
    const auto firstFull = std::find(up.begin(), up.end(), 1.0f) - up.begin();
    EXPECT_NEAR(static_cast<int>(firstFull), 25, 1);  // 0.5 s of 0.02 s steps
    // With no other layer at weight 1 the starting one takes it at once.
    anims->UpdateLayer(0);
    // At 0.5 layer 0 no longer counts as the full one, so there is nothing to fade from. No frame
    // runs between starting the routine and reading layer 9, so the jump to 1 must happen within
    // StartRoutine itself.
    animator->SetLayerWeight(0, 0.5f);
    auto* ladder = anims->AnimFor(MoveType::ladder);
    ladder->StartRoutine(ladder->ChangeAnim());
    EXPECT_EQ(animator->GetLayerWeight(9), 1.0f);
}

TEST_F(AnimTest, ADancerKeepsDancingUntilItRespawns) {
    anims->StartDance(3);
    anims->StartDance(7);  // ignored
    Frames(2);
    EXPECT_EQ(anims->currentMoveType, MoveType::dance);
    EXPECT_EQ(racer->SelectedCharacter->Animator()->GetFloat("DanceId"), 3.0f);
    const Vec3 at = racer->transform()->position();
    // Asking for a climb would normally start a switch. Thirty frames leave plenty of time for
    // one, yet both the type and the position must stay as they were.
    racer->Move(Step(MoveType::climbUp));
    Frames(30);
    EXPECT_EQ(anims->currentMoveType, MoveType::dance);
    EXPECT_EQ(racer->transform()->position(), at);
    // The respawn is the way out of the dance; it also returns DanceId to -1, the value that
    // stands for no dance.
    anims->ReSpawnPlayer(MoveType::run);
    EXPECT_EQ(anims->currentMoveType, MoveType::run);
    EXPECT_EQ(racer->SelectedCharacter->Animator()->GetFloat("DanceId"), -1.0f);
}

TEST_F(AnimTest, APushTurnsTheModelIntoARagdollOnceAndARespawnBringsItBack) {
    racer->AddRagdollForce({0, 2, -10});
    EXPECT_TRUE(anims->isRagdollActive);
    // The roles swap: the pelvis goes over to physics, while the inner body stays kinematic and
    // its capsule is switched off. The respawn has to undo this.
    EXPECT_FALSE(anims->pelvis->isKinematic());
    EXPECT_TRUE(anims->innerRigid->isKinematic());
    EXPECT_FALSE(anims->innerCapsule->enabled());
    // The push shows up in the velocity once physics steps have run, so two whole steps pass
    // before it is read. The sign matters: the force points along negative z.
    engine::Engine::Get().Frame(engine::Time::fixedDeltaTime());
    engine::Engine::Get().Frame(engine::Time::fixedDeltaTime());
    EXPECT_LT(anims->pelvis->velocity().z, -1.0f);
    anims->AddRagdollForce({0, 0, 50});  // a second request is ignored
    // Recorded while the ragdoll is loose. That it differs from the pelvis position after the
    // respawn proves the pelvis had really drifted, so the exact match with pelvisLocalPosition
    // isn't true by accident.
    const Vec3 moved = anims->pelvis->transform()->localPosition();
    racer->Move(Step(MoveType::run));  // a ragdoll does not move
    anims->ReSpawnPlayer(MoveType::run);
    EXPECT_FALSE(anims->isRagdollActive);
    EXPECT_TRUE(anims->pelvis->isKinematic());
    EXPECT_TRUE(anims->innerCapsule->enabled());
    EXPECT_NE(moved, anims->pelvis->transform()->localPosition());
    EXPECT_EQ(anims->pelvis->transform()->localPosition(), anims->pelvisLocalPosition);
}

TEST_F(AnimTest, EachAnimationGetsReadyAfterItsStartAndDanceAtOnce) {
    struct Case {
        MoveType type;
        const char* boolName;
    } cases[] = {{MoveType::climbForward, "IsForwardClimb"},
                 {MoveType::climbUp, "IsUpClimb"},
                 {MoveType::rope, "OnRope"},
                 {MoveType::ladder, "OnLadder"},
                 {MoveType::zipline, "OnZipline"}};
    engine::Animator* animator = racer->SelectedCharacter->Animator();
    for (const auto& c : cases) {
        AnimationBase* a = anims->AnimFor(c.type);
        a->StartAnim();
        EXPECT_FALSE(a->isReady);
        EXPECT_TRUE(animator->GetBool(c.boolName)) << c.boolName;
        // The wait comes from the animation's own startDuration plus a small margin, so changed
        // durations don't break the test.
        Seconds(static_cast<double>(a->startDuration) + 0.05);
        EXPECT_TRUE(a->isReady) << c.boolName;
        a->EndAnim(true);
        EXPECT_FALSE(a->isReady);
        // The zipline's bool isn't checked right after EndAnim; the test of a whole zipline ride
        // checks that it is off once the ride is over.
        if (c.type != MoveType::zipline) {
            EXPECT_FALSE(animator->GetBool(c.boolName)) << c.boolName;
        }
        // Lets whatever the ended animation still runs play out before the next case uses the same
        // animator.
        Seconds(0.5);
    }
    AnimationBase* dance = anims->AnimFor(MoveType::dance);
    dance->StartAnim();
    EXPECT_TRUE(dance->isReady);
    dance->EndAnim(true);
    // Unlike the animations in the table, the dance stays ready after its end; what the end resets
    // is DanceId.
    EXPECT_TRUE(dance->isReady);
    EXPECT_EQ(animator->GetFloat("DanceId"), -1.0f);
}

TEST_F(AnimTest, RunBlendReachesFullHalfASecondAfterAStandstill) {
    auto* run = static_cast<runner::RunAnim*>(anims->AnimFor(MoveType::run));
    run->forward = 0.0f;
    // The blend grows by 2 per second, so going from 0 to 1 takes 0.5 s, which is 30 frames at 60
    // frames a second.
    run->runAnimSmoothness = 2.0f;
    int frames = 0;
    // The cap keeps the test from hanging if the blend stops growing; it would then fail on the
    // frame count.
    while (run->forward < 1.0f && frames < 100) {
        run->Move();
        engine::Engine::Get().Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);
}

// Adds real stages to the racer. The templates must be registered before PlaceStage can load them
// by path.
class TrackAnimTest : public AnimTest {
  protected:
    void SetUp() override {
        AnimTest::SetUp();
        runner::content::RegisterStageTemplates();
    }
    // Builds a level of three pieces: start, the wanted stage and finish. The wanted stage is the
    // single entry in the list, so it ends up at index 1, and the racer is put on it. The returned
    // stage is the placed one from the level, not the loaded template.
    runner::StageScript* PlaceStage(int id) {
        gpm->startStage = runner::content::LoadStage("Runner/Stages/Start");
        gpm->finishStage = runner::content::LoadStage("Runner/Stages/Final");
        gpm->stages = {runner::content::LoadStage(runner::content::StagePath(id))};
        lm->CreateLevel({}, false);
        racer->SetCurrentStage(1);
        Frames(2);
        return lm->GetStage(1);
    }
};

TEST_F(TrackAnimTest, AZiplineOfEightAtFourTakesTwoSecondsAndHandsBackToThePath) {
    runner::StageScript* stage = PlaceStage(10);
    auto* line = stage->GetZiplineData();
    ASSERT_TRUE(line);
    // Both ends are moved so that the ride begins at the racer and runs 8 units straight along z.
    // At 4 units a second it covers 4 units in the first second.
    line->startPosition->SetPosition(racer->transform()->position());
    line->finishPosition->SetPosition(racer->transform()->position() + Vec3(0, 0, 8));
    auto* zip = anims->AnimFor(MoveType::zipline);
    // Without start and end phases, the time measured below is that of the ride alone.
    zip->startDuration = 0;
    zip->endDuration = 0;
    const Vec3 start = racer->transform()->position();
    zip->StartAnim();
    Seconds(1.0);
    EXPECT_NEAR((racer->transform()->position() - start).z, 4.0f, 0.15f);
    // Brings the total to 2.1 s, a little past the 2 s the ride needs.
    Seconds(1.1);
    EXPECT_FALSE(racer->SelectedCharacter->Animator()->GetBool("OnZipline"));
    Frames(2);
    // Handed back: the distance is that of the path point nearest to where the ride ended.
    const Vec3 onPath = stage->GetSplineResultForDistance(racer->CurrentDistanceInStage).position;
    EXPECT_TRUE(Vec3::Approx(onPath, racer->transform()->position(), 1e-3f));
}

TEST_F(TrackAnimTest, ARampReplaysItsRecordingOnePointPerStep) {
    runner::StageScript* stage = PlaceStage(9);
    auto* sim = stage->GetSimulationData();
    ASSERT_TRUE(sim);
    // Replaces the stage's recording with four points that are easy to tell apart, one for each
    // state from the ground to the end.
    sim->rampData = std::make_shared<runner::RampData>();
    sim->rampData->movePoints = {{{0, 0, 0}, runner::PointState::onGround},
                                 {{0, 0, 0.5f}, runner::PointState::onRamp},
                                 {{0, -0.5f, 1}, runner::PointState::onAir},
                                 {{0, -1, 1.5f}, runner::PointState::finished}};
    auto* ramp = anims->AnimFor(MoveType::ramp);
    ramp->startDuration = 0;
    ramp->endDuration = 0;
    ramp->StartAnim();
    std::vector<Vec3> seen;
    for (int i = 0; i < 8; ++i) {
        engine::Engine::Get().Frame(engine::Time::fixedDeltaTime());
        // The recorded points are in the recorder's local space, so the racer's world position is
        // converted before it is compared.
        seen.push_back(sim->transform()->InverseTransformPoint(racer->transform()->position()));
    }
    // One recorded point per step, in order.
    auto at = std::find_if(seen.begin(), seen.end(), [](Vec3 p) {
        return Vec3::Approx(p, {0, 0, 0.5f}, 1e-4f);
    });
    // Both guards the iterator and bounds the delay: a point that is never reached gives 8 and
    // stops the test, and an index below 6 keeps the next sample inside the eight taken.
    ASSERT_LT(at - seen.begin(), 6);
    EXPECT_TRUE(Vec3::Approx(*(at + 1), {0, -0.5f, 1}, 1e-4f));
    Frames(2);
    // Handed back onto the path at the end.
    const Vec3 onPath = stage->GetSplineResultForDistance(racer->CurrentDistanceInStage).position;
    EXPECT_TRUE(Vec3::Approx(onPath, racer->transform()->position(), 1e-3f));
    EXPECT_FALSE(racer->SelectedCharacter->Animator()->GetBool("OnRamp"));
    EXPECT_FALSE(racer->SelectedCharacter->Animator()->GetBool("IsFalling"));
}

// The climbs, the rope and the ladder hand the racer back to the point of the path nearest to it,
// and it runs on from there.
struct HandBackCase {
    // Shown in failure messages and used as the suffix of the test's name.
    const char* name;
    int stage;
    MoveType type;
    const char* boolName;
    bool snapsWhenReady;  // the start's end puts the racer back on the path too
    // How the racer returns to the path when the animation ends: put there at once, or drawn
    // towards it a little on each rendered frame or on each physics step.
    enum class End { Snap, EaseEachFrame, EaseEachStep } end;
    // Whether leaving the animation sets the animator's "Finish" trigger.
    bool finishTrigger;
};

// gtest finds this operator through the type's namespace and prints the case's name instead of its
// raw bytes.
std::ostream& operator<<(std::ostream& os, const HandBackCase& c) {
    return os << c.name;
}

// TrackAnimTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class HandBackTest : public TrackAnimTest, public ::testing::WithParamInterface<HandBackCase> {};

TEST_P(HandBackTest, TheRacerIsBackOnThePathAtTheNearestPointAndRunsOn) {
    const HandBackCase& c = GetParam();
    runner::StageScript* stage = PlaceStage(c.stage);
    engine::Animator* animator = racer->SelectedCharacter->Animator();
    AnimationBase* a = anims->AnimFor(c.type);
    ASSERT_TRUE(a);
    // Just past the obstacle's area, on a leg along the world's z axis: a sideways offset keeps
    // the nearest path point at this distance.
    const float d = stage->_splinePointsDistance[2] + 0.5f;
    const Vec3 onPath = stage->GetSplineResultForDistance(d).position;
    const Vec3 off(0.5f, 0, 0);
    racer->transform()->SetPosition(onPath + off);
    // Zero is plainly wrong for this position, so a later value near d shows that the animation
    // looked up the nearest path point itself.
    racer->CurrentDistanceInStage = 0.0f;

    anims->ChangeAnimTo(c.type);
    Seconds(0.7);  // the run's end, this start and its layer fade
    ASSERT_EQ(anims->currentMoveType, c.type);
    ASSERT_TRUE(a->isReady);
    EXPECT_TRUE(animator->GetBool(c.boolName));
    if (c.snapsWhenReady) {
        EXPECT_TRUE(Vec3::Approx(racer->transform()->position(),
                                 stage->GetSplineResultForDistance(racer->CurrentDistanceInStage).position,
                                 1e-3f));
        EXPECT_GT(racer->CurrentDistanceInStage, 0.0f);
    } else {
        // For the other animations the start must leave both the sideways offset and the distance
        // alone; the correction belongs to their end.
        EXPECT_NEAR(racer->transform()->position().x - onPath.x, off.x, 1e-5f);
        EXPECT_EQ(racer->CurrentDistanceInStage, 0.0f);
    }

    // Wherever the climb left it; the layers silenced so no root motion moves it meanwhile.
    anims->UpdateLayer(0);
    racer->transform()->SetPosition(onPath + off);
    racer->CurrentDistanceInStage = 0.0f;
    // Drops the entries made by the start, so the count below sees triggers set by the exit alone.
    animator->ClearHistory();
    anims->ChangeAnimTo(MoveType::run);
    // Read before any frame has run: the bool and the ready flag must drop within ChangeAnimTo
    // itself.
    EXPECT_FALSE(animator->GetBool(c.boolName));
    EXPECT_FALSE(a->isReady);
    // Half-step frames tell an ease on frames from one on physics steps.
    constexpr float kDt = 0.01f;
    std::vector<float> x;
    for (int i = 0; i < 60; ++i) {
        engine::Engine::Get().Frame(kDt);
        x.push_back(racer->transform()->position().x - onPath.x);
    }
    EXPECT_NEAR(racer->CurrentDistanceInStage, d, 2e-3f);
    EXPECT_EQ(animator->CountInHistory(engine::Animator::HistoryEntry::Trigger, "Finish") > 0,
              c.finishTrigger);
    if (c.end == HandBackCase::End::Snap) {
        EXPECT_NEAR(x.back(), 0.0f, 1e-3f);
    } else {
        // 0.2 s of steps, each 5 x its time of the way to the path point.
        const float step = c.end == HandBackCase::End::EaseEachStep ? engine::Time::fixedDeltaTime() : kDt;
        // With 0.02 s physics steps, ten steps each keep 0.9 of the offset: 0.5 x 0.9^10 is about
        // 0.174. With 0.01 s frames, twenty steps keep 0.95 each: about 0.179. Either way the ease
        // stops short of the path.
        const float left = off.x * std::pow(1.0f - 5.0f * step, std::round(0.2f / step));
        EXPECT_NEAR(x.back(), left, 0.02f);
        // Those two remainders lie closer together than the tolerance, so the number of frames on
        // which x changed is what tells the two kinds of ease apart.
        int changes = 0;
        for (size_t i = 1; i < x.size(); ++i) {
            if (x[i] == x[i - 1]) continue;
            ++changes;
            EXPECT_LT(x[i], x[i - 1]);
        }
        // Every frame, or every other one (a physics step every two frames).
        EXPECT_NEAR(changes, c.end == HandBackCase::End::EaseEachStep ? 10 : 20, 1);
    }

    // It runs on from there and completes the stage.
    ASSERT_EQ(anims->currentMoveType, MoveType::run);
    // An ease leaves part of the offset, so the run is compared with this remainder rather than
    // with zero: it must follow the path in parallel, without drifting or jumping.
    const Vec3 offPath = racer->transform()->position() -
                         stage->GetSplineResultForDistance(racer->CurrentDistanceInStage).position;
    for (int i = 0; i < 600 && racer->CurrentStageIndex == 1; ++i) {
        const float before = racer->CurrentDistanceInStage;
        const auto m = stage->EvaluateMovementVector(*racer);
        // EvaluateMovementVector advances the distance and can carry the racer into the next
        // stage. The distance then no longer belongs to this stage's path, so the loop must leave
        // before comparing.
        if (racer->CurrentStageIndex != 1) break;
        ASSERT_GE(racer->CurrentDistanceInStage, before);
        racer->Move(m);
        const Vec3 now = racer->transform()->position() -
                         stage->GetSplineResultForDistance(racer->CurrentDistanceInStage).position;
        ASSERT_TRUE(Vec3::Approx(now, offPath, 1e-3f)) << i;
        engine::Engine::Get().Frame();
    }
    EXPECT_EQ(racer->CurrentStageIndex, 2);
}

using End = HandBackCase::End;
// The lambda at the end names each test after its case, so the names must be unique and limited to
// characters gtest accepts in test names.
INSTANTIATE_TEST_SUITE_P(
    Runner, HandBackTest,
    ::testing::Values(
        HandBackCase{"ClimbForward", 5, MoveType::climbForward, "IsForwardClimb", true, End::Snap, false},
        HandBackCase{"ClimbUp", 14, MoveType::climbUp, "IsUpClimb", false, End::EaseEachFrame, false},
        HandBackCase{"Rope", 7, MoveType::rope, "OnRope", false, End::EaseEachStep, false},
        HandBackCase{"Ladder", 8, MoveType::ladder, "OnLadder", false, End::Snap, true}),
    [](const ::testing::TestParamInfo<HandBackCase>& caseInfo) { return std::string(caseInfo.param.name); });

// Root motion moves the racer only while the animation's flag is on and its layer's state is
// tagged "Motion": the climb moves the racer object, the ladder the racer's body.
TEST_F(RunnerTest, RootMotionMovesTheRacerOnlyInMotionStatesWhileTheFlagIsOn) {
    struct Case {
        const char* boolName;
        bool movesBody;
    } cases[] = {{"IsForwardClimb", false}, {"OnLadder", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boolName);
        auto controller = engine::AnimatorController::Create(std::string("Test/RootMotion/") + c.boolName);
        controller->AddParameter(c.boolName, engine::AnimatorControllerParameterType::Bool);
        controller->AddParameter("Forward", engine::AnimatorControllerParameterType::Float);
        // "Plain" carries the same root motion as "Climb" and lacks just the tag, so a racer that
        // stands still in it proves that the tag is checked.
        controller->AddState("Plain", 1.0f).Loop().Default().RootMotion({0, 0, 1});
        controller->AddState("Climb", 1.0f).Loop().Tag("Motion").RootMotion({0, 0, 1});
        controller->AddTransition("Plain", "Climb").If(c.boolName);
        auto* body = engine::GameObject::Create("Body");
        body->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
        auto* racerObject = engine::GameObject::Create("Racer");
        racerObject->transform()->SetParent(body->transform(), false);
        auto* model = engine::GameObject::Create("Model");
        // Kept inactive until the controller, layer and durations are set, so the components find
        // them in place when they wake.
        model->SetActive(false);
        model->transform()->SetParent(racerObject->transform(), false);
        model->AddComponent<engine::Animator>()->SetController(controller);
        runner::PathObstacleAnim* a = nullptr;
        if (c.movesBody)
            a = model->AddComponent<runner::LadderAnim>();
        else
            a = model->AddComponent<runner::ClimbForwardAnim>();
        a->layerIndex = 0;
        // Longer than the whole case, so the start phase can't end during the checks. The end of a
        // forward climb's start would put the racer back on a path, and there is no stage here.
        a->startDuration = 10.0f;
        model->SetActive(true);
        engine::Transform* moved = c.movesBody ? body->transform() : racerObject->transform();
        engine::Transform* still = c.movesBody ? racerObject->transform() : body->transform();
        auto z = [&] { return moved->position().z; };

        a->applyRootMotion = true;  // the flag alone: "Plain" is not a motion state
        Seconds(0.5);
        EXPECT_EQ(z(), 0.0f);
        a->StartAnim();  // flag on, and the bool leads into "Climb"
        Seconds(1.0);
        EXPECT_TRUE(model->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsTag("Motion"));
        EXPECT_NEAR(z(), 1.0f, 0.05f);
        // The motion must be handed to the chosen object alone: the model that plays the animation
        // and the other object in the chain keep their local positions.
        EXPECT_TRUE(Vec3::Approx(model->transform()->localPosition(), Vec3::Zero()));
        EXPECT_TRUE(Vec3::Approx(still->localPosition(), Vec3::Zero()));
        a->applyRootMotion = false;
        const float at = z();
        Seconds(0.5);
        EXPECT_EQ(z(), at);
        // The body is the root, so the racer object and model go with it; the frame lets the
        // destruction take effect before the next case.
        engine::Destroy(body);
        Frames(1);
    }
}

TEST_F(TrackAnimTest, ASlideRunRidesItsRoadPartAndFallsWithoutOne) {
    runner::StageScript* stage = PlaceStage(11);
    auto* slide = static_cast<runner::SlideRunAnim*>(anims->AnimFor(MoveType::slideRun));
    auto* part = stage->GetComponentInChildren<runner::SlideRoad>();
    ASSERT_TRUE(part);
    racer->transform()->SetPosition(part->transform()->position() + Vec3(0, 0.1f, 0));
    // Set by hand in place of a full start; on the next frame the ready animation finds the road
    // part just below the racer.
    slide->isReady = true;
    Frames(1);
    EXPECT_EQ(slide->activeRoad.Get(), part);
    const Vec3 before = racer->transform()->position();
    // No frame runs before the check, so the part must pass its shift on to the rider directly.
    part->UpdateDelta({0.3f, 0, 0});
    EXPECT_TRUE(Vec3::Approx(racer->transform()->position() - before, {0.3f, 0, 0}, 1e-5f));
    slide->EndAnim(true);  // the segment's end lets go of the part
    EXPECT_FALSE(slide->activeRoad);
    slide->isReady = true;
    // Thirty units further along z there is no part under the racer, so the next frame makes it
    // fail and ends the ready state.
    racer->transform()->SetPosition(part->transform()->position() + Vec3(0, 0.1f, 30));
    Frames(1);
    EXPECT_FALSE(racer->IsActive);
    EXPECT_FALSE(slide->isReady);
}

TEST_F(TrackAnimTest, RopesHaveASegmentPerHalfScaleOfTheirHalfLength) {
    struct Case {
        float length;
        size_t segments;
    } cases[] = {{3, 4}, {20, 21}};
    // The count is half the length divided by the segment's y scale, plus one. For 3 units: 1.5 /
    // 0.5 + 1 = 4; for 20 units: 10 / 0.5 + 1 = 21.
    for (const auto& c : cases) {
        auto* go = engine::GameObject::Create("Rope");
        go->SetActive(false);
        auto* rope = go->AddComponent<runner::RopeSpawn>();
        auto* anchor = engine::GameObject::Create("Anchor");
        anchor->transform()->SetPosition({0, 30, 0});
        auto* end = engine::GameObject::Create("End");
        end->transform()->SetPosition({0, 30 - c.length, 0});
        auto* tmpl = engine::Engine::Get().CreateTemplateRoot("Segment");
        tmpl->transform()->SetLocalScale({0.1f, 0.5f, 0.1f});
        auto* body = tmpl->AddComponent<engine::RigidBody>();
        body->SetDrag(1.0f);
        tmpl->AddComponent<engine::ConeTwistJoint>();
        rope->startPosition = anchor->transform();
        rope->ropeFinishPosition = end->transform();
        rope->ropePrefab = body;
        go->SetActive(true);
        Frames(1);
        ASSERT_EQ(rope->rigids.size(), c.segments) << c.length;
        // The first segment is the fixed anchor; the next hangs from it by its joint and moves
        // under physics.
        EXPECT_TRUE(rope->rigids[0]->isKinematic());
        EXPECT_FALSE(rope->rigids[1]->isKinematic());
        EXPECT_EQ(rope->rigids[1]->GetComponent<engine::ConeTwistJoint>()->connectedBody(),
                  rope->rigids[0].Get());
        // The template's drag is 1. On the long rope the last segment must have less, while the
        // one at index 13 keeps the template's value, so the change reaches at most the last
        // seven.
        if (c.segments > 20) {
            EXPECT_LT(rope->rigids.back()->drag(), 1.0f);
            EXPECT_EQ(rope->rigids[c.segments - 8]->drag(), 1.0f);
        }
    }
}

TEST_F(RunnerTest, TheRecorderStopsAt120PointsWithoutALanding) {
    // The height check at the end counts on the default gravity of 9.81, whatever an earlier test
    // has set.
    engine::Physics::ResetToDefaults();
    auto* rec = engine::GameObject::Create("Recorder")->AddComponent<runner::PhysicsSimulation>();
    auto* ball = engine::GameObject::Create("Test");
    // High above nothing, so no landing can end the recording. Plain gravity would take 2.4 s, or
    // 120 steps of 0.02 s, to drop the ball about 28 units, to a height near 22; the last point
    // must lie below that.
    ball->transform()->SetPosition({0, 50, 0});
    auto* body = ball->AddComponent<engine::RigidBody>();
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
    rec->testPlayer = body;
    rec->SliderSimulation();
    ASSERT_EQ(rec->GetRampData()->movePoints.size(), 120u);
    for (const auto& p : rec->GetRampData()->movePoints) EXPECT_NE(p.state, runner::PointState::finished);
    // Before the ramp, airborne points fall under doubled gravity.
    EXPECT_LT(rec->movePoints.back().point.y, 50.0f - 0.5f * 9.81f * 2.4f * 2.4f);
    EXPECT_TRUE(log.Contains("Slider Simulation Time : "));
}

TEST_F(RunnerTest, TheRecorderEndsOnTheGroundInItsOwnSpace) {
    auto* rec = engine::GameObject::Create("Recorder");
    // Shifted along x together with the ball, so a point stored in world space would read 10
    // instead of 0 in the last check.
    rec->transform()->SetPosition({10, 0, 0});
    auto* sim = rec->AddComponent<runner::PhysicsSimulation>();
    auto* ground = engine::GameObject::Create("Ground");
    ground->SetTag("Ground");
    // The box is 1 high and centred at -0.5, so its top is at height 0. The ball has less than 1.5
    // to fall and lands long before the limit of 120 points.
    ground->transform()->SetPosition({10, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
    auto* ball = engine::GameObject::Create("Test");
    ball->transform()->SetPosition({10, 1.5f, 0});
    auto* body = ball->AddComponent<engine::RigidBody>();
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.05f);
    sim->testPlayer = body;
    sim->SliderSimulation();
    const auto& points = sim->GetRampData()->movePoints;
    ASSERT_LT(points.size(), 120u);
    EXPECT_EQ(points.back().state, runner::PointState::finished);
    EXPECT_NEAR(points.front().point.x, 0.0f, 1e-4f);  // local to the recorder
}

}  // namespace
}  // namespace runner_test
