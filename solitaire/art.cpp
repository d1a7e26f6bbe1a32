/*
 * Loads the solitaire's sprites and audio clips by name. Picture makes each sprite, and the
 * accessors keep their results in function-local statics, so a picture is loaded on first use and
 * then shared by all callers. Clips is the exception: it builds a new list on every call.
 */
#include "solitaire/art.h"

#include <string>

#include "engine/core/files.h"
#include "engine/core/text_resources.h"

namespace solitaire::art {

namespace {

std::shared_ptr<engine::Sprite> Picture(const std::string& name, engine::Color fallback,
                                        float w = kCardWidthPx, float h = kCardHeightPx) {
    // A picture is used at its own full pixel size. The w and h arguments matter only for the
    // plain rectangle made when the texture or its sprite cannot be had, so this never ends
    // without trying a shape.
    auto texture = engine::Texture2D::LoadResource("Solitaire/Cards/" + name);
    if (texture) {
        auto sprite = engine::Sprite::Create(
            texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())});
        if (sprite) return sprite;
    }
    auto shape = engine::Sprite::CreateShape(name, engine::SpriteShape::Rectangle, {w, h});
    (void)fallback;
    return shape;
}

}  // namespace

const std::vector<std::shared_ptr<engine::Sprite>>& Faces() {
    static const auto faces = [] {
        std::vector<std::shared_ptr<engine::Sprite>> out;
        // The position in the list is the number in the file name: entry 12 comes from "Face12".
        for (int v = 0; v < 52; ++v)
            out.push_back(Picture("Face" + std::to_string(v), engine::Color::White()));
        return out;
    }();
    return faces;
}

const std::vector<std::shared_ptr<engine::Sprite>>& Backs() {
    static const auto backs = [] {
        std::vector<std::shared_ptr<engine::Sprite>> out;
        for (int i = 0; i < 4; ++i)
            out.push_back(Picture("Back" + std::to_string(i), engine::Color::White()));
        return out;
    }();
    return backs;
}

const std::vector<std::shared_ptr<engine::Sprite>>& Backgrounds() {
    static const auto bgs = [] {
        std::vector<std::shared_ptr<engine::Sprite>> out;
        for (int i = 0; i < 3; ++i)
            out.push_back(Picture("Background" + std::to_string(i), engine::Color::White(), 100, 100));
        return out;
    }();
    return bgs;
}

std::shared_ptr<engine::Sprite> Slot() {
    static const auto s = Picture("Slot", engine::Color::White());
    return s;
}

std::shared_ptr<engine::Sprite> EmptyStock() {
    static const auto s = Picture("EmptyStock", engine::Color::White());
    return s;
}

std::shared_ptr<engine::Sprite> Frame() {
    static const auto s = Picture("Frame", engine::Color::White(), kCardWidthPx + 12, kCardHeightPx + 12);
    return s;
}

std::vector<std::shared_ptr<engine::AudioClip>> Clips() {
    std::vector<std::shared_ptr<engine::AudioClip>> out;
    // Callers get the clips by position, so a new name in the middle would shift those after it.
    for (const char* name : {"Card", "Wrong", "Win", "Lose", "Button", "AutoWin", "Hint"})
        out.push_back(engine::AudioClip::Load(std::string("Audio/Solitaire/") + name));
    return out;
}

}  // namespace solitaire::art
