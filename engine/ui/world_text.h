// Text placed in the world (not on a canvas): a rect transform gives its size and pivot; the
// backend draws the string there, fontSize world units per em scaled by the object.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/render/font.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class WorldText : public Component {
    ENGINE_COMPONENT(WorldText, "Engine.WorldText")
  public:
    WorldText();
    std::string text;
    std::shared_ptr<Font> font;
    float fontSize = 36.0f;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool enableWordWrapping = true;
    int sortingOrder = 0;

    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
    // Estimated size of the string in world units (before the object's scale).
    Vec2 EstimatedSize() const;
    void Reflect(Reflector& r) override;

  protected:
    void Awake() override;
};

}  // namespace engine
