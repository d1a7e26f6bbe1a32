/*
 * Assembles UI objects from components in code, each builder resting on the simpler ones. Box
 * creates and places a child; Fill, LabelButton and the colour picker's parts all go through it,
 * then add graphics and behaviour to the object it returns. Parents must exist first, because a
 * child is attached as soon as it is created.
 */
#include "engine/ui/builders.h"

namespace engine::ui {

// Match 0.5 weighs width and height equally when the canvas is scaled to the reference. A 1080 x
// 1920 screen gives scale 1, and 2160 x 3840 gives 2, so layouts keep their numbers on both.
engine::GameObject* CanvasRoot(const std::string& name, int sortingOrder) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kReference;
    scaler->matchWidthOrHeight = 0.5f;
    go->AddComponent<engine::GraphicRaycaster>();
    return go;
}

engine::GameObject* Box(engine::GameObject* parent, const std::string& name, engine::Vec2 anchorMin,
                        engine::Vec2 anchorMax, engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot({0.5f, 0.5f});
    // The size delta is added to the span between the anchors. With equal anchors it is the box's
    // size; with anchors (0, 0) to (1, 1) zero means exactly the parent's size, and a negative
    // value shrinks the box.
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

engine::GameObject* Fill(engine::GameObject* parent, const std::string& name) {
    return Box(parent, name, {0, 0}, {1, 1});
}

engine::Image* AddImage(engine::GameObject* go, engine::Color color, bool raycastTarget) {
    auto* img = go->AddComponent<engine::Image>();
    img->color = color;
    img->raycastTarget = raycastTarget;
    return img;
}

engine::Text* AddText(engine::GameObject* go, const std::string& text, int fontSize,
                      engine::TextAnchor alignment, engine::Color color) {
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    // The label takes no hits, leaving them to the graphic behind it.
    t->raycastTarget = false;
    return t;
}

engine::Button* AddButton(engine::GameObject* go, const engine::Object* target, const std::string& method,
                          engine::CallArg arg) {
    // A button needs a graphic that ray casts can hit, so an object without an image gets a faint
    // white one. An image already there is kept with its colour.
    if (!go->GetComponent<engine::Image>()) AddImage(go, engine::Color(1, 1, 1, 0.15f));
    auto* b = go->AddComponent<engine::Button>();
    // With a null target the button is still made, and the caller can add listeners to `onClick`
    // itself.
    if (target) b->onClick.AddPersistentCall(target, method, std::move(arg));
    return b;
}

engine::Button* LabelButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                            const engine::Object* target, const std::string& method, engine::CallArg arg) {
    engine::GameObject* go = Box(parent, name, anchor, anchor, position, size);
    // Must come before AddButton, which would otherwise add its own faint image.
    AddImage(go, engine::Color(0.16f, 0.2f, 0.32f, 0.95f));
    engine::Button* b = AddButton(go, target, method, std::move(arg));
    AddText(Fill(go, "Label"), label, 44);
    return b;
}

namespace {

engine::RectTransform* Marker(engine::GameObject* parent, engine::Vec2 size) {
    engine::GameObject* go = Box(parent, "Handle", {0, 0}, {0, 0}, {}, size);
    AddImage(go, engine::Color(1, 1, 1, 0.9f), false);
    // A dark centre inside the light marker: stretched anchors with -8 leave 4 units of border on
    // each side, so a 28 x 28 marker gets a 20 x 20 centre. Neither image takes hits, so a press
    // on the marker falls through to the area below it.
    AddImage(Box(go, "Inner", {0, 0}, {1, 1}, {}, {-8, -8}), engine::Color(0.1f, 0.1f, 0.1f, 0.9f), false);
    return static_cast<engine::RectTransform*>(go->transform());
}

// The area holds a pointer to its picker and the part it stands for, so the picker component has
// to exist before its areas.
engine::RawImage* Area(engine::GameObject* parent, const std::string& name, engine::Vec2 min,
                       engine::Vec2 max, engine::ColorPicker* picker, engine::ColorPickerArea::Part part) {
    engine::GameObject* go = Box(parent, name, min, max);
    auto* image = go->AddComponent<engine::RawImage>();
    auto* area = go->AddComponent<engine::ColorPickerArea>();
    area->part = part;
    area->picker = picker;
    return image;
}

}  // namespace

engine::ColorPicker* AddColorPicker(engine::GameObject* go) {
    // The picker wakes with its parts in place.
    const bool active = go->activeSelf();
    // Remembering the object's own state and restoring it at the end keeps an object that the
    // caller had switched off from being switched on here.
    go->SetActive(false);
    auto* picker = go->AddComponent<engine::ColorPicker>();
    using Part = engine::ColorPickerArea::Part;
    picker->saturationValueArea =
        Area(go, "SaturationValue", {0, 0}, {0.8f, 1}, picker, Part::SaturationValue);
    picker->saturationValueHandle = Marker(picker->saturationValueArea->gameObject(), {28, 28});
    // The strip ends at 0.8 of the height and the swatch starts at 0.85, which leaves a gap of 5%
    // between them; the same gap separates both from the square.
    picker->hueStrip = Area(go, "Hue", {0.85f, 0}, {1, 0.8f}, picker, Part::Hue);
    picker->hueHandle = Marker(picker->hueStrip->gameObject(), {0, 16});
    picker->swatch = AddImage(Box(go, "Swatch", {0.85f, 0.85f}, {1, 1}), engine::Color::White(), false);
    go->SetActive(active);
    return picker;
}

}  // namespace engine::ui
