/*
 * Checks lookups of colours, materials, block sprites and tutorial images, and what they answer
 * when nothing matches. The scheme test encodes both indices in the data it builds, so a returned
 * value tells which slot was read. Fallbacks are checked together with the log text they leave.
 */
#include "main_game/data/sprite_assets.h"

#include "tests/main_game/lumora_fixture.h"

using Lumora::Data::SpriteAssets;
using Lumora::Game::ShapeType;
using lumora_testing::LumoraTest;

namespace {

// Colour c of scheme s gets r = s and g = c, and the material names carry both digits: scheme 1,
// colour 1 has "fill11". The digits are joined without a separator, so the names stay clear while
// indices have one digit.
SpriteAssets Schemes(int schemes, int colours) {
    SpriteAssets a;
    for (int s = 0; s < schemes; ++s) {
        SpriteAssets::ColorScheme cs;
        cs.name = "S" + std::to_string(s);
        for (int c = 0; c < colours; ++c) {
            cs.colors.emplace_back(static_cast<float>(s), static_cast<float>(c), 0.0f, 1.0f);
            auto fill = engine::Material::Create();
            fill->name = "fill" + std::to_string(s) + std::to_string(c);
            cs.colorFillMats.push_back(fill);
            auto outline = engine::Material::Create();
            outline->name = "outline" + std::to_string(s) + std::to_string(c);
            cs.colorOutlineMats.push_back(outline);
        }
        a.colorSchemes.push_back(cs);
    }
    return a;
}

}  // namespace

TEST_F(LumoraTest, ColourSchemesWrapBothIndices) {
    SpriteAssets a = Schemes(3, 4);
    const struct {
        int scheme, colour;
        float wantScheme, wantColour;
    } cases[] = {{7, 5, 1, 1}, {0, 0, 0, 0}, {2, 3, 2, 3}, {3, 4, 0, 0}, {-1, -1, 2, 3}};
    for (auto c : cases) {
        engine::Color col = a.GetColorFromScheme(c.scheme, c.colour);
        EXPECT_FLOAT_EQ(col.r, c.wantScheme) << c.scheme << "," << c.colour;
        EXPECT_FLOAT_EQ(col.g, c.wantColour) << c.scheme << "," << c.colour;
    }
    EXPECT_EQ(a.GetColorFillMatFromScheme(7, 5)->name, "fill11");
    EXPECT_EQ(a.GetColorOutlineMatFromScheme(7, 5)->name, "outline11");

    // Scheme 1 keeps four colours but one fill material, so index 2 is valid as a colour and still
    // has no material.
    a.colorSchemes[1].colorFillMats.resize(1);
    EXPECT_EQ(a.GetColorFillMatFromScheme(1, 2), nullptr);
    EXPECT_TRUE(log.Contains("Colour scheme S1 has fewer materials than colours"));
    SpriteAssets empty;
    EXPECT_EQ(empty.GetColorFromScheme(0, 0), engine::Color(1, 1, 1, 1));
    EXPECT_TRUE(log.Contains("No colour schemes"));
}

TEST_F(LumoraTest, BlockSpritesAndTutorialImages) {
    SpriteAssets a;
    EXPECT_EQ(a.GetBlockSprite(ShapeType::Box), nullptr);
    auto box = engine::Sprite::CreateShape("box", engine::SpriteShape::Rectangle, {10, 10});
    auto circle = engine::Sprite::CreateShape("circle", engine::SpriteShape::Circle, {10, 10});
    a.blockSprites = {{ShapeType::Box, box, box}, {ShapeType::Circle, circle, circle}};
    EXPECT_EQ(a.GetBlockSprite(ShapeType::Circle)->lit, circle);
    // Clearing here ties the message below to the Polygon lookup, which has no entry and answers
    // with the box.
    log.Clear();
    EXPECT_EQ(a.GetBlockSprite(ShapeType::Polygon)->lit, box);
    EXPECT_TRUE(log.Contains("No BlockSprite for shape: Polygon"));

    a.tutorialImages = {{Lumora::Game::TutorialImages::LeftTap, box}};
    EXPECT_EQ(a.GetTutorialImage(Lumora::Game::TutorialImages::LeftTap), box);
    EXPECT_EQ(a.GetTutorialImage(Lumora::Game::TutorialImages::RightTap), nullptr);
}

TEST_F(LumoraTest, ShippedSpriteAssetLoads) {
    // With no instance set, Instance() has to provide one itself.
    SpriteAssets::SetInstance(nullptr);
    SpriteAssets* a = SpriteAssets::Instance();
    ASSERT_NE(a, nullptr) << log.Dump();
    EXPECT_GE(a->colorSchemes.size(), 1u);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
    SpriteAssets::SetInstance(nullptr);
}
