// The bonus formation level, switched on (the shipped settings never reach it): the crowd held
// forward, knocked down by pillars, the formation moving on stage by stage, the result paid per
// racer; the panels around it; the formation's rules one by one.
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "runner/actors/actor_collision.h"
#include "runner/actors/character_base.h"
#include "runner/anims/anim_controller.h"
#include "runner/bonus/bonus_characters.h"
#include "runner/bonus/bonus_panels.h"
#include "runner/bonus/position_finder.h"
#include "runner/data/fake_nicknames.h"
#include "runner/scenes/bonus_content.h"
#include "runner/scenes/content.h"
#include "runner/scenes/game_play_scene.h"
#include "runner/tools/collider_bridge.h"
#include "runner/tools/touch_manager.h"
#include "runner/ui/race_panels.h"
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

using engine::GameObject;
using engine::Vec3;
using runner::BonucActor;
using runner::GamePlayManager;
using runner::PositionFinder;
using runner::RemoteConfigDefaults;
using runner::SeasonManager;
using runner::GameUI::UiManager;
using State = BonucActor::ActorState;
using Panel = UiManager::UiPanelType;

// Loads the whole game play scene and drives the real managers through it, so its tests see
// panels, cameras, gold and crowd working together. FormationTest further down covers the
// formation alone.
class BonusSceneTest : public testing_support::EngineTest {
  protected:
    // The config values, the season instance, the speed multiplier, the event and the nickname
    // indexes are static and outlive a test, so each one is put back before the scene loads. The
    // scene builder has to be registered before LoadScene asks for it by name.
    void SetUp() override {
        EngineTest::SetUp();
        RemoteConfigDefaults::ResetToDefaults();
        GamePlayManager::GlobalSpeedMultiplier = 1.0f;
        GamePlayManager::StartStageFrom = -1;
        runner::GameManager::OnGameInitialized = engine::Event<>();
        SeasonManager::_instance.reset();
        runner::DataScripts::FakeNicknames::_nameIndexes.clear();
        runner::content::RegisterStageTemplates();
        engine::SceneManager::Register(runner::kGamePlaySceneName, -1, runner::BuildGamePlayScene);
        engine::SceneManager::LoadScene(runner::kGamePlaySceneName);
        Seconds(3.5);  // the loading cover, then the first level
        // The managers are fetched only once the scene has been loaded and run; the pointers are
        // borrowed, not owned. A failed ASSERT here makes gtest skip the test body, so no test
        // runs on a null manager.
        gm = runner::GameManager::Instance();
        gpm = GamePlayManager::Instance();
        ui = UiManager::Instance();
        finder = PositionFinder::Instance();
        ASSERT_TRUE(gm && gpm && ui && finder);
    }
    // The static state goes back before the base class tears the engine down, so neither the bonus
    // switch nor event handlers leak into the next test.
    void TearDown() override {
        RemoteConfigDefaults::ResetToDefaults();
        SeasonManager::_instance.reset();
        runner::GameManager::OnGameInitialized = engine::Event<>();
        EngineTest::TearDown();
    }
    // What the season flow does when a bonus is due: the next level's track, built as a bonus.
    void SwitchBonusOn() {
        // Both flags are needed, and both must be set before InitializeLevel: with
        // RestartBonusLevel alone the level comes out as a normal one, as the first test shows.
        RemoteConfigDefaults::BonusLevelOn = true;
        SeasonManager::Instance().RestartBonusLevel = true;
        gpm->InitializeLevel(0, gm->allLevels[1]);
    }
    // The panel fields hold a base type, so this and the two helpers below cast without a check;
    // each is right only while that field holds that panel.
    void TapToStart() { static_cast<runner::GameUI::MainMenuUi*>(ui->mainMenuUi.Get())->OnTap(); }
    runner::GameUI::BonusFinishUi* Finish() const {
        return static_cast<runner::GameUI::BonusFinishUi*>(ui->bonusCompletedUi.Get());
    }
    runner::GameUI::BonusLoadingUi* Loading() const {
        return static_cast<runner::GameUI::BonusLoadingUi*>(ui->bonusLoadingUi.Get());
    }

