// Score, stored best score and money, their counters, and what survives a restart of the app.
#include "framework/simple_game/score.h"

#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "tests/framework/framework_fixture.h"

using framework_tests::FrameworkTest;
using GameFramework::Game;
using GameFramework::SimpleGame::MoneyManager;
using GameFramework::SimpleGame::ScoreManager;

namespace {

// Scores points through one ScoreManager made for each test and checks its state, the values in
// engine::Prefs and the UI objects that follow them. Game::LoadGame marks the start of a play: it
// puts the score back to 0 and clears the beaten flag but keeps the best, so the tests that add
// points call it first. The change events belong to the class, not to an instance, and here they
// only bump two counters. Loading may raise them too, so a test that counts events zeroes the
// counters after its own LoadGame.
class ScoreTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        game = Make<Game>("Game");
        score = Make<ScoreManager>("Score");
        ScoreManager::onScoreChange.Add([this] { ++scoreEvents; });
        ScoreManager::onBestScoreChange.Add([this] { ++bestEvents; });
    }
    // The object gets its RectTransform at creation, before the Text component is added to it.
    engine::Text* Label(const std::string& name) {
        return engine::GameObject::CreateWith<engine::RectTransform>(name)->AddComponent<engine::Text>();
    }

    engine::Ref<Game> game;
    engine::Ref<ScoreManager> score;
    int scoreEvents = 0;
    int bestEvents = 0;
};

TEST_F(ScoreTest, BestScoreFollowsOnlyScoresAboveIt) {
    // A stored best of 10 makes the first two steps, which reach 9 and then 10, stay short of a
    // new record.
    engine::Prefs::SetInt("BestScore", 10);
    game->LoadGame();
    // Drops whatever the load raised, so that the totals checked after the loop cover the five
    // steps alone.
    scoreEvents = bestEvents = 0;
    struct Step {
        int add, score, best;
        bool beaten;
    };
    // From 0 the steps reach 9, 10, 11, 12 and 7. Equalling the best at 10 does not beat it, 11
    // does, and falling back to 7 takes away neither the best of 12 nor the beaten flag.
    const Step steps[] = {
        {9, 9, 10, false}, {1, 10, 10, false}, {1, 11, 11, true}, {1, 12, 12, true}, {-5, 7, 12, true}};
    for (const Step& s : steps) {
        score->AddScore(s.add);
        EXPECT_EQ(score->Score(), s.score);
        EXPECT_EQ(ScoreManager::BestScore(), s.best);
        EXPECT_EQ(score->HighScoreBeaten(), s.beaten) << "at score " << s.score;
    }
    // One score event for each AddScore, the negative one included; the best changes only at 11
    // and 12.
    EXPECT_EQ(scoreEvents, 5);
    EXPECT_EQ(bestEvents, 2);
    game->LoadGame();  // a new play: back to 0, not beaten, best kept
    EXPECT_EQ(score->Score(), 0);
    EXPECT_FALSE(score->HighScoreBeaten());
    EXPECT_EQ(ScoreManager::BestScore(), 12);
}

TEST_F(ScoreTest, BestScoreAndMoneySurviveARestartOfTheApp) {
    // The values must outlive the engine, so they go to a file whose path is used again after the
    // restart.
    const std::string store = dataDir() + "/prefs.sqlite";
    ASSERT_TRUE(engine::Prefs::Open(store));
    auto* money = Make<MoneyManager>("Money");
    EXPECT_EQ(ScoreManager::BestScore(), 0);  // fresh install
    EXPECT_EQ(money->Money(), 0);
    game->LoadGame();
    score->AddScore(7);
    money->AddMoney(30);
    money->AddMoney(-5);

    // Shutdown ends the life of the objects made so far, so neither `score` nor `money` may be
    // used after it. Closing the store and opening the same path again makes the checks below read
    // what was written to the file.
    engine::Engine::Shutdown();
    engine::Prefs::Close();
    engine::Engine::Init();
    ASSERT_TRUE(engine::Prefs::Open(store));
    // BestScore is static and answers before the new engine has a ScoreManager.
    EXPECT_EQ(ScoreManager::BestScore(), 7);
    // 0 + 30 - 5 = 25, read by a manager made after the restart.
    EXPECT_EQ(Make<MoneyManager>("Money")->Money(), 25);
}

