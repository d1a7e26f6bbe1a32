// The computer racers: the timing tests against the obstacle clock, mistake rates, the stop and
// wait at a decision point, the points a respawn forgets, looks by season and the shirt draw.
#include <gtest/gtest.h>

#include <algorithm>

#include "runner/actors/character_base.h"
#include "runner/ai/ai_controller.h"
#include "runner/ai/ai_decision_point.h"
#include "runner/anims/anim_controller.h"
#include "runner/anims/animation_base.h"
#include "runner/scenes/content.h"
#include "runner/scenes/game_play_scene.h"
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using runner::GamePlayManager;
using runner::RemoteConfigDefaults;
using runner::AI::AIController;
using runner::AI::AiDecisionPoint;
using Texture = std::shared_ptr<engine::Texture>;

Texture Plain(uint8_t v) {
    return engine::Texture2D::FromRGBA(1, 1, {v, v, v, 255});
}

class AiTest : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        AIController::TexturesInUse.clear();
        AIController::DefaultAiMistakeRate = RemoteConfigDefaults::DefaultAiMistakeRate;
        AIController::MinAiMistakeRate = RemoteConfigDefaults::MinAiMistakeRate;
        GamePlayManager::SetAiPower(10);
        // A stage in the scene whose obstacle clock the test sets by hand.
        GameObject* root = GameObject::Create("ClockStage");
        root->SetActive(false);
        GameObject* arm = GameObject::Create("Arm");
        arm->transform()->SetParent(root->transform(), false);
        clock = arm->AddComponent<runner::ToolScripts::AnimationScript>();
        clock->autoStart = false;
        runner::ToolScripts::AnimationData d;
        d.transform = arm->transform();
        clock->animations.push_back(d);
        stage = root->AddComponent<runner::StageScript>();
        point = Point(root, {{0.4f, 0.6f}});
        root->SetActive(true);
        Frames(1);
    }
    void TearDown() override {
        AIController::TexturesInUse.clear();
        RunnerTest::TearDown();
    }
    AiDecisionPoint* Point(GameObject* stageRoot, std::vector<Vec2> windows, float length = 1.0f) {
        GameObject* go = GameObject::Create("Point");
        go->SetTag(AiDecisionPoint::kTag);
        go->transform()->SetParent(stageRoot->transform(), false);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({1, 1, length});
        auto* p = go->AddComponent<AiDecisionPoint>();
        p->properTimeIntervalToMove = std::move(windows);
        return p;
    }
    // The signed obstacle progress: forward for t >= 0, on the way back for t < 0.
    void SetClock(float t) {
        auto& d = clock->animations[0];
        d._animTime = std::abs(t);
        d.destAnimTime = t < 0 ? 0 : 1;
    }
    AIController* Ai(const std::string& name, std::vector<int> ids = {0}) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
        auto* ai = go->AddComponent<AIController>();
        for (int id : ids) {
            GameObject* model = GameObject::Create(name + "Model" + std::to_string(id));
            model->transform()->SetParent(go->transform(), false);
            GameObject* inner = GameObject::Create("Inner");
            inner->transform()->SetParent(model->transform(), false);
            inner->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
            auto* character = model->AddComponent<runner::CharacterBase>();
            character->characterId = id;
            ai->characters.emplace_back(character);
        }
        go->SetActive(true);
        return ai;
    }

    engine::Ref<runner::ToolScripts::AnimationScript> clock;
    engine::Ref<runner::StageScript> stage;
    engine::Ref<AiDecisionPoint> point;
};

TEST_F(AiTest, TheClosestWindowHoldsTheClockOrIsTheNearestEarlierOnATie) {
    point->properTimeIntervalToMove = {{0.0f, 0.25f}, {0.75f, 1.0f}};
    struct Case {
        float t;
        int index;
    } cases[] = {{0.1f, 0}, {0.8f, 1}, {0.5f, 0}, {0.6f, 1}, {-2.0f, 0}, {20000.0f, -1}};
    for (const Case& c : cases) EXPECT_EQ(point->GetClosestTimeIntervalIndex(c.t), c.index) << c.t;
    point->properTimeIntervalToMove.clear();
    EXPECT_EQ(point->GetClosestTimeIntervalIndex(0.5f), -1);
}

