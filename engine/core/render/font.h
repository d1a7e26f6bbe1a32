// Fonts and 3D text meshes. Headless a font is a name, a size and a material; text extents are
// estimated from the character count (the window backend measures real glyphs).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/render/material.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class TextAlignment { Left, Center, Right };

class Font : public RenderAsset {
  public:
    static std::shared_ptr<Font> Create(std::string name, int fontSize = 16);
    static std::shared_ptr<Font> CreateDynamicFontFromOSFont(std::string name, int size) {
        return Create(std::move(name), size);
    }
    // "DejaVuSans", the font every text starts with.
    static const std::shared_ptr<Font>& Default();

    int fontSize = 16;
    bool dynamic = true;
    // What a text mesh's renderer draws with.
    std::shared_ptr<Material> material;

    // Estimated extents at a pixel size: 0.55 em per character, 1.15 em per line.
    float EstimateLineWidth(std::string_view line, int size) const;
    float lineHeight(int size) const { return static_cast<float>(size) * 1.15f; }
    // Widest line and total height of a text with '\n' line breaks.
    void EstimateSize(std::string_view text, int size, float& width, float& height) const;
};

// Text drawn in the world. Its object's MeshRenderer (added when missing) draws with the font's
// material unless it has one of its own.
class TextMesh : public Component {
    ENGINE_COMPONENT(TextMesh, "Engine.TextMesh")
  public:
    TextMesh();
    std::string text = "Hello World";
    std::shared_ptr<Font> font;
    // 0 takes the font's size.
    int fontSize = 0;
    float characterSize = 1.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.0f;
    float tabSize = 4.0f;
    bool richText = true;
    Color color = Color::White();

    // Estimated size in local units (characterSize * pixel size / 10 per em, as drawn).
    Vec2 EstimatedSize() const;
    void Reflect(Reflector& r) override;

  protected:
    void Awake() override;
};

}  // namespace engine
