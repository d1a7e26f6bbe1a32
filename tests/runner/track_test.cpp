// Stages, the track builder and racers on the track.
#include <gtest/gtest.h>

#include "runner/actors/character_base.h"
#include "runner/ai/ai_decision_point.h"
#include "runner/track/falling_road.h"
#include "runner/track/obstacles.h"
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

using engine::Vec3;
using runner::MoveType;
using runner::StageScript;

// Lays out a small set of templates: a start 2 long, a finish 3 long, a straight obstacle 4 long,
// an obstacle that bends right, and one fun stage. The lengths differ, so positions along the
// track show which stage is where.
class TrackTest : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        gpm->startStage = StageTemplate(0, {{0, 0, 0}, {0, 0, 2}});
        gpm->finishStage = StageTemplate(99, {{0, 0, 0}, {0, 0, 3}});
        gpm->stages.emplace_back(StageTemplate(1, {{0, 0, 0}, {0, 0, 4}}));
        // Turns right and dips below the ground.
        gpm->stages.emplace_back(
            StageTemplate(2, {{0, 0, 0}, {0, -1.5f, 2}, {2, 0, 2}}, StageScript::StageDirection::Right));
        gpm->funStages.emplace_back(StageTemplate(50, {{0, 0, 0}, {0, 0, 1}}));
    }
    // Stage names show both the kind of each stage and its place, so one comparison checks the
    // whole layout.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (auto& s : lm->_stages) out.push_back(s->name());
        return out;
    }
};

