// What the snake relies on in the framework, beyond the framework's own tests: a board item that
// registers while a game-over or load-end pass runs joins only the next pass, and the touch
// controller reports zero positions until its first touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/framework_fixture.h"

namespace {

std::vector<std::string> heard;

// Registers a newcomer with the game from inside a notification, as an item spawned then would.
struct Item : GameFramework::IGameBehaviour {
    std::string name;
    Item* spawnOnOver = nullptr;
    Item* spawnOnEnd = nullptr;
    explicit Item(std::string n) : name(std::move(n)) {}
    void NotifyLoadGame() override { heard.push_back(name + ".load"); }
    void NotifyLoadGameEnd() override {
        heard.push_back(name + ".end");
        if (spawnOnEnd) GameFramework::Game::Instance()->Register(std::exchange(spawnOnEnd, nullptr));
    }
    void NotifyGameStart() override { heard.push_back(name + ".start"); }
    void NotifyGameOver() override {
        heard.push_back(name + ".over");
        if (spawnOnOver) GameFramework::Game::Instance()->Register(std::exchange(spawnOnOver, nullptr));
    }
};

std::string Heard() {
    std::string s;
    for (const auto& h : heard) s += (s.empty() ? "" : " ") + h;
    heard.clear();
    return s;
}

class FrameworkContractTest : public framework_tests::FrameworkTest {};

}  // namespace

TEST_F(FrameworkContractTest, ARegistrationDuringANotificationJoinsTheNextPass) {
    auto* game = Make<GameFramework::Game>("Game");
    Item a("A"), b("B"), c("C");
    a.spawnOnOver = &b;
    a.spawnOnEnd = &c;
    game->Register(&a);
    game->LoadGame();
    game->GameStart();
    heard.clear();
    game->GameOver();
    EXPECT_EQ(Heard(), "A.over");
    game->GameOver();  // once
    EXPECT_EQ(Heard(), "");
    game->CancelGameOver();
    EXPECT_TRUE(game->IsGameStarted());
    game->LoadGame();  // the load end reaches what was registered, then C joins the load
    EXPECT_EQ(Heard(), "A.end B.end A.load B.load C.load");
    game->Unregister(&a);
    game->Unregister(&b);
    game->Unregister(&c);
}

TEST_F(FrameworkContractTest, TouchPositionsAreZeroUntilTheFirstTouchAndKeptAfterIt) {
    engine::GameObject* go = engine::GameObject::Create("Pad");
    go->SetActive(false);
    auto* button = go->AddComponent<KivButton::Button>();
    auto* pad = go->AddComponent<KivButton::TouchButtonController>();
    pad->controlledButton = button;
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(pad->StartTouchPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(pad->CurrentTouchPosition(), engine::Vec2(0, 0));
    engine::Input::InjectTouchDown(0, {120, 340});
    Frames(1);
    engine::Input::InjectTouchMove(0, {180, 330});
    Frames(1);
    EXPECT_TRUE(button->Pressed());
    EXPECT_EQ(pad->StartTouchPosition(), engine::Vec2(120, 340));  // screen pixels
    EXPECT_EQ(pad->CurrentTouchPosition(), engine::Vec2(180, 330));
    engine::Input::InjectTouchUp(0, {180, 330});
    Frames(2);
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(pad->CurrentTouchPosition(), engine::Vec2(180, 330));
}