// With the power's exponent at 0 the per-call chance always passes, so only the bands decide.
TEST_F(AiTest, TheCurrentTestGoesInsideTheWindowOrJustOutsideItByPower) {
    RemoteConfigDefaults::MathpowerOfAiPower = 0.0f;
    struct Case {
        int power;
        bool mistake, instantly;
        float offset;  // from the window's centre 0.5, half width 0.1
        bool proper;
    } cases[] = {
        {10, false, false, 0.089f, true},  {10, false, false, 0.093f, false},
        {10, false, false, -0.089f, true}, {10, true, false, 0.05f, false},
        {10, true, false, 0.222f, false},  {10, true, false, 0.227f, true},
        {10, true, false, -0.51f, true},   {10, true, false, 0.518f, false},
        {90, false, false, 0.098f, true},  {90, false, false, 0.0995f, false},
        {90, true, false, 0.139f, false},  {90, true, false, 0.142f, true},
        {90, true, false, 0.233f, true},   {90, true, false, 0.237f, false},
        {10, true, true, 0.098f, true},    {10, false, true, 0.102f, false},
        {90, false, true, -0.098f, true},
    };
    for (const Case& c : cases) {
        GamePlayManager::SetAiPower(c.power);
        SetClock(0.5f + c.offset);
        EXPECT_EQ(point->IsCurrentTimeProper(0.0f, c.mistake, c.instantly), c.proper)
            << "P " << c.power << " mistake " << c.mistake << " instantly " << c.instantly << " at "
            << c.offset;
    }
}

TEST_F(AiTest, TheWindowMovesLaterWithTheRunBlend) {
    point->properTimeIntervalToMove = {{2.0f, 3.0f}};
    struct Case {
        float t, forward;
        bool proper;
    } cases[] = {{2.02f, 0.0f, true}, {2.02f, 1.0f, false}, {3.03f, 0.0f, false}, {3.03f, 1.0f, true}};
    for (const Case& c : cases) {
        clock->animations[0]._animTime = c.t;  // past a pass: the shift is what is tested
        clock->animations[0].destAnimTime = 1;
        EXPECT_EQ(point->IsCurrentTimeProper(c.forward, false, true), c.proper) << c.t << " " << c.forward;
    }
}

TEST_F(AiTest, TheChancePerCallFollowsThePower) {
    SetClock(0.5f);
    engine::Random::InitState(7);
    struct Case {
        int power;
        double chance;
    } cases[] = {{10, 0.03}, {90, 0.83}};
    for (const Case& c : cases) {
        GamePlayManager::SetAiPower(c.power);
        int yes = 0;
        constexpr int kCalls = 20000;
        for (int i = 0; i < kCalls; ++i) yes += point->IsCurrentTimeProper(0.0f, false, false);
        EXPECT_NEAR(yes / double(kCalls), c.chance, 0.01) << c.power;
    }
}

TEST_F(AiTest, TheFormerTestFiresNearTheCentreAndNeverFromTheWidenedEdgeOn) {
    engine::Random::InitState(3);
    const double dt = engine::Time::deltaTime();
    ASSERT_GT(dt, 0.0f);
    struct Case {
        float offset, rate;
        double chance;
    } cases[] = {{0.0f, 0.0f, dt / 0.1},
                 {0.1f, 0.5f, (1 - 0.1 / 0.15) * dt / 0.15},
                 {0.15f, 0.5f, 0.0},
                 {0.3f, 0.5f, 0.0}};
    for (const Case& c : cases) {
        SetClock(0.5f + c.offset);
        int yes = 0;
        constexpr int kCalls = 20000;
        for (int i = 0; i < kCalls; ++i) yes += point->IsCurrentTimeProper(0.0f, false, c.rate);
        EXPECT_NEAR(yes / double(kCalls), c.chance, c.chance * 0.1 + 1e-9) << c.offset;
    }
}

