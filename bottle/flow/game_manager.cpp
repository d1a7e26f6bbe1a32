/*
 * Runs a level from menu to finish through two linked state machines. The manager's MainMenu entry
 * builds the level and places the bottle; its GamePlay entry calls RunGame, which sends the play
 * controller through Start into Run. A crash of the bottle or a call to FinishLevel moves the play
 * controller to Finish, and the manager, subscribed to that controller's changes, follows into
 * GameFinish. The play controller's isWon_ carries the result across, so it has to be set before
 * Finish is entered. The small components at the end handle settings, the shared progress object,
 * logging and muting.
 */
#include "bottle/flow/game_manager.h"

#include "bottle/flow/shell_calls.h"
#include "bottle/play/bottle_control.h"
#include "bottle/ui/screens.h"
#include "engine/audio/named_sounds.h"
#include "shell/my_ads.h"

namespace Bootle {

const char* ToString(BootleGameManager::State s) {
    switch (s) {
        case BootleGameManager::State::MainMenu:
            return "MainMenu";
        case BootleGameManager::State::GamePlay:
            return "GamePlay";
        case BootleGameManager::State::GameFinish:
            return "GameFinish";
    }
    // Reached for a value outside the enumerators, such as one made by a cast.
    return "?";
}

const char* ToString(GamePlayControl::State s) {
    switch (s) {
        case GamePlayControl::State::Idle:
            return "Idle";
        case GamePlayControl::State::Start:
            return "Start";
        case GamePlayControl::State::Run:
            return "Run";
        case GamePlayControl::State::Finish:
            return "Finish";
        case GamePlayControl::State::Undefined:
            return "Undefined";
    }
    return "?";
}

namespace {
void AlignCamera() {
    // Without a live camera this does nothing, so a bottle can still be placed in a scene that has
    // no CameraFollow.
    if (CameraFollow* camera = engine::LiveInstance(CameraFollow::Instance)) camera->Align();
}
}  // namespace

// ---- the play controller -----------------------------------------------------------------------

void GamePlayControl::Reflect(engine::Reflector& r) {
    // progressControl is not listed here, because DefaultInstaller hands it over at run time.
    Component::Reflect(r);
    r("bottle", bottle);
    r("world", world);
    r("levelDoneSound", levelDoneSound);
    r("levelLoseSound", levelLoseSound);
}

void GamePlayControl::RegisterMethods(engine::MethodTable& m) {
    m.Add("Backdrop_PointerDown", &GamePlayControl::Backdrop_PointerDown);
    m.Add("RunGame", &GamePlayControl::RunGame);
    m.Add("FinishLevel", &GamePlayControl::FinishLevel);
}

void GamePlayControl::Awake() {
    Instance = this;
    // Start is a pass-through state: it clears the last result, resets the progress and moves on
    // to Run from inside its own entry handler. A revive comes through here as well, so it also
    // resets the progress.
    fsm_.OnEnter(State::Start, [this] {
        isWon_ = false;
        if (progressControl) progressControl->Init();
        fsm_.ChangeState(State::Run);
    });
    fsm_.OnEnter(State::Run, [] { engine::Log::Info("[GPC] Eneering run state..."); });
    fsm_.OnEnter(State::Finish, [this] {
        engine::Log::Info(std::string("[GPC] FInish... isWon:") + (isWon_ ? "True" : "False"));
        engine::NamedSounds::Play(isWon_ ? levelDoneSound : levelLoseSound, 1.0f);
    });
    // Repeats the private machine's changes on the public subject, which is how the manager learns
    // of Finish.
    fsm_.changed.Add(this, [this](const engine::StateMachine<State>::Change& c) {
        subject_.OnNext({c.oldState, c.newState});
    });
    engine::Application::SetTargetFrameRate(60);
}

void GamePlayControl::Start() {
    fsm_.ChangeState(State::Undefined);
    // Without a bottle neither subscription is made, and crashes and distances do not reach this
    // controller.
    if (!bottle) return;
    crashToken_ = bottle->OnBottleCrashed.Add(this, [this] { OnCrash(); });
    statusToken_ =
        bottle->BottleStatusAsObservable().Subscribe(this, [this](const BottleControl::BottleStatus& s) {
            // The bottle also publishes while the menu is up or after a crash; those reports are
            // dropped outside Run.
            if (fsm_.state() == State::Run && progressControl)
                progressControl->UpdateDistance(s.travelledDistance);
        });
}

void GamePlayControl::OnDestroy() {
    if (bottle) {
        bottle->OnBottleCrashed.Remove(crashToken_);
        bottle->BottleStatusAsObservable().Unsubscribe(statusToken_);
    }
    engine::ReleaseSingleInstance(Instance, this);
}

void GamePlayControl::OnCrash() {
    // A crash after the finish does not undo the win.
    if (isWon_) return;
    // Counted after the isWon_ test, so a crash that follows a win is not added.
    if (BootleGameManager* manager = engine::LiveInstance(BootleGameManager::Instance))
        manager->SessionCrashed += 1;
    isWon_ = false;
    fsm_.ChangeState(State::Finish);
}

void GamePlayControl::RunGame() {
    fsm_.ChangeState(State::Start);
}

void GamePlayControl::FinishLevel() {
    // A second call in the same run stops here, so a win is not finished twice. The flag is set
    // before the state change because the Finish entry picks its sound by it and the manager's
    // GameFinish entry reads it through IsWon.
    if (isWon_) return;
    isWon_ = true;
    fsm_.ChangeState(State::Finish);
}

void GamePlayControl::Backdrop_PointerDown() {
    if (fsm_.state() == State::Run && fsm_.hasEntered() && bottle) bottle->Kick();
}

// ---- the game manager --------------------------------------------------------------------------

void BootleGameManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("gamePlay", gamePlay);
    r("bottle", bottle);
    r("world", world);
    r("loudspeakerSounds", loudspeakerSounds);
}

