// Small builders for screens in code: canvases, boxes, fills, labels, images and buttons bound to
// named methods, laid out in a 1080 x 1920 portrait reference frame (origin bottom left).
#pragma once

#include <string>

#include "engine/core/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

inline constexpr engine::Vec2 kReference{1080.0f, 1920.0f};

// A root canvas (overlay, scaled to the reference) with a raycaster.
engine::GameObject* CanvasRoot(const std::string& name, int sortingOrder);
// A UI object under `parent`, anchored to the normalised rect [min, max] of the parent and
// inset by nothing; with min == max it is a box of `size` at that anchor, offset by `position`.
engine::GameObject* Box(engine::GameObject* parent, const std::string& name, engine::Vec2 anchorMin,
                        engine::Vec2 anchorMax, engine::Vec2 position = {}, engine::Vec2 size = {});
// The whole of the parent.
engine::GameObject* Fill(engine::GameObject* parent, const std::string& name);
engine::Image* AddImage(engine::GameObject* go, engine::Color color, bool raycastTarget = true);
engine::Text* AddText(engine::GameObject* go, const std::string& text, int fontSize,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                      engine::Color color = engine::Color::White());
// A button on the object (with an image to hit) that calls `method` on `target`.
engine::Button* AddButton(engine::GameObject* go, const engine::Object* target, const std::string& method,
                          engine::CallArg arg = {});
// A labelled button box.
engine::Button* LabelButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                            const engine::Object* target, const std::string& method,
                            engine::CallArg arg = {});

// A colour picker filling the object: the square on the left, the hue strip on the right under a
// swatch of the colour, each with its marker.
engine::ColorPicker* AddColorPicker(engine::GameObject* go);

}  // namespace engine::ui
