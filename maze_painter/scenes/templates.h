// The maze painter's templates: cells, balls, the gem, the border, the victory effects, and the
// data the game scene loads (level lists, themes).
#pragma once

#include <string>
#include <vector>

#include "maze_painter/data/level_info.h"

namespace Rivulo {

class DataManager;

namespace templates {
inline constexpr const char* kDefaultTile = "Maze/Tile/Default";
inline constexpr const char* kWormTile = "Maze/Tile/Worm";
inline constexpr const char* kDefaultBall = "Maze/Ball/Default";
inline constexpr const char* kDiscoBall = "Maze/Ball/Disco";
inline constexpr const char* kWormBall = "Maze/Ball/Worm";
inline constexpr const char* kGem = "Maze/Gem";
inline constexpr const char* kSouthBorder = "Maze/SouthBorder";
inline constexpr const char* kConfetti = "Maze/Effects/Confetti";
inline constexpr const char* kDiscoLights = "Maze/Effects/DiscoLights";
inline constexpr const char* kLevels = "Maze/Levels";

// Registers every template builder (once per process).
void Register();
}  // namespace templates

// The level lists of "Maze/Levels" and the themes of "Maze/Themes", into a data manager.
struct LevelsFile {
    struct Pinned {
        int targetLevel = 0;
        std::string textAsset;
        void Reflect(engine::Reflector& r) {
            r("targetLevel", targetLevel);
            r("textAsset", textAsset);
        }
    };
    std::vector<Pinned> predefinedLevels;
    std::vector<std::string> firstLevels;
    std::vector<std::string> loopLevels;
    std::string originalTheme = "default";
    std::string newDefaultTheme = "disco";
    void Reflect(engine::Reflector& r) {
        r("predefinedLevels", predefinedLevels);
        r("firstLevels", firstLevels);
        r("loopLevels", loopLevels);
        r("originalTheme", originalTheme);
        r("newDefaultTheme", newDefaultTheme);
    }
};

// A tile-map text resource; none for an empty path (an empty slot the generator fills), and none
// (logged) for a path with no resource.
TextAssetPtr LoadLevelText(const std::string& path);
void FillLevelData(DataManager& data, const std::string& levelsPath = templates::kLevels);

}  // namespace Rivulo