void BootleGameManager::RegisterMethods(engine::MethodTable& m) {
    m.Add("BackDropClick", &BootleGameManager::BackDropClick);
    m.Add("StartGame", &BootleGameManager::StartGame);
    m.Add("LevelNext", &BootleGameManager::LevelNext);
    m.Add("LevelRestart", &BootleGameManager::LevelRestart);
    m.Add("DecreaseLevel", &BootleGameManager::DecreaseLevel);
    m.Add("IncreaseLevel", &BootleGameManager::IncreaseLevel);
}

// The bounds are exclusive: level 4 gives 25, level 5 gives 50, level 30 gives 75, and level 60
// and above give 100.
int BootleGameManager::GemsRewardFor(int level) {
    if (level < 5) return 25;
    if (level < 30) return 50;
    if (level < 60) return 75;
    return 100;
}

// Uses the stored level at the moment of the call. GameFinish entry after a win has already run
// IncreaseLevel, so a win on level 4 that moved on to 5 yields 50 from then on.
int BootleGameManager::GemsReward() const {
    return GemsRewardFor(GameData::Instance().CurrentLevel);
}

// The stored total grows by one per call, whatever value is passed; the value goes to the session
// counter alone.
void BootleGameManager::SetSessionGamesPlayed(int value) {
    sessionGamesPlayed_ = value;
    GameData& data = GameData::Instance();
    data.GamesPlayed += 1;
    data.Save();
}

void BootleGameManager::Awake() {
    Instance = this;
    fsm_.changed.Add(this, [this](const engine::StateMachine<State>::Change& c) {
        engine::Log::Info(std::string("[GameManagerFSM] OnChange: ") + ToString(c.newState));
        subject_.OnNext({c.oldState, c.newState});
    });
    // Entering the menu builds the level and places the bottle, so the scene is ready before the
    // first tap.
    fsm_.OnEnter(State::MainMenu, [this] {
        ShellCalls::ShowIcon(shell::MyAds::_SHOW_TOP_RIGHT);
        engine::Log::Info("Current time scale = " + engine::text::ToString(engine::Time::timeScale()));
        StartLevel();
    });
    fsm_.OnEnter(State::GamePlay, [this] {
        engine::Log::Info("GamePlay_Enter...");
        if (gamePlay) gamePlay->RunGame();
        if (GameTitle* title = engine::LiveInstance(GameTitle::Instance)) title->Hide();
    });
    fsm_.OnEnter(State::GameFinish, [this] {
        engine::Log::Info("[GameManager] Game finished enter - TIME SCALE == 0");
        GamePlayControl* play = engine::LiveInstance(GamePlayControl::Instance);
        // The result still belongs to the run that just ended, since the play controller clears it
        // on its next Start state.
        if (play && play->IsWon()) IncreaseLevel();
    });
    if (gamePlay)
        gamePlay->StateChangeAsObservable().Subscribe(this, [this](const GamePlayControl::StateChange& c) {
            if (c.newState == GamePlayControl::State::Finish) fsm_.ChangeState(State::GameFinish);
        });
    reviveUsed_ = false;
    // Read once, so FirstBoot keeps its answer after SetSessionGamesPlayed raises the stored
    // count.
    firstBoot_ = GameData::Instance().GamesPlayed == 0;
}

void BootleGameManager::OnDestroy() {
    if (gamePlay) gamePlay->StateChangeAsObservable().UnsubscribeAll(this);
    engine::ReleaseSingleInstance(Instance, this);
}

void BootleGameManager::Start() {
    fsm_.ChangeState(State::MainMenu);
}

void BootleGameManager::BackDropClick() {
    // The machine is constructed in MainMenu, so the state test alone would already match before
    // Start has made the first change; hasEntered() is the additional guard.
    if (fsm_.hasEntered() && fsm_.state() == State::MainMenu) StartGame();
}

