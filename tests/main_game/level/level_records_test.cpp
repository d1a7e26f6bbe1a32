/*
 * Checks how level JSON becomes a GameLevelData record and how GameLevelAssets lists, finds and
 * reorders level texts. Parsing goes through FromText: members that are absent or wrongly typed
 * leave defaults, while text that is not JSON makes the whole read fail. The list tests look
 * levels up by a number starting at 1 or by uid, and rebuild the list from a folder. The last test
 * takes the shipped folders through both halves. The levels folder, the assets root and the
 * registered list are process-wide, so tests set them before use.
 */
#include "main_game/level/level_records.h"

#include <filesystem>
#include <fstream>

#include "main_game/flow/ab_test_config.h"
#include "main_game/level/game_level_assets.h"
#include "tests/main_game/lumora_fixture.h"

using Lumora::Data::GameLevelAssets;
using Lumora::Data::TextResource;
using Lumora::Game::GameLevelData;
using lumora_testing::LumoraTest;

namespace {

// Absent members, an unknown member, a null spike link and a wall with an empty name.
constexpr const char* kFixture = R"({
  "uid": "1a2b3c4d",
  "version": 1,
  "player": {"x": 1.5, "y": -2},
  "editorNote": "unknown members are ignored",
  "blockData": [
    {"name": "", "position": {"x": 3, "y": 4}, "rotation": {"x": 0, "y": 0, "z": 0.7071, "w": 0.7071},
     "shape": 1, "circleRadius": 2.5,
     "topSpikes": {"useSpikes": true, "spikes": null}, "botSpikes": {"useSpikes": false},
     "leftSpikes": {"useSpikes": true, "minRange": 0.25, "maxRange": 0.5}, "rightSpikes": {},
     "showTutorialtext": true, "tutorialText": "Jump!", "tutorialImage": 2, "tutorialEffect": 1},
    {"name": "Poly", "shape": 2, "polygonPoints": [{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 0, "y": 1}],
     "mustBeListToWin": false, "isKinematic": true, "useMove": true, "direction": {"x": 0, "y": 2},
     "usePivotRotation": true, "pivotRotateSpeed": 15, "pivotPos": {"x": 1, "y": 2, "z": 3},
     "useExplode": true, "explodePoints": [{"x": 0.5, "y": 0.5}],
     "topSpikes": {}, "botSpikes": {}, "leftSpikes": {}, "rightSpikes": {}}
  ],
  "wallData": [{"name": "", "position": {"x": 0, "y": 9}, "rotation": {"x": 0, "y": 0, "z": 0, "w": 1},
                "size": {"x": 10, "y": 1}, "disableOnJump": true}],
  "noReviveZonesData": [{"name": "", "mode": 1, "positions": [{"x": 0, "y": 0}, {"x": 2, "y": 0}, {"x": 2, "y": 2}]},
                        {"name": null, "safeSpotPosition": {"x": 4, "y": 5}}]
})";

}  // namespace

