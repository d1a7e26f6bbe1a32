// The tap catcher (start, restart after its delay, the swallowed first tap), the options menu, the
// play-state views, the button and toggle bases, and the shop button's idle jiggle.
#include "framework/simple_game/menus.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/ui/automation.h"
#include "shell/ads_all.h"
#include "tests/framework/framework_fixture.h"

using framework_tests::FrameworkTest;
using GameFramework::EGameRestartMode;
using GameFramework::Game;
using GameFramework::GameScreenButton;

namespace {

class TapCatcherTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // ManagedRestart makes a restart visible as one more onLoadGame in the same scene. The
        // counter is zeroed below because the fixture's own load counted too.
        game = Make<Game>("Game", [](Game& g) { g.restartMode = EGameRestartMode::ManagedRestart; });
        Game::onLoadGame.Add([this] { ++loads; });
        GameScreenButton::onDown.Add([this] { ++downs; });
        game->LoadGame();
        loads = 0;
    }
    GameScreenButton* Catcher(bool handleRestart) {
        return Make<GameScreenButton>("Screen",
                                      [&](GameScreenButton& b) { b.handleRestart = handleRestart; });
    }
    void Tap(GameScreenButton* b) { engine::PointerDownOn(b->gameObject()); }

    engine::Ref<Game> game;
    int loads = 0;
    int downs = 0;
};

