/*
 * Turns a level asset or the builder's own settings into cells and has the referenced RivloGrid
 * create itself from them. GenerateGrid drives this: it clears the old grid, picks a source, then
 * creates. Tile-maps pass through ReadLevel, and when that yields nothing control falls through to
 * the seeded generator. The CSV readers and the test maze are not called on this path.
 */
#include "maze_painter/grid/grid_builder.h"

#include <cstdlib>

#include "maze_painter/grid/grid_tmx_reader.h"
#include "maze_painter/grid/rivlo_grid.h"

namespace Rivulo {

void GridBuilder::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("grid", grid);
    r("UseTestTmx", UseTestTmx);
    r("UseGenerationAlgorithm", UseGenerationAlgorithm);
    r("UsePredefinedSeed", UsePredefinedSeed);
    r("PredefinedSeed", PredefinedSeed);
    r("UsedSeed", UsedSeed);
    r("MAX_SEED", MAX_SEED);
    r("gen_targetEdges", gen_targetEdges);
    r("gen_width", gen_width);
    r("gen_height", gen_height);
    r("gen_minLength", gen_minLength);
    r("gen_maxLength", gen_maxLength);
}

// Returns null when no grid is referenced; the cells are still generated then, and the object is
// renamed all the same.
RivloGrid* GridBuilder::GenerateGrid(const TextAssetPtr& targetTMX, EFieldRotation fieldRotationParameter) {
    ClearGrid();
    TileGrid tiles = GenerateTileData(targetTMX);
    if (grid) grid->Create(tiles, fieldRotationParameter);
    return grid.Get();
}

bool GridBuilder::HasStartCell(const TileGrid& tiles) {
    bool found = false;
    tiles.ForEach([&](int, int, const TileData& d) { found = found || (d.IsFree && !d.SpawnWithGem); });
    return found;
}

std::optional<TileGrid> GridBuilder::ReadLevel(const engine::TextAsset& asset) const {
    std::string reason;
    std::optional<TileGrid> tiles = GridTMXReader::GenerateTileDataFromTMX(asset, &reason);
    if (tiles && !HasStartCell(*tiles)) {
        reason = "no free cell without a gem to start on";
        tiles.reset();
    }
    if (!tiles)
        engine::Log::Error(std::string(kRefusedPrefix) + asset.name + " cannot be played: " + reason +
                               "; it is generated instead",
                           this);
    return tiles;
}

TileGrid GridBuilder::GenerateTileData(const TextAssetPtr& targetTMX) {
    // In the editor either switch sets the level's own map aside; elsewhere a given map comes
    // first. With both switches on, a test map still wins over the generator. A level map that
    // ReadLevel turns down leads to the generator, not to the test map.
    const bool switches = UseGenerationAlgorithm || UseTestTmx;
    if (targetTMX && (!switches || !engine::Application::isEditor())) {
        gameObject()->SetName("Grid " + targetTMX->name);
        if (auto tiles = ReadLevel(*targetTMX)) return std::move(*tiles);
    } else if (UseTestTmx && tmxFile) {
        gameObject()->SetName("Grid " + tmxFile->name);
        if (auto tiles = ReadLevel(*tmxFile)) return std::move(*tiles);
    }
    TileGrid tiles = GenerateTileDataFromAlgorithm();
    // Generation sets UsedSeed, so the name has to be built after it.
    gameObject()->SetName("Grid generated " + std::to_string(UsedSeed));
    return tiles;
}

TileGrid GridBuilder::GenerateTileDataFromAlgorithm() {
    TileGrid tiles(gen_width, gen_height);
    // The generator derives run positions from the coordinates stored in the cells, so they are
    // filled in first.
    tiles.ForEach([&](int x, int y, const TileData&) { tiles.at(x, y) = TileData(x, y); });
    if (!_gridGenerator) _gridGenerator = std::make_unique<GridGenerator>();
    int seed = PredefinedSeed;
    if (!UsePredefinedSeed) {
        // With MAX_SEED at 1000, a tick count of -1234 leaves -234 and gives seed 234.
        int bound = MAX_SEED;
        if (bound <= 100) {
            engine::Log::Error(kSeedTooSmall, this);
            bound = 100;
        }
        // The remainder takes the sign of the tick count; its absolute value is the seed.
        seed = std::abs(engine::Clock::TickCount() % bound);
        // Kept so that turning UsePredefinedSeed on afterwards repeats the maze just made, given
        // the same gen_ settings.
        PredefinedSeed = seed;
    }
    UsedSeed = seed;
    _gridGenerator->Generate(seed, gen_minLength, gen_maxLength, gen_targetEdges, tiles);
    return tiles;
}

void GridBuilder::ClearGrid() {
    if (grid) grid->ClearGrid();
}

std::optional<TileGrid> GridBuilder::GenerateTileDataFromCSV() {
    if (!csvSource) return std::nullopt;
    return GenerateTileDataFromCSV(csvSource->text);
}

std::optional<TileGrid> GridBuilder::GenerateTileDataFromCSV(std::string_view text) {
    return GridTMXReader::GenerateTileDataFromCSV(text);
}

// The loop bounds leave the outer ring untouched, and Contains allows for a grid smaller than the
// gen_ sizes.
void GridBuilder::GenerateTestMaze(TileGrid& tiles) const {
    const int centre = gen_width / 2;
    for (int x = 1; x <= gen_width - 2; ++x) {
        for (int y = 1; y <= gen_height - 2; ++y) {
            if (!tiles.Contains(x, y) || (x == centre && y == centre)) continue;
            tiles.at(x, y).IsFree = true;
        }
    }
}

}  // namespace Rivulo