// The tap that leaves the menu is also the first kick, made after GamePlay has been requested.
void BootleGameManager::StartGame() {
    fsm_.ChangeState(State::GamePlay);
    if (bottle) bottle->Kick();
}

// Spawning moves the bottle's distance origin to the checkpoint, while reviving keeps the old
// origin and so the distance already covered. The camera is aligned last because it needs the
// bottle's new place.
void BootleGameManager::PlaceBottle(bool spawn) {
    if (!world || !bottle) return;
    if (spawn) {
        bottle->SpawnAtPosition(world->LastCheckpoint());
    } else {
        bottle->ReviveAtPosition(world->LastCheckpoint());
    }
    AlignCamera();
}

void BootleGameManager::StartLevel() {
    reviveUsed_ = false;
    // The world is set up first, because PlaceBottle reads its last checkpoint.
    if (world) world->SetupScene();
    PlaceBottle(true);
}

void BootleGameManager::LevelNext() {
    reviveUsed_ = false;
    StartLevel();
    GoMainMenu();
}

void BootleGameManager::LevelRestart() {
    reviveUsed_ = false;
    if (world) world->RestartLevel();
    PlaceBottle(true);
    GoMainMenu();
}

// Returns straight to GamePlay without the menu or a kick, so the bottle waits at the checkpoint
// for a tap. This method does not test reviveUsed_ itself; the flag stays set until a level is
// started or restarted.
void BootleGameManager::LevelRevive() {
    reviveUsed_ = true;
    if (world) world->ReviveLevel();
    PlaceBottle(false);
    fsm_.ChangeState(State::GamePlay);
}

void BootleGameManager::GoMainMenu() {
    fsm_.ChangeState(State::MainMenu);
}

void BootleGameManager::IncreaseLevel() {
    GameData& data = GameData::Instance();
    // With 10 levels the stored level stops at 9. A missing world counts as 0 levels, so nothing
    // is advanced or saved.
    const int count = world ? world->RandomLevelsCount() : 0;
    if (data.CurrentLevel < count - 1) {
        data.CurrentLevel += 1;
        data.Save();
    }
}

void BootleGameManager::DecreaseLevel() {
    GameData& data = GameData::Instance();
    if (data.CurrentLevel > 0) {
        data.CurrentLevel -= 1;
        data.Save();
    }
}

void BootleGameManager::PlayLoudspeaker() {
    if (!loudspeakersEnabled) return;
    if (!loudspeakerSounds.empty()) {
        // The result is used directly as an index, so the upper bound has to be exclusive.
        const int i = engine::Random::Range(0, static_cast<int>(loudspeakerSounds.size()));
        engine::NamedSounds::Play(loudspeakerSounds[static_cast<size_t>(i)], 1.0f);
    }
    // The ten-second pause starts even when the sound list is empty.
    loudspeakersEnabled = false;
    StartRoutine(EnableLoudspeakers());
}

engine::Routine BootleGameManager::EnableLoudspeakers() {
    co_await engine::WaitForSeconds{10.0f};
    loudspeakersEnabled = true;
}

// ---- switches, installer, logger ---------------------------------------------------------------

void GameSettings::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("reviveEnabled", reviveEnabled);
    r("levelOverRewardEnabled", levelOverRewardEnabled);
    r("bannerEnabled", bannerEnabled);
    r("interstitialEnabled", interstitialEnabled);
    r("rewardedEnabled", rewardedEnabled);
    r("userReturnIntersitital", userReturnIntersitital);
    r("bannerBackEnabled", bannerBackEnabled);
    r("abTesting", abTesting);
    r("groupChance", groupChance);
}

void GameSettings::Awake() {
    Instance = this;
}

void GameSettings::OnDestroy() {
    engine::ReleaseSingleInstance(Instance, this);
}

void DefaultInstaller::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("gameManager", gameManager);
    r("gamePlayControl", gamePlayControl);
    r("uiManager", uiManager);
}

void DefaultInstaller::InstallBindings() {
    // Both sides must hold the same object: the play controller writes distances into it and the
    // screen manager gets them from there.
    auto progress = std::make_shared<LevelProgressControl>();
    if (gamePlayControl) gamePlayControl->progressControl = progress;
    if (uiManager) uiManager->progressControl = progress;
}

void DebugManager::Awake() {
    engine::Log::SetEnabled(false);
}

void MuteController::Awake() {
    token_ = GameData::Instance().OnSoundStateChanged.Add(this, [this] { Apply(); });
}

void MuteController::Start() {
    // The event reports later changes, so the stored switch has to be applied once here.
    Apply();
}

void MuteController::OnDestroy() {
    GameData::Instance().OnSoundStateChanged.Remove(token_);
}

void MuteController::Apply() {
    engine::NamedSounds::MuteAll(!GameData::Instance().SoundIsOn());
}

}  // namespace Bootle