// The first two cases must not restart: one has no restart handling even after 60 frames (1 s),
// the other taps after 20 frames (0.33 s), before the delay is over. At 31 frames (0.52 s) it has
// passed. The delay is the game's default, as the test sets none.
TEST_F(TapCatcherTest, TapStartsThenRestartsOnlyAfterTheDelay) {
    struct Case {
        bool handleRestart;
        int framesAfterOver;  // before the tap
        bool restarted;
    };
    for (const Case& c : {Case{false, 60, false}, Case{true, 20, false}, Case{true, 31, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "handleRestart " << c.handleRestart << " after " << c.framesAfterOver);
        GameScreenButton* b = Catcher(c.handleRestart);
        // Both are zeroed because the reload that ends the previous case was counted in loads.
        downs = loads = 0;
        Tap(b);  // a loaded play starts
        EXPECT_TRUE(game->IsGameStarted());
        game->GameOver();
        Frames(c.framesAfterOver);
        Tap(b);
        EXPECT_EQ(loads, c.restarted ? 1 : 0);
        EXPECT_EQ(game->IsGameOver(), !c.restarted);
        EXPECT_EQ(downs, 2);  // every tap that got this far fires
        // One catcher is allowed per scene, so this one goes before the next case makes its own;
        // the load then puts the play back to where a tap starts it.
        engine::DestroyImmediate(b->gameObject());
        game->LoadGame();
    }
    // No mediator in the scene: the restart still happens, with a warning.
    EXPECT_TRUE(log.Contains("GameScreenButton: no AdsAll; restarting without an interstitial"));
}

TEST_F(TapCatcherTest, RestartAsksTheMediatorFirst) {
    auto* ads = Make<shell::AdsAll>("AdsAll");
    GameScreenButton* b = Catcher(true);
    Tap(b);
    game->GameOver();
    // 40 frames are about 0.67 s, past the restart delay. The first tap only started the play, so
    // the single opportunity counted belongs to the restart, which went ahead after asking.
    Frames(40);
    Tap(b);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(ads->interstitialOpportunityCount, 1);  // the mediator's first call only stamps its clock
}

TEST_F(TapCatcherTest, ThePressDownAsItWakesIsSwallowedOnce) {
    // The input must know of the touch before the catcher wakes, hence the frame in between. The
    // touch is not released in this test, yet the second tap counts: the swallowing is spent after
    // one press and does not depend on the finger being lifted.
    engine::Input::InjectTouchDown(0, {100, 100});
    Frames(1);
    GameScreenButton* b = Catcher(false);
    EXPECT_TRUE(b->isIgnoringNextDown());
    Tap(b);
    EXPECT_FALSE(game->IsGameStarted());
    EXPECT_EQ(downs, 0);
    Tap(b);
    EXPECT_TRUE(game->IsGameStarted());
    EXPECT_EQ(downs, 1);
    Make<GameScreenButton>("Second");  // one per scene
    Frames(1);
    EXPECT_EQ(GameScreenButton::Instance(), b);
    EXPECT_TRUE(log.Contains("A singleton can only be instantiated once!"));
}

TEST_F(TapCatcherTest, NoGameOnlyWarnsAndStillFires) {
    engine::DestroyImmediate(game->gameObject());
    Tap(Catcher(true));
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(log.Contains("GameScreenButton: no Game in the scene"));
    EXPECT_EQ(log.Errors(), 0);
}

// ---- menus and views ------------------------------------------------------------------------------

class MenusTest : public FrameworkTest {
  protected:
    // An activator with one object per group.
    KivActivation::Activator* Views(int count, std::vector<engine::GameObject*>& objects) {
        // Object i goes into group i and is also handed back through objects, so Shown prints the
        // views in group order: 010 means that only group 1 is on.
        return Make<KivActivation::Activator>("Views", [&](KivActivation::Activator& a) {
            a.activationGroups.resize(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) {
                objects.push_back(engine::GameObject::Create("View" + std::to_string(i)));
                a.activationGroups[static_cast<size_t>(i)].sceneObjects = {objects.back()};
            }
        });
    }
    static std::string Shown(const std::vector<engine::GameObject*>& objects) {
        std::string s;
        for (auto* o : objects) s += o->activeSelf() ? "1" : "0";
        return s;
    }
};

TEST_F(MenusTest, OptionsMenuOpensClosesAndFlips) {
    std::vector<engine::GameObject*> v;
    auto* activator = Views(2, v);
    auto* menu =
        Make<GameFramework::SimpleGame::OptionsMenu>("Menu", [&](auto& m) { m.activator = activator; });
    // Enabling closes it: index 0 is already selected, so the scene's own state stands.
    EXPECT_FALSE(menu->isOpen());
    menu->Open(true);
    EXPECT_EQ(Shown(v), "01");
    menu->Open(true);  // no change
    EXPECT_EQ(activator->SelectedIndex(), 1);
    menu->ToggleOpen();
    EXPECT_EQ(Shown(v), "10");
    menu->ToggleOpen();
    EXPECT_TRUE(menu->isOpen());
    menu->gameObject()->SetActive(false);  // disabled while open: closed
    EXPECT_FALSE(menu->isOpen());
    EXPECT_EQ(Shown(v), "10");

    // The open button (a MenuButton on a UI button) toggles it.
    menu->gameObject()->SetActive(true);
    engine::GameObject* opener = engine::GameObject::CreateWith<engine::RectTransform>("Opener");
    // Kept inactive while it is put together, so that its components wake with the button present
    // and optionsMenu already set.
    opener->SetActive(false);
    opener->AddComponent<engine::Image>();
    opener->AddComponent<engine::Button>();
    opener->AddComponent<GameFramework::SimpleGame::OpenOptionsMenu>()->optionsMenu = menu;
    opener->SetActive(true);
    engine::ClickObject(opener);
    EXPECT_TRUE(menu->isOpen());
    engine::ClickObject(opener);
    EXPECT_FALSE(menu->isOpen());
}

TEST_F(MenusTest, StateViewFollowsThePlay) {
    auto* game = Make<Game>("Game");
    std::vector<engine::GameObject*> v;
    auto* activator = Views(3, v);
    Make<GameFramework::SimpleGame::ActivatorController_GameState>("StateView",
                                                                   [&](auto& c) { c.activator = activator; });
    game->LoadGame();
    EXPECT_EQ(activator->SelectedIndex(), 0);
    game->GameStart();
    EXPECT_EQ(Shown(v), "010");
    game->GameOver();
    EXPECT_EQ(Shown(v), "001");
    // A cancel raises onGameStateChange and no other event of the game, so the view can return to
    // the play group only by following that one.
    game->CancelGameOver();
    EXPECT_EQ(Shown(v), "010");
    game->LoadGame();
    EXPECT_EQ(Shown(v), "100");
}

TEST_F(MenusTest, ShopButtonJigglesAfterOneSecondThenThree) {
    // Idle's behaviour pulls the jiggle trigger after its wait; ExitTime(1) leaves Jiggle after
    // one full run of 0.2 s, and entering Idle again starts the next wait.
    auto controller = engine::AnimatorController::Create("ShopTest");
    controller->AddParameter("jiggle", engine::AnimatorControllerParameterType::Trigger);
    controller->AddState("Idle", 10).Loop().Behaviour<GameFramework::SimpleGame::ShopButton_IdleState>();
    controller->AddState("Jiggle", 0.2f);
    controller->AddTransition("Idle", "Jiggle").If("jiggle");
    controller->AddTransition("Jiggle", "Idle").ExitTime(1);
    auto* animator = Make<engine::Animator>(
        "Shop", [&](engine::Animator& a) { a.runtimeAnimatorController = controller; });
    auto entered = [&] { return animator->CountInHistory(engine::Animator::HistoryEntry::Enter, "Jiggle"); };
    // In elapsed time, 0.95 s is just short of the first jiggle at 1 s and 1.05 s just past it.
    // Idle is back at about 1.2 s, so the second is due near 4.2 s: not yet at 3.95 s, done at
    // 4.35 s.
    Seconds(0.95);
    EXPECT_EQ(entered(), 0);
    Seconds(0.1);
    EXPECT_EQ(entered(), 1);
    Seconds(2.9);  // back in Idle after 0.2 s: the second wait is 3 s
    EXPECT_EQ(entered(), 1);
    Seconds(0.4);
    EXPECT_EQ(entered(), 2);
}

}  // namespace
