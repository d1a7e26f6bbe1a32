// Score of the current play with the stored best score, an amount of soft currency, and the UI
// counters that show them. The best score ("BestScore") and the money ("Money") live in the
// preference store and are read from it on every access.
#pragma once

#include "engine/core/core.h"
#include "engine/ui/graphic.h"
#include "framework/simple_game/singleton_templates.h"

namespace GameFramework::SimpleGame {

class ScoreManager : public GameBehaviour {
    ENGINE_COMPONENT(ScoreManager, "GameFramework.SimpleGame.ScoreManager")
  public:
    static constexpr const char* bestScore_saveKey = "BestScore";
    static inline engine::Ref<ScoreManager> instance;
    static ScoreManager* Instance() { return engine::LiveInstance(instance); }
    static inline engine::Event<> onScoreChange;
    static inline engine::Event<> onBestScoreChange;

    int Score() const { return score; }
    static int BestScore() { return engine::Prefs::GetInt(bestScore_saveKey, 0); }
    bool HighScoreBeaten() const { return highScoreBeaten; }
    void AddScore(int value) { SetScore(score + value); }

    static void RegisterMethods(engine::MethodTable& m) { m.Add("AddScore", &ScoreManager::AddScore); }

  protected:
    void OnLoadGame() override;
    void OnAwake() override { engine::TakeSingleInstance(instance, this, kSingletonWarning); }
    void OnAwakeEnd() override { engine::ReleaseSingleInstance(instance, this); }

  private:
    void SetScore(int value);
    int score = 0;
    bool highScoreBeaten = false;
};

class MoneyManager : public engine::Component {
    ENGINE_COMPONENT(MoneyManager, "GameFramework.SimpleGame.MoneyManager")
  public:
    static constexpr const char* money_saveKey = "Money";
    static inline engine::Ref<MoneyManager> instance;
    static MoneyManager* Instance() { return engine::LiveInstance(instance); }
    static inline engine::Event<> onMoneyChange;

    int Money() const { return engine::Prefs::GetInt(money_saveKey, 0); }
    void SetMoney(int value);
    void AddMoney(int value) { SetMoney(Money() + value); }

    static void RegisterMethods(engine::MethodTable& m) { m.Add("AddMoney", &MoneyManager::AddMoney); }

    void Awake() override { engine::TakeSingleInstance(instance, this, kSingletonWarning); }
    void OnDestroy() override { engine::ReleaseSingleInstance(instance, this); }
};

// Shows the score; hides its text while the score is 0 or less when asked to.
class ScoreCounter : public engine::Component {
    ENGINE_COMPONENT(ScoreCounter, "GameFramework.SimpleGame.ScoreCounter")
  public:
    engine::Ref<engine::Text> textComponent;
    bool hideZeroScore = false;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("textComponent", textComponent);
        r("hideZeroScore", hideZeroScore);
    }
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;

  private:
    void Refresh();
    engine::EventToken token_;
};

// Shows the stored best score.
class BestScoreCounter : public engine::Component {
    ENGINE_COMPONENT(BestScoreCounter, "GameFramework.SimpleGame.BestScoreCounter")
  public:
    engine::Ref<engine::Text> textComponent;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("textComponent", textComponent);
    }
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void Refresh();
    bool started_ = false;
    engine::EventToken token_;
};

// Shows the money amount.
class MoneyCounter : public engine::Component {
    ENGINE_COMPONENT(MoneyCounter, "GameFramework.SimpleGame.MoneyCounter")
  public:
    engine::Ref<engine::Text> textComponent;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("textComponent", textComponent);
    }
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;

  private:
    void Refresh();
    engine::EventToken token_;
};

// Activates its root only while a best score above 0 is stored (checked at start and on enable).
class ActivateOnlyWhenHaveABestScore : public engine::Component {
    ENGINE_COMPONENT(ActivateOnlyWhenHaveABestScore,
                     "GameFramework.SimpleGame.ActivateOnlyWhenHaveABestScore")
  public:
    engine::Ref<engine::GameObject> activationRoot;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("activationRoot", activationRoot);
    }
    void Start() override;
    void OnEnable() override;

  private:
    void Apply();
    bool started_ = false;
};

}  // namespace GameFramework::SimpleGame
