// Maps a 0-based level index to what is played (tile-map, field transform, colour scheme) and
// resolves and switches the current theme. Kept across level reloads on "_DataManager".
#pragma once

#include <string>
#include <vector>

#include "kit/events/template_event.h"
#include "kit/singletons/scene_singleton.h"
#include "maze_painter/data/level_info.h"
#include "maze_painter/themes/theme_data.h"

namespace Rivulo {

class GameConfig;

class DataManager : public kit::SceneSingleton<DataManager> {
    ENGINE_COMPONENT(DataManager, "Rivulo.DataManager")
  public:
    static constexpr const char* kObjectName = "_DataManager";
    static constexpr const char* kDefaultThemeLog = "Loading default theme";
    static constexpr const char* kMissingTheme = "Missing theme with id = ";

    // Overrides the level at one position: GetTMX checks these entries before firstLevels and
    // loopLevels, and leaves the rotation at _360 for them.
    struct PredefinedLevel {
        int targetLevel = 0;  // 1-based level number
        TextAssetPtr textAsset;
    };

    std::vector<PredefinedLevel> predefinedLevels;
    std::vector<TextAssetPtr> firstLevels;
    // Repeated endlessly once firstLevels runs out, with a new rotation on each pass. If it is
    // empty, GetTMX returns null for those indexes.
    std::vector<TextAssetPtr> loopLevels;
    std::vector<ThemeDataPtr> themes;
    // originalThemeData and newDefaultThemeData matter only while no theme id is stored;
    // CurrentThemePtr then picks one by the player's level.
    ThemeDataPtr originalThemeData;
    ThemeDataPtr newDefaultThemeData;
    // Raised by LoadTheme alone, not when CurrentThemePtr resolves or falls back to a theme.
    kit::TemplateEvent<ThemeData*> onUserLoadedNewThemeEvent;

    RivuloLevelInfo GetLevelInfo(int index);
    // Always writes rotation, even when it returns null.
    TextAssetPtr GetTMX(int index, EFieldRotation& rotation) const;
    TextAssetPtr GetPredefinedLevel(int index) const;
    LevelColorScheme* GetColorScheme(int index);
    ThemeData* CurrentTheme();
    ThemeDataPtr CurrentThemePtr();
    ThemeDataPtr GetThemeData(const std::string& id) const;
    void LoadTheme(const ThemeDataPtr& theme);
    void Init();

    bool OrderDontDestroyOnLoad() const override { return true; }

  protected:
    void OnAwake() override;

  private:
    engine::Ref<GameConfig> _gameConfig;
    bool _inited = false;
    // Refreshed on every CurrentThemePtr call, so the stored id, not this field, decides the
    // theme.
    ThemeDataPtr _currentTheme;
};

}  // namespace Rivulo
