// Where a level's cells come from: its tile-map, a test tile-map, or the seeded generator. A
// tile-map that cannot be played is logged with its name and the level is generated instead.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/core.h"
#include "maze_painter/data/level_info.h"
#include "maze_painter/grid/grid_generator.h"

namespace Rivulo {

class RivloGrid;

class GridBuilder : public engine::Component {
    ENGINE_COMPONENT(GridBuilder, "Rivulo.GridBuilder")
  public:
    static constexpr const char* kSeedTooSmall = "Max seed too small!!!";
    // "Level <name> cannot be played: <reason>; it is generated instead"
    static constexpr const char* kRefusedPrefix = "Level ";

    engine::Ref<RivloGrid> grid;
    bool UseTestTmx = false;
    TextAssetPtr tmxFile;
    TextAssetPtr csvSource;
    bool UseGenerationAlgorithm = false;
    bool UsePredefinedSeed = false;
    int PredefinedSeed = 0;
    int UsedSeed = 0;
    int MAX_SEED = 1000;
    int gen_targetEdges = 50;
    int gen_width = 20;
    int gen_height = 15;
    int gen_minLength = 2;
    int gen_maxLength = 12;

    RivloGrid* GenerateGrid(const TextAssetPtr& targetTMX, EFieldRotation fieldRotationParameter);
    TileGrid GenerateTileData(const TextAssetPtr& targetTMX);
    void ClearGrid();
    TileGrid GenerateTileDataFromAlgorithm();
    std::optional<TileGrid> GenerateTileDataFromCSV();
    static std::optional<TileGrid> GenerateTileDataFromCSV(std::string_view text);
    void GenerateTestMaze(TileGrid& tiles) const;

    // Whether a grid can be played: at least one free cell without a gem for the ball to start on.
    static bool HasStartCell(const TileGrid& tiles);

    void Reflect(engine::Reflector& r) override;

  private:
    // The tile-map's grid when it can be played; otherwise logs why and gives none.
    std::optional<TileGrid> ReadLevel(const engine::TextAsset& asset) const;

    std::unique_ptr<GridGenerator> _gridGenerator;
};

}  // namespace Rivulo
