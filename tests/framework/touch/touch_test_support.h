// A rectangular zone in screen pixels, a main camera for zones to see through, and a small
// script of input for the touch tests.
#pragma once

#include <sstream>
#include <string>

#include "engine/core/render/camera.h"
#include "framework/touch/touch_button_controller.h"
#include "framework/touch/touch_scheduling.h"
#include "tests/framework/framework_fixture.h"

// Inside when min <= point < max.
class PixelZone : public KivButton::TouchZoneBase {
    ENGINE_COMPONENT(PixelZone, "Tests.PixelZone")
  public:
    engine::Vec2 min{0, 0};
    engine::Vec2 max{500, 500};

  protected:
    bool _ContainsScreenPoint(engine::Vec2 p, engine::Camera&) const override {
        return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
    }
};

namespace framework_tests {

class TouchTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
    }

    // A controller with a button and a zone, set up by `configure` before it wakes; its events
    // are written into `events` with the controller's tag.
    KivButton::TouchButtonController* Controller(
        const std::string& tag, std::function<void(KivButton::TouchButtonController&)> configure = {},
        engine::Vec2 zoneMin = {0, 0}, engine::Vec2 zoneMax = {500, 500}) {
        engine::GameObject* go = engine::GameObject::Create(tag);
        go->SetActive(false);
        auto* zone = go->AddComponent<PixelZone>();
        zone->min = zoneMin;
        zone->max = zoneMax;
        auto* button = go->AddComponent<KivButton::Button>();
        auto* c = go->AddComponent<KivButton::TouchButtonController>();
        c->controlledButton = button;
        c->touchZones = {zone};
        if (configure) configure(*c);
        go->SetActive(true);
        std::string p = tag.empty() ? "" : tag + ".";
        button->onDown.Add([this, p] { Note(p + "down"); });
        button->onUp.Add([this, p] { Note(p + "up"); });
        button->onClick.Add([this, p] { Note(p + "click"); });
        c->onSwipe.Add([this, p](bool on) { Note(p + (on ? "swipe1" : "swipe0")); });
        return c;
    }
    void Note(const std::string& e) { events += (events.empty() ? "" : " ") + e; }
    std::string Take() {
        std::string e = events;
        events.clear();
        return e;
    }

    // Commands: "dF X Y" finger F down, "mF X Y" move, "uF X Y" up, "M X Y" mouse button 0 down
    // there, "U" mouse button 0 up, "." one frame, "fN" N frames; each "." and "fN" writes "|".
    void Script(const std::string& script) {
        std::istringstream in(script);
        std::string cmd;
        while (in >> cmd) {
            if (cmd == ".") {
                Frames(1);
                Note("|");
            } else if (cmd[0] == 'f') {
                Frames(std::stoi(cmd.substr(1)));
                Note("|");
            } else if (cmd == "U") {
                engine::Input::InjectMouseButton(0, false);
            } else {
                float x = 0, y = 0;
                in >> x >> y;
                if (cmd == "M") {
                    engine::Input::InjectMousePosition({x, y});
                    engine::Input::InjectMouseButton(0, true);
                    continue;
                }
                int finger = std::stoi(cmd.substr(1));
                if (cmd[0] == 'd') engine::Input::InjectTouchDown(finger, {x, y});
                if (cmd[0] == 'm') engine::Input::InjectTouchMove(finger, {x, y});
                if (cmd[0] == 'u') engine::Input::InjectTouchUp(finger, {x, y});
            }
        }
    }

    std::string events;
};

}  // namespace framework_tests
