// Reads maze levels: tile-map documents (XML with one CSV layer) and the plain CSV format.
//
// In tile-maps tile number 0 is a wall and every other number a free cell; the first kept text
// line is the top row. A level that cannot be played is refused with the reason: no "map", "layer"
// or "data" element, a missing, bad or oversized size, more values on a line or more lines than the
// size, or cells the data leaves unset. Nothing is ever written outside the grid.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/text_resources.h"
#include "maze_painter/grid/tile_data.h"

namespace Rivulo {

class GridTMXReader {
  public:
    // The largest width or height a level may declare.
    static constexpr int kMaxSide = 256;

    // The grid of a tile-map asset, or none; `error` (when given) receives the reason.
    static std::optional<TileGrid> GenerateTileDataFromTMX(const engine::TextAsset& asset,
                                                           std::string* error = nullptr);
    static std::optional<TileGrid> GenerateTileDataFromTMXText(std::string_view xml,
                                                               std::string* error = nullptr);
    // The CSV data of a layer with its declared size.
    static std::optional<TileGrid> GenerateTileDataFromTMX(std::string_view csv, int width, int height,
                                                           std::string* error = nullptr);
    // The plain CSV format (0 free, anything else a wall, 2 also a gem); none when it has no line.
    static std::optional<TileGrid> GenerateTileDataFromCSV(std::string_view csv);
};

}  // namespace Rivulo
