// Shared set-up of the framework tests: a fresh engine with the framework's class-wide state
// (static events, instance handles, hub hooks) cleared, so tests do not see each other.
#pragma once

#include "engine/core/core.h"
#include "framework/simple_game/continue.h"
#include "framework/simple_game/game.h"
#include "framework/simple_game/menus.h"
#include "framework/simple_game/score.h"
#include "framework/touch/touch_button_controller.h"
#include "shell/ads_call/ads_manager.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "shell/rate/rate.h"
#include "tests/support/engine_fixture.h"

namespace framework_tests {

inline void ResetFrameworkStatics() {
    using namespace GameFramework;
    using namespace GameFramework::SimpleGame;
    for (engine::Event<>* e :
         {&Game::onLoadGame, &Game::onLoadGameEnd, &Game::onGameStart, &Game::onGameOver,
          &Game::onGameStateChange, &ScoreManager::onScoreChange, &ScoreManager::onBestScoreChange,
          &MoneyManager::onMoneyChange, &ContinueManager::onContinue, &ContinueManager::onGameOverConfirmed,
          &GameScreenButton::onDown, &KivRate::SnakeRateManager::onAskToRate,
          &KivRate::SnakeRateManager::afterRateOpportunity})
        e->Clear();
    ContinueManager::onContinueCountdownToggle.Clear();
    KivAds::AdsManager::onRewardedAdEnd.Clear();
    KivAds::AdsManager::onShowBanner.Clear();
    KivButton::TouchUtility::deactivateMultiTouch = false;
    shell::GameHooks::ClearAll();
    shell::MainAll::_indexGame = 0;
}

class FrameworkTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetFrameworkStatics();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetFrameworkStatics();
    }

    // A new object with one component; `configure` runs before it wakes.
    template <class T, class F>
    T* Make(const std::string& name, F configure) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        T* c = go->AddComponent<T>();
        configure(*c);
        go->SetActive(true);
        return c;
    }
    template <class T>
    T* Make(const std::string& name) {
        return Make<T>(name, [](T&) {});
    }
};

}  // namespace framework_tests