TEST_F(AiTest, RatesFollowThePowerHalveOnEachFailAndComeBackOnACompletedStage) {
    // A visit's start takes both class-wide rates from the settings again (the tuning panel may
    // have changed them on an earlier visit).
    AIController::DefaultAiMistakeRate = AIController::MinAiMistakeRate = 5.0f;
    gm->InitGame();
    EXPECT_FLOAT_EQ(AIController::DefaultAiMistakeRate, 0.1f);
    EXPECT_FLOAT_EQ(AIController::MinAiMistakeRate, 0.2f);
    AIController* ai = Ai("Ai");
    Frames(1);  // starts: the rates are computed and logged
    EXPECT_FLOAT_EQ(ai->_aiMistakeRate, 0.29f);
    EXPECT_FLOAT_EQ(ai->_formerAiMistakeRate, 0.9f);
    const std::string line = "Ai Mistake Rate = " + engine::text::ToString(ai->_aiMistakeRate) +
                             ", Default Mistake Rate = 0.1, MinAiMistakeRate = 0.2";
    EXPECT_EQ(log.Count(line), 1) << log.Dump();
    ai->onStageFailed.Invoke(nullptr);
    ai->onStageFailed.Invoke(nullptr);
    EXPECT_FLOAT_EQ(ai->_aiMistakeRate, 0.29f / 4);
    EXPECT_FLOAT_EQ(ai->_formerAiMistakeRate, 0.9f / 4);
    GamePlayManager::SetAiPower(90);
    ai->onStageCompleted.Invoke(nullptr);
    EXPECT_FLOAT_EQ(ai->_aiMistakeRate, 0.1f * 0.1f + 0.2f);
    EXPECT_FLOAT_EQ(ai->_formerAiMistakeRate, 0.1f);
    EXPECT_EQ(log.Count("Ai Mistake Rate = "), 2);
}

TEST_F(AiTest, APointStopsTheRacerUntilTheClockIsRightThenCountsOnce) {
    AIController* ai = Ai("Ai");
    point->actorCanWaitHere = false;  // goes on the first frame inside the window
    SetClock(0.0f);
    Frames(1);
    ai->HandleDecisionPoint(point.Get());
    EXPECT_EQ(ai->_currentDecisionPoint.Get(), point.Get());
    Seconds(0.6);  // the delay: a random part of the box's length at the racer's speed
    EXPECT_TRUE(ai->_waitingObstacle);
    Seconds(1);
    EXPECT_TRUE(ai->_waitingObstacle);
    SetClock(0.5f);
    Frames(1);
    EXPECT_FALSE(ai->_waitingObstacle);
    EXPECT_FALSE(ai->_currentDecisionPoint);
    ASSERT_EQ(ai->_completedDecisionPoints.size(), 1u);
    // A point passed in this race is ignored; a new race forgets it.
    ai->HandleDecisionPoint(point.Get());
    EXPECT_FALSE(ai->_currentDecisionPoint);
    gpm->onLevelInitialized.Invoke(runner::DataScripts::Level{});
    EXPECT_TRUE(ai->_completedDecisionPoints.empty());
}

TEST_F(AiTest, AFailWhileWaitingLeavesThePointUnfinishedAndTheRespawnClearsIt) {
    AIController* ai = Ai("Ai");
    SetClock(0.0f);
    Frames(1);
    ai->HandleDecisionPoint(point.Get());
    Seconds(0.6);
    ASSERT_TRUE(ai->_waitingObstacle);
    ai->Fail({});
    SetClock(0.5f);
    point->actorCanWaitHere = false;
    Frames(2);
    EXPECT_TRUE(ai->_completedDecisionPoints.empty());
    Seconds(1.1);  // the respawn
    EXPECT_TRUE(ai->IsActive);
    EXPECT_FALSE(ai->_waitingObstacle);
    EXPECT_FALSE(ai->_currentDecisionPoint);
    ai->HandleDecisionPoint(point.Get());  // met again
    EXPECT_EQ(ai->_currentDecisionPoint.Get(), point.Get());
}

