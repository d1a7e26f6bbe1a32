/*
 * Draws nothing itself: it keeps the text settings, makes sure a rect transform is there, and
 * estimates and serializes the text.
 */
#include "engine/ui/world_text.h"

#include "engine/core/game_object.h"

namespace engine {

WorldText::WorldText() : font(Font::Default()) {}

void WorldText::Awake() {
    // rectTransform() casts the object's transform and yields null for a plain one.
    if (!dynamic_cast<RectTransform*>(transform())) gameObject()->AddComponent<RectTransform>();
}

Vec2 WorldText::EstimatedSize() const {
    const Font& f = font ? *font : *Font::Default();
    float w = 0, h = 0;
    // Estimate at 100 px per em, then scale to the font size in units.
    f.EstimateSize(text, 100, w, h);
    // An estimate of 250 x 100 at fontSize 36 gives 90 x 36 units.
    return {w * fontSize / 100.0f, h * fontSize / 100.0f};
}

void WorldText::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("text", text);
    r("font", font);
    r("fontSize", fontSize);
    r("color", color);
    r("alignment", alignment);
    r("enableWordWrapping", enableWordWrapping);
    r("sortingOrder", sortingOrder);
}

}  // namespace engine
