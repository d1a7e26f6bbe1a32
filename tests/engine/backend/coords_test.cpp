/*
 * Checks how window, touch and drawing coordinates map to the engine's screen, whose origin is at
 * the bottom left, and how text is broken into lines. Window events and touches address pixels, so
 * the vertical flip is height - 1 - y; drawing addresses pixel edges, so there it is height - y.
 * The line breaker takes the measuring function as an argument, which lets the tests run without a
 * font.
 */
#include "engine/backend/coords.h"

#include <gtest/gtest.h>

#include "engine/backend/text_layout.h"

using engine::Vec2;
using engine::backend::ViewSize;

namespace {

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

// The top row 0 becomes 960 - 1 - 0 = 959 and row 480 becomes 479.
TEST(BackendCoords, WindowPointsFlipToTheBottomLeftOrigin) {
    const ViewSize v{540, 960, 540, 960};
    struct Case {
        float x, y;
        Vec2 screen;
    };
    for (const Case& c :
         {Case{0, 0, {0, 959}}, Case{0, 959, {0, 0}}, Case{539, 959, {539, 0}}, Case{270, 480, {270, 479}}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        ExpectNear(engine::backend::WindowToScreen(c.x, c.y, v), c.screen);
    }
}

TEST(BackendCoords, HighDensityWindowsScaleToPixels) {
    // Events come in window units, the engine counts output pixels (twice as many here).
    const ViewSize v{540, 960, 1080, 1920};
    ExpectNear(engine::backend::WindowToScreen(100, 0, v), {200, 1919});
    // A point on the far window edge is not clamped: y gives 1920 - 1 - 1920 = -1.
    ExpectNear(engine::backend::WindowToScreen(540, 960, v), {1080, -1});
    // Fractions span the last pixel index: 0.5 * 1079 = 539.5 and 0.75 * 1919 = 1439.25.
    ExpectNear(engine::backend::TouchToScreen(0.5f, 0.25f, v), {539.5f, 1439.25f});
}

TEST(BackendCoords, TouchesAreFractionsOfTheWindowAndClamped) {
    const ViewSize v{101, 201, 101, 201};
    ExpectNear(engine::backend::TouchToScreen(0, 0, v), {0, 200});
    ExpectNear(engine::backend::TouchToScreen(1, 1, v), {100, 0});
    ExpectNear(engine::backend::TouchToScreen(-0.5f, 2.0f, v), {0, 0});
}

// Edges run from 0 to the full height, so 960 maps to 0 with no pixel taken off, and the two
// mappings undo each other.
TEST(BackendCoords, DrawingMapsScreenEdgesToPixelEdges) {
    ExpectNear(engine::backend::ScreenToPixel({0, 0}, 960), {0, 960});
    ExpectNear(engine::backend::ScreenToPixel({540, 960}, 960), {540, 0});
    Vec2 p{123.5f, 456.25f};
    ExpectNear(engine::backend::PixelToScreen(engine::backend::ScreenToPixel(p, 960), 960), p);
}

// Ten pixels per byte makes widths easy to read.
float Measure(std::string_view s) {
    return 10.0f * static_cast<float>(s.size());
}

// Width 0 turns wrapping off. "hello big" measures exactly 90 and still fits. At least one
// character goes on each line, even when it is too wide, so breaking always moves forward.
TEST(BackendTextLayout, BreaksAtNewlinesAndWrapsBetweenWords) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        float width;
        Lines lines;
    };
    const Case cases[] = {
        {"one\ntwo", 0, {"one", "two"}},
        {"a\n\nb", 0, {"a", "", "b"}},
        {"hello big world", 90, {"hello big", "world"}},
        {"hello big world", 1000, {"hello big world"}},
        {"aaaaaaaaaaaa", 50, {"aaaaa", "aaaaa", "aa"}},  // a word wider than the line
        {"ab cd", 5, {"a", "b", "c", "d"}},              // not even one character fits
        {"", 100, {""}},
        {"line\r\nnext", 0, {"line", "next"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::backend::BreakLines(c.text, c.width, Measure), c.lines);
    }
}

// Each character measures 20 here: two take 40 of the 45, and a third would need 60.
TEST(BackendTextLayout, KeepsMultiByteCharactersWhole) {
    // "é" is two bytes: a cut between them would make invalid text.
    auto lines = engine::backend::BreakLines("\xC3\xA9\xC3\xA9\xC3\xA9", 45, Measure);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "\xC3\xA9\xC3\xA9");
    EXPECT_EQ(lines[1], "\xC3\xA9");
}

}  // namespace