    runner::GameManager* gm = nullptr;
    GamePlayManager* gpm = nullptr;
    UiManager* ui = nullptr;
    PositionFinder* finder = nullptr;
};

// Asks for a bonus restart while the remote switch keeps its default. The request must be ignored:
// a tap leads to the search panel and the crowd stays inactive.
TEST_F(BonusSceneTest, TheShippedSettingsNeverReachTheBonusLevel) {
    EXPECT_FALSE(RemoteConfigDefaults::BonusLevelOn);
    SeasonManager::Instance().RestartBonusLevel = true;
    gpm->InitializeLevel(0, gm->allLevels[1]);
    EXPECT_FALSE(gpm->IsBonusLevel);
    TapToStart();
    EXPECT_EQ(ui->_currentPanelType, Panel::SearchPanel);
    EXPECT_FALSE(gpm->bonusLevelCharactersController->gameObject()->activeSelf());
}

// Plays one bonus from the tap to the payout and then restarts it. The steps depend on each other
// in order, since each wait picks up the clock where the one before left it.
TEST_F(BonusSceneTest, AFullBonusRunPaysEveryRacerThatReachesTheLastFormation) {
    SwitchBonusOn();
    ASSERT_TRUE(gpm->IsBonusLevel);
    EXPECT_TRUE(log.Contains("Is Bonus Level = True"));
    EXPECT_TRUE(gpm->bonusLevelCharactersController->gameObject()->activeSelf());
    EXPECT_FALSE(gpm->actors[0]->gameObject()->activeSelf());
    // Start, two bonus stages and the bonus final stage, a formation on each.
    ASSERT_EQ(finder->spawnPoints.size(), 4u);
    // Index 0 is where the crowd stands, so a freshly built track already points at formation 1.
    // With four spawn points the last index is 3, the value maxSpawn must reach below.
    EXPECT_EQ(finder->currentSpawnIndex, 1);
    EXPECT_EQ(finder->CountIn({State::waiting}), runner::content::kBonusCrowdSize);

    // Gold is read before the run so that the payout can be checked as a difference, whatever the
    // starting balance is.
    const int goldBefore = gm->GoldCount();
    TapToStart();
    EXPECT_EQ(ui->_currentPanelType, Panel::BonusLoading);
    EXPECT_EQ(SeasonManager::LastPlayedBonusLevelSeason(), SeasonManager::CurrentSeason());
    // The bar is full after about one second, yet the panel must stay up; only after the second
    // wait, 2.05 s in total, has play taken over.
    Seconds(1.05);
    EXPECT_FLOAT_EQ(Loading()->loadingBar->sizeDelta().x, Loading()->_fullWidth);
    EXPECT_EQ(ui->_currentPanelType, Panel::BonusLoading);
    Seconds(1.0);
    EXPECT_EQ(ui->_currentPanelType, Panel::GamePlay);
    // The bonus countdown: three steps of 0.4 s.
    Seconds(1.1);
    // Three steps of 0.4 s make 1.2 s, so the two checks stand on either side of it: not started
    // after 1.1 s, started after 1.3 s.
    EXPECT_FALSE(gpm->isGameStarted);
    Seconds(0.2);
    ASSERT_TRUE(gpm->isGameStarted);

    // The bonus camera looks down on the stage the formation heads for; the race camera is off.
    engine::Transform* rig = gpm->bonusGameCamera->transform()->parent();
    EXPECT_TRUE(rig->gameObject()->activeInHierarchy());
    EXPECT_FALSE(gpm->gameCamera->gameObject()->activeInHierarchy());
    EXPECT_NEAR(rig->position().y, 10.0f, 0.1f);
    EXPECT_NEAR(rig->rotation().EulerAngles().x, 55.0f, 0.5f);
    // Nobody walks before the finger is down.
    const engine::Vec3 start = gpm->bonusLevelCharactersController->allActors[0]->transform()->position();
    Frames(10);
    EXPECT_EQ(gpm->bonusLevelCharactersController->allActors[0]->transform()->position(), start);

    // Zero is a valid result, with nobody arriving, so "no event yet" has to be a negative number.
    int completed = -1;
    gpm->onBonusLevelCompleted.Add([&completed](int n) { completed = n; });
    engine::Input::InjectTouchDown(0, {540, 600});
    int maxSpawn = 0;
    // The bound is 2400 frames, 40 s at 60 frames a second, so a crowd that gets stuck fails the
    // test instead of hanging it. The highest spawn index is tracked every frame, so the check
    // does not rest on its value at the moment the event fires.
    for (int i = 0; i < 60 * 40 && completed < 0; ++i) {
        Frames(1);
        maxSpawn = std::max(maxSpawn, finder->currentSpawnIndex);
    }
    engine::Input::InjectTouchUp(0, {540, 600});
    // Stops here on a timeout (-1) as well as on an empty result (0), since the payout checks
    // below need at least one arrival.
    ASSERT_GE(completed, 1) << log.Dump();
    const int died = finder->CountIn({State::died});
    EXPECT_GT(died, 0);  // the pillars knocked some down
    // A racer counts as soon as it has reached success, even if it is not dancing yet. Together
    // with the next check this means that nobody is left waiting or moving: each racer has either
    // arrived or died.
    EXPECT_EQ(completed, finder->CountIn({State::dancing, State::success}));
    EXPECT_EQ(completed + died, runner::content::kBonusCrowdSize);
    EXPECT_EQ(maxSpawn, 3);
    EXPECT_TRUE(finder->levelComplated);
    for (auto& b : finder->players) {
        // Racers that died or are still in success are passed over; the dance number is checked
        // only on those that dance.
        if (b.playerState != State::dancing) continue;
        const float dance = b.Anims()->GetComponent<engine::Animator>()->GetFloat("DanceId");
        EXPECT_GE(dance, 0.0f);
        EXPECT_LE(dance, 13.0f);
    }
    // Each arrival pays 10 gold: with 7 racers in, the balance grows by 70 and the panel shows 7,
    // "= 10" and 70.
    EXPECT_EQ(gm->GoldCount(), goldBefore + 10 * completed);
    EXPECT_EQ(ui->_currentPanelType, Panel::BonusCompleted);
    EXPECT_EQ(Finish()->actorCountText->text, std::to_string(completed));
    EXPECT_EQ(Finish()->goldCountText->text, std::to_string(10 * completed));
    EXPECT_EQ(Finish()->goldPerActorText->text, "= 10");
    EXPECT_TRUE(Finish()->raceAgainButton->gameObject()->activeSelf());
    // No race result: the crowd's run gives no rank.
    EXPECT_FALSE(log.Contains("processing 3"));

    // Race again: a fresh bonus track and the loading panel; the choice is seen once.
    Finish()->raceAgainButton->onClick.Invoke();
    EXPECT_TRUE(gpm->IsBonusLevel);
    EXPECT_EQ(ui->_currentPanelType, Panel::BonusLoading);
    EXPECT_EQ(finder->CountIn({State::waiting}), runner::content::kBonusCrowdSize);
    Frames(2);
    EXPECT_EQ(gm->userActionOnFinish, runner::UserActionOnFinish::Nothing);
}

