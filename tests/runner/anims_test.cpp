// The animation state machine and the obstacle animations, on the authored racer model.
#include <gtest/gtest.h>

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

class AnimTest : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        racer = runner::content::BuildRacer("Racer", {0, 1}, engine::Color(1, 0, 0));
        anims = racer->Anims();
        ASSERT_TRUE(anims);
        Seconds(0.5);  // the run starts and gets ready
    }
    MovementData Step(MoveType type) { return {Vec3(0, 0, 0.05f), Vec3::Forward(), type}; }
    runner::ActorControllerBase* racer = nullptr;
    AnimController* anims = nullptr;
};

TEST_F(AnimTest, ASwitchCostsAFrameWithoutMovementAndEndsRunsOnlyWhenAsked) {
    ASSERT_TRUE(anims->currentAnim->isReady);
    racer->Move(Step(MoveType::run));
    const Vec3 before = racer->transform()->position();
    racer->Move(Step(MoveType::unbalancedRun));
    EXPECT_EQ(racer->transform()->position(), before);  // the switch frame stands
    EXPECT_EQ(anims->GetAnimForward(), 0.0f);
    Seconds(0.5);
    EXPECT_EQ(anims->currentMoveType, MoveType::unbalancedRun);
    racer->Move(Step(MoveType::unbalancedRun));
    EXPECT_GT(racer->transform()->position().z, before.z);
    // Towards a swing the run keeps its blend (no swing animation here: the run stays in charge).
    auto* run = anims->AnimFor(MoveType::run);
    run->forward = 0.7f;
    run->EndAnim(false);
    EXPECT_EQ(run->forward, 0.7f);
    run->EndAnim(true);
    EXPECT_EQ(run->forward, 0.0f);
}

TEST_F(AnimTest, ACrossFadeTakesHalfASecondOfStepsAndEndsExactly) {
    engine::Animator* animator = racer->SelectedCharacter->Animator();
    anims->UpdateLayer(3);
    auto* rope = anims->AnimFor(MoveType::rope);
    rope->StartRoutine(rope->ChangeAnim());
    std::vector<float> up, down;
    for (int i = 0; i < 30; ++i) {
        engine::Engine::Get().Frame(engine::Time::fixedDeltaTime());
        up.push_back(animator->GetLayerWeight(5));
        down.push_back(animator->GetLayerWeight(3));
    }
    for (size_t i = 0; i + 1 < up.size(); ++i) {
        if (up[i] < 1.0f) {
            EXPECT_NEAR(up[i] + down[i], 1.0f, 1e-5f) << i;
        }
    }
    EXPECT_EQ(up.back(), 1.0f);
    EXPECT_EQ(down.back(), 0.0f);
    const auto firstFull = std::find(up.begin(), up.end(), 1.0f) - up.begin();
    EXPECT_NEAR(static_cast<int>(firstFull), 25, 1);  // 0.5 s of 0.02 s steps
    // With no other layer at weight 1 the starting one takes it at once.
    anims->UpdateLayer(0);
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
    racer->Move(Step(MoveType::climbUp));
    Frames(30);
    EXPECT_EQ(anims->currentMoveType, MoveType::dance);
    EXPECT_EQ(racer->transform()->position(), at);
    anims->ReSpawnPlayer(MoveType::run);
    EXPECT_EQ(anims->currentMoveType, MoveType::run);
    EXPECT_EQ(racer->SelectedCharacter->Animator()->GetFloat("DanceId"), -1.0f);
}

TEST_F(AnimTest, APushTurnsTheModelIntoARagdollOnceAndARespawnBringsItBack) {
    racer->AddRagdollForce({0, 2, -10});
    EXPECT_TRUE(anims->isRagdollActive);
    EXPECT_FALSE(anims->pelvis->isKinematic());
    EXPECT_TRUE(anims->innerRigid->isKinematic());
    EXPECT_FALSE(anims->innerCapsule->enabled());
    engine::Engine::Get().Frame(engine::Time::fixedDeltaTime());
    engine::Engine::Get().Frame(engine::Time::fixedDeltaTime());
    EXPECT_LT(anims->pelvis->velocity().z, -1.0f);
    anims->AddRagdollForce({0, 0, 50});  // a second request is ignored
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
        Seconds(static_cast<double>(a->startDuration) + 0.05);
        EXPECT_TRUE(a->isReady) << c.boolName;
        a->EndAnim(true);
        EXPECT_FALSE(a->isReady);
        if (c.type != MoveType::zipline) {
            EXPECT_FALSE(animator->GetBool(c.boolName)) << c.boolName;
        }
        Seconds(0.5);
    }
    AnimationBase* dance = anims->AnimFor(MoveType::dance);
    dance->StartAnim();
    EXPECT_TRUE(dance->isReady);
    dance->EndAnim(true);
    EXPECT_TRUE(dance->isReady);
    EXPECT_EQ(animator->GetFloat("DanceId"), -1.0f);
}

