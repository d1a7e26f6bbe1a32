// The registry of sprites, colour schemes, textures and icons, read from the data asset
// "SpriteAssets" at the assets root. Sprites, materials and textures are named there and resolved
// through the engine's asset libraries.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/material.h"
#include "engine/core/render/sprite.h"
#include "engine/core/render/texture.h"
#include "main_game/flow/singletons.h"
#include "main_game/level/level_records.h"

namespace Lumora::Data {

using SpritePtr = std::shared_ptr<engine::Sprite>;
using MaterialPtr = std::shared_ptr<engine::Material>;
using TexturePtr = std::shared_ptr<engine::Texture>;

class SpriteAssets : public Singletons::SingletonAsset<SpriteAssets> {
  public:
    static constexpr const char* kFullName = "Lumora.Data.SpriteAssets";

    struct BlockSprites {
        Game::ShapeType shape = Game::ShapeType::Box;
        SpritePtr lit;
        SpritePtr unlit;
        void Reflect(engine::Reflector& r) {
            r("shape", shape);
            r("lit", lit);
            r("unlit", unlit);
        }
    };

    struct ColorScheme {
        std::string name;
        std::vector<engine::Color> colors;
        std::vector<MaterialPtr> colorFillMats;
        std::vector<MaterialPtr> colorOutlineMats;
        void Reflect(engine::Reflector& r) {
            r("name", name);
            r("colors", colors);
            r("colorFillMats", colorFillMats);
            r("colorOutlineMats", colorOutlineMats);
        }
    };

    struct TutorialImageData {
        Game::TutorialImages imgType = Game::TutorialImages::None;
        SpritePtr sprite;
        void Reflect(engine::Reflector& r) {
            r("imgType", imgType);
            r("sprite", sprite);
        }
    };

    std::vector<BlockSprites> blockSprites;
    SpritePtr polyDot;
    std::vector<ColorScheme> colorSchemes;
    TexturePtr outlineUnlit;
    TexturePtr outlineLit;
    std::vector<TutorialImageData> tutorialImages;
    SpritePtr effectorAttractArrow;
    SpritePtr effectorDeflectArrow;
    SpritePtr starFilled;
    SpritePtr starEmpty;
    SpritePtr auraOrb;
    SpritePtr aura;
    SpritePtr boosterIconShoes, boosterIconBoots, boosterIconAura;
    SpritePtr boosterIconSmallShoes, boosterIconSmallBoots, boosterIconSmallAura;
    SpritePtr boosterIconBigShoes, boosterIconBigBoots, boosterIconBigAura;
    SpritePtr boosterSelectedFrame, boosterUnselectedFrame;
    SpritePtr boosterButtonShoesDefault, boosterButtonBootsDefault, boosterButtonAuraDefault;
    SpritePtr boosterSelectedCheckmark, boosterAddMore, boosterLock;

    void Reflect(engine::Reflector& r);

    // The first entry of that shape; without one the warning "No BlockSprite for shape: " and the
    // first entry (none when the list is empty).
    const BlockSprites* GetBlockSprite(Game::ShapeType shape) const;
    // Colour c of scheme s, with s = scheme mod schemes and c = colour mod that scheme's colours.
    // Indices wrap for negative numbers too; an empty scheme list or scheme is logged and gives
    // white (or no material).
    engine::Color GetColorFromScheme(int scheme, int colour) const;
    MaterialPtr GetColorOutlineMatFromScheme(int scheme, int colour) const;
    MaterialPtr GetColorFillMatFromScheme(int scheme, int colour) const;
    SpritePtr GetTutorialImage(Game::TutorialImages type) const;

  private:
    // Scheme and colour entry, or false (logged) when there is none.
    bool Locate(int scheme, int colour, size_t& s, size_t& c) const;
};

const char* ShapeTypeName(Game::ShapeType shape);

}  // namespace Lumora::Data
