/*
 * Turns button events of the touch pad into play. A press arms the scorer, the click that follows
 * adds a point and asks the pool for a marker at the touch, and a hold ends the play instead. Each
 * marker counts down by itself and returns to its pool. The log component stands apart: it listens
 * to the game's events and writes a line for each without changing the play.
 */
#include "app/scenes/framework_sample/sample_components.h"

#include <string>

#include "framework/simple_game/continue.h"
#include "framework/simple_game/game.h"
#include "framework/simple_game/score.h"
#include "shell/rate/rate.h"

namespace FrameworkSample {

using GameFramework::Game;

void Marker::Update() {
    // OnEnable refills the time, so a reused marker gets its full lifetime again: 0.4 s is about
    // 24 frames at 1/60 s.
    remaining_ -= engine::Time::deltaTime();
    if (remaining_ <= 0) DestroyPoolInstance();
}

void MarkerPool::ShowAt(engine::Vec2 screenPoint) {
    // The pool sits on an overlay canvas, whose world units are screen pixels.
    if (Marker* m = CreatePoolInstance()) m->transform()->SetPosition({screenPoint.x, screenPoint.y, 0});
}

// Both edges belong to the band. At a height of 1000 pixels the defaults cover y from 880 to 1000,
// with y counted upwards. The camera plays no part.
bool ScreenBandZone::_ContainsScreenPoint(engine::Vec2 point, engine::Camera&) const {
    const float h = static_cast<float>(engine::Screen::height());
    return point.y >= bottom * h && point.y <= top * h;
}

// ---- scorer ----------------------------------------------------------------------------------------

void TapScorer::Awake() {
    start_ = Game::onGameStart.Add(this, [this] { startFrame_ = engine::Time::frameCount(); });
    KivButton::Button* b = button.Get();
    if (!b) return;
    // Remembered apart from `button`, so OnDestroy unsubscribes from the button that was really
    // used even if the public field has changed since.
    subscribed_ = b;
    down_ = b->onDown.Add(this, [this] { OnDown(); });
    click_ = b->onClick.Add(this, [this] { OnClick(); });
    hold_ = b->onHold.Add(this, [this] { OnHold(); });
}

void TapScorer::OnDestroy() {
    Game::onGameStart.Remove(start_);
    if (KivButton::Button* b = subscribed_.Get()) {
        b->onDown.Remove(down_);
        b->onClick.Remove(click_);
        b->onHold.Remove(hold_);
    }
}

// No game in the scene counts as not playing, which lets OnHold use the instance without a test of
// its own.
bool TapScorer::isPlaying() const {
    Game* g = Game::Instance();
    return g && g->State() == GameFramework::EGameState::Play;
}

void TapScorer::OnDown() {
    // The tap that started the play (in this very frame) scores nothing.
    armed_ = isPlaying() && engine::Time::frameCount() > startFrame_;
}

void TapScorer::OnClick() {
    // The play is tested again because it can end between press and release.
    if (!armed_ || !isPlaying()) return;
    // Cleared on use, so one press gives at most one point.
    armed_ = false;
    if (auto* score = GameFramework::SimpleGame::ScoreManager::Instance()) {
        score->AddScore(1);
    } else {
        engine::Log::Warning("TapScorer: no ScoreManager in the scene", this);
    }
    if (MarkerPool* pool = markers.Get(); pool && controller)
        pool->ShowAt(controller->CurrentTouchPosition());
}

void TapScorer::OnHold() {
    // Disarmed even when nothing is being played, so a click after the hold cannot score.
    armed_ = false;
    if (isPlaying()) Game::Instance()->GameOver();
}

// ---- log -------------------------------------------------------------------------------------------

void SampleLog::Awake() {
    using GameFramework::SimpleGame::ContinueManager;
    state_ = Game::onGameStateChange.Add(this, [this] {
        Game* g = Game::Instance();
        // Lets only real changes through. lastState_ starts at -1, which matches no state, so the
        // first one is logged too.
        if (!g || static_cast<int>(g->State()) == lastState_) return;
        lastState_ = static_cast<int>(g->State());
        // Indexed by the state's number, so the order must follow EGameState: a 1 is written as
        // "Play". A state added to the enum needs its name here.
        static const char* const kNames[] = {"Cover", "Play", "GameOver"};
        Say(std::string("state ") + kNames[lastState_]);
    });
    confirmed_ = ContinueManager::onGameOverConfirmed.Add(this, [this] {
        auto* score = GameFramework::SimpleGame::ScoreManager::Instance();
        Say("game over confirmed at score " + std::to_string(score ? score->Score() : 0));
    });
    continued_ = ContinueManager::onContinue.Add(this, [this] { Say("play continued"); });
    asked_ = KivRate::SnakeRateManager::onAskToRate.Add(this, [this] { Say("rate popup asked"); });
    after_ = KivRate::SnakeRateManager::afterRateOpportunity.Add(
        this, [this] { Say("after the rate opportunity"); });
}

void SampleLog::OnDestroy() {
    using GameFramework::SimpleGame::ContinueManager;
    // The handlers hold `this`, so each subscription has to go before the component does.
    Game::onGameStateChange.Remove(state_);
    ContinueManager::onGameOverConfirmed.Remove(confirmed_);
    ContinueManager::onContinue.Remove(continued_);
    KivRate::SnakeRateManager::onAskToRate.Remove(asked_);
    KivRate::SnakeRateManager::afterRateOpportunity.Remove(after_);
}

}  // namespace FrameworkSample
