// Pointer down, drag and up on 2D colliders, picked through the (moved) main camera.
#include "engine/physics2d/physics2d.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
class CardLike : public Component, public IColliderPointerHandler {
    ENGINE_COMPONENT(CardLike, "Tests.CardLike")
  public:
    std::vector<std::string> events;
    void OnPointerDownCollider() override { events.push_back("down"); }
    void OnPointerDragCollider() override { events.push_back("drag"); }
    void OnPointerUpCollider() override { events.push_back("up"); }
    void OnPointerUpAsButtonCollider() override { events.push_back("button"); }
};

CardLike* Card(const char* name, Vec3 pos) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    return go->AddComponent<CardLike>();
}
}  // namespace

TEST_F(EngineTest, ColliderPointerEventsGoToTheFrontMostColliderThroughTheCamera) {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = static_cast<float>(Screen::height()) / 200.0f;  // 100 px per unit
    camGo->transform()->SetPosition({0, 0, -10});
    CardLike* under = Card("Under", {0, 0, 0});
    CardLike* over = Card("Over", {0.5f, 0, -1});  // smaller z: nearer the camera

    Input::InjectTouchDown(0, {540, 960});  // world (0, 0): both overlap
    Frames(1);
    Input::InjectTouchMove(0, {600, 960});
    Frames(2);
    Input::InjectTouchUp(0, {600, 960});
    Frames(1);
    EXPECT_EQ(over->events, (std::vector<std::string>{"down", "drag", "drag", "up", "button"}));
    EXPECT_TRUE(under->events.empty());

    // A disabled collider takes nothing; the one behind gets the press.
    over->events.clear();
    over->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Input::InjectMouseButton(0, true);
    Input::InjectMousePosition({540, 960});
    Frames(1);
    Input::InjectMousePosition({2000, 960});  // released elsewhere: up but no button
    Input::InjectMouseButton(0, false);
    Frames(2);
    EXPECT_EQ(under->events, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(over->events.empty());

    // Picking follows the moved camera.
    under->events.clear();
    camGo->transform()->SetPosition({30, 0, -10});
    Card("Far", {30, 0, 0});
    TapAt({540, 960});
    Frames(2);
    EXPECT_TRUE(under->events.empty());
    auto* far = GameObject::Find("Far")->GetComponent<CardLike>();
    EXPECT_EQ(far->events, (std::vector<std::string>{"down", "up", "button"}));
}
