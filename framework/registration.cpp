// The framework's registration: its screen templates and state behaviours, the snake entry's
// rewarded payout (the continue manager, found, never made) and the keys the framework stores.
#include "engine/anim/animator.h"
#include "framework/activation/activation_controllers.h"
#include "framework/audio/audio_manager.h"
#include "framework/localisation/language.h"
#include "framework/misc/kiv_animator.h"
#include "framework/simple_game/continue.h"
#include "framework/simple_game/menus.h"
#include "framework/simple_game/score.h"
#include "framework/simple_game/templates.h"
#include "shell/game_registration.h"
#include "shell/main_all.h"

GAME_REGISTRATION(framework, r) {
    using GameFramework::SimpleGame::ContinueManager;
    GameFramework::SimpleGame::RegisterTemplates();
    // The state behaviours, for animator controllers read from JSON.
    engine::RegisterStateBehaviour<KivActivation::ActivationController_Animator_DeactivateAnimationEnd>(
        "KivActivation.ActivationController_Animator_DeactivateAnimationEnd");
    engine::RegisterStateBehaviour<KivActivation::DeactivateAnimatorOnStateEnter>(
        "KivActivation.DeactivateAnimatorOnStateEnter");
    engine::RegisterStateBehaviour<GameFramework::SimpleGame::ShopButton_IdleState>(
        "GameFramework.SimpleGame.ShopButton_IdleState");
    engine::RegisterStateBehaviour<KivAnimator::StateHook_DeactivateAnimator>(
        "KivAnimator.StateHook_DeactivateAnimator");
    r.Payout<ContinueManager>(
        shell::MainAll::_SNAKE, [] { return ContinueManager::Instance(); },
        [](ContinueManager& m) { m.Continue(); });
    r.StoredKeys({GameFramework::SimpleGame::ScoreManager::bestScore_saveKey,
                  GameFramework::SimpleGame::MoneyManager::money_saveKey,
                  KivAudio::AudioManager::lastLaunchMuteSaveKey,
                  KivLocalisation::Language::mc_oSelectedLanguageCodeSaveKey});
}