TEST_F(AiTest, ComboOnlyWithACoefficientAndTheClockAlreadyRight) {
    GamePlayManager::SetAiPower(90);
    AIController::MinAiMistakeRate = 2.0f;  // every draw is a mistake: the wait itself never ends here
    point->actorCanMakeComboHere = true;
    SetClock(0.5f);
    for (float coefficient : {0.0f, 2.0f}) {
        RemoteConfigDefaults::AiPowerCoefficient = coefficient;
        AIController* ai = Ai("Ai" + std::to_string(coefficient));
        Frames(1);
        ai->HandleDecisionPoint(point.Get());
        Seconds(1);
        EXPECT_EQ(ai->_waitingObstacle, coefficient == 0.0f) << coefficient;
        EXPECT_EQ(ai->_completedDecisionPoints.size(), coefficient == 0.0f ? 0u : 1u) << coefficient;
    }
}

class AiTrackTest : public AiTest {
  protected:
    void SetUp() override {
        AiTest::SetUp();
        gpm->startStage = StageTemplate(0, {{0, 0, 0}, {0, 0, 2}});
        gpm->finishStage = StageTemplate(99, {{0, 0, 0}, {0, 0, 3}});
        for (int id : {1, 2}) {
            runner::StageScript* s = StageTemplate(id, {{0, 0, 0}, {0, 0, 4}});
            runner::content::AddDecisionPoint(*s->gameObject(), {0, 0, 2}, 1, {{0.2f, 0.4f}});
            gpm->stages.emplace_back(s);
        }
        gm->allLevels = {{101, {1, 2}}};
        gpm->InitializeLevel(0, gm->allLevels[0]);
    }
    AiDecisionPoint* PointOf(int stageIndex) {
        return lm->GetStage(stageIndex)->GetComponentInChildren<AiDecisionPoint>();
    }
};

TEST_F(AiTrackTest, ARespawnForgetsThePointsOfTheRestartedStageAndEmptyEntries) {
    AIController* ai = Ai("Ai");
    Frames(1);
    AiDecisionPoint *first = PointOf(1), *second = PointOf(2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetStage(), lm->GetStage(1));
    EXPECT_FLOAT_EQ(first->Length, 1.0f);
    ai->CurrentStageIndex = 2;
    ai->_completedDecisionPoints = {first, second, nullptr};
    ai->_currentDecisionPoint = second;
    ai->_waitingObstacle = true;
    ai->Respawn();
    ASSERT_EQ(ai->_completedDecisionPoints.size(), 1u);
    EXPECT_EQ(ai->_completedDecisionPoints[0].Get(), first);
    EXPECT_FALSE(ai->_currentDecisionPoint);
    EXPECT_FALSE(ai->_waitingObstacle);
}

// A swing animation that only counts its jumps.
class CountingSwing : public runner::AnimationBase {
    ENGINE_COMPONENT(CountingSwing, "Test.CountingSwing")

  public:
    int jumps = 0;
    void Jump() override { ++jumps; }
};

