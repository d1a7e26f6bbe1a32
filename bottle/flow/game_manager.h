// The two state machines of a level: the game manager (main menu, play, level finished), which
// builds the level, spawns and revives the bottle, advances the stored level and computes the
// reward; and the play controller (start, run, finish), which measures the progress, lets backdrop
// taps kick and ends the level on the finish or a crash. Also the scene's switch board, its
// installer and the logger switch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bottle/data/game_data.h"
#include "bottle/world/world_control.h"
#include "engine/core/core.h"
#include "engine/core/installer.h"
#include "engine/core/reactive.h"
#include "engine/core/state_machine.h"

namespace Bootle {

class BottleControl;
class BottleUIManager;

class GamePlayControl : public engine::Component {
    ENGINE_COMPONENT(GamePlayControl, "Bootle.GamePlayControl")
  public:
    enum class State { Idle = 0, Start = 1, Run = 2, Finish = 3, Undefined = 4 };
    struct StateChange {
        State oldState;
        State newState;
    };

    static inline engine::Ref<GamePlayControl> Instance;

    engine::Ref<BottleControl> bottle;
    engine::Ref<WorldControl> world;
    std::string levelDoneSound = "level_done";
    std::string levelLoseSound = "level_lose";
    std::shared_ptr<LevelProgressControl> progressControl;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    bool IsWon() const { return isWon_; }
    LevelProgressControl* ProgressControl() const { return progressControl.get(); }
    engine::Subject<StateChange>& StateChangeAsObservable() { return subject_; }
    State state() const { return fsm_.state(); }

    void RunGame();
    void FinishLevel();
    void Backdrop_PointerDown();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnCrash();
    engine::StateMachine<State> fsm_{State::Undefined};
    engine::Subject<StateChange> subject_;
    bool isWon_ = false;
    engine::EventToken crashToken_, statusToken_;
};

class BootleGameManager : public engine::Component {
    ENGINE_COMPONENT(BootleGameManager, "Bootle.BootleGameManager")
  public:
    enum class State { MainMenu = 0, GamePlay = 1, GameFinish = 2 };
    struct StateChange {
        State oldState;
        State newState;
    };

    static inline engine::Ref<BootleGameManager> Instance;

    engine::Ref<GamePlayControl> gamePlay;
    engine::Ref<BottleControl> bottle;
    engine::Ref<WorldControl> world;
    std::shared_ptr<LevelColorData> levelColors;
    // The loudspeaker's sounds, by name.
    std::vector<std::string> loudspeakerSounds;
    bool loudspeakersEnabled = true;
    int SessionCrashed = 0;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    engine::Subject<StateChange>& StateChangeAsObservable() { return subject_; }
    State state() const { return fsm_.state(); }
    bool ReviveUsed() const { return reviveUsed_; }
    bool FirstBoot() const { return firstBoot_; }
    bool NeedRevive() const { return true; }
    int GemsReward() const;
    static int GemsRewardFor(int level);
    int SessionGamesPlayed() const { return sessionGamesPlayed_; }
    void SetSessionGamesPlayed(int value);

    void BackDropClick();
    void StartGame();
    void StartLevel();
    void LevelNext();
    void LevelRestart();
    void LevelRevive();
    void GoMainMenu();
    void IncreaseLevel();
    void DecreaseLevel();
    void PlayLoudspeaker();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void PlaceBottle(bool spawn);
    engine::Routine EnableLoudspeakers();

    engine::StateMachine<State> fsm_{State::MainMenu};
    engine::Subject<StateChange> subject_;
    bool reviveUsed_ = false;
    bool firstBoot_ = false;
    int sessionGamesPlayed_ = 0;
};

class GameSettings : public engine::Component {
    ENGINE_COMPONENT(GameSettings, "Bootle.GameSettings")
  public:
    static inline engine::Ref<GameSettings> Instance;
    bool reviveEnabled = true, levelOverRewardEnabled = true, bannerEnabled = true,
         interstitialEnabled = true, rewardedEnabled = true, userReturnIntersitital = true,
         bannerBackEnabled = true, abTesting = true;
    float groupChance = 0.05f;

    bool ReviveEnabled() const { return reviveEnabled; }
    bool LevelOverRewardEnabled() const { return levelOverRewardEnabled; }
    bool BannerEnabled() const { return bannerEnabled; }
    bool InterstitialEnabled() const { return interstitialEnabled; }
    bool RewardedEnabled() const { return rewardedEnabled; }
    bool UserReturnIntersitital() const { return userReturnIntersitital; }
    bool BannerBackEnabled() const { return bannerBackEnabled; }
    bool ABTesting() const { return abTesting; }
    float GroupChance() const { return groupChance; }

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

// Binds the two managers and gives the play controller and the screen manager one shared progress.
class DefaultInstaller : public engine::Installer {
    ENGINE_COMPONENT(DefaultInstaller, "Bootle.DefaultInstaller")
  public:
    engine::Ref<BootleGameManager> gameManager;
    engine::Ref<GamePlayControl> gamePlayControl;
    engine::Ref<BottleUIManager> uiManager;
    void Reflect(engine::Reflector& r) override;

  protected:
    void InstallBindings() override;
};

// Switches the engine's console logger off when it wakes.
class DebugManager : public engine::Component {
    ENGINE_COMPONENT(DebugManager, "Bootle.DebugManager")
  protected:
    void Awake() override;
};

// Sets the named sounds' mute from the record's sound switch, now and on each change.
class MuteController : public engine::Component {
    ENGINE_COMPONENT(MuteController, "Bootle.MuteController")
  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Apply();
    engine::EventToken token_;
};

const char* ToString(BootleGameManager::State s);
const char* ToString(GamePlayControl::State s);

}  // namespace Bootle
