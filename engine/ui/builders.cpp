#include "engine/ui/builders.h"

namespace engine::ui {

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
    t->raycastTarget = false;
    return t;
}

engine::Button* AddButton(engine::GameObject* go, const engine::Object* target, const std::string& method,
                          engine::CallArg arg) {
    if (!go->GetComponent<engine::Image>()) AddImage(go, engine::Color(1, 1, 1, 0.15f));
    auto* b = go->AddComponent<engine::Button>();
    if (target) b->onClick.AddPersistentCall(target, method, std::move(arg));
    return b;
}

engine::Button* LabelButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                            const engine::Object* target, const std::string& method, engine::CallArg arg) {
    engine::GameObject* go = Box(parent, name, anchor, anchor, position, size);
    AddImage(go, engine::Color(0.16f, 0.2f, 0.32f, 0.95f));
    engine::Button* b = AddButton(go, target, method, std::move(arg));
    AddText(Fill(go, "Label"), label, 44);
    return b;
}

}  // namespace engine::ui
