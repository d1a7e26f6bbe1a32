// A screen-sized overlay canvas and helpers to place widgets on it.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "tests/support/engine_fixture.h"

namespace ui_test {

// Gives each test a new root canvas with a raycaster, built in SetUp after the engine's own. Panel
// and MakeButton put widgets on it in coordinates counted from the lower-left corner, and Tap and
// injected touches use the same ones: a tap at (50, 50) hits a panel at (0, 0, 100, 100).
class UITest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Created with a RectTransform from the start; the unchecked cast in canvasRect relies on
        // that.
        canvasGo = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas = canvasGo->AddComponent<engine::Canvas>();
        canvasGo->AddComponent<engine::GraphicRaycaster>();
        // Brings the canvas up to date now, so a test can place widgets without running a frame
        // first.
        engine::Canvas::ForceUpdateCanvases();
    }

    engine::RectTransform* canvasRect() const {
        return static_cast<engine::RectTransform*>(canvasGo->transform());
    }

    // A child rect anchored at the parent's lower-left corner, covering (x, y, w, h) of it.
    engine::GameObject* Panel(const std::string& name, engine::Rect r, engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
        // Parent first: the anchors and position set below are relative to it.
        go->transform()->SetParent(parent ? parent : canvasGo->transform(), false);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        // With both anchors on one point the size delta is the size itself, and with the pivot at
        // (0, 0) the position is the lower-left corner. Rect(200, 0, 100, 100) thus spans x from
        // 200 to 300.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({r.width, r.height});
        rt->SetAnchoredPosition({r.x, r.y});
        return go;
    }
    engine::Button* MakeButton(const std::string& name, engine::Rect r, engine::Transform* parent = nullptr) {
        auto* go = Panel(name, r, parent);
        // The image is what a pointer hits. It goes on before the button, whose targetGraphic
        // tests read without setting it.
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    }
    // A tap: down in one frame, up in the next.
    void Tap(engine::Vec2 p) {
        engine::TapAt(p);
        // Runs both frames here, so click listeners have fired when Tap returns.
        Frames(2);
    }

    engine::GameObject* canvasGo = nullptr;
    engine::Canvas* canvas = nullptr;
};

// Records the pointer events it gets.
class PointerLog : public engine::Component,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
    ENGINE_COMPONENT(PointerLog, "Tests.PointerLog")
  public:
    // One word per callback, in the order they arrive; nothing here clears it.
    std::vector<std::string> events;
    void OnPointerEnter(engine::PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { events.push_back("exit"); }
    void OnPointerDown(engine::PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(engine::PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(engine::PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(engine::PointerEventData&) override { events.push_back("begindrag"); }
    void OnDrag(engine::PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { events.push_back("enddrag"); }
};

}  // namespace ui_test
