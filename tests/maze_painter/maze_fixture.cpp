/*
 * Turns levels drawn as text into tile grids or tile-map documents, and drives the real game for
 * the tests. Set-up puts the shell, web, debug, device and haptic statics into a known state
 * around the base engine fixture. A test then loads the game scene at a stored level, or plays a
 * drawing by replacing the data manager's level lists and loading the scene again. The lookups
 * find the current scene's objects on each call, so they stay valid across a reload where a
 * pointer kept by the test may not.
 */
#include "tests/maze_painter/maze_fixture.h"

#include "app/scenes/scenes.h"
#include "engine/web/web.h"
#include "kit/device/device_helper.h"
#include "kit/utils/debug_helper.h"
#include "maze_painter/data/data_manager.h"
#include "maze_painter/data/player_account.h"
#include "maze_painter/grid/rivlo_grid.h"
#include "maze_painter/grid/tile.h"
#include "maze_painter/haptics/haptic_feedback_helper.h"
#include "maze_painter/play/grid_manager.h"
#include "maze_painter/play/player.h"
#include "maze_painter/play/player_controller.h"
#include "maze_painter/play/world_manager.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "shell/shell_config.h"

namespace maze_tests {

using namespace Rivulo;

TileGrid GridFromArt(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size());
    // The first row sets the width for all rows, so no later row may be shorter. No rows at all
    // give a 0 by 0 grid.
    const int w = h ? static_cast<int>(rows[0].size()) : 0;
    TileGrid grid(w, h);
    for (int i = 0; i < h; ++i) {
        for (int x = 0; x < w; ++x) {
            const char c = rows[static_cast<size_t>(i)][static_cast<size_t>(x)];
            // Text runs downward while y runs upward, so the row index is flipped: with 4 rows,
            // row 0 lands at y 3 and row 3 at y 0.
            grid.at(x, h - 1 - i) = TileData(x, h - 1 - i, c != '#', c == 'g');
        }
    }
    return grid;
}

std::string TmxFromArt(const std::vector<std::string>& rows) {
    std::string data;
    for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t x = 0; x < rows[i].size(); ++x) {
            data += rows[i][x] == '#' ? "0" : "1";
            // Commas go between cells, also across a line end, but not after the very last cell:
            // "#." over ".#" becomes "0,1," and then "1,0". Rows keep their top-first order, and a
            // gem cell is written as a plain 1.
            data += (x + 1 < rows[i].size() || i + 1 < rows.size()) ? "," : "";
        }
        data += "\n";
    }
    return "<map width=\"" + std::to_string(rows.empty() ? 0 : rows[0].size()) + "\" height=\"" +
           std::to_string(rows.size()) + "\"><layer><data encoding=\"csv\">\n" + data +
           "</data></layer></map>";
}

TextAssetPtr TextAsset(const std::string& name, const std::string& text) {
    auto a = std::make_shared<engine::TextAsset>();
    a->name = name;
    a->path = "Test/" + name;
    a->text = text;
    return a;
}

void MazeTest::SetUp() {
    EngineTest::SetUp();
    shell::MainAll::_indexGame = shell::MainAll::_RIVLOBALLP;
    shell::GameHooks::ClearAll();
    app::RegisterScenes();
    shell::ShellConfig config;
    config.cannedWebRoutes.clear();
    // A loopback address, so a feed request could not leave the machine.
    config.feedUrl = "http://127.0.0.1:9/Dashmere.txt";
    shell::ShellConfig::Set(config);
    engine::web::SetCannedOnly(true);
    kit::DebugHelper::Reset();
    kit::DeviceHelper::ResetForTests();
    HapticFeedbackHelper::ResetForTests();
}

void MazeTest::TearDown() {
    shell::GameHooks::ClearAll();
    HapticFeedbackHelper::ResetForTests();
    kit::DebugHelper::Reset();
    EngineTest::TearDown();
}

void MazeTest::LoadGame(int storedLevel, const std::string& themeId, int frames) {
    engine::Prefs::SetInt("CurrentLevel", storedLevel);
    if (!themeId.empty()) engine::Prefs::SetString("StoredThemeId", themeId);
    // An account that already lives may hold values of its own, so they are set besides the prefs.
    // An empty theme id leaves the stored theme as it is in both places.
    if (PlayerAccount::HasInstance()) {
        PlayerAccount::GetInstance()->CurrentLevel().SetValue(storedLevel);
        if (!themeId.empty()) PlayerAccount::GetInstance()->StoredThemeId().SetValue(themeId);
    }
    engine::SceneManager::LoadScene(WorldManager::kGameScene);
    Frames(frames);
}

void MazeTest::PlayArt(const std::vector<std::string>& rows, const std::string& themeId) {
    // The first load brings up the data manager whose lists are replaced below; the drawing itself
    // is played only after the reload, as the one entry for stored level 0.
    LoadGame(0, themeId, 1);
    DataManager* data = DataManager::GetInstance();
    data->predefinedLevels.clear();
    data->loopLevels.clear();
    data->firstLevels = {TextAsset("Art", TmxFromArt(rows))};
    Reload();
}

void MazeTest::Reload(int frames) {
    engine::SceneManager::LoadScene(WorldManager::kGameScene);
    Frames(frames);
}

WorldManager* MazeTest::World() const {
    return WorldManager::HasInstance() ? WorldManager::GetInstance() : nullptr;
}
Player* MazeTest::Ball() const {
    return Player::HasInstance() ? Player::GetInstance() : nullptr;
}
RivuloPlayerController* MazeTest::Controller() const {
    return Ball() ? Ball()->controller() : nullptr;
}
RivloGrid* MazeTest::Grid() const {
    return RivloGrid::HasInstance() ? RivloGrid::GetInstance() : nullptr;
}
GridManager* MazeTest::Manager() const {
    return engine::FindFirstObjectOfType<GridManager>();
}
Tile* MazeTest::TileAt(int x, int y) const {
    // Gives null without a grid or outside its bounds, so tests can ask for neighbours beyond the
    // edge.
    return Grid() && Grid()->Tiles().Contains(x, y) ? Grid()->Tiles().at(x, y).Get() : nullptr;
}
PlayerAccount* MazeTest::Account() const {
    // Unlike the lookups above, this one creates the account when there is none.
    return PlayerAccount::GetOrCreateInstance();
}

void MazeTest::Slide(kit::EDirection d) {
    Controller()->MoveDirection(d);
    // A blocked move never starts moving, so the loop then ends without running a frame. The cap
    // of 120 frames keeps a slide that does not end from hanging the test.
    for (int i = 0; i < 120 && Controller()->IsMoving(); ++i) Frames(1);
}

int MazeTest::PaintedCount() const {
    int n = 0;
    Grid()->Tiles().ForEach([&](int, int, const engine::Ref<Tile>& t) { n += t && t->IsPainted() ? 1 : 0; });
    return n;
}

int MazeTest::FreeCount() const {
    int n = 0;
    Grid()->Tiles().ForEach([&](int, int, const engine::Ref<Tile>& t) { n += t && t->IsFree() ? 1 : 0; });
    return n;
}

}  // namespace maze_tests
