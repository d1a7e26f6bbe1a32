// Visits of the race one after another: with the hub's clean-up between them (the runner's own
// hooks) each visit has fresh instances; without it (the scene loaded on its own, then left through
// the hub) the season manager outlives the visit and still hears the next race controller.
#include <gtest/gtest.h>

#include "runner/registration.h"
#include "runner/scenes/game_play_scene.h"
#include "runner/ui/store.h"
#include "runner/ui/ui_manager.h"
#include "shell/game_hooks.h"
#include "shell/game_registration.h"
#include "shell/main_all.h"
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

using engine::GameObject;
using runner::GameManager;
using runner::GamePlayManager;
using runner::RemoteConfigDefaults;
using runner::SeasonManager;
using runner::GameUI::UiManager;
constexpr int kEntry = shell::MainAll::_ENTRY_11;

TEST_F(RunnerTest, WithoutTheCleanUpTheNextRaceControllerIsHeardOnceAndAfterItsFirstLevel) {
    Frames(1);  // the race controller's start subscribes its initialisation
    gm->InitGame();
    SeasonManager& season = SeasonManager::Instance();
    int processed = 0;
    season.OnGameFinishProcessed.Add([&](const runner::DataScripts::Level&, int) { ++processed; });
    gpm->onLevelCompleted.InvokeGuarded(runner::DataScripts::Level{}, 1);
    EXPECT_EQ(processed, 1);

    // The visit ends without the clean-up: the season manager stays, its subscriptions with it.
    engine::DestroyImmediate(gm->gameObject());
    engine::DestroyImmediate(gpm->gameObject());
    auto* nextGm = GameObject::Create("GameManager2")->AddComponent<GameManager>();
    nextGm->levelData.reset();
    auto* nextGpm = GameObject::Create("GamePlayManager2")->AddComponent<GamePlayManager>();
    Frames(1);
    // A bonus due at load shows in which order the load handler ran: before the controller's first
    // level it would already have switched bonus levels off.
    RemoteConfigDefaults::BonusLevelOn = true;
    season.RestartBonusLevel = true;
    nextGm->InitGame();
    EXPECT_EQ(&SeasonManager::Instance(), &season);
    EXPECT_TRUE(nextGpm->IsBonusLevel);
    EXPECT_FALSE(RemoteConfigDefaults::BonusLevelOn);
    season.Initialize();  // the same controller again: no second subscription
    nextGpm->onLevelCompleted.InvokeGuarded(runner::DataScripts::Level{}, 1);
    EXPECT_EQ(processed, 2);
}

class RevisitSceneTest : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        shell::GameHooks::ClearAll();
        shell::GameRegistration registration("runner");
        runner::RegisterRunner(registration);
    }
    void TearDown() override {
        shell::GameHooks::ClearAll();
        RunnerTest::TearDown();
    }
    // The race scene after its loading cover has started the game.
    void Visit() {
        engine::SceneManager::LoadScene(runner::kGamePlaySceneName);
        Frames(200);
    }
};

TEST_F(RevisitSceneTest, TheHubsCleanUpLetsGoOfEveryInstanceAndTheNextVisitHasFreshOnes) {
    Visit();
    engine::Ref<GameManager> firstGm = GameManager::Instance();
    engine::Ref<GamePlayManager> firstGpm = GamePlayManager::Instance();
    engine::Ref<UiManager> firstUi = UiManager::Instance();
    engine::Ref<runner::PlayerController> firstPlayer = runner::PlayerController::Instance();
    engine::Ref<runner::GameUI::StoreManager> firstStore = runner::GameUI::StoreManager::Instance();
    ASSERT_TRUE(firstGm && firstGpm && firstUi && firstPlayer && firstStore);
    SeasonManager::Instance().bonusLevelFrequency = 7;  // marks the first visit's season manager

    // The rewarded video pays out on the live game manager: the stage is raced again.
    ASSERT_EQ(firstUi->_currentPanelType, UiManager::UiPanelType::MainPanel);
    EXPECT_TRUE(shell::GameHooks::Payout(kEntry));
    EXPECT_EQ(firstUi->_currentPanelType, UiManager::UiPanelType::SearchPanel);

    ASSERT_TRUE(shell::GameHooks::Cleanup(kEntry));
    EXPECT_TRUE(firstUi->_uiPanels.empty());
    EXPECT_EQ(UiManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(GamePlayManager::Instance(), nullptr);
    EXPECT_EQ(runner::PlayerController::Instance(), nullptr);
    EXPECT_EQ(runner::GameUI::StoreManager::Instance(), nullptr);
    EXPECT_EQ(SeasonManager::_instance, nullptr);
    EXPECT_TRUE(GameManager::OnGameInitialized.Empty());
    // No game manager in reach: the payout is dropped.
    EXPECT_FALSE(shell::GameHooks::Payout(kEntry));

    Visit();
    EXPECT_FALSE(firstGm || firstGpm || firstUi || firstPlayer || firstStore);
    GamePlayManager* gpm2 = GamePlayManager::Instance();
    ASSERT_NE(gpm2, nullptr);
    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_NE(UiManager::Instance(), nullptr);
    EXPECT_NE(runner::PlayerController::Instance(), nullptr);
    EXPECT_NE(runner::GameUI::StoreManager::Instance(), nullptr);
    ASSERT_NE(SeasonManager::_instance, nullptr);
    EXPECT_EQ(SeasonManager::Instance().bonusLevelFrequency, 0);
    // The fresh season manager hears this visit's results.
    int processed = 0;
    SeasonManager::Instance().OnGameFinishProcessed.Add(
        [&](const runner::DataScripts::Level&, int) { ++processed; });
    gpm2->onLevelCompleted.InvokeGuarded(runner::DataScripts::Level{}, 1);
    EXPECT_EQ(processed, 1);
    // A game manager gone without the clean-up is not reached either.
    engine::DestroyImmediate(GameManager::Instance()->gameObject());
    EXPECT_FALSE(shell::GameHooks::Payout(kEntry));
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

}  // namespace
}  // namespace runner_test