// Calls BonusLevelCompleted directly with no arrivals, which skips the run and also covers a
// payout of 0.
TEST_F(BonusSceneTest, ExitLeavesTheBonusForTheMainPanelAndANormalTrack) {
    SwitchBonusOn();
    gpm->BonusLevelCompleted(0);
    // The finish panel comes up after a delay, which 1.6 s is enough to cover.
    Seconds(1.6);
    ASSERT_EQ(ui->_currentPanelType, Panel::BonusCompleted);
    EXPECT_EQ(Finish()->goldCountText->text, "0");
    Finish()->exitButton->onClick.Invoke();
    // Exit clears only the restart request. BonusLevelOn is still true here, so it is the cleared
    // request that makes the next track a normal one.
    EXPECT_FALSE(SeasonManager::Instance().RestartBonusLevel);
    EXPECT_FALSE(gpm->IsBonusLevel);
    EXPECT_EQ(ui->_currentPanelType, Panel::MainPanel);
    EXPECT_TRUE(gpm->actors[0]->gameObject()->activeSelf());
    EXPECT_FALSE(gpm->bonusLevelCharactersController->gameObject()->activeSelf());
}

// Shows the same panel three times in a row; leftovers of an earlier showing would pile up or
// fight over the same letters.
TEST_F(BonusSceneTest, EachShowingOfTheLoadingPanelReplacesItsAnimations) {
    SwitchBonusOn();
    auto* loading = Loading();
    // The resting place is read before the first showing, because each showing starts the text
    // below it and lets it rise back.
    const engine::Vec3 rest = loading->levelText->position();
    // Components already marked for destruction are not counted, as they can still be listed on
    // the object. If showings added up instead of replacing each other, the second would count 4
    // and the third 6.
    auto clocks = [loading] {
        int n = 0;
        for (auto* c : loading->GetComponents<runner::ToolScripts::AnimationScript>())
            if (!c->isDestroyPending()) ++n;
        return n;
    };
    for (int showing = 0; showing < 3; ++showing) {
        ui->ShowPanel(Panel::BonusLoading);
        Frames(3);  // 0.05 s: every letter still waits for its turn
        EXPECT_EQ(clocks(), 2) << showing;
        for (auto& letter : loading->bonusLetters)
            EXPECT_EQ(letter->localScale(), engine::Vec3::Zero()) << showing;
        EXPECT_LT(loading->levelText->position().y, rest.y);
        Seconds(2.0);
        // The scale is compared exactly, so the animation has to end on full size itself and not
        // merely close to it.
        for (auto& letter : loading->bonusLetters)
            EXPECT_EQ(letter->localScale(), engine::Vec3::One()) << showing;
        EXPECT_NEAR(loading->levelText->position().y, rest.y, 1e-3) << showing;
    }
}

