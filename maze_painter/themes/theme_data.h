// A maze theme: the ball, cell and materials templates a level is built with, its colour schemes
// and which victory effects run. Themes are data resources under "Maze/Themes" (one JSON each);
// the templates they name are built on first use in each engine run.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/material.h"

namespace Rivulo {

class Player;
class Tile;
class ThemeMaterials;
class ColorSchemeManager;

// A material as theme data: a shader and the values of its named properties.
struct MaterialSpec {
    std::string name;
    std::string shader = "Lit";
    std::map<std::string, engine::Color> colors;
    std::map<std::string, float> floats;
    void Reflect(engine::Reflector& r) {
        r("name", name);
        r("shader", shader);
        r("colors", colors);
        r("floats", floats);
    }
    std::shared_ptr<engine::Material> Make() const;
};

struct ColorSchemeSpec {
    engine::Color backgroundColor = engine::Color(0.1f, 0.12f, 0.2f, 1);
    std::vector<engine::Color> paintedColors;
    engine::Color ballColor = engine::Color(0.95f, 0.75f, 0.75f, 1);
    engine::Color particlesColor = engine::Color(0.95f, 0.75f, 0.75f, 1);
    void Reflect(engine::Reflector& r) {
        r("backgroundColor", backgroundColor);
        r("paintedColors", paintedColors);
        r("ballColor", ballColor);
        r("particlesColor", particlesColor);
    }
};

class ThemeData {
  public:
    static constexpr const char* kFolder = "Maze/Themes";

    std::string id = "New MyScriptableObject";
    // "Default", "Disco" or "Worm": the materials component the theme brings.
    std::string kind = "Default";
    // Template paths of the ball and the cell.
    std::string playerView = "Maze/Ball/Default";
    std::string tile = "Maze/Tile/Default";
    bool UseDefaultVictoryParticles = true;
    bool UseSpriteMaskOnVictory = false;
    std::vector<std::string> victoryEffects;
    bool VictoryColorAnimation = false;
    bool MultipleFloorColors = true;
    bool PlayPaintAnimation = true;
    engine::Color uiColorLight = engine::Color::White();
    engine::Color uiColorDark = engine::Color(0.15f, 0.15f, 0.2f, 1);
    MaterialSpec paintedTileMaterial;
    MaterialSpec blockTileLightMaterial;
    std::vector<ColorSchemeSpec> firstColorSchemes;
    std::vector<ColorSchemeSpec> loopColorSchemes;

    void Reflect(engine::Reflector& r);

    // The theme resource at that path ("Maze/Themes/Disco"), read once per process; null when
    // missing or not valid (logged).
    static std::shared_ptr<ThemeData> Load(const std::string& path);
    // Every theme resource of the folder, in name order.
    static std::vector<std::shared_ptr<ThemeData>> LoadAll();

    const std::string& resourcePath() const { return _path; }
    // The templates, built on first use in this engine run.
    ColorSchemeManager* colorSchemeManager() const;
    Player* playerViewPrefab() const;
    Tile* tilePrefab() const;
    ThemeMaterials* themeMaterialManagerPrefab() const;
    std::vector<engine::GameObject*> victoryEffectPrefabs() const;

  private:
    std::string _path;
};

using ThemeDataPtr = std::shared_ptr<ThemeData>;

}  // namespace Rivulo