TEST_F(AiTrackTest, OnASwingTheRacerWaitsForTheSwingToBeReadyThenJumps) {
    AIController* ai = Ai("Ai");
    GameObject* model = ai->characters[0]->gameObject();
    auto* swing = model->AddComponent<CountingSwing>();
    swing->moveType = runner::MoveType::swing;
    auto* anims = model->AddComponent<runner::AnimController>();
    anims->anims = {swing};
    ai->characters[0]->animController = anims;
    Frames(1);
    lm->GetStage(1)->animationTypeData = {{{0, 100}, runner::MoveType::swing, 1.0f}};
    AiDecisionPoint* takeOff = PointOf(1);
    takeOff->properTimeIntervalToMove = {{-2.5f, -1.5f}};  // the stage has no clock: it reads -2
    takeOff->actorCanWaitHere = false;
    ai->CurrentStageIndex = 1;
    ai->CurrentDistanceInStage = 1.0f;
    swing->isReady = false;
    ai->HandleDecisionPoint(takeOff);
    Seconds(1);
    EXPECT_TRUE(ai->_waitingObstacle);
    EXPECT_EQ(swing->jumps, 0);
    swing->isReady = true;
    Frames(2);
    EXPECT_EQ(swing->jumps, 1);
    EXPECT_FALSE(ai->_waitingObstacle);
    EXPECT_EQ(ai->_completedDecisionPoints.size(), 1u);
}

TEST_F(AiTest, SeasonChanceOfASpecialLook) {
    const int expected[] = {0, 0, 0, 10, 15, 20, 25, 25, 25};
    for (int season = 0; season < 9; ++season)
        EXPECT_EQ(AIController::GetRandomize(season), expected[season]);
}

// Under a seed: a special shirt needs r < C, a random character r <= C, so seasons 1 and 2 still
// give one random character in a hundred draws and never a special shirt.
TEST_F(AiTest, LooksBySeasonUnderASeed) {
    AIController* ai = Ai("Ai", {0, 1, 2, 3});
    ai->colors = {Plain(10), Plain(20), Plain(30), Plain(40)};
    ai->skins = {Plain(200), Plain(210), Plain(220), Plain(230)};
    struct Case {
        int season;
        double specialShirts, otherCharacters;  // shares of the draws
    } cases[] = {{1, 0.0, 0.01 * 0.75}, {3, 0.10, 0.11 * 0.75}, {6, 0.25, 0.26 * 0.75}};
    for (const Case& c : cases) {
        runner::SeasonManager::SetCurrentSeason(c.season);
        engine::Random::InitState(11);
        constexpr int kDraws = 4000;
        int special = 0, other = 0;
        for (int i = 0; i < kDraws; ++i) {
            ai->GenerateRandomCharType();
            ai->GenerateRandomSkin();
            other += ai->playerData.characterTypeId != 0;
            special += std::find(ai->skins.begin(), ai->skins.end(), ai->_currentSkin) != ai->skins.end();
            ASSERT_EQ(AIController::TexturesInUse.size(), 1u);
            EXPECT_EQ(ai->playerData.skinTexture, ai->_currentSkin);
        }
        EXPECT_NEAR(special / double(kDraws), c.specialShirts, 0.02) << c.season;
        EXPECT_NEAR(other / double(kDraws), c.otherCharacters, 0.02) << c.season;
        if (c.season == 1) {
            EXPECT_GT(other, 0);
            EXPECT_EQ(special, 0);
        }
    }
    for (int i = 0; i < 200; ++i) {
        ai->GenerateRandomAnimation();
        EXPECT_GE(ai->playerData.finishAnimationId, 0);
        EXPECT_LT(ai->playerData.finishAnimationId, 10);
    }
}

TEST_F(AiTest, ShirtsInUseAreNotDrawnAndComeBackWhenTheRacerGoes) {
    const std::vector<Texture> shirts = {Plain(1), Plain(2), Plain(3)};
    runner::ActorControllerBase* player = Racer("Player");
    player->IsPlayer = true;
    gpm->actors = {player};
    player->SetCharacterTexture(shirts[0]);  // the player's own shirt is never drawn
    AIController *a = Ai("A"), *b = Ai("B");
    for (AIController* ai : {a, b}) ai->colors = shirts;
    for (int visit = 0; visit < 50; ++visit) {
        a->GenerateRandomSkin();
        b->GenerateRandomSkin();
        EXPECT_NE(a->_currentSkin, shirts[0]);
        EXPECT_NE(b->_currentSkin, shirts[0]);
        EXPECT_NE(a->_currentSkin, b->_currentSkin);
    }
    EXPECT_EQ(log.Count("Every shirt is taken"), 0);
    // A third racer finds every shirt taken: it shares one, logged, and the draw ends.
    AIController* c = Ai("C");
    c->colors = shirts;
    c->GenerateRandomSkin();
    EXPECT_TRUE(c->_currentSkin);
    EXPECT_EQ(log.Count("Every shirt is taken"), 1);
    // Racers that go give their shirts back.
    for (AIController* ai : {a, b, c}) engine::Destroy(ai->gameObject());
    Frames(1);
    EXPECT_TRUE(AIController::TexturesInUse.empty());
}

}  // namespace
}  // namespace runner_test