TEST_F(TrackTest, TheTestBuilderLaysEveryTemplateInOrderAndLiftsTheTrack) {
    // An empty level makes the builder use every obstacle template in list order, under the level
    // id -1.
    lm->CreateLevel({}, false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Initial Stage", "Obstacle1", "Obstacle2", "Final Stage"}));
    EXPECT_EQ(lm->CurrentLevel->levelId, -1);
    EXPECT_EQ(lm->CurrentLevel->obstacleIds, (std::vector<int>{1, 2}));
    EXPECT_TRUE(lm->_stages.back()->finalStage);
    // Chained: each stage starts where the previous ends; the turn sends the final stage right.
    EXPECT_TRUE(Vec3::Approx(lm->_stages[2]->transform()->localPosition(), {0, 0, 6}));
    // The finish template runs 3 along z. After the right turn the same leg runs 3 along x, and
    // taking the difference of two points leaves out where the stage stands.
    const Vec3 finalLeg = lm->_stages[3]->splinePath->GetPoint(1) - lm->_stages[3]->splinePath->GetPoint(0);
    EXPECT_TRUE(Vec3::Approx(finalLeg, {3, 0, 0}, 1e-4f))
        << finalLeg.x << " " << finalLeg.y << " " << finalLeg.z;
    // Lifted by 1.5: the builder and every path point.
    EXPECT_FLOAT_EQ(lm->transform()->position().y, 1.5f);
    EXPECT_FLOAT_EQ(lm->_stages[2]->GetMinYPosition(), 0.0f);
    EXPECT_FLOAT_EQ(lm->_stages[0]->splinePath->GetPoint(0).y, 1.5f);
    float sum = 0;
    for (auto& s : lm->_stages) sum += s->StageLength();
    EXPECT_FLOAT_EQ(lm->TotalLevelLength, sum);
    EXPECT_TRUE(log.Contains("current level: -1"));
    EXPECT_TRUE(log.Contains("Is Bonus Level = False"));
}

TEST_F(TrackTest, TheNormalBuilderBuildsOncePerIdAndSkipsUnknownIds) {
    gm->levelData = std::make_shared<runner::DataScripts::LevelData>();
    // This setting is static and shared between tests, so each test that depends on it sets it
    // first. At 0 no fun stage slips into the expected names.
    runner::RemoteConfigDefaults::FunStageFrequency = 0;
    lm->CreateLevel({101, {2, 77, 1}}, false);
    // The number in a name is the place in the requested list, not the template id. Id 2 comes
    // first and becomes Obstacle1, the unknown 77 uses up the second place, and id 1 becomes
    // Obstacle3.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Initial Stage", "Obstacle1", "Obstacle3", "Final Stage"}));
    EXPECT_TRUE(log.Contains("No stage template with id 77"));
    auto first = lm->_stages[1];
    // Only the level id decides whether to rebuild. The obstacle list has changed from three ids
    // to one, yet with id 101 again the old stages stay.
    lm->CreateLevel({101, {1}}, false);
    EXPECT_EQ(lm->_stages[1], first);  // the same id keeps the track
    lm->CreateLevel({102, {1}}, false);
    // The replaced stage is checked after a frame, once its destruction has taken effect. The
    // stage count of 1 then covers the obstacle alone, not the start and finish.
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(lm->stageCount, 1);
}

TEST_F(TrackTest, AFunStageOnlyEverFollowsTheFirstOfTwoObstacles) {
    gm->levelData = std::make_shared<runner::DataScripts::LevelData>();
    runner::RemoteConfigDefaults::FunStageFrequency = 100;
    // At frequency 100 the fun stage comes up with each seed, and its place must stay the same
    // whatever the random state.
    for (int seed = 1; seed <= 6; ++seed) {
        engine::Random::InitState(seed);
        // The level id changes with the seed, because a repeated id would keep the track of the
        // previous round and check nothing new.
        lm->CreateLevel({200 + seed, {1, 2}}, false);
        EXPECT_EQ(Names(), (std::vector<std::string>{"Initial Stage", "Obstacle1", "FunStage", "Obstacle2",
                                                     "Final Stage"}));
    }
    lm->CreateLevel({300, {1}}, false);
    // Start, one obstacle and finish make three: with a single obstacle no fun stage is added,
    // even at frequency 100.
    EXPECT_EQ(Names().size(), 3u);
}

TEST_F(TrackTest, MovementAreasSetTypeAndSpeedAlongTheStage) {
    // The points are one unit apart, so a distance along the stage and a point index are the same
    // number. The first area covers 0 to 2 and the second 2 to 4.
    auto* t = StageTemplate(5, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}});
    t->animationTypeData = {{{0, 2}, MoveType::run, 1.0f}, {{2, 4}, MoveType::climbUp, 0.5f}};
    auto* stage = engine::Instantiate(t);
    struct Case {
        float distance;
        MoveType type;
        float factor;
    } cases[] = {{0.5f, MoveType::run, 1},
                 {1.9f, MoveType::run, 1},
                 {2.5f, MoveType::climbUp, 0.5f},
                 {3.9f, MoveType::climbUp, 0.5f}};
    for (const auto& c : cases) {
        const auto d = stage->GetAnimationDataForDistance(c.distance);
        EXPECT_EQ(d.moveType, c.type) << c.distance;
        EXPECT_EQ(d.speedFactor, c.factor) << c.distance;
    }
    auto* plain = engine::Instantiate(gpm->stages[0].Get());
    // No movement areas are added to this template here, and the stage falls back to running.
    EXPECT_EQ(plain->GetAnimationDataForDistance(3).moveType, MoveType::run);
    EXPECT_EQ(plain->GetCurrentAnimTime(), -2.0f);
}

TEST_F(TrackTest, ARacerStopsExactlyAtTheEndAndCompletesTheStageThatFrame) {
    lm->CreateLevel({}, false);
    auto* racer = Racer("Runner");
    racer->SetCurrentStage(0);
    Frames(1);
    StageScript* first = lm->GetStage(0);
    // The start stage is 2 long, so 0.01 is left. The step is cut to that 0.01 and the rest of the
    // frame's movement is dropped, not carried over: the racer enters stage 1 at distance 0, and
    // the completed length is exactly that of the first stage.
    racer->CurrentDistanceInStage = 1.99f;
    const auto m = first->EvaluateMovementVector(*racer);
    EXPECT_EQ(racer->CurrentStageIndex, 1);
    EXPECT_EQ(racer->CurrentDistanceInStage, 0.0f);
    EXPECT_NEAR(m.MoveDistance.z, 0.01f, 1e-4f);
    EXPECT_FLOAT_EQ(racer->CompletedPathLength(), first->StageLength());
}

