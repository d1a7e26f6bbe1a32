// The runner's script parser: what each command takes, and the first bad line with its reason.
#include "app/script.h"

#include <gtest/gtest.h>

using app::script::Parse;
using app::script::Verb;

// One script covers fourteen commands, and the checks pick them by index, so adding or moving a
// script line shifts the indices below.
TEST(ScriptParse, ReadsEveryCommandWithItsNumbers) {
    const auto p = Parse(
        "# a comment line\n"
        "\n"
        "wait 4.5   # trailing comment\n"
        "frames 3\n"
        "tap 540 960\n"
        "touch move -20 2000.5 3\n"
        "touch up 1 2\n"
        "mouse move 10 20\n"
        "mouse down 1\n"
        "mouse up\n"
        "key press Escape\n"
        "click Hub/Entries/Entry3\n"
        "load MainMenu\n"
        "expect-scene MainMenu\n"
        "log   hub reached, twice  \n"
        "timescale 0.5\r\n");
    ASSERT_TRUE(p.isOk()) << p.error;
    // Sixteen lines go in; the comment line and the empty one yield no command, which leaves 14.
    ASSERT_EQ(p.commands.size(), 14u);
    const auto& c = p.commands;
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].verb, Verb::Wait);
    EXPECT_EQ(c[0].numbers, std::vector<double>{4.5});
    EXPECT_EQ(c[3].numbers, (std::vector<double>{-20, 2000.5, 3}));
    EXPECT_EQ(c[4].numbers, (std::vector<double>{1, 2, 0}));  // finger 0 by default
    EXPECT_EQ(c[6].numbers, std::vector<double>{1});
    EXPECT_EQ(c[7].numbers, std::vector<double>{0});  // button 0 by default
    EXPECT_EQ(c[8].action, "press");
    EXPECT_EQ(c[8].text, "Escape");
    EXPECT_EQ(c[9].text, "Hub/Entries/Entry3");
    // Blanks around the message are trimmed, while the comma and the inner spaces stay.
    EXPECT_EQ(c[12].text, "hub reached, twice");
    // This line ends in a carriage return and a newline, so the parse succeeds only if the
    // carriage return stays out of the number.
    EXPECT_EQ(c[13].verb, Verb::TimeScale);
    EXPECT_TRUE(Parse("").isOk());
    EXPECT_TRUE(Parse("frames 0").isOk());  // no newline at the end
}

TEST(ScriptParse, RefusesBadLinesAndNumbersThatDoNotFit) {
    // NaN compares false with both ends of a range, so a plain below-or-above test would let it
    // through. 1e30 does not fit an integer type, and converting it is undefined, so the range has
    // to be tested on the floating-point value first.
    struct Case {
        const char* line;
        const char* error;  // the start of the reason
    } cases[] = {
        {"bogus line here", "unknown command 'bogus'"},
        {"wait", "wait SECONDS"},
        {"wait -1", "'-1' is not a number from 0 to 86400"},
        {"wait infinity", "'infinity' is not a number from"},
        {"wait 1e300", "'1e300' is not a number from"},
        {"wait nan", "'nan' is not a number from"},
        {"frames -2", "'-2' is not a whole number from 0 to"},
        {"frames 1.5", "'1.5' is not a whole number"},
        {"frames 1e30", "'1e30' is not a whole number"},
        {"frames nan", "'nan' is not a whole number"},
        {"frames ten", "'ten' is not a number"},
        {"tap 1", "tap X Y"},
        {"tap 1 nan", "'nan' is not a number from -100000 to 100000"},
        {"touch move 20 20 11e30", "'11e30' is not a whole number from 0 to 9"},
        {"touch hold 1 2", "touch down|move|up X Y [FINGER]"},
        {"mouse down 1e10", "'1e10' is not a whole number from 0 to 2"},
        {"mouse down -1", "'-1' is not a whole number"},
        {"mouse move 1", "mouse down|up [BUTTON] or mouse move X Y"},
        {"key press NoSuchKey", "unknown key NoSuchKey"},
        {"key tap A", "key down|up|press NAME"},
        {"click", "click OBJECT/PATH"},
        {"expect-scene a b", "expect-scene NAME"},
        {"timescale 1e9", "'1e9' is not a number from 0 to 100"},
    };
    for (const auto& c : cases) {
        // The bad line comes third, after a good command and an empty line: errorLine must count
        // the empty line, and the good first command must be dropped as well.
        const auto p = Parse(std::string("frames 1\n\n") + c.line + "\nframes 1\n");
        EXPECT_FALSE(p.isOk()) << c.line;
        EXPECT_EQ(p.errorLine, 3) << c.line;
        EXPECT_TRUE(p.error.starts_with(c.error)) << c.line << " -> " << p.error;
        EXPECT_TRUE(p.commands.empty()) << c.line;
    }
}

// The scene check is a callback: without one a name passes unchecked, with one a false answer
// makes the load line the error.
TEST(ScriptParse, LoadChecksTheSceneOnlyWhenAskedTo) {
    EXPECT_TRUE(Parse("load Anything").isOk());
    const auto p = Parse("load Nowhere", [](std::string_view s) { return s == "MainMenu"; });
    EXPECT_EQ(p.errorLine, 1);
    EXPECT_TRUE(p.error.starts_with("no scene named Nowhere")) << p.error;
    EXPECT_TRUE(Parse("load MainMenu", [](std::string_view s) { return s == "MainMenu"; }).isOk());
}