TEST_F(ScoreTest, CountersShowWhatTheyFollow) {
    // Stored before the counters are made, so they have a best of 4 to show without any point
    // being scored.
    engine::Prefs::SetInt("BestScore", 4);
    auto* money = Make<MoneyManager>("Money");
    engine::Text* scoreText = Label("ScoreText");
    engine::Text* bestText = Label("BestText");
    engine::Text* moneyText = Label("MoneyText");
    Make<GameFramework::SimpleGame::ScoreCounter>("ScoreCounter", [&](auto& c) {
        c.textComponent = scoreText;
        c.hideZeroScore = true;
    });
    Make<GameFramework::SimpleGame::BestScoreCounter>("BestCounter",
                                                      [&](auto& c) { c.textComponent = bestText; });
    Make<GameFramework::SimpleGame::MoneyCounter>("MoneyCounter",
                                                  [&](auto& c) { c.textComponent = moneyText; });
    engine::GameObject* badge = engine::GameObject::Create("Badge");
    Make<GameFramework::SimpleGame::ActivateOnlyWhenHaveABestScore>(
        "BadgeSwitch", [&](auto& c) { c.activationRoot = badge; });
    Frames(1);
    EXPECT_EQ(bestText->text, "4");
    EXPECT_TRUE(badge->activeSelf());

    game->LoadGame();  // hidden at the start of every play...
    // The counter hides through the enabled flag of the Text, not by deactivating its object.
    EXPECT_FALSE(scoreText->enabled());
    score->AddScore(1);  // ...and shown from the first point
    EXPECT_TRUE(scoreText->enabled());
    EXPECT_EQ(scoreText->text, "1");
    // 1 + 4 = 5 passes the stored 4, so both labels change. No frame runs in between: the counters
    // follow the events, not a per-frame poll.
    score->AddScore(4);
    EXPECT_EQ(scoreText->text, "5");
    EXPECT_EQ(bestText->text, "5");
    money->SetMoney(1200);
    EXPECT_EQ(moneyText->text, "1200");
}

TEST_F(ScoreTest, BadgeStaysOffOnAFreshInstallAndSecondManagersGo) {
    engine::GameObject* badge = engine::GameObject::Create("Badge");
    Make<GameFramework::SimpleGame::ActivateOnlyWhenHaveABestScore>(
        "BadgeSwitch", [&](auto& c) { c.activationRoot = badge; });
    // The fixture already made a ScoreManager, so this is a second one. Money1 is the first of its
    // kind and stays; Money2 is the other duplicate, which makes two warnings.
    Make<ScoreManager>("Score2");
    Make<MoneyManager>("Money1");
    Make<MoneyManager>("Money2");
    // The duplicates are looked up only after a frame, by which time they must be gone.
    Frames(1);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(log.Count("A singleton can only be instantiated once!"), 2);
    EXPECT_EQ(engine::GameObject::Find("Score2"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Money2"), nullptr);
    EXPECT_EQ(ScoreManager::Instance(), score.Get());
}

TEST_F(ScoreTest, CounterWithoutManagerWarnsInsteadOfFailing) {
    // Destroyed at once rather than at the end of a frame, so the counter below wakes with no
    // manager present.
    engine::DestroyImmediate(score->gameObject());
    engine::Text* text = Label("ScoreText");
    Make<GameFramework::SimpleGame::ScoreCounter>("ScoreCounter", [&](auto& c) { c.textComponent = text; });
    EXPECT_TRUE(log.Contains("ScoreCounter: no ScoreManager in the scene"));
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