// The formation's rules on a small crowd of three, places in a row, two formations.
class FormationTest : public RunnerTest {
  protected:
    // Builds the crowd by hand, without the game scene. The racers' local x of 0, 1 and 2 becomes
    // the three places of the formation when FillPoints runs.
    void SetUp() override {
        RunnerTest::SetUp();
        GameObject* crowd = GameObject::Create("Crowd");
        finderGo = GameObject::Create("Finder");
        // The finder stays inactive until bonusActors is set, so it never becomes active without
        // its crowd.
        finderGo->SetActive(false);
        finder = finderGo->AddComponent<PositionFinder>();
        finder->bonusActors = crowd;
        for (int i = 0; i < 3; ++i) {
            runner::ActorControllerBase* racer = RunnerTest::Racer("R" + std::to_string(i));
            racer->transform()->SetParent(crowd->transform(), false);
            racer->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
            auto* model = racer->characters[0]->gameObject();
            // SetDiePlayer identifies a racer by its AnimController and walking goes through
            // ActorCollision, so each racer needs both.
            racer->characters[0]->animController = model->AddComponent<runner::AnimController>();
            racer->gameObject()->AddComponent<runner::ActorCollision>();
        }
        finderGo->SetActive(true);
        finder->FillPoints();
        finder->FillPlayers();
        // The crowd starts on the formation at z = 0, and the one at z = 10 is the last. Tests
        // that need one in between add the last point again, so formations 1 and 2 then share a
        // position and only the index tells them apart.
        for (float z : {0.0f, 10.0f}) {
            GameObject* spawn = GameObject::Create("Spawn");
            spawn->transform()->SetPosition({0, 0, z});
            finder->spawnPoints.emplace_back(spawn->transform());
        }
        // Every firing is kept, not just the latest, so a result that is reported twice would show
        // up.
        gpm->onBonusLevelCompleted.Add([this](int n) { results.push_back(n); });
    }
    // The three accessors index players without a bounds check; i follows the order in which SetUp
    // made the racers.
    GameObject* Crowd(int i) const { return finder->players[static_cast<size_t>(i)].player.Get(); }
    runner::AnimController* Anims(int i) const { return finder->players[static_cast<size_t>(i)].Anims(); }
    State StateOf(int i) const { return finder->players[static_cast<size_t>(i)].playerState; }

