// One level of the maze painter: fixes which level is played, builds the world of the current
// theme, ends the level once (won or lost) and reloads the game scene for the next one.
#pragma once

#include <functional>

#include "kit/events/fire_event.h"
#include "kit/events/template_event.h"
#include "kit/singletons/scene_singleton.h"
#include "maze_painter/data/level_info.h"

namespace Rivulo {

class PlayerAccount;
class GameConfig;

class WorldManager : public kit::SceneSingleton<WorldManager> {
    ENGINE_COMPONENT(WorldManager, "Rivulo.WorldManager")
  public:
    static constexpr const char* kGameScene = "_GameScene";
    static constexpr const char* kSecondEnd = "WTF!!!";
    static constexpr const char* kOldPlayer = "Destroying old player";

    class EndGameEvent : public kit::TemplateEvent<bool> {};

    int Score() const { return _score; }
    bool IsGameLaunched() const { return _isGameLaunched; }
    // Zero-based, and a plain read: it answers 0 until CheckLevel has copied the stored level.
    int CurrentLevel() const { return _currentLevel; }
    bool IsGameWin() const { return _isGameWin; }
    bool IsGameFailure() const { return _isGameFailure; }
    bool IsGameEnded() const { return _isGameEnd; }
    // Not const, since the first call may have to fix the level before it can answer.
    const RivuloLevelInfo& LevelInfo();
    // The number shown to people: level 0 reads as 1.
    int CurrentLevelNumHuman() const { return _currentLevel + 1; }
    bool IsTutorialLevel();

    void WinGame() { EndGame(true); }
    void FailGame() { EndGame(false); }
    // Takes effect once per scene; a second call logs an error and changes neither the result nor
    // the stored level.
    void EndGame(bool victory);
    void FireOnGameLaunch(std::function<void()> callback);
    void FireOnGameLaunch(const engine::Object* owner, std::function<void()> callback);
    void LoadNextScene();
    void LoadGameScene();
    void ReloadScene() { LoadGameScene(); }

    EndGameEvent OnLevelEndEvent;
    // Fired by LoadNextScene before the load is requested; ReloadScene and LoadGameScene skip it.
    engine::SceneEvent<> OnNextSceneLoadEvent;
    engine::SceneEvent<> scoreChangedEvent;

    static void RegisterMethods(engine::MethodTable& m);

  protected:
    void OnAwake() override;

  private:
    void CheckLevel();
    void CreateWorld();

    int _score = 0;
    bool _isGameLaunched = false;
    int _currentLevel = 0;
    bool _isGameWin = false;
    bool _isGameFailure = false;
    bool _isGameEnd = false;
    // Set once CheckLevel has read the account. It keeps _currentLevel and _levelInfo steady when
    // a win raises the stored level.
    bool _levelFixed = false;
    RivuloLevelInfo _levelInfo;
    engine::Ref<PlayerAccount> _playerAccount;
    engine::Ref<GameConfig> _gameConfig;
    // Invoked at the end of CreateWorld; FireOnGameLaunch adds its listeners here.
    kit::FireEvent _initEvent;
};

}  // namespace Rivulo
