// Fuzz target: maze tile-maps (XML with a CSV layer) and the plain CSV level format, as outside
// input. A map that reads gives a grid within the size limit whose records hold their own
// coordinates; written out again it reads back equal, and every field transform maps it onto a
// grid of the transformed size one to one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "maze_painter/grid/grid_builder.h"
#include "maze_painter/grid/grid_tmx_reader.h"
#include "maze_painter/grid/rivlo_grid.h"

namespace {

using Rivulo::EFieldRotation;
using Rivulo::GridTMXReader;
using Rivulo::TileGrid;

void Check(bool ok) {
    if (!ok) std::abort();
}

// The grid as a tile-map. No line break after the opening tag: in a map one cell wide that empty
// line would have as many fields as the width and count as the top row.
std::string Write(const TileGrid& g) {
    std::string csv;
    for (int y = g.height() - 1; y >= 0; --y) {
        for (int x = 0; x < g.width(); ++x)
            csv += g.at(x, y).IsFree ? (x + 1 < g.width() ? "1," : "1") : (x + 1 < g.width() ? "0," : "0");
        if (y) csv += "\n";
    }
    return "<map width=\"" + std::to_string(g.width()) + "\" height=\"" + std::to_string(g.height()) +
           "\"><layer><data encoding=\"csv\">" + csv + "</data></layer></map>";
}

void CheckGrid(const TileGrid& g) {
    Check(g.width() >= 1 && g.height() >= 1 && g.width() <= GridTMXReader::kMaxSide &&
          g.height() <= GridTMXReader::kMaxSide);
    g.ForEach([](int x, int y, const Rivulo::TileData& d) {
        Check(d.xPos == x && d.yPos == y && !d.SpawnWithGem);
    });
    auto again = GridTMXReader::GenerateTileDataFromTMXText(Write(g));
    Check(again && *again == g);
    (void)Rivulo::GridBuilder::HasStartCell(g);
    for (EFieldRotation r :
         {EFieldRotation::_90, EFieldRotation::_180, EFieldRotation::_270, EFieldRotation::_360}) {
        int w = 0, h = 0;
        Rivulo::RivloGrid::FieldSize(r, g.width(), g.height(), w, h);
        std::set<std::pair<int, int>> seen;
        g.ForEach([&](int x, int y, const Rivulo::TileData&) {
            int nx = 0, ny = 0;
            Rivulo::RivloGrid::Transform(r, g.width(), g.height(), x, y, nx, ny);
            Check(nx >= 0 && ny >= 0 && nx < w && ny < h);
            Check(seen.insert({nx, ny}).second);
        });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsole(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto grid = GridTMXReader::GenerateTileDataFromTMXText(text, &error)) {
        CheckGrid(*grid);
    } else {
        Check(!error.empty());
    }
    if (auto csv = GridTMXReader::GenerateTileDataFromCSV(text)) {
        Check(csv->width() <= GridTMXReader::kMaxSide && csv->height() <= GridTMXReader::kMaxSide);
    }
    return 0;
}