namespace runner_test {
namespace {

// The test track (every stage template in order) raced by one computer racer.
class AiContentTest : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        AIController::TexturesInUse.clear();
        runner::content::RegisterStageTemplates();
        gpm->startStage = runner::content::LoadStage("Runner/Stages/Start");
        gpm->finishStage = runner::content::LoadStage("Runner/Stages/Final");
        for (runner::StageScript* s : runner::content::ObstacleStages()) gpm->stages.emplace_back(s);
    }
    void TearDown() override {
        AIController::TexturesInUse.clear();
        RunnerTest::TearDown();
    }
    // At the highest power, until the racer finishes or the time is up; the stages it failed on.
    void Race(double seconds) {
        GamePlayManager::SetAiPower(90);
        ai = static_cast<AIController*>(runner::content::BuildComputerRacer("Ai", {0}));
        gpm->actors = {ai};
        Frames(1);
        ai->onStageFailed.Add([this](runner::StageScript* s) { failedOn.push_back(s ? s->stageId : -1); });
        gpm->InitializeLevel(0, {});
        gpm->SetOpponentCount(1);
        gpm->isGameStarted = true;
        for (double t = 0; t < seconds && !ai->IsLevelCompleted; t += 0.5) Seconds(0.5);
    }
    AIController* ai = nullptr;
    std::vector<int> failedOn;
};

// The stage clock times the hammers and the first wall; the second wall starts at random and
// the cannon's balls hop down the whole leg, so those may still knock a racer over now and then.
TEST_F(AiContentTest, WithoutMistakesTheRacerTimesEveryTimedObstacle) {
    AIController::DefaultAiMistakeRate = 0.0f;
    AIController::MinAiMistakeRate = 0.0f;
    for (int seed : {0, 4}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        failedOn.clear();
        Race(300);
        EXPECT_TRUE(ai->IsLevelCompleted);
        // Three hammers, three cannons, three wall stages, and two swings with two points each.
        EXPECT_EQ(ai->_completedDecisionPoints.size(), 13u);
        // Never on a swing: only the random wall and the cannons' hopping balls.
        EXPECT_LE(failedOn.size(), 3u);
        for (int id : failedOn)
            EXPECT_TRUE(id == 17 || id == 18 || id == 32 || id == 33 || id == 1 || id == 3) << id;
        engine::Destroy(ai->gameObject());
        Frames(1);
    }
}

// Visit after visit of the race, each with a new search: the opponents' shirts come back with
// them, so no visit finds every shirt taken.
TEST_F(AiContentTest, RepeatedVisitsFindTheirShirtsFree) {
    engine::SceneManager::Register("RaceVisit", -1, runner::BuildGamePlayScene);
    for (int visit = 0; visit < 6; ++visit) {
        engine::SceneManager::LoadScene("RaceVisit");
        Seconds(3.5);  // the loading cover starts the game
        auto* race = GamePlayManager::Instance();
        ASSERT_TRUE(race) << visit;
        race->StartSearching(false);
        Frames(1);
        EXPECT_EQ(AIController::TexturesInUse.size(), 1u) << visit;  // the first season: one opponent
        runner::GameManager::OnGameInitialized = engine::Event<>();
        runner::SeasonManager::_instance.reset();
    }
    EXPECT_EQ(log.Count("Every shirt is taken"), 0);
}

}  // namespace
}  // namespace runner_test
