// The simple-game layer: one play controller per scene (`Game`: loaded, started, over) and the
// base of every component that follows the play (`GameBehaviour`).
//
// `Game` notifies its registered behaviours in registration order, then raises its static events.
// Behaviours register when they wake; `Game` wakes before all of them (its execution order), and
// behaviours of equal order wake in scene order, so registration follows the scene.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"

namespace GameFramework {

enum class EGameState { Cover = 0, Play = 1, GameOver = 2 };
enum class EGameRestartMode { HardSceneReload = 0, ManagedRestart = 1 };

// The four notifications of a play, in the order they are declared.
class IGameBehaviour {
  public:
    virtual ~IGameBehaviour() = default;
    virtual void NotifyLoadGame() = 0;
    virtual void NotifyLoadGameEnd() = 0;
    virtual void NotifyGameStart() = 0;
    virtual void NotifyGameOver() = 0;
};

class Game : public engine::Component {
    ENGINE_COMPONENT(Game, "GameFramework.Game")
  public:
    // The scene's play controller, or none.
    static Game* Instance() { return engine::LiveInstance(instance); }
    static inline engine::Ref<Game> instance;

    static inline engine::Event<> onLoadGame;
    static inline engine::Event<> onLoadGameEnd;
    static inline engine::Event<> onGameStart;
    static inline engine::Event<> onGameOver;
    static inline engine::Event<> onGameStateChange;

    // Settings.
    bool immediateStart = false;
    float delayBeforeCanRestart = 0.5f;
    EGameRestartMode restartMode = EGameRestartMode::HardSceneReload;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("immediateStart", immediateStart);
        r("delayBeforeCanRestart", delayBeforeCanRestart);
        r("restartMode", restartMode);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("LoadGame", &Game::LoadGame);
        m.Add("LoadGameEnd", &Game::LoadGameEnd);
        m.Add("GameStart", &Game::GameStart);
        m.Add("GameOver", &Game::GameOver);
        m.Add("CancelGameOver", &Game::CancelGameOver);
        m.Add("Restart", &Game::Restart);
        m.Add("CallFirstLoadGame", &Game::CallFirstLoadGame);
        m.Add("CallManualLoadGameEnd", &Game::CallManualLoadGameEnd);
        m.Add("BackMM", &Game::BackMM);
    }

    void LoadGame();
    void LoadGameEnd();
    void GameStart();
    void GameOver();
    void CancelGameOver();
    void Restart();
    void CallFirstLoadGame();
    void CallManualLoadGameEnd();
    // Loads "MainScene".
    void BackMM();

    // Appends to the list, or to the pending registrations while the load pass runs.
    void Register(IGameBehaviour* behaviour);
    // Removes the first equal entry, or queues the removal while the load pass runs.
    void Unregister(IGameBehaviour* behaviour);

    bool IsFirstGameLoad() const { return firstGameLoad; }
    bool IsGameLoadedAtLeastOnce() const { return gameLoadedAtLeastOnce; }
    bool isGameLoaded() const { return gameLoaded; }
    bool IsGameStarted() const { return gameStarted; }
    bool IsGameOver() const { return gameOver; }
    bool CanRestart() const { return gameOver && timeSinceGameOver >= delayBeforeCanRestart; }
    EGameState State() const;
    float PlayTime() const { return playTime; }
    // Registered entries whose object still exists (tests, benchmarks).
    size_t RegisteredCount() const;

    void Awake() override;
    void OnDestroy() override;

  protected:
    void Update() override;

  private:
    // A registration: the behaviour and, when it is a component, a handle to it, so an entry
    // whose object is gone is skipped instead of called.
    struct Entry {
        IGameBehaviour* behaviour = nullptr;
        engine::Ref<engine::Component> component;
        bool isComponent = false;
        bool isAlive() const { return !isComponent || component; }
        bool Same(const Entry& o) const;
    };
    static Entry MakeEntry(IGameBehaviour* behaviour);
    void RemoveFirst(const Entry& e);
    // Sends one notification to every registered behaviour, over a snapshot of the list: entries
    // added meanwhile are first reached by the next pass.
    void Notify(void (IGameBehaviour::*notification)());

    std::vector<Entry> gameBehaviours;
    bool loopingThroughGameBehaviours = false;
    std::vector<Entry> gamebehavioursToUnregister;
    std::vector<Entry> gamebehavioursToRegister;
    bool firstGameLoadEnd = false;
    bool firstGameLoad = true;
    bool gameLoaded = false;
    bool gameLoadedAtLeastOnce = false;
    bool gameStarted = false;
    bool gameOver = false;
    float playTime = 0;
    float timeSinceGameOver = 0;
};

class GameBehaviour : public engine::Component, public IGameBehaviour {
    ENGINE_COMPONENT(GameBehaviour, "GameFramework.GameBehaviour")
  public:
    bool FirstLevelStart() const { return firstLevelLoad; }
    bool HaveLevelStartAtLeastOnce() const { return haveBehaviourKnownAGameLoadAtLeastOnce; }
    bool Started() const { return started; }
    bool Awaken() const { return awaken; }
    // The scene's play controller, or none.
    ::GameFramework::Game* Game() const { return ::GameFramework::Game::Instance(); }
    bool isGameLoaded() const { return gameLoaded; }
    bool isGameStarted() const { return gameStarted; }

    void NotifyLoadGame() override;
    void NotifyLoadGameEnd() override;
    void NotifyGameStart() override;
    void NotifyGameOver() override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  protected:
    virtual void OnLoadGame() {}
    virtual void OnLoadGameEnd() {}
    virtual void OnGameStart() {}
    virtual void OnGameOver() {}
    // Run when the component wakes / when a woken component is destroyed.
    virtual void OnAwake() {}
    virtual void OnAwakeEnd() {}
    // Run at the component's first frame / when a started component is destroyed.
    virtual void OnStart() {}
    virtual void OnStartEnd() {}

  private:
    void LateLoadTest();
    void LoadStep();
    void LoadEndStep();
    void StartStep();

    bool awaken = false;
    bool started = false;
    bool levelLoadedWhenInactive = false;
    bool gameStartedBeforeLoad = false;
    bool firstLevelLoad = true;
    bool haveBehaviourKnownAGameLoadAtLeastOnce = false;
    bool gameLoaded = false;
    bool gameStarted = false;
};

// Loads the first play at its first frame, when none has been loaded yet.
class CallFirstLoadGame_OnStart : public engine::Component {
    ENGINE_COMPONENT(CallFirstLoadGame_OnStart, "GameFramework.CallFirstLoadGame_OnStart")
  public:
    void Start() override;
};

}  // namespace GameFramework