    GameObject* finderGo = nullptr;
    PositionFinder* finder = nullptr;
    std::vector<int> results;
};

TEST_F(FormationTest, FillingAndStartingPutsEveryRacerOnItsPlaceAndMovesTheFormationOn) {
    ASSERT_EQ(finder->points.size(), 3u);
    ASSERT_EQ(finder->players.size(), 3u);
    EXPECT_EQ(finder->points[2].position, Vec3(2, 0, 0));
    // Racer 1 is moved off its place in height as well, so the check proves that SetStartPositions
    // puts it back at place (1, 0, 0) on the first formation before the finder goes on to z = 10.
    Crowd(1)->transform()->SetPosition({5, 1, 5});
    finder->SetStartPositions();
    EXPECT_EQ(Crowd(1)->transform()->position(), Vec3(1, 0, 0));
    EXPECT_EQ(finder->currentSpawnIndex, 1);
    EXPECT_EQ(finder->GetCurrentStageIndex(), 1);
    EXPECT_EQ(finder->transform()->position(), Vec3(0, 0, 10));
    for (auto& p : finder->points) EXPECT_EQ(p.state, runner::ActorPoint::PointState::empty);
    // The last formation: the level completes once nobody is on the way, at the end of a frame.
    Frames(2);
    EXPECT_TRUE(finder->levelComplated);
}

// Covers the state changes by calling the finder directly, with no frame in between, so nobody
// walks and the formation stays where it is.
TEST_F(FormationTest, TriggersMoveRacersOnKeepTheirFirstPlaceAndAreIgnoredWhenDown) {
    finder->spawnPoints.push_back(finder->spawnPoints.back());  // three formations: not the last yet
    finder->SetStartPositions();
    finder->SetMovingPlayer(Crowd(0));
    EXPECT_EQ(StateOf(0), State::moving);
    finder->SetSuccesPlayer(Crowd(1));  // straight from waiting
    const Vec3 first = finder->players[1].targetPosition;
    EXPECT_EQ(first, Vec3(0, 0, 10));
    // A racer may touch the trigger more than once. A second claim would have moved it to (1, 0,
    // 10) and used up place 1, leaving too few for the others.
    finder->SetSuccesPlayer(Crowd(1));
    EXPECT_EQ(finder->players[1].targetPosition, first);
    EXPECT_EQ(finder->points[1].state, runner::ActorPoint::PointState::empty);
    // Died is final: the moving and success calls that follow must not bring the racer back.
    finder->SetDiePlayer(Anims(2));
    finder->SetMovingPlayer(Crowd(2));
    finder->SetSuccesPlayer(Crowd(2));
    EXPECT_EQ(StateOf(2), State::died);
    // A null controller is only logged, and no racer changes state.
    finder->SetDiePlayer(nullptr);
    EXPECT_TRUE(log.Contains("Set Die Player is Null!!!"));
    // Every place taken: the origin of the formation, printed.
    finder->points[1].state = finder->points[2].state = runner::ActorPoint::PointState::full;
    finder->SetSuccesPlayer(Crowd(0));
    EXPECT_TRUE(log.Contains("not empty pointt"));
    EXPECT_EQ(finder->players[0].targetPosition, Vec3(0, 0, 10));
}

