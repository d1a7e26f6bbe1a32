/*
 * Makes the player account's stored values and puts them back to their defaults. Waking gives the
 * account its storage and config, then runs Init, and each value reads its key from the preference
 * store as it is made. The accessors dereference the pointers that Init fills, so Init must have
 * run before they or Reset are used.
 */
#include "maze_painter/data/player_account.h"

#include <stdexcept>

#include "kit/utils/extensions.h"
#include "maze_painter/data/game_config.h"

namespace Rivulo {

template <class T>
void BasePlayerAccount<T>::OnAwake() {
    kit::SceneSingleton<T>::OnAwake();
    _dataStorage = DataStorage();
    _gameConfig = GameConfig::GetInstance();
    Init();
}

// The body of OnAwake is visible in this file alone, so another account type would need its own
// instantiation here.
template class BasePlayerAccount<PlayerAccount>;

PlayerAccount& PlayerAccount::Get() {
    PlayerAccount* account = GetOrCreateInstance();
    if (!account) throw std::logic_error("The player account could not be made");
    return *account;
}

void PlayerAccount::Init() {
    // The values keep this pointer. The storage is a member of the base class, so it is destroyed
    // after them.
    const DataStorage* s = &_dataStorage;
    _themesAttentionMarkerDisplay =
        std::make_unique<StoredBoolValue>("ThemesAttentionMarkerDisplayed", s, true);
    _currentLevel = std::make_unique<StoredIntValue>("CurrentLevel", s, 0);
    _actualGamePoints = std::make_unique<StoredIntValue>("TotalScoreLevel", s, 0);
    _bestGamePoints = std::make_unique<StoredIntValue>("BestGamePoints", s, 0);
    _isSfxOn = std::make_unique<StoredBoolValue>("IsSfxOn", s, false);
    _isVibroOn = std::make_unique<StoredBoolValue>("IsVibroOn", s, true);
    _isDarkModeOn = std::make_unique<StoredBoolValue>("IsDarkModeOn", s, false);
    _isAndroidRated = std::make_unique<StoredBoolValue>("IsAndroidRated", s, false);
    _tallyvaneWaitLaunchPerformed =
        std::make_unique<StoredBoolValue>("TallyvaneWaitLaunchPerformed", s, false);
    _storedThemeId = std::make_unique<StoredStringValue>("StoredThemeId", s, std::string());
    // Post-initialisation: the sound switch schedules the (empty) sound update.
    _isSfxOn->OnValueChangedEvent.Add(
        this, [this] { kit::Extensions::Invoke(*this, 0.0f, [this] { UpdateSound(); }); });
    kit::Extensions::Invoke(*this, 0.0f, [this] { UpdateSound(); });
}

// Each call goes through SetValue, so a value already at its default writes nothing and raises no
// event. ThemesAttentionMarkerDisplay keeps its value.
void PlayerAccount::Reset() {
    CurrentLevel().Reset();
    ActualGamePoints().Reset();
    BestGamePoints().Reset();
    IsSfxOn().Reset();
    IsVibroOn().Reset();
    IsDarkModeOn().Reset();
    IsAndroidRated().Reset();
    StoredThemeId().Reset();
    TallyvaneWaitLaunchPerformed().Reset();
}

}  // namespace Rivulo