TEST_F(LumoraTest, LevelFixtureReadsIntoItsRecord) {
    GameLevelData level;
    ASSERT_TRUE(GameLevelData::FromText(kFixture, "Fixture", level));
    EXPECT_EQ(level.uid, "1a2b3c4d");
    EXPECT_EQ(level.version, 1);
    EXPECT_FLOAT_EQ(level.player.x, 1.5f);
    EXPECT_EQ(level.jumps1Star, 5);  // absent: defaults
    EXPECT_EQ(level.jumps2Star, 3);
    EXPECT_TRUE(level.starData.empty());

    ASSERT_EQ(level.blockData.size(), 2u);
    const auto& round = level.blockData[0];
    // The text gives this block an empty name and ObjectName falls back to "Block". The revive
    // zones checked below differ: there an empty name is kept and only null falls back.
    EXPECT_EQ(round.ObjectName(), "Block");
    // Enums are stored as numbers: shape 1 reads as Circle, tutorialImage 2 as LeftTap and
    // tutorialEffect 1 as DoubleJump.
    EXPECT_EQ(round.shape, Lumora::Game::ShapeType::Circle);
    EXPECT_FLOAT_EQ(round.circleRadius, 2.5f);
    // The text's z and w of 0.7071 are the sine and cosine of 45 degrees, which as a quaternion is
    // a quarter turn about z.
    EXPECT_FLOAT_EQ(round.rotation.z, 0.7071f);
    EXPECT_TRUE(round.mustBeListToWin);  // absent: must be lit
    // This side also carries a null spike link, which must not stop its other members from being
    // read.
    EXPECT_TRUE(round.topSpikes.useSpikes);
    EXPECT_FLOAT_EQ(round.topSpikes.minRange, 0.0f);  // only useSpikes: the whole side
    EXPECT_FLOAT_EQ(round.topSpikes.maxRange, 1.0f);
    EXPECT_FLOAT_EQ(round.leftSpikes.minRange, 0.25f);
    EXPECT_FLOAT_EQ(round.leftSpikes.maxRange, 0.5f);
    EXPECT_FALSE(round.rightSpikes.useSpikes);
    EXPECT_TRUE(round.showTutorialtext);
    EXPECT_EQ(round.tutorialImage, Lumora::Game::TutorialImages::LeftTap);
    EXPECT_EQ(round.tutorialEffect, Lumora::Game::TutorialEffect::DoubleJump);
    EXPECT_FALSE(round.doNotRevive);

    const auto& poly = level.blockData[1];
    EXPECT_EQ(poly.ObjectName(), "Poly");
    EXPECT_EQ(poly.polygonPoints.size(), 3u);
    EXPECT_FALSE(poly.mustBeListToWin);
    EXPECT_TRUE(poly.isKinematic);
    EXPECT_FLOAT_EQ(poly.direction.y, 2.0f);
    EXPECT_FLOAT_EQ(poly.pivotPos.z, 3.0f);
    EXPECT_FLOAT_EQ(poly.pivotRotateSpeed, 15.0f);
    EXPECT_EQ(poly.explodePoints.size(), 1u);
    // Rotation absent: all four zero, as the record's default.
    EXPECT_EQ(poly.rotation, engine::Quat(0, 0, 0, 0));

    ASSERT_EQ(level.wallData.size(), 1u);
    EXPECT_EQ(level.wallData[0].ObjectName(), "Wall");
    EXPECT_TRUE(level.wallData[0].disableOnJump);

    ASSERT_EQ(level.noReviveZonesData.size(), 2u);
    EXPECT_EQ(level.noReviveZonesData[0].ObjectName(), "");  // empty stays empty
    EXPECT_EQ(level.noReviveZonesData[0].mode, 1);
    EXPECT_EQ(level.noReviveZonesData[1].ObjectName(), "ReviveZone");  // null gives the default
    EXPECT_FLOAT_EQ(level.noReviveZonesData[1].safeSpotPosition.y, 5.0f);
    // The unknown member, the nulls and the absent members must all pass without an error in the
    // log.
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(LumoraTest, WrongTypedMembersAreLoggedWithTheirKeyAndSkipped) {
    GameLevelData level;
    // Wrongly typed members do not fail the read: the result is still true, and only the log tells
    // that something was skipped.
    ASSERT_TRUE(GameLevelData::FromText(
        R"({"jumps1Star": "many", "jumps2Star": 2, "blockData": [{"colorIdx": 1.5, "boxSize": {"x": 2, "y": 1}}],
            "wallData": 7})",
        "Bad", level));
    EXPECT_EQ(level.jumps1Star, 5);
    // The member after the bad one is still read: 2 comes from the text, while the default would
    // be 3.
    EXPECT_EQ(level.jumps2Star, 2);
    ASSERT_EQ(level.blockData.size(), 1u);
    // 1.5 is a number but not a whole one; it is refused and the default 0 stays, rather than
    // being cut to 1.
    EXPECT_EQ(level.blockData[0].colorIdx, 0);
    EXPECT_FLOAT_EQ(level.blockData[0].boxSize.x, 2.0f);
    // A number where a list belongs leaves the list empty.
    EXPECT_TRUE(level.wallData.empty());
    EXPECT_TRUE(log.Contains("JSON member 'jumps1Star'"));
    EXPECT_TRUE(log.Contains("JSON member 'colorIdx'"));
    EXPECT_TRUE(log.Contains("JSON member 'wallData'"));
}

TEST_F(LumoraTest, UnreadableTextAndExtraStarsAreHandled) {
    GameLevelData level;
    // Preset to a value that is not the default, so the 5 after the failed read shows that the
    // record was reset and not left as it was.
    level.jumps1Star = 99;
    EXPECT_FALSE(GameLevelData::FromText("{ not json", "Broken", level));
    EXPECT_TRUE(log.Contains("Could not read level Broken: "));
    EXPECT_EQ(level.jumps1Star, 5);

    ASSERT_TRUE(GameLevelData::FromText(
        R"({"starData": [{"x":1,"y":1},{"x":2,"y":2},{"x":3,"y":3},{"x":4,"y":4}]})", "Stars", level));
    // Only three stars are kept, while the log names the four found in the text.
    EXPECT_EQ(level.starData.size(), 3u);
    EXPECT_TRUE(log.Contains("Level Stars has 4 stars"));
}

TEST_F(LumoraTest, IsEqualComparesTheJsonForm) {
    GameLevelData a, b;
    // Both records come from the same text. The names "A" and "B" passed here must not take part
    // in the comparison.
    ASSERT_TRUE(GameLevelData::FromText(kFixture, "A", a));
    ASSERT_TRUE(GameLevelData::FromText(kFixture, "B", b));
    EXPECT_TRUE(a.IsEqual(b));
    // One changed field inside a nested block is enough to make the records differ.
    b.blockData[1].colorIdx = 3;
    EXPECT_FALSE(a.IsEqual(b));
}

