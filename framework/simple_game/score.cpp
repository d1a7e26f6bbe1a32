/*
 * Stores score and money changes and pushes them to the counters on screen. The managers write the
 * value first and raise their static event afterwards; the counters read it again in Refresh. As
 * the events are static, a counter can subscribe before a manager exists.
 */
#include "framework/simple_game/score.h"

#include <string>

namespace GameFramework::SimpleGame {

namespace {
void Write(engine::Text* text, int value) {
    if (text) text->text = std::to_string(value);
}
}  // namespace

void ScoreManager::SetScore(int value) {
    score = value;
    // Only a strictly higher score is a new best: with 10 stored, 10 saves nothing and 12 is
    // saved. The flag rises after the best-score event but before the score event.
    if (BestScore() < value) {
        engine::Prefs::SetInt(bestScore_saveKey, score);
        onBestScoreChange.InvokeGuarded();
        highScoreBeaten = true;
    }
    onScoreChange.InvokeGuarded();
}

void ScoreManager::OnLoadGame() {
    SetScore(0);
    highScoreBeaten = false;
}

void MoneyManager::SetMoney(int value) {
    engine::Prefs::SetInt(money_saveKey, value);
    onMoneyChange.InvokeGuarded();
}

// ---- counters ------------------------------------------------------------------------------------

void ScoreCounter::Awake() {
    token_ = ScoreManager::onScoreChange.Add(this, [this] { Refresh(); });
}

void ScoreCounter::OnDestroy() {
    ScoreManager::onScoreChange.Remove(token_);
}

void ScoreCounter::Refresh() {
    ScoreManager* manager = ScoreManager::Instance();
    if (!manager) {
        engine::Log::Warning("ScoreCounter: no ScoreManager in the scene", this);
        return;
    }
    engine::Text* text = textComponent.Get();
    if (!text) return;
    if (manager->Score() <= 0 && hideZeroScore) {
        // Disables the text and not this counter, which therefore can show it again at the next
        // score above 0.
        text->SetEnabled(false);
        return;
    }
    text->SetEnabled(true);
    Write(text, manager->Score());
}

void BestScoreCounter::Start() {
    started_ = true;
    token_ = ScoreManager::onBestScoreChange.Add(this, [this] { Refresh(); });
    Refresh();
}

void BestScoreCounter::OnEnable() {
    // Enabling before Start is ignored, as Start does the first refresh itself.
    if (started_) Refresh();
}

void BestScoreCounter::OnDestroy() {
    ScoreManager::onBestScoreChange.Remove(token_);
}

void BestScoreCounter::Refresh() {
    // The best score is read from the store itself, so no manager is needed to show it.
    Write(textComponent.Get(), ScoreManager::BestScore());
}

void MoneyCounter::Awake() {
    token_ = MoneyManager::onMoneyChange.Add(this, [this] { Refresh(); });
}

void MoneyCounter::OnDestroy() {
    MoneyManager::onMoneyChange.Remove(token_);
}

void MoneyCounter::Refresh() {
    MoneyManager* manager = MoneyManager::Instance();
    if (!manager) {
        engine::Log::Warning("MoneyCounter: no MoneyManager in the scene", this);
        return;
    }
    Write(textComponent.Get(), manager->Money());
}

void ActivateOnlyWhenHaveABestScore::Start() {
    started_ = true;
    Apply();
}

void ActivateOnlyWhenHaveABestScore::OnEnable() {
    if (started_) Apply();
}

void ActivateOnlyWhenHaveABestScore::Apply() {
    // No best-score event is listened to here, so a first record made meanwhile shows at the next
    // enable.
    if (engine::GameObject* root = activationRoot.Get()) root->SetActive(ScoreManager::BestScore() > 0);
}

}  // namespace GameFramework::SimpleGame
