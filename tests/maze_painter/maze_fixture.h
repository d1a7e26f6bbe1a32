// The maze painter's tests run the real registrations (shell, kit and game) on a fresh engine per
// test, with the shell's statics reset, no network, and the hub's current game set to the maze.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "kit/swipe/direction.h"
#include "maze_painter/data/level_info.h"
#include "maze_painter/grid/tile_data.h"
#include "tests/support/engine_fixture.h"

namespace Rivulo {
class WorldManager;
class Player;
class RivuloPlayerController;
class RivloGrid;
class GridManager;
class Tile;
class PlayerAccount;
class DataManager;
}  // namespace Rivulo

namespace maze_tests {

// A level drawn as text, top row first: '#' a wall, '.' a free cell, 'g' a free cell with a gem.
Rivulo::TileGrid GridFromArt(const std::vector<std::string>& rows);
// The same drawing as a tile-map document (walls 0, free cells 1).
std::string TmxFromArt(const std::vector<std::string>& rows);
Rivulo::TextAssetPtr TextAsset(const std::string& name, const std::string& text);

class MazeTest : public testing_support::EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Loads "_GameScene" at that stored level and theme (empty: the game's own choice) and runs
    // `frames` frames.
    void LoadGame(int storedLevel = 0, const std::string& themeId = "default", int frames = 2);
    // Plays this drawing as the level: the kept data manager's lists are replaced, then the scene
    // is loaded again.
    void PlayArt(const std::vector<std::string>& rows, const std::string& themeId = "default");
    void Reload(int frames = 2);

    Rivulo::WorldManager* World() const;
    Rivulo::Player* Ball() const;
    Rivulo::RivuloPlayerController* Controller() const;
    Rivulo::RivloGrid* Grid() const;
    Rivulo::GridManager* Manager() const;
    Rivulo::Tile* TileAt(int x, int y) const;
    Rivulo::PlayerAccount* Account() const;
    // Slides in that direction and runs until the slide ended (at most two seconds).
    void Slide(kit::EDirection d);
    int PaintedCount() const;
    int FreeCount() const;
};

}  // namespace maze_tests
