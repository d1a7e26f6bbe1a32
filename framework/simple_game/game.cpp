/*
 * Drives a play through load, start, game over and unload, and keeps each registered behaviour in
 * step with it. The controller sets its own flags first, then notifies the behaviours, then raises
 * its static events. Each behaviour keeps its own loaded and started flags, which let it catch up
 * when it wakes late or was inactive, and which stop a step from running twice.
 */
#include "framework/simple_game/game.h"

#include <algorithm>
#include <exception>

namespace GameFramework {

namespace {
// The play controller wakes before every behaviour, whatever the scene order.
const bool kGameWakesFirst = (engine::TypeRegistry::SetExecutionOrder<Game>(-1000), true);
}  // namespace

// ---- Game ----------------------------------------------------------------------------------------

void Game::Awake() {
    (void)kGameWakesFirst;
    engine::TakeSingleInstance(instance, this);
}

void Game::OnDestroy() {
    engine::ReleaseSingleInstance(instance, this);
}

void Game::Update() {
    const float dt = engine::Time::deltaTime();
    // Play time stands still during a game over and goes on from the same value if that is
    // cancelled.
    if (gameStarted && !gameOver) playTime += dt;
    if (gameOver) timeSinceGameOver += dt;
}

EGameState Game::State() const {
    // Tested before gameOver, which LoadGameEnd() leaves set: an unloaded play reads as Cover even
    // after a game over.
    if (!gameStarted) return EGameState::Cover;
    return gameOver ? EGameState::GameOver : EGameState::Play;
}

size_t Game::RegisteredCount() const {
    return static_cast<size_t>(std::count_if(gameBehaviours.begin(), gameBehaviours.end(),
                                             [](const Entry& e) { return e.isAlive(); }));
}

Game::Entry Game::MakeEntry(IGameBehaviour* behaviour) {
    Entry e;
    e.behaviour = behaviour;
    // A behaviour that is not a component has no handle and counts as alive for good, so it must
    // unregister before it goes.
    if (auto* c = dynamic_cast<engine::Component*>(behaviour)) {
        e.component = c;
        e.isComponent = true;
    }
    return e;
}

bool Game::Entry::Same(const Entry& o) const {
    // Components compare by identity, so a new component at a recycled address is not taken for
    // an old registration.
    return behaviour == o.behaviour && isComponent == o.isComponent &&
           (!isComponent || component.Id() == o.component.Id());
}

// Takes out one entry only: a behaviour registered twice is still notified once after a single
// removal.
void Game::RemoveFirst(const Entry& e) {
    auto it =
        std::find_if(gameBehaviours.begin(), gameBehaviours.end(), [&](const Entry& x) { return x.Same(e); });
    if (it != gameBehaviours.end()) gameBehaviours.erase(it);
}

void Game::Register(IGameBehaviour* behaviour) {
    if (!behaviour) return;
    (loopingThroughGameBehaviours ? gamebehavioursToRegister : gameBehaviours)
        .push_back(MakeEntry(behaviour));
}

void Game::Unregister(IGameBehaviour* behaviour) {
    if (!behaviour) return;
    // Only the load pass queues. In the other passes the list changes at once, which the snapshot
    // in Notify() allows.
    if (loopingThroughGameBehaviours) {
        gamebehavioursToUnregister.push_back(MakeEntry(behaviour));
    } else {
        RemoveFirst(MakeEntry(behaviour));
    }
}

void Game::Notify(void (IGameBehaviour::*notification)()) {
    // Entries whose object went without unregistering are dropped, never called.
    std::erase_if(gameBehaviours, [](const Entry& e) { return !e.isAlive(); });
    // Handlers may register or unregister, which would invalidate iterators into the live list. A
    // behaviour unregistered during the pass but still alive is still called from the copy.
    const std::vector<Entry> snapshot = gameBehaviours;
    for (const Entry& e : snapshot) {
        if (!e.isAlive()) continue;  // torn down by an earlier handler of this pass
        // One throwing handler is logged and the rest still get the notification.
        try {
            (e.behaviour->*notification)();
        } catch (const std::exception& ex) {
            engine::Log::Error(ex.what(), e.component.Get());
        }
    }
}

void Game::LoadGame() {
    // Ends the previous play first, which also clears gameStarted so that GameStart() works again.
    if (gameLoaded) LoadGameEnd();
    playTime = 0;
    gameLoaded = true;
    // firstGameLoadEnd is set only after the first load's pass, so IsFirstGameLoad() stays true
    // through load 1 and turns false at load 2.
    if (firstGameLoadEnd) firstGameLoad = false;
    gameOver = false;
    // Set before the pass: a behaviour woken by a load handler is only queued, but sees this flag
    // in LateLoadTest() and loads itself.
    gameLoadedAtLeastOnce = true;

    loopingThroughGameBehaviours = true;
    Notify(&IGameBehaviour::NotifyLoadGame);
    loopingThroughGameBehaviours = false;
    // Additions go in before removals, so a behaviour that woke and was destroyed within the pass
    // is added and then taken out. The reverse order would leave its entry behind.
    for (const Entry& e : gamebehavioursToRegister) gameBehaviours.push_back(e);
    for (const Entry& e : gamebehavioursToUnregister) RemoveFirst(e);
    gamebehavioursToRegister.clear();
    gamebehavioursToUnregister.clear();

    onLoadGame.InvokeGuarded();
    firstGameLoadEnd = true;
    if (immediateStart) GameStart();
    onGameStateChange.InvokeGuarded();
}

void Game::LoadGameEnd() {
    gameLoaded = false;
    gameStarted = false;
    Notify(&IGameBehaviour::NotifyLoadGameEnd);
    onLoadGameEnd.InvokeGuarded();
}

void Game::GameStart() {
    if (gameStarted) return;
    gameStarted = true;
    Notify(&IGameBehaviour::NotifyGameStart);
    onGameStart.InvokeGuarded();
    onGameStateChange.InvokeGuarded();
}

void Game::GameOver() {
    // Repeated calls are ignored until CancelGameOver() or LoadGame() clears the flag.
    if (gameOver) return;
    gameOver = true;
    timeSinceGameOver = 0;
    Notify(&IGameBehaviour::NotifyGameOver);
    onGameOver.InvokeGuarded();
    onGameStateChange.InvokeGuarded();
}

void Game::CancelGameOver() {
    if (!gameOver) return;
    // gameStarted was never cleared, so State() returns to Play. Behaviours get no notification of
    // this, only the state event is raised.
    gameOver = false;
    onGameStateChange.InvokeGuarded();
}

void Game::Restart() {
    if (restartMode == EGameRestartMode::ManagedRestart) {
        // Keeps the scene and its objects; LoadGame() unloads the running play itself.
        LoadGame();
        return;
    }
    if (engine::Scene* s = engine::SceneManager::GetActiveScene()) engine::SceneManager::LoadScene(s->name());
}

void Game::CallFirstLoadGame() {
    if (!gameLoadedAtLeastOnce) LoadGame();
}

void Game::CallManualLoadGameEnd() {
    if (gameLoaded) LoadGameEnd();
}

void Game::BackMM() {
    engine::SceneManager::LoadScene("MainScene");
}

// ---- GameBehaviour -------------------------------------------------------------------------------

void GameBehaviour::Awake() {
    if (awaken) return;
    if (engine::Application::isPlaying()) {
        if (::GameFramework::Game* g = Game()) {
            g->Register(this);
        } else {
            engine::Log::Warning("GameBehaviour: no Game in the scene; this behaviour follows no play", this);
        }
    }
    OnAwake();
    awaken = true;
    // Comes after OnAwake(), so a behaviour created in mid-play has done its set-up before
    // OnLoadGame() runs.
    LateLoadTest();
}

void GameBehaviour::Start() {
    if (started) return;
    OnStart();
    started = true;
    if (!engine::Application::isPlaying()) return;
    // Catches up with a play that started before this behaviour existed; StartStep() does nothing
    // if the start was already taken.
    if (::GameFramework::Game* g = Game(); g && g->IsGameStarted()) StartStep();
}

void GameBehaviour::OnEnable() {
    if (levelLoadedWhenInactive) LateLoadTest();
}

void GameBehaviour::OnDestroy() {
    // Undoes only the steps that ran, in reverse order: start before wake.
    if (started) {
        OnStartEnd();
        started = false;
    }
    if (awaken) {
        if (::GameFramework::Game* g = Game()) g->Unregister(this);
        OnAwakeEnd();
        awaken = false;
    }
}

void GameBehaviour::LateLoadTest() {
    if (!engine::Application::isPlaying()) return;
    if (::GameFramework::Game* g = Game(); g && g->IsGameLoadedAtLeastOnce()) LoadStep();
}

void GameBehaviour::NotifyLoadGame() {
    // Lets the new play's start through, since StartStep() returns while this flag is set.
    gameStarted = false;
    LoadStep();
}

void GameBehaviour::NotifyLoadGameEnd() {
    LoadEndStep();
}

void GameBehaviour::NotifyGameStart() {
    StartStep();
}

void GameBehaviour::NotifyGameOver() {
    gameStarted = false;
    OnGameOver();
}

void GameBehaviour::LoadStep() {
    if (isDestroyPending() || gameLoaded) return;
    // Only the first load waits for the object to be active. Once a behaviour has loaded, later
    // loads reach it even while inactive.
    if (!isActiveAndEnabled() && !haveBehaviourKnownAGameLoadAtLeastOnce) {
        levelLoadedWhenInactive = true;  // taken up when next enabled
        return;
    }
    gameLoaded = true;
    OnLoadGame();
    // Cleared after OnLoadGame(), so FirstLevelStart() is still true inside the first one.
    firstLevelLoad = false;
    haveBehaviourKnownAGameLoadAtLeastOnce = true;
    levelLoadedWhenInactive = false;
    if (gameStartedBeforeLoad) {
        // The start was recorded before this load (possibly while inactive): it runs now.
        gameStarted = false;
        StartStep();
    }
}

void GameBehaviour::LoadEndStep() {
    if (isDestroyPending() || !gameLoaded) return;
    gameLoaded = false;
    // Forgets a start recorded for the play that ends, so the next load does not replay it.
    gameStartedBeforeLoad = false;
    OnLoadGameEnd();
}

void GameBehaviour::StartStep() {
    if (isDestroyPending() || gameStarted) return;
    gameStarted = true;
    if (gameLoaded) {
        OnGameStart();
    } else {
        // An inactive behaviour gets load, then start: the load is put off, the start is noted
        // here, and enabling it runs OnLoadGame() and then OnGameStart().
        gameStartedBeforeLoad = true;
    }
}

// ---- CallFirstLoadGame_OnStart ------------------------------------------------------------------

void CallFirstLoadGame_OnStart::Start() {
    // Start() runs after the objects have woken, so the first load finds the scene's behaviours
    // registered.
    if (Game* g = Game::Instance()) {
        g->CallFirstLoadGame();
    } else {
        engine::Log::Warning("CallFirstLoadGame_OnStart: no Game in the scene", this);
    }
}

}  // namespace GameFramework