TEST_F(TrackTest, PlacementTurnsPointsObstaclesButNeverTheRoot) {
    auto* t = StageTemplate(8, {{0, 0, 0}, {0, 0, 4}});
    auto* obstacle = engine::GameObject::Create("Hammer");
    obstacle->transform()->SetParent(t->transform(), false);
    obstacle->transform()->SetLocalPosition({1, 0, 2});
    t->obstacle = obstacle;
    auto* see = engine::GameObject::Create("SeeThrough");
    see->transform()->SetParent(t->transform(), false);
    see->transform()->SetLocalPosition({0, 0, 3});
    see->AddComponent<runner::ObstacleTransparencyCheckPoint>();
    // A decision point already turned a little, and level-end particles on a holder.
    auto* decision = engine::GameObject::Create("Decision");
    decision->transform()->SetParent(t->transform(), false);
    decision->transform()->SetLocalPosition({0, 0, 1});
    decision->transform()->SetLocalEulerAngles({0, 10, 0});
    decision->AddComponent<runner::AI::AiDecisionPoint>();
    auto* particles = engine::GameObject::Create("Particles");
    particles->transform()->SetParent(t->transform(), false);
    particles->transform()->SetLocalPosition({-1, 2, 4});
    particles->AddComponent<runner::LevelEndParticleScript>();
    auto* stage = engine::Instantiate(t);
    // Both values are read and written: they go in as the place and heading of this stage and come
    // out as those of the next. From x = 5, a stage 4 long ends at x = 9, and a straight path
    // leaves the heading alone.
    Vec3 at{5, 0, 5}, dir{1, 0, 0};
    stage->SetPositionAndRotation(at, dir);
    EXPECT_TRUE(Vec3::Approx(at, {9, 0, 5}, 1e-4f));
    EXPECT_TRUE(Vec3::Approx(dir, {1, 0, 0}, 1e-5f));
    EXPECT_TRUE(stage->transform()->rotation() == engine::Quat::Identity());
    // Turning from +z to +x maps a local (x, y, z) to (z, y, -x), so (1, 0, 2) becomes (2, 0, -1).
    // The same rule gives the other positions below, such as (-1, 2, 4) to (4, 2, 1).
    EXPECT_TRUE(Vec3::Approx(stage->obstacle->transform()->localPosition(), {2, 0, -1}, 1e-4f));
    auto* point = stage->GetComponentInChildren<runner::ObstacleTransparencyCheckPoint>();
    EXPECT_TRUE(Vec3::Approx(point->transform()->localPosition(), {3, 0, 0}, 1e-4f));
    EXPECT_NEAR(point->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    auto* aiPoint = stage->GetComponentInChildren<runner::AI::AiDecisionPoint>();
    EXPECT_TRUE(Vec3::Approx(aiPoint->transform()->localPosition(), {1, 0, 0}, 1e-4f));
    // The quarter turn is added to the child's own angle, 10 + 90 = 100, and does not replace it.
    EXPECT_NEAR(aiPoint->transform()->localEulerAngles().y, 100.0f, 1e-3f);
    auto* end = stage->GetComponentInChildren<runner::LevelEndParticleScript>();
    EXPECT_TRUE(Vec3::Approx(end->transform()->localPosition(), {4, 2, 1}, 1e-4f));
    EXPECT_NEAR(end->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    // Distances were taken before placement and still hold.
    EXPECT_FLOAT_EQ(stage->StageLength(), 4.0f);
    // Two path points make a single segment, so distance 3.5 falls in area 0.
    EXPECT_EQ(stage->GetPointArea(3.5f), 0);
}

TEST_F(TrackTest, TheMeshParentTurnsOnlyWithAMeshFlag) {
    // Either flag is enough to turn the mesh parent. The trace prints the two flags as digits, so
    // 01 means that only createSeparateMeshes was set.
    struct Case {
        bool useCustomMesh, createSeparateMeshes, turns;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.useCustomMesh << c.createSeparateMeshes);
        auto* t = StageTemplate(8, {{0, 0, 0}, {0, 0, 4}});
        auto* meshes = engine::GameObject::Create("Meshes");
        meshes->transform()->SetParent(t->transform(), false);
        meshes->transform()->SetLocalPosition({0, 0, 2});
        t->meshParent = meshes;
        t->useCustomMesh = c.useCustomMesh;
        t->createSeparateMeshes = c.createSeparateMeshes;
        auto* stage = engine::Instantiate(t);
        Vec3 at{0, 0, 0}, dir{-1, 0, 0};
        stage->SetPositionAndRotation(at, dir);
        const engine::Transform* m = stage->meshParent->transform();
        // Rotating the forward vector gives the direction the meshes face, which is easier to
        // compare with dir than angles would be.
        EXPECT_TRUE(
            Vec3::Approx(m->localRotation() * Vec3::Forward(), c.turns ? dir : Vec3::Forward(), 1e-5f));
        EXPECT_TRUE(Vec3::Approx(m->localPosition(), {0, 0, 2}, 1e-5f));  // turned in place
        EXPECT_TRUE(stage->transform()->rotation() == engine::Quat::Identity());
    }
}

TEST_F(TrackTest, APushFromAnObstacleIsClampedAndTheRacerRespawnsAtItsStageStart) {
    // The small push gives a vector about 11.2 long, under the limit, and it keeps its value. The
    // push of 50 would go far beyond the limit and is cut to a length of exactly 15.
    const Vec3 slow = runner::ActorControllerBase::ObstaclePush({0, 0, 0}, {0, 0, 1}, {0, 0, -0.05f});
    EXPECT_TRUE(Vec3::Approx(slow, {0, 10, -5}, 1e-3f));
    EXPECT_FLOAT_EQ(runner::ActorControllerBase::ObstaclePush({0, 0, 0}, {0, 0, 1}, {0, 0, -50}).Magnitude(),
                    15.0f);

    lm->CreateLevel({}, false);
    auto* racer = Racer("Runner");
    racer->SetCurrentStage(2);
    Frames(1);
    racer->CurrentDistanceInStage = 1.0f;
    int failed = 0;
    racer->onStageFailed.Add([&](StageScript*) { failed++; });
    racer->Fail({0, 0, -3});
    // The first Fail makes the racer inactive, and an inactive racer ignores further failures, so
    // the event fires once.
    racer->Fail({0, 0, -3});  // inactive: ignored
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(racer->IsActive);
    // After this wait the racer is active again on the same stage, with its distance set back from
    // 1 to 0. Failing costs the progress within the stage but not the stages already completed.
    Seconds(1.05);
    EXPECT_TRUE(racer->IsActive);
    EXPECT_EQ(racer->CurrentStageIndex, 2);
    EXPECT_EQ(racer->CurrentDistanceInStage, 0.0f);
    EXPECT_TRUE(Vec3::Approx(racer->transform()->position(), lm->GetStage(2)->transform()->position()));
}

TEST_F(TrackTest, TheFirstAcrossTheLineDancesItsFinishDanceTheLastTheLoseDance) {
    lm->CreateLevel({}, false);
    auto* a = Racer("A");
    auto* b = Racer("B");
    a->SetAnimation(3);
    b->SetAnimation(4);
    // The list of racers is filled by hand, and the callback below adds each one to the finished
    // list, so the order of the StageCompleted calls decides who is first and who is last.
    gpm->_activeActors = {a, b};
    for (auto* r : {a, b}) {
        engine::Ref<runner::ActorControllerBase> ref(r);
        r->onActorCompletedLevel = [this, ref] { gpm->_finishedActors.push_back(ref); };
        // Index 3 is the final stage, after the start and two obstacles, so completing it
        // completes the level.
        r->CurrentStageIndex = 3;
    }
    a->StageCompleted();
    b->StageCompleted();
    // The first keeps its chosen dance, 3. The last does not get its own 4 but an id from 15 to
    // 19.
    EXPECT_EQ(a->lastDanceId, 3);
    EXPECT_GE(b->lastDanceId, 15);
    EXPECT_LT(b->lastDanceId, 20);
    EXPECT_TRUE(a->IsLevelCompleted);
}

TEST_F(TrackTest, UnknownCharacterIdsAndShirtsKeepTheRacerDressed) {
    auto* racer = Racer("Runner", 4);
    // An unknown id is logged and otherwise ignored: the current model stays visible and the
    // stored type remains 0.
    racer->SetCharacterType(9);
    EXPECT_TRUE(log.Contains("No character model with id 9"));
    EXPECT_TRUE(racer->SelectedCharacter->gameObject()->activeSelf());
    EXPECT_EQ(racer->playerData.characterTypeId, 0);
    auto mat = engine::Material::Create();
    auto* renderer = racer->SelectedCharacter->gameObject()->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(mat);
    racer->SelectedCharacter->meshRenderer = renderer;
    std::shared_ptr<engine::Texture> tex = engine::Texture2D::Create(2, 2);
    racer->SetCharacterTexture(tex);
    // The texture is set on the shared material itself, so it can be read back through mat without
    // asking the renderer.
    EXPECT_EQ(mat->mainTexture(), tex);
    EXPECT_EQ(racer->playerData.skinColor, engine::Color(1, 1, 1, 1));
}

TEST_F(TrackTest, AFallingRoadFailsOnlyRacersShortOfThePart) {
    auto* t = StageTemplate(9, {{0, 0, 0}, {0, 0, 10}});
    auto* meshes = engine::GameObject::Create("Meshes");
    meshes->transform()->SetParent(t->transform(), false);
    auto* road = engine::GameObject::Create("Road");
    road->transform()->SetParent(meshes->transform(), false);
    // The five parts stand 2 apart, at z = 0, 2, 4, 6 and 8. They are direct children of the road,
    // so GetChild(3) below is the part at z = 6.
    for (int k = 0; k < 5; ++k) {
        auto* part = engine::GameObject::Create("Part" + std::to_string(k));
        part->transform()->SetParent(road->transform(), false);
        part->transform()->SetLocalPosition({0, 0, static_cast<float>(k) * 2.0f});
    }
    road->AddComponent<runner::FallingRoadScript>();
    t->meshParent = meshes;
    // Replacing the whole list leaves this template as the only obstacle, so the falling road is
    // at stage index 1.
    gpm->stages = {t};
    lm->CreateLevel({}, false);
    auto* near = Racer("Near");
    auto* far = Racer("Far");
    near->SetCurrentStage(1);
    far->SetCurrentStage(1);
    Frames(2);
    // The line lies at 6 + 0.5 = 6.5. A racer at 6.0 has not reached it and fails when the part
    // drops, while one at 6.6 is just past it and runs on, though both are on the same stage.
    near->CurrentDistanceInStage = 6.0f;  // short of part 3 (z 6, + 0.5)
    far->CurrentDistanceInStage = 6.6f;
    auto* falling = lm->GetStage(1)->GetComponentInChildren<runner::FallingRoadScript>();
    ASSERT_TRUE(falling);
    falling->StartFalling(near);
    Seconds(0.5);
    EXPECT_FALSE(near->IsActive);
    EXPECT_TRUE(far->IsActive);
    const float fallen = falling->transform()->GetChild(3)->localPosition().y;
    EXPECT_LT(fallen, 0.0f);
    Seconds(1.2);  // the road is rebuilt after the respawn time
    EXPECT_FALSE(falling->_startedToFall);
    // By now 1.7 s have passed since the fall began, and part 3 is back at its old height to
    // within 0.02.
    EXPECT_NEAR(falling->transform()->GetChild(3)->localPosition().y, 0.0f, 0.02f);
}

}  // namespace
}  // namespace runner_test