TEST_F(LumoraTest, LevelNumberOutsideTheListIsLoggedNotFollowed) {
    GameLevelAssets& levels = UseLevels(3);
    // Index 1 holds level number 2, because numbers start at 1.
    levels.allLevels[1] = nullptr;  // a missing entry
    // With three levels, 0 and -1 lie below the range, 4 and 400 above it, and 2 hits the null
    // entry.
    for (int number : {0, -1, 4, 400, 2}) {
        // Clearing in each round keeps the count to the lines of the current number.
        log.Clear();
        EXPECT_EQ(levels.GetLevel(number), nullptr);
        EXPECT_EQ(log.Count("No level with idx: " + std::to_string(number)), 1) << number;
        GameLevelData record;
        EXPECT_FALSE(levels.ReadLevel(number, record));
    }
    ASSERT_NE(levels.GetLevel(3), nullptr);
    EXPECT_EQ(levels.GetLevel(3)->name, "L3");
    GameLevelData third;
    EXPECT_TRUE(levels.ReadLevel(3, third));
    EXPECT_EQ(third.uid, "L3");
    // UseLevels writes the same string as name and uid. The null entry is still in the list, so
    // the lookup by uid has to cope with it.
    EXPECT_EQ(levels.GetByUid("L1")->name, "L1");
    EXPECT_EQ(levels.GetByUid("nope"), nullptr);
}

TEST_F(LumoraTest, UpdateAllLevelsKeepsAuthoredOrderAndAppendsNewTexts) {
    namespace fs = std::filesystem;
    const std::string oldRoot = engine::Resources::AssetsRoot();
    const fs::path root = fs::path(dataDir()) / "assets";
    fs::create_directories(root / "Folder");
    // An empty object is enough as content, since this test looks only at names and order.
    for (const char* n : {"A", "B", "C", "X"})
        std::ofstream(root / "Folder" / (std::string(n) + ".json")) << "{}";
    engine::Resources::SetAssetsRoot(root.string());

    auto levels = std::make_shared<GameLevelAssets>();
    // The list holds a duplicate (C), a text that is about to vanish (X) and one that never
    // existed (Gone).
    ASSERT_TRUE(engine::json::Read(
        R"({"allLevels": ["Folder/C", "Folder/X", "Folder/A", "Folder/C", "Folder/Gone"]})", *levels));
    EXPECT_TRUE(log.Contains("Text resource not found: Folder/Gone"));
    // X was found when the list was read, so its entry is filled; the update has to drop it
    // because the folder no longer has it.
    fs::remove(root / "Folder" / "X.json");  // X left the folder
    GameLevelAssets::LevelsFolder = "Folder/";
    levels->UpdateAllLevels();
    std::vector<std::string> names;
    // Follows each entry without a null check, so the update must also have removed the entry that
    // Gone left behind.
    for (const TextResource& t : levels->allLevels) names.push_back(t->name);
    // From C, X, A, C, Gone: C and A keep their order, X, the second C and Gone fall out, and B,
    // in the folder but not in the list, goes to the end.
    EXPECT_EQ(names, (std::vector<std::string>{"C", "A", "B"}));
    engine::Resources::SetAssetsRoot(oldRoot);
}

TEST_F(LumoraTest, ShippedLevelsLoadInPlayOrderAndParse) {
    // Each pair is a levels folder and the number of levels expected in it.
    for (const auto& [folder, count] : std::vector<std::pair<std::string, int>>{
             {Lumora::Game::LevelOptimizationConfig2::LevelsFolderDefault, 8},
             {Lumora::Game::LevelOptimizationConfig::LevelsFolderOptimized, 3},
             {Lumora::Game::LevelOptimizationConfig2::LevelsFolderOptimized, 3}}) {
        SCOPED_TRACE(folder);
        // Each round starts from a newly loaded list; otherwise the order built for the previous
        // folder would carry over into this one.
        GameLevelAssets::SetInstance(nullptr);
        engine::DataAssets::ClearCache();
        GameLevelAssets* levels = GameLevelAssets::Instance();
        ASSERT_NE(levels, nullptr);
        GameLevelAssets::LevelsFolder = folder;
        levels->UpdateAllLevels();
        ASSERT_EQ(levels->LevelCount(), count);
        std::string previous;
        for (int n = 1; n <= count; ++n) {
            auto text = levels->GetLevel(n);
            ASSERT_NE(text, nullptr);
            EXPECT_TRUE(text->path.starts_with(folder)) << text->path;
            // Names must rise strictly, which also rules out duplicates. The comparison is by
            // character, so a name with 10 would come before one with 2 unless its digits are
            // padded.
            EXPECT_LT(previous, text->name);  // play order
            previous = text->name;
            GameLevelData record;
            ASSERT_TRUE(GameLevelData::FromText(*text, record));
            EXPECT_FALSE(record.blockData.empty());
            EXPECT_LE(record.starData.size(), 3u);
            for (const auto& b : record.blockData) {
                if (b.shape == Lumora::Game::ShapeType::Polygon) {
                    // Fewer than three corners enclose no area.
                    EXPECT_GE(b.polygonPoints.size(), 3u);
                }
                if (b.useExplode) {
                    EXPECT_FALSE(b.explodePoints.empty());
                }
            }
        }
    }
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
    // Skipped members do not fail FromText, so a wrong type in a shipped level would show up only
    // here.
    EXPECT_EQ(log.Count("JSON member"), 0) << log.Dump();
}
