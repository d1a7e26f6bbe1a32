/*
 * Estimates how much room text takes from its code point count, without measuring glyphs, and ties
 * fonts to the component that shows text. Font::Create gives every font a "Text" material of its
 * own, which TextMesh::Awake hands to a MeshRenderer that has none. TextMesh::EstimatedSize picks
 * the font and size, lets Font::EstimateSize work in pixels and scales the result to local units.
 */
#include "engine/core/render/font.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/render/mesh_renderer.h"

namespace engine {

std::shared_ptr<Font> Font::Create(std::string name, int fontSize) {
    auto f = std::make_shared<Font>();
    f->name = std::move(name);
    f->fontSize = fontSize > 0 ? fontSize : 16;
    f->material = Material::Create("Text");
    f->material->name = "Font Material";
    return f;
}

const std::shared_ptr<Font>& Font::Default() {
    static const std::shared_ptr<Font> f = Create("DejaVuSans", 14);
    return f;
}

float Font::EstimateLineWidth(std::string_view line, int size) const {
    size_t chars = 0;
    for (unsigned char c : line) {
        if ((c & 0xC0) != 0x80) ++chars;  // count UTF-8 code points
    }
    return static_cast<float>(chars) * static_cast<float>(size) * 0.55f;
}

void Font::EstimateSize(std::string_view text, int size, float& width, float& height) const {
    width = 0.0f;
    int lines = 1;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view line =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        width = std::max(width, EstimateLineWidth(line, size));
        if (nl == std::string_view::npos) break;
        ++lines;
        // After a trailing newline start equals the text's length, where substr is still valid, so
        // an empty last line is counted.
        start = nl + 1;
    }
    // Lines "ab" and "cde" at size 10 give width 3 * 10 * 0.55 = 16.5 and height 2 * 11.5 = 23.
    // Empty text has no height although lines starts at 1.
    height = text.empty() ? 0.0f : static_cast<float>(lines) * lineHeight(size);
}

TextMesh::TextMesh() : font(Font::Default()) {}

void TextMesh::Awake() {
    auto* r = GetComponent<MeshRenderer>();
    if (!r) r = gameObject()->AddComponent<MeshRenderer>();
    if (r && !r->sharedMaterial() && font) r->SetSharedMaterial(font->material);
}

Vec2 TextMesh::EstimatedSize() const {
    const Font& f = font ? *font : *Font::Default();
    int size = fontSize > 0 ? fontSize : f.fontSize;
    float w = 0, h = 0;
    f.EstimateSize(text, size, w, h);
    // "Hello World" at 14 pixels measures 84.7 by 16.1, so with characterSize and lineSpacing at 1
    // the result is 8.47 by 1.61.
    float k = characterSize * 0.1f;
    return {w * k, h * k * lineSpacing};
}

void TextMesh::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("text", text);
    r("font", font);
    r("fontSize", fontSize);
    r("characterSize", characterSize);
    r("fontStyle", fontStyle);
    r("anchor", anchor);
    r("alignment", alignment);
    r("lineSpacing", lineSpacing);
    r("tabSize", tabSize);
    r("richText", richText);
    r("color", color);
}

}  // namespace engine
