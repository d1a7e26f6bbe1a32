/*
 * Checks the game settings in their three states: the defaults built into the type, a JSON text or
 * file read over them, and the shared asset behind the static section getters. Loading changes an
 * existing object, so whatever the JSON does not supply keeps the value it had. The level section
 * is left out of the JSON on purpose and therefore does not travel with a save.
 */
#include "main_game/data/game_settings.h"

#include <nlohmann/json.hpp>

#include "tests/main_game/lumora_fixture.h"

using Lumora::Data::LumeqGameSettings;
using lumora_testing::LumoraTest;

TEST_F(LumoraTest, SettingsStartWithTheCompiledDefaults) {
    LumeqGameSettings s;
    EXPECT_FLOAT_EQ(s.block.lineThickness, 0.8f);
    EXPECT_EQ(s.block.circlePartitions, 32);
    EXPECT_EQ(s.block.pointsPlayerLightsUp, 30);
    EXPECT_EQ(s.ingame.hapticFeedbackPlayerDead, Lumora::Data::UIFeedbackType::ImpactLight);
    EXPECT_FLOAT_EQ(s.ingame.tutorialDoubleJumpFontSize, 5.0f);
    EXPECT_FLOAT_EQ(s.player.jumpPower.x, 7.2f);
    EXPECT_FLOAT_EQ(s.player.jumpPower.y, 18.0f);
    EXPECT_FLOAT_EQ(s.player.killPlayerY, 10.0f);
    EXPECT_FLOAT_EQ(s.cameraFocus.blendTime, 1.8f);
    EXPECT_FLOAT_EQ(s.cameraFocus.zoomOutGameOverDuration, 1.0f);
    EXPECT_FLOAT_EQ(s.cameraFocus.zoomOutWinDuration, 2.0f);
    EXPECT_EQ(s.level.safeColor, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(s.filePath, "Assets/_Game/Resources/GameSettings.txt");
    // 3t^2 - 2t^3, clamped outside 0..1.
    EXPECT_NEAR(s.cameraFocus.Blend(0.25f), 0.15625f, 1e-5);
    EXPECT_FLOAT_EQ(s.cameraFocus.Blend(-1), 0.0f);
    EXPECT_FLOAT_EQ(s.cameraFocus.Blend(3), 1.0f);
}

TEST_F(LumoraTest, SettingsJsonRoundTripLeavesTheLevelSection) {
    LumeqGameSettings a;
    a.block.uvScale = 0.5f;
    a.player.gravityScale = 3.0f;
    a.cameraFocus.minOrthoSize = 12;
    a.ingame.tutorialDoubleJumpText = "Tap again!";
    // Differs from the default of true, so the second object would show it if the section were
    // saved.
    a.level.drawZonesHighlights = false;
    const std::string text = a.SaveJson();
    auto j = nlohmann::json::parse(text);
    EXPECT_TRUE(j["levelSettings"].is_null());
    EXPECT_EQ(j["ingame"]["tutorialDoubleJumpText"], "Tap again!");

    LumeqGameSettings b;
    b.LoadJson(text);
    EXPECT_FLOAT_EQ(b.block.uvScale, 0.5f);
    EXPECT_FLOAT_EQ(b.player.gravityScale, 3.0f);
    EXPECT_FLOAT_EQ(b.cameraFocus.minOrthoSize, 12.0f);
    EXPECT_EQ(b.ingame.tutorialDoubleJumpText, "Tap again!");
    EXPECT_TRUE(b.level.drawZonesHighlights);

    // A text that cannot be parsed is logged and leaves the values loaded before it in place.
    b.LoadJson("not json");
    EXPECT_TRUE(log.Contains("Could not read game settings: "));
    EXPECT_FLOAT_EQ(b.block.uvScale, 0.5f);

    // The default path points into the project's assets, so the test saves to its own data folder
    // instead.
    b.filePath = engine::files::DataPath("GameSettings.txt");
    ASSERT_TRUE(b.Save());
    LumeqGameSettings c;
    c.filePath = b.filePath;
    ASSERT_TRUE(c.Load());
    EXPECT_FLOAT_EQ(c.player.gravityScale, 3.0f);
}

TEST_F(LumoraTest, ShippedSettingsAssetLoadsAndSectionsNeverFail) {
    ASSERT_NE(LumeqGameSettings::Instance(), nullptr) << log.Dump();
    EXPECT_FLOAT_EQ(LumeqGameSettings::Player().killPlayerY, 10.0f);
    EXPECT_FLOAT_EQ(LumeqGameSettings::CameraFocus().zoomOutWinDuration, 2.0f);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();

    // Without the asset the sections give the defaults, after one logged error.
    const std::string oldRoot = engine::Resources::AssetsRoot();
    engine::Resources::SetAssetsRoot(dataDir());
    // Changing the root is not enough: the instance and the asset cache would both still hand out
    // the asset loaded above.
    LumeqGameSettings::SetInstance(nullptr);
    engine::DataAssets::ClearCache();
    EXPECT_FLOAT_EQ(LumeqGameSettings::Block().spikeThickness, 0.8f);
    EXPECT_EQ(LumeqGameSettings::Level().drawZonesHighlights, true);
    // Two sections were asked for, but the failed lookup is logged once.
    EXPECT_EQ(log.Count("Could not find singleton asset LumeqGameSettings"), 1);
    // The root is shared by the whole process, so later tests need the old one back.
    engine::Resources::SetAssetsRoot(oldRoot);
}
