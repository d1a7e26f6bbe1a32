// The maze painter's stored progress and settings. The account is made on first use, survives every
// scene load (the hub's return path leaves it alive) and flushes the preference store at each one,
// whatever game that load belongs to.
#pragma once

#include <memory>

#include "kit/singletons/scene_singleton.h"
#include "maze_painter/data/stored_value.h"

namespace Rivulo {

class GameConfig;

template <class T>
class BasePlayerAccount : public kit::SceneSingleton<T> {
  public:
    bool OrderDontDestroyOnLoad() const override { return true; }
    virtual void Init() = 0;
    virtual void Reset() = 0;

  protected:
    void OnAwake() override;
    void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode) override {
        kit::SceneSingleton<T>::OnSceneLoaded(scene, mode);
        _dataStorage.SaveData();
    }

    DataStorage _dataStorage;
    engine::Ref<GameConfig> _gameConfig;
};

class PlayerAccount : public BasePlayerAccount<PlayerAccount> {
    ENGINE_COMPONENT(PlayerAccount, "Rivulo.PlayerAccount")
  public:
    StoredBoolValue& ThemesAttentionMarkerDisplay() { return *_themesAttentionMarkerDisplay; }
    StoredIntValue& CurrentLevel() { return *_currentLevel; }
    StoredIntValue& ActualGamePoints() { return *_actualGamePoints; }
    StoredIntValue& BestGamePoints() { return *_bestGamePoints; }
    StoredBoolValue& IsSfxOn() { return *_isSfxOn; }
    StoredBoolValue& IsVibroOn() { return *_isVibroOn; }
    StoredBoolValue& IsDarkModeOn() { return *_isDarkModeOn; }
    StoredBoolValue& IsAndroidRated() { return *_isAndroidRated; }
    StoredBoolValue& TallyvaneWaitLaunchPerformed() { return *_tallyvaneWaitLaunchPerformed; }
    StoredStringValue& StoredThemeId() { return *_storedThemeId; }

    int CurrentLevelNumHuman() { return CurrentLevel().Value() + 1; }

    // The account, made on first use (GetOrCreateInstance never gives none).
    static PlayerAccount& Get();

    void Init() override;
    void Reset() override;
    // The sound switch has no effect through the account.
    void UpdateSound() {}

    static void RegisterMethods(engine::MethodTable& m) { m.Add("UpdateSound", &PlayerAccount::UpdateSound); }

  private:
    std::unique_ptr<StoredBoolValue> _themesAttentionMarkerDisplay;
    std::unique_ptr<StoredIntValue> _currentLevel;
    std::unique_ptr<StoredIntValue> _actualGamePoints;
    std::unique_ptr<StoredIntValue> _bestGamePoints;
    std::unique_ptr<StoredBoolValue> _isSfxOn;
    std::unique_ptr<StoredBoolValue> _isVibroOn;
    std::unique_ptr<StoredBoolValue> _isDarkModeOn;
    std::unique_ptr<StoredBoolValue> _isAndroidRated;
    std::unique_ptr<StoredBoolValue> _tallyvaneWaitLaunchPerformed;
    std::unique_ptr<StoredStringValue> _storedThemeId;
};

}  // namespace Rivulo