TEST_F(FormationTest, ArrivedRacersWaitAgainAtTheNextFormationAndDanceAtTheLast) {
    finder->spawnPoints.push_back(finder->spawnPoints.back());
    finder->SetStartPositions();
    // With racer 2 down, the other two are enough to move the formation on; a dead racer is not
    // waited for.
    finder->SetDiePlayer(Anims(2));
    for (int i : {0, 1}) finder->SetSuccesPlayer(Crowd(i));
    // With every racer on its way the formation moves on to the last at once; they walk to their
    // places (0.15 counts as there) and wait again once both are in.
    Frames(1);
    EXPECT_EQ(finder->currentSpawnIndex, 2);
    EXPECT_FALSE(finder->levelComplated);
    // Gives the walk at most 600 frames, or 10 s, and ends early once racer 1 waits again.
    for (int f = 0; f < 600 && StateOf(1) != State::waiting; ++f) Frames(1);
    EXPECT_EQ(StateOf(0), State::waiting);
    EXPECT_LT(Vec3::Distance(Crowd(0)->transform()->position(), Vec3(0, 0, 10)), 0.15f);
    EXPECT_LT(Vec3::Distance(Crowd(1)->transform()->position(), Vec3(1, 0, 10)), 0.15f);
    Frames(1);
    EXPECT_TRUE(finder->levelComplated);
    // At the last formation an arrival dances; the last racer in ends the level.
    finder->SetSuccesPlayer(Crowd(0));
    EXPECT_TRUE(results.empty());
    finder->SetSuccesPlayer(Crowd(1));
    for (int f = 0; f < 600 && StateOf(1) != State::dancing; ++f) Frames(1);
    EXPECT_EQ(StateOf(0), State::dancing);
    EXPECT_EQ(StateOf(1), State::dancing);
    EXPECT_EQ(Anims(0)->currentMoveType, runner::MoveType::dance);
    // The result is reported some time after the last arrival. It must be a single 2: two of the
    // three racers made it, and the event fired once.
    Seconds(1.6);
    EXPECT_EQ(results, std::vector<int>{2});
    // The last spawn index is 2, so the stage index ends one past it.
    EXPECT_EQ(finder->GetCurrentStageIndex(), 3);
}

// No racer ever reaches success here, so the finish has to come from the deaths alone.
TEST_F(FormationTest, AllKnockedDownIsAResultOfNoneAtOnce) {
    finder->SetStartPositions();
    for (int i = 0; i < 3; ++i) finder->SetDiePlayer(Anims(i));
    Seconds(1.6);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.front(), 0);
}

// Checks the exact speed build-up of a held finger, from touch input through the crowd's
// controller to the racers' positions.
TEST_F(FormationTest, AHeldFingerWalksTheWaitingRacersOnEveryFrameAfterItsFirst) {
    engine::GameObject::Create("Touches")->AddComponent<runner::ToolScripts::TouchManager>();
    finder->SetStartPositions();
    finder->SetMovingPlayer(Crowd(2));
    // The state is written directly, after the racer was set moving, to show that walking looks at
    // the current state: it must not move although the finger is down.
    finder->players[2].playerState = State::died;  // stands still
    // The crowd's own input, as the bonus level's race has started.
    GameObject* crowdInput = GameObject::Create("CrowdInput");
    crowdInput->AddComponent<runner::BonusLevelCharactersController>();
    // The level type and the started flag are both in place before the first frame, so the crowd's
    // input sees a running bonus level from the start.
    lm->CurrentLevel = runner::DataScripts::Level{};
    lm->CurrentLevel->levelType = runner::DataScripts::LevelType::BonusLevel;
    gpm->isGameStarted = true;
    Frames(1);
    engine::Input::InjectTouchDown(0, {100, 100});
    Frames(1);  // began
    EXPECT_EQ(Crowd(0)->transform()->position().z, 0.0f);
    std::vector<float> z;
    for (int f = 0; f < 5; ++f) {
        Frames(1);  // held still
        z.push_back(Crowd(0)->transform()->position().z);
    }
    for (size_t i = 1; i < z.size(); ++i) EXPECT_GT(z[i], z[i - 1]);
    // Each held frame adds 0.04 to forward, and the frame in which the touch began adds nothing,
    // so five frames give 0.2.
    EXPECT_NEAR(finder->forward, 5 * 0.04f, 1e-5);
    // A frame raises forward first and then walks with the new value at speed 2 for 1/60 s. The
    // five values add up to 0.6, so the racer covers 2 * 0.6 / 60 = 0.02.
    EXPECT_NEAR(z.back(), 2.0f * (0.04f + 0.08f + 0.12f + 0.16f + 0.2f) / 60.0f, 1e-4);
    EXPECT_EQ(Crowd(2)->transform()->position().z, 0.0f);
    engine::Input::InjectTouchUp(0, {100, 100});
    Frames(1);
    // Read one frame after the finger is lifted, so the next check measures exactly one frame of
    // slowing down.
    const float lifted = finder->forward;
    Frames(1);
    EXPECT_NEAR(finder->forward, lifted - 0.04f, 1e-5);
    EXPECT_FALSE(finder->isPressing);
}

