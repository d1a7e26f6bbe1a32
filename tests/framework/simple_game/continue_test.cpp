// Continue with countdown: the countdown on game time, the limit per play, loads and load ends,
// the request for a rewarded video and the shell's payout, and the placements.
#include "framework/simple_game/continue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/analytics.h"
#include "engine/ui/graphic.h"
#include "shell/ads_all.h"
#include "shell/game_registration.h"
#include "shell/my_tip_view.h"
#include "tests/framework/framework_fixture.h"

using framework_tests::FrameworkTest;
using GameFramework::Game;
using GameFramework::SimpleGame::ContinueManager;

// The framework folder's registration (the app calls it at start-up).
void games_register_framework(shell::GameRegistration& r);

namespace {

class ContinueTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        game = Make<Game>("Game");
        manager = Make<ContinueManager>("Continue");
        ContinueManager::onContinueCountdownToggle.Add(
            [this](bool on) { events.push_back(on ? "countdown on" : "countdown off"); });
        ContinueManager::onGameOverConfirmed.Add([this] { events.push_back("confirmed"); });
        ContinueManager::onContinue.Add([this] { events.push_back("continue"); });
        game->LoadGame();
        game->GameStart();
    }
    std::string Events() {
        std::string s;
        for (const auto& e : events) s += (s.empty() ? "" : ", ") + e;
        events.clear();
        return s;
    }

    engine::Ref<Game> game;
    engine::Ref<ContinueManager> manager;
    std::vector<std::string> events;
};

TEST_F(ContinueTest, CountdownRunsOutOnGameTimeAndConfirmsOnce) {
    engine::Text* text =
        engine::GameObject::CreateWith<engine::RectTransform>("Count")->AddComponent<engine::Text>();
    Make<GameFramework::SimpleGame::CountdownCounter>("Counter", [&](auto& c) { c.textComponent = text; });
    game->GameOver();
    EXPECT_EQ(Events(), "countdown on");
    Frames(1);
    EXPECT_EQ(text->text, "5");
    engine::Time::SetTimeScale(0);  // stalled: never times out
    Frames(600);
    EXPECT_TRUE(manager->isCountdownInProgress());
    EXPECT_EQ(text->text, "5");
    engine::Time::SetTimeScale(1);
    Frames(60);
    EXPECT_EQ(text->text, "4");
    Frames(237);  // 298 frames in: 1/30 s left
    EXPECT_EQ(Events(), "");
    Frames(4);
    EXPECT_EQ(Events(), "countdown off, confirmed");
    EXPECT_EQ(text->text, "0");
    Frames(120);
    EXPECT_EQ(Events(), "");
    manager->AskForContinue();  // after the countdown: nothing
    EXPECT_EQ(Events(), "");
    EXPECT_TRUE(game->IsGameOver());
}

TEST_F(ContinueTest, OneContinuePerPlayUntilTheNextLoad) {
    // A mediator without the framework's ad layer: asking it for a video would show its toast.
    Make<shell::AdsAll>("AdsAll");
    auto* toastGo = engine::GameObject::CreateWith<engine::RectTransform>("Toast");
    auto* toastText = toastGo->AddComponent<engine::Text>();
    toastGo->AddComponent<shell::MyTipView>()->lblText = toastText;
    Frames(1);
    game->GameOver();
    manager->AskForContinue();  // no ad manager: granted here, and no video is asked for
    EXPECT_EQ(toastText->text, "");
    EXPECT_EQ(engine::analytics::Analytics::Logged().size(), 0u);
    EXPECT_EQ(Events(), "countdown on, countdown off, countdown off, continue");
    EXPECT_FALSE(game->IsGameOver());
    EXPECT_EQ(log.Count("Continue"), 1);
    game->GameOver();  // the limit is reached: confirmed at once
    EXPECT_EQ(Events(), "confirmed");
    game->LoadGame();
    game->GameStart();
    game->GameOver();  // offered again after a load
    EXPECT_EQ(Events(), "countdown on");
}

