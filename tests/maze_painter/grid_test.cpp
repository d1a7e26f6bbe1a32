// The tile-map reader, the refused maps, and where the field transforms put a record.
#include <gtest/gtest.h>

#include "maze_painter/grid/grid_builder.h"
#include "maze_painter/grid/grid_helper.h"
#include "maze_painter/grid/grid_tmx_reader.h"
#include "maze_painter/grid/rivlo_grid.h"
#include "maze_painter/grid/tile.h"
#include "tests/maze_painter/maze_fixture.h"

namespace maze_tests {
namespace {

using Rivulo::EFieldRotation;
using Rivulo::GridTMXReader;
using Rivulo::RivloGrid;
using Rivulo::TileGrid;

// Checks the way from level text to a built field in two stages. The reader tests turn small
// documents, put together by Map, into a TileGrid and compare it as text through Art, or expect no
// grid and a reason. The transform and build tests then take a known grid, turn it and look at
// where the records and their tiles end up. Rows are written from the top in text, while y = 0 is
// the bottom row of a grid, so the drawings and the coordinates run in opposite directions.
std::string Map(const std::string& attrs, const std::string& csv, bool layer = true) {
    return "<map " + attrs + ">" + (layer ? "<layer name=\"a\">" : "") + "<data encoding=\"csv\">" + csv +
           "</data>" + (layer ? "</layer>" : "") + "</map>";
}

// Free cells as text, top row first.
std::string Art(const TileGrid& g) {
    std::string s;
    for (int y = g.height() - 1; y >= 0; --y) {
        for (int x = 0; x < g.width(); ++x) s += g.at(x, y).IsFree ? '.' : '#';
        // A slash stands between rows and none follows the bottom one, so a field of 3 by 2 reads
        // like ".#./#.#".
        if (y) s += '/';
    }
    return s;
}

// Built on the engine fixture and not on MazeTest, since the reader is called directly and no
// level has to be loaded.
class GridReaderTest : public testing_support::EngineTest {};

TEST_F(GridReaderTest, ReadsTileMapsByTheLineFieldAndCodeRules) {
    struct Case {
        const char* name;
        std::string csv;
        int width, height;
        const char* art;
        int badFields;
    } cases[] = {
        // The first kept line is the top row; the empty lines after the opening and before the
        // closing tag are skipped, and so is a trailing comma's empty field.
        {"trailing commas", "\n1,0,1,\n0,1,0\n", 3, 2, ".#./#.#", 0},
        {"carriage returns and spaces", "\r\n 1 ,0,\t1\r\n0,+1,0\r\n", 3, 2, ".#./#.#", 0},
        // 0 is a wall; any other number is free, also 37, negatives and numbers past 2^31.
        {"numbers", "37,-2,0\n4294967296,0,1", 3, 2, "..#/.#.", 0},
        // A bad field is logged and skipped without moving the column; a short line is skipped.
        {"bad field", "1,x,0,1\n1,1\n0,1,1", 3, 2, ".#./#..", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        std::string error;
        auto grid = GridTMXReader::GenerateTileDataFromTMX(c.csv, c.width, c.height, &error);
        ASSERT_TRUE(grid) << error;
        EXPECT_EQ(Art(*grid), c.art);
        EXPECT_EQ(log.Count("WTF"), c.badFields);
        // Each record carries its own coordinates, and they have to agree with its place in the
        // grid. Tile maps set no gems, whatever the number in the cell.
        grid->ForEach([](int x, int y, const Rivulo::TileData& d) {
            EXPECT_EQ(d.xPos, x);
            EXPECT_EQ(d.yPos, y);
            EXPECT_FALSE(d.SpawnWithGem);
        });
    }
}

TEST_F(GridReaderTest, RefusesMapsThatCannotBePlayed) {
    struct Case {
        const char* name;
        std::string xml;
        const char* reason;
    } cases[] = {
        {"not xml", "<map", "not a tile-map document"},
        {"no map", "<level><layer/><data>1</data></level>", "no map element"},
        {"no layer", Map("width=\"1\" height=\"1\"", "1", false), "no layer element"},
        {"no data", "<map width=\"1\" height=\"1\"><layer/></map>", "no data element"},
        {"no width", Map("height=\"1\"", "1"), "the map has no width"},
        {"bad height", Map("width=\"1\" height=\"1.5\"", "1"), "the map's height is not a number"},
        {"zero size", Map("width=\"0\" height=\"1\"", "1"), "the map's width is out of range"},
        {"huge size", Map("width=\"100000\" height=\"100000\"", "1"), "the map's width is out of range"},
        {"long line", Map("width=\"2\" height=\"1\"", "1,1,1"), "more values than the width 2 on line 1"},
        {"more lines", Map("width=\"1\" height=\"1\"", "1\n1"), "more lines than the height 1"},
        {"unset cells", Map("width=\"2\" height=\"2\"", "1,1"), "2 cells are not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(GridTMXReader::GenerateTileDataFromTMXText(c.xml, &error));
        // Only the start of the message is compared, so a reason may be followed by details. The
        // huge map has a bad width and a bad height, and the width is the one reported.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
    }
}

TEST_F(GridReaderTest, ReadsTheFirstMapAndTheFirstDataAnywhere) {
    const std::string xml =
        "<?xml version=\"1.0\"?><world><map width=\"2\" height=\"1\"><tileset/></map><map width=\"9\" "
        "height=\"9\"/><layer/><group><data encoding=\"base64\">0,1</data></group><data>1,1</data></world>";
    // The size comes from the first map, 2 by 1, though its layer and data lie outside it. The
    // first data holds 0,1 and gives "#."; the later 1,1 would give "..". The base64 attribute has
    // no effect, and the text is read as plain numbers.
    auto grid = GridTMXReader::GenerateTileDataFromTMXText(xml);
    ASSERT_TRUE(grid);
    EXPECT_EQ(Art(*grid), "#.");
}

TEST_F(GridReaderTest, PlainCsvUsesTheOppositeCodes) {
    // Here 0 is free and 1 is a wall, the reverse of the tile map. Code 2 marks a gem but leaves
    // the record not free, so it prints as a wall. The x is logged and skipped, which leaves three
    // values in the second line. No size is passed in; it follows from the text.
    auto grid = GridTMXReader::GenerateTileDataFromCSV("0,1,2\n1,0,x,1\n");
    ASSERT_TRUE(grid);
    EXPECT_EQ(Art(*grid), ".##/#.#");
    EXPECT_TRUE(grid->at(2, 1).SpawnWithGem);
    EXPECT_EQ(log.Count("WTF"), 1);
    EXPECT_FALSE(GridTMXReader::GenerateTileDataFromCSV("\n\n"));
}

// With the record at (3,7), _90 swaps the coordinates to (7,3). _180 counts both from the far
// side: 19 - 3 = 16 and 14 - 7 = 7. _270 does both, giving (14 - 7, 19 - 3) = (7,16). Values
// outside the enumeration leave the field as it is. Row 7 is the middle of 15, so its mirror image
// is the same row; the gem cases further down show the flip in y.
TEST(FieldRotation, MovesARecordOfA20By15Grid) {
    struct Case {
        EFieldRotation rotation;
        int width, height, x, y;
    } cases[] = {{EFieldRotation::_90, 15, 20, 7, 3},
                 {EFieldRotation::_180, 20, 15, 16, 7},
                 {EFieldRotation::_270, 15, 20, 7, 16},
                 {EFieldRotation::_360, 20, 15, 3, 7},
                 {static_cast<EFieldRotation>(0), 20, 15, 3, 7},
                 {static_cast<EFieldRotation>(9), 20, 15, 3, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rotation));
        int w = 0, h = 0, x = 0, y = 0;
        RivloGrid::FieldSize(c.rotation, 20, 15, w, h);
        RivloGrid::Transform(c.rotation, 20, 15, 3, 7, x, y);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

class GridBuildTest : public MazeTest {};

TEST_F(GridBuildTest, BuildsTheTransformedFieldInTheHorizontalPlane) {
    // The same drawing under each transform: walls and cells land where the table says.
    const std::vector<std::string> art = {"#####", "#...#", "#.#.#", "#..g#", "#####"};
    LoadGame();
    struct Case {
        EFieldRotation rotation;
        int gemX, gemY;
    } cases[] = {{EFieldRotation::_360, 3, 1},
                 {EFieldRotation::_90, 1, 3},
                 {EFieldRotation::_180, 1, 3},
                 {EFieldRotation::_270, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rotation));
        // LoadGame has already built a field, and each case builds another on the same grid
        // object, so the old tiles must go first.
        Grid()->ClearGrid();
        Grid()->Create(GridFromArt(art), c.rotation);
        // In the drawing the gem is at (3,1), as rows count from the bottom. Under _180 it moves
        // to (4 - 3, 4 - 1) = (1,3).
        EXPECT_TRUE(TileAt(c.gemX, c.gemY)->SpawnWithGem());
        // Walls get tiles as well: 5 by 5 gives 25, and tiles left from an earlier case would
        // raise the count.
        EXPECT_EQ(Grid()->allTiles.size(), 25u);
        // Grid x is world x, grid y is world z, at the cell pitch, centred on the origin.
        const engine::Vec3 p = TileAt(4, 2)->transform()->position() - TileAt(0, 0)->transform()->position();
        EXPECT_NEAR(p.x, 4 * 0.99f, 1e-4);
        EXPECT_NEAR(p.z, 2 * 0.99f, 1e-4);
        EXPECT_NEAR(p.y, 0, 1e-6);
        EXPECT_EQ(TileAt(2, 2)->name(), "Tile x= 2 y= 2");
    }
}

TEST_F(GridBuildTest, LookupsAtTheEdgesAndTheClosestCell) {
    LoadGame();
    auto* helper = Grid()->GetComponent<Rivulo::GridHelper>();
    EXPECT_EQ(helper->TryGetCell(-1, 0), nullptr);
    // fieldSizeX is one past the last column, so it gives null just as -1 does.
    EXPECT_EQ(helper->TryGetCell(Grid()->fieldSizeX, 0), nullptr);
    EXPECT_EQ(helper->TryGetCell(0, 0), TileAt(0, 0));
    // Midway between two cells, the one visited first (smaller x) wins.
    const engine::Vec3 mid =
        (TileAt(1, 1)->transform()->position() + TileAt(2, 1)->transform()->position()) * 0.5f;
    EXPECT_EQ(helper->GetClosestTile(mid), TileAt(1, 1));
    // Row 0 has the smallest z and row fieldSizeY - 1 the largest, because grid y runs along world
    // z.
    EXPECT_FLOAT_EQ(helper->MinTileZ(), TileAt(0, 0)->transform()->position().z);
    EXPECT_FLOAT_EQ(helper->MaxTileZ(), TileAt(0, Grid()->fieldSizeY - 1)->transform()->position().z);
}

}  // namespace
}  // namespace maze_tests