// Drives MoveToTarget once per frame, as one call is one step. The target is about 2.33 away and
// off to the side, so the racer has to turn as well as walk.
TEST_F(FormationTest, ARacerWalksToItsPlaceTurningAndStopsWithinReach) {
    auto* walker = finder->players[0].actorCollision.Get();
    GameObject* go = Crowd(0);
    go->transform()->SetPosition({0, 0, 0});
    go->transform()->SetRotation(engine::Quat::Identity());
    const Vec3 target(1.2f, 0, 2.0f);
    for (int f = 0; f < 300; ++f) {
        walker->MoveToTarget(target);
        Frames(1);
    }
    EXPECT_LE(Vec3::Distance(go->transform()->position(), target), 0.15f);
    // The turn must stay level: a racer that pitched towards its target would lean over.
    EXPECT_NEAR(go->transform()->rotation().EulerAngles().x, 0.0f, 1e-3);
    const Vec3 stood = go->transform()->position();
    // Within 0.15 a further call must not move the racer at all, hence the exact comparison;
    // otherwise it would jitter on its place.
    walker->MoveToTarget(target);
    EXPECT_EQ(go->transform()->position(), stood);
    EXPECT_LE(walker->forward, 1.0f);
}

TEST_F(FormationTest, ATaggedTriggerReachesTheFormationThroughTheRacer) {
    finder->spawnPoints.push_back(finder->spawnPoints.back());
    finder->SetStartPositions();
    Frames(1);  // the racers' collision handling starts
    GameObject* band = GameObject::Create("Band");
    auto* box = band->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    band->SetTag("MovePoint");
    // The listener is called directly, so no physics step is needed. The tag is looked up on each
    // call, which lets one box serve as both kinds of trigger.
    finder->players[0].actor->ColliderListener->onTriggerEnter(*box);
    EXPECT_EQ(StateOf(0), State::moving);
    band->SetTag("BonusSuccess");
    finder->players[0].actor->ColliderListener->onTriggerEnter(*box);
    EXPECT_EQ(StateOf(0), State::success);
    // Whichever of the two starts first, both keep hearing triggers.
    GameObject* late = GameObject::Create("Late");
    late->SetActive(false);
    // The crowd's racers got ActorCollision after their controller; here it is added first. The
    // object stays inactive until both are on it, so they wake in this reversed order.
    late->AddComponent<runner::ActorCollision>();
    auto* actor = late->AddComponent<runner::ActorControllerBase>();
    late->SetActive(true);
    // The finder matches triggers against its players list, so the late racer has to be in it
    // before its trigger can change a state.
    finder->players.emplace_back(late);
    Frames(1);
    band->SetTag("MovePoint");
    actor->ColliderListener->onTriggerEnter(*box);
    EXPECT_EQ(finder->players.back().playerState, State::moving);
}

}  // namespace
}  // namespace runner_test