TEST_F(ContinueTest, LoadEndConfirmsTheCountdownAndALoadAloneStopsIt) {
    game->GameOver();
    game->LoadGame();  // a reload ends the loaded play first: confirmed
    EXPECT_EQ(Events(), "countdown on, countdown off, confirmed");
    game->CallManualLoadGameEnd();
    game->GameOver();
    game->LoadGame();  // nothing loaded: the load alone stops it without confirming
    EXPECT_EQ(Events(), "countdown on, countdown off");
    manager->StopCountdown();  // nothing runs: nothing happens
    EXPECT_EQ(Events(), "");
}

TEST_F(ContinueTest, EveryContinueCallCountsAndFires) {
    manager->Continue();
    manager->Continue();
    EXPECT_EQ(Events(), "countdown off, continue, countdown off, continue");
    EXPECT_EQ(manager->ContinueUsedThisPlay(), 2);
    manager->OnRewardedAdEnd(false);
    EXPECT_EQ(Events(), "confirmed");
}

TEST_F(ContinueTest, WithTheAdLayerTheRequestGoesToTheMediatorAndThePayoutContinues) {
    Make<KivAds::AdsManager>("AdsManager");
    Make<shell::AdsAll>("AdsAll");
    auto* toastGo = engine::GameObject::CreateWith<engine::RectTransform>("Toast");
    auto* toastText = toastGo->AddComponent<engine::Text>();
    toastGo->AddComponent<shell::MyTipView>()->lblText = toastText;
    Frames(1);
    shell::GameRegistration registration("framework");
    games_register_framework(registration);

    game->GameOver();
    manager->AskForContinue();
    EXPECT_EQ(Events(), "countdown on, countdown off");
    EXPECT_EQ(toastText->text, "No Video available! Check Wifi");  // nothing loaded: the play stays over
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_FALSE(manager->isCountdownInProgress());

    // The mediator's payout for the snake's index reaches the live manager.
    EXPECT_TRUE(shell::GameHooks::Payout(shell::MainAll::_SNAKE));
    EXPECT_EQ(Events(), "countdown off, continue");
    EXPECT_FALSE(game->IsGameOver());
    engine::DestroyImmediate(manager->gameObject());
    EXPECT_FALSE(shell::GameHooks::Payout(shell::MainAll::_SNAKE));  // none alive: nothing
}

TEST_F(ContinueTest, ViewsAndPlacementsFollowTheCountdown) {
    auto* ads = Make<KivAds::AdsManager>("AdsManager",
                                         [](KivAds::AdsManager& a) { a.debug_testInterstitial = true; });
    Make<GameFramework::Ads::InterstitialPlacementAtGameOver>("AtGameOver");
    Make<GameFramework::SimpleGame::Ads::InterstitialPlacementOnGameOverConfirmed>("OnConfirmed");
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    engine::GameObject* shown = engine::GameObject::Create("Shown");
    shown->SetActive(false);
    auto* activator = Make<KivActivation::Activator>("Activator", [&](KivActivation::Activator& a) {
        a.selectedIndex = 1;
        a.activationGroups.resize(2);
        a.activationGroups[0].sceneObjects = {hidden};
        a.activationGroups[1].sceneObjects = {shown};
    });
    Make<GameFramework::SimpleGame::ActivatorController_Continue>("View",
                                                                  [&](auto& v) { v.activator = activator; });
    EXPECT_EQ(activator->SelectedIndex(), 0);
    game->GameOver();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(log.Count("AdsManager : interstitial opportunity passed on"), 1);
    Seconds(5.1);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_EQ(log.Count("AdsManager : interstitial opportunity passed on"), 2);
    // No mediator in this scene: the passes are dropped with a warning.
    EXPECT_EQ(log.Count("AdsManager: no AdsAll"), 2);
    (void)ads;
}

}  // namespace
