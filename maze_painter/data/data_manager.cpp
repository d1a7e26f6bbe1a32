/*
 * Turns a level index into a tile-map, rotation and colour scheme, and keeps the player's theme
 * choice in step with the stored theme id. GetLevelInfo gathers the level's parts, and its colour
 * scheme comes from the current theme, so a level's look depends on the theme resolved at that
 * moment. Themes are looked up by stored id, with a default chosen and stored when there is none.
 */
#include "maze_painter/data/data_manager.h"

#include "maze_painter/data/game_config.h"
#include "maze_painter/data/player_account.h"
#include "maze_painter/play/world_manager.h"

namespace Rivulo {

void DataManager::OnAwake() {
    SceneSingleton::OnAwake();
    Init();
}

void DataManager::Init() {
    // GetLevelInfo also calls Init, so the manager can be used before its OnAwake; the flag makes
    // later calls do nothing.
    if (_inited) return;
    _inited = true;
    _gameConfig = GameConfig::GetInstance();
}

RivuloLevelInfo DataManager::GetLevelInfo(int index) {
    Init();
    RivuloLevelInfo info;
    info.SetNum(index);
    info.TargetTMX = GetTMX(index, info.fieldRotationParameter);
    info.TargetColorScheme = GetColorScheme(index);
    return info;
}

TextAssetPtr DataManager::GetPredefinedLevel(int index) const {
    for (const PredefinedLevel& p : predefinedLevels) {
        // Index 4 matches targetLevel 5. If two entries name the same level, the first one wins.
        if (p.targetLevel == index + 1) return p.textAsset;
    }
    return nullptr;
}

TextAssetPtr DataManager::GetTMX(int index, EFieldRotation& rotation) const {
    rotation = EFieldRotation::_360;
    for (const PredefinedLevel& p : predefinedLevels) {
        if (p.targetLevel == index + 1) return p.textAsset;
    }
    const int first = static_cast<int>(firstLevels.size());
    if (index >= 0 && index < first) return firstLevels[static_cast<size_t>(index)];
    // Past the first levels with no loop levels to repeat, the generator builds the level.
    const int loop = static_cast<int>(loopLevels.size());
    if (loop == 0 || index < 0) return nullptr;
    // Counts levels past the first ones. With 3 first and 5 loop levels, index 9 gives j = 6: loop
    // level 1 in the second pass, rotated _180. The rotation changes once per full pass and
    // repeats after four.
    const int j = index - first;
    static constexpr EFieldRotation kCycle[4] = {EFieldRotation::_90, EFieldRotation::_180,
                                                 EFieldRotation::_270, EFieldRotation::_360};
    rotation = kCycle[(j / loop) % 4];
    return loopLevels[static_cast<size_t>(j % loop)];
}

LevelColorScheme* DataManager::GetColorScheme(int index) {
    ThemeData* theme = CurrentTheme();
    ColorSchemeManager* schemes = theme ? theme->colorSchemeManager() : nullptr;
    return schemes ? schemes->GetColorScheme(index) : ColorSchemeManager::BuiltInScheme();
}

ThemeData* DataManager::CurrentTheme() {
    return CurrentThemePtr().get();
}

ThemeDataPtr DataManager::CurrentThemePtr() {
    PlayerAccount* account = &PlayerAccount::Get();
    std::string id = account->StoredThemeId().Value();
    if (id.empty()) {
        const ThemeDataPtr& chosen =
            account->CurrentLevelNumHuman() > 1 ? originalThemeData : newDefaultThemeData;
        if (chosen) {
            id = chosen->id;
            account->StoredThemeId().SetValue(id);
        }
    }
    _currentTheme = GetThemeData(id);
    // The member keeps its own copy of the pointer, so the raw pointer CurrentTheme returns does
    // not depend on the temporary it was taken from.
    return _currentTheme;
}

ThemeDataPtr DataManager::GetThemeData(const std::string& id) const {
    if (id.empty()) {
        engine::Log::Info(kDefaultThemeLog, this);
    } else {
        for (const ThemeDataPtr& t : themes) {
            if (t && t->id == id) return t;
        }
        engine::Log::Error(kMissingTheme + id, this);
    }
    // The fallback for an empty or unknown id is the first theme in the list, or null if there are
    // none.
    return themes.empty() ? nullptr : themes.front();
}

void DataManager::LoadTheme(const ThemeDataPtr& theme) {
    if (!theme) return;
    // The id is stored before the reload, so a scene that asks for the current theme while loading
    // gets the new one. Listeners are told last.
    PlayerAccount::Get().StoredThemeId().SetValue(theme->id);
    _currentTheme = theme;
    if (WorldManager* world = WorldManager::GetInstance()) world->ReloadScene();
    onUserLoadedNewThemeEvent.Invoke(theme.get());
}

}  // namespace Rivulo
