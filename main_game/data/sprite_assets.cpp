/*
 * Looks up sprites, colours and materials for the rest of the game in lists that Reflect fills.
 * The three scheme getters share one path: Locate turns free-running indices into valid positions,
 * then the getter reads its own list at those positions. Failed lookups are mostly logged and
 * answered with a fallback, which is the first block sprite, white or a null material, so callers
 * of the pointer-returning getters must be ready for null.
 */
#include "main_game/data/sprite_assets.h"

namespace Lumora::Data {

const char* ShapeTypeName(Game::ShapeType shape) {
    switch (shape) {
        case Game::ShapeType::Box:
            return "Box";
        case Game::ShapeType::Circle:
            return "Circle";
        case Game::ShapeType::Polygon:
            return "Polygon";
    }
    return "Unknown";
}

void SpriteAssets::Reflect(engine::Reflector& r) {
    r("blockSprites", blockSprites);
    r("polyDot", polyDot);
    r("colorSchemes", colorSchemes);
    r("outlineUnlit", outlineUnlit);
    r("outlineLit", outlineLit);
    r("tutorialImages", tutorialImages);
    r("effectorAttractArrow", effectorAttractArrow);
    r("effectorDeflectArrow", effectorDeflectArrow);
    r("starFilled", starFilled);
    r("starEmpty", starEmpty);
    r("auraOrb", auraOrb);
    r("aura", aura);
    r("boosterIconShoes", boosterIconShoes);
    r("boosterIconBoots", boosterIconBoots);
    r("boosterIconAura", boosterIconAura);
    r("boosterIconSmallShoes", boosterIconSmallShoes);
    r("boosterIconSmallBoots", boosterIconSmallBoots);
    r("boosterIconSmallAura", boosterIconSmallAura);
    r("boosterIconBigShoes", boosterIconBigShoes);
    r("boosterIconBigBoots", boosterIconBigBoots);
    r("boosterIconBigAura", boosterIconBigAura);
    r("boosterSelectedFrame", boosterSelectedFrame);
    r("boosterUnselectedFrame", boosterUnselectedFrame);
    r("boosterButtonShoesDefault", boosterButtonShoesDefault);
    r("boosterButtonBootsDefault", boosterButtonBootsDefault);
    r("boosterButtonAuraDefault", boosterButtonAuraDefault);
    r("boosterSelectedCheckmark", boosterSelectedCheckmark);
    r("boosterAddMore", boosterAddMore);
    r("boosterLock", boosterLock);
}

// A linear search, so the first of several entries with the same shape wins. The pointer aims into
// blockSprites and stays valid only while that vector is not changed.
const SpriteAssets::BlockSprites* SpriteAssets::GetBlockSprite(Game::ShapeType shape) const {
    for (const auto& b : blockSprites) {
        if (b.shape == shape) return &b;
    }
    engine::Log::Warning(std::string("No BlockSprite for shape: ") + ShapeTypeName(shape));
    return blockSprites.empty() ? nullptr : &blockSprites.front();
}

namespace {
// Signed arithmetic is needed because C++ remainders keep the sign of the dividend: index -1 with
// count 3 gives -1, and adding 3 gives slot 2. Index 7 gives 1. The count must not be zero, which
// Locate checks before each call.
size_t Wrap(int index, size_t count) {
    long long n = static_cast<long long>(count);
    long long m = index % n;
    return static_cast<size_t>(m < 0 ? m + n : m);
}
}  // namespace

// Both lists are checked for emptiness before wrapping, since Wrap divides by their size. On
// false, s and c are not a usable pair, so callers return before indexing.
bool SpriteAssets::Locate(int scheme, int colour, size_t& s, size_t& c) const {
    if (colorSchemes.empty()) {
        engine::Log::Error("No colour schemes");
        return false;
    }
    s = Wrap(scheme, colorSchemes.size());
    const ColorScheme& cs = colorSchemes[s];
    if (cs.colors.empty()) {
        engine::Log::Error("Colour scheme " + cs.name + " has no colours");
        return false;
    }
    c = Wrap(colour, cs.colors.size());
    return true;
}

engine::Color SpriteAssets::GetColorFromScheme(int scheme, int colour) const {
    size_t s = 0, c = 0;
    if (!Locate(scheme, colour, s, c)) return engine::Color(1, 1, 1, 1);
    return colorSchemes[s].colors[c];
}

namespace {
// The index was wrapped by the number of colours, not of materials, so a scheme with 4 colours and
// 3 materials reaches this check with c = 3 and gets null.
MaterialPtr MaterialAt(const std::vector<MaterialPtr>& list, size_t c, const std::string& scheme) {
    if (c < list.size()) return list[c];
    engine::Log::Error("Colour scheme " + scheme + " has fewer materials than colours");
    return nullptr;
}
}  // namespace

MaterialPtr SpriteAssets::GetColorOutlineMatFromScheme(int scheme, int colour) const {
    size_t s = 0, c = 0;
    if (!Locate(scheme, colour, s, c)) return nullptr;
    return MaterialAt(colorSchemes[s].colorOutlineMats, c, colorSchemes[s].name);
}

MaterialPtr SpriteAssets::GetColorFillMatFromScheme(int scheme, int colour) const {
    size_t s = 0, c = 0;
    if (!Locate(scheme, colour, s, c)) return nullptr;
    return MaterialAt(colorSchemes[s].colorFillMats, c, colorSchemes[s].name);
}

// A type without an entry gives null, and unlike the other lookups nothing is logged.
SpritePtr SpriteAssets::GetTutorialImage(Game::TutorialImages type) const {
    for (const auto& t : tutorialImages) {
        if (t.imgType == type) return t.sprite;
    }
    return nullptr;
}

}  // namespace Lumora::Data