TEST_F(AnimTest, RunBlendReachesFullHalfASecondAfterAStandstill) {
    auto* run = static_cast<runner::RunAnim*>(anims->AnimFor(MoveType::run));
    run->forward = 0.0f;
    run->runAnimSmoothness = 2.0f;
    int frames = 0;
    while (run->forward < 1.0f && frames < 100) {
        run->Move();
        engine::Engine::Get().Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);
}

class TrackAnimTest : public AnimTest {
  protected:
    void SetUp() override {
        AnimTest::SetUp();
        runner::content::RegisterStageTemplates();
    }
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
    line->startPosition->SetPosition(racer->transform()->position());
    line->finishPosition->SetPosition(racer->transform()->position() + Vec3(0, 0, 8));
    auto* zip = anims->AnimFor(MoveType::zipline);
    zip->startDuration = 0;
    zip->endDuration = 0;
    const Vec3 start = racer->transform()->position();
    zip->StartAnim();
    Seconds(1.0);
    EXPECT_NEAR((racer->transform()->position() - start).z, 4.0f, 0.15f);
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
        seen.push_back(sim->transform()->InverseTransformPoint(racer->transform()->position()));
    }
    // One recorded point per step, in order.
    auto at = std::find_if(seen.begin(), seen.end(), [](Vec3 p) {
        return Vec3::Approx(p, {0, 0, 0.5f}, 1e-4f);
    });
    ASSERT_LT(at - seen.begin(), 6);
    EXPECT_TRUE(Vec3::Approx(*(at + 1), {0, -0.5f, 1}, 1e-4f));
    Frames(2);
    // Handed back onto the path at the end.
    const Vec3 onPath = stage->GetSplineResultForDistance(racer->CurrentDistanceInStage).position;
    EXPECT_TRUE(Vec3::Approx(onPath, racer->transform()->position(), 1e-3f));
    EXPECT_FALSE(racer->SelectedCharacter->Animator()->GetBool("OnRamp"));
    EXPECT_FALSE(racer->SelectedCharacter->Animator()->GetBool("IsFalling"));
}

TEST_F(TrackAnimTest, ASlideRunRidesItsRoadPartAndFallsWithoutOne) {
    runner::StageScript* stage = PlaceStage(11);
    auto* slide = static_cast<runner::SlideRunAnim*>(anims->AnimFor(MoveType::slideRun));
    auto* part = stage->GetComponentInChildren<runner::SlideRoad>();
    ASSERT_TRUE(part);
    racer->transform()->SetPosition(part->transform()->position() + Vec3(0, 0.1f, 0));
    slide->isReady = true;
    Frames(1);
    EXPECT_EQ(slide->activeRoad.Get(), part);
    const Vec3 before = racer->transform()->position();
    part->UpdateDelta({0.3f, 0, 0});
    EXPECT_TRUE(Vec3::Approx(racer->transform()->position() - before, {0.3f, 0, 0}, 1e-5f));
    slide->EndAnim(true);  // the segment's end lets go of the part
    EXPECT_FALSE(slide->activeRoad);
    slide->isReady = true;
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
        EXPECT_TRUE(rope->rigids[0]->isKinematic());
        EXPECT_FALSE(rope->rigids[1]->isKinematic());
        EXPECT_EQ(rope->rigids[1]->GetComponent<engine::ConeTwistJoint>()->connectedBody(),
                  rope->rigids[0].Get());
        if (c.segments > 20) {
            EXPECT_LT(rope->rigids.back()->drag(), 1.0f);
            EXPECT_EQ(rope->rigids[c.segments - 8]->drag(), 1.0f);
        }
    }
}

TEST_F(RunnerTest, TheRecorderStopsAt120PointsWithoutALanding) {
    engine::Physics::ResetToDefaults();
    auto* rec = engine::GameObject::Create("Recorder")->AddComponent<runner::PhysicsSimulation>();
    auto* ball = engine::GameObject::Create("Test");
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
    rec->transform()->SetPosition({10, 0, 0});
    auto* sim = rec->AddComponent<runner::PhysicsSimulation>();
    auto* ground = engine::GameObject::Create("Ground");
    ground->SetTag("Ground");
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
