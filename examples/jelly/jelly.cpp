/*
 * Builds a one-button hopping game and runs its score. BuildScene creates the camera, floor, blob
 * and canvas, then hands the score label to the Jelly component. From there a tap sets the blob's
 * velocity, and landing on the floor raises the count through AddHops, which redraws the label
 * through Show.
 */
#include "examples/jelly/jelly.h"

#include <string>

#include "engine/core/render/render.h"
#include "engine/ui/builders.h"
#include "engine/ui/event_system.h"
#include "shell/main_all.h"

namespace jelly {

void Jelly::Start() {
    Show();
}

void Jelly::Update() {
    // A tap on the back button is the button's, not a hop.
    if (engine::Input::PrimaryDown() && !engine::UISystem::Get().IsPointerOverUI(0)) {
        // Replaces the velocity instead of adding to it, so quick taps don't stack. Nothing checks
        // for ground, so a tap in mid-air hops again.
        GetComponent<engine::Rigidbody2D>()->SetVelocity({0, hopSpeed});
    }
}

void Jelly::OnCollisionEnter2D(const engine::Collision2D& c) {
    // Hops count on landing, not on the tap, so the opening drop from y = 3 already scores 1.
    if (c.gameObject && c.gameObject->CompareTag("Floor")) AddHops(1);
}

void Jelly::AddHops(int n) {
    hops_ += n;
    // Strictly greater: equalling the best writes nothing.
    if (hops_ > Best()) engine::Prefs::SetInt(kBestKey, hops_);
    Show();
}

void Jelly::Show() {
    if (label) label->text = "HOPS " + std::to_string(hops_) + "   BEST " + std::to_string(Best());
}

void BuildScene(engine::Scene&) {
    namespace ui = engine::ui;
    using engine::GameObject;

    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 3, -10});
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 6;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = engine::Color(0.1f, 0.12f, 0.2f, 1);

    GameObject* floor = GameObject::Create("Floor");
    floor->SetTag("Floor");
    floor->transform()->SetPosition({0, -1, 0});
    auto* floorSprite = floor->AddComponent<engine::SpriteRenderer>();
    floorSprite->sprite = engine::Sprite::CreateShape("Floor", engine::SpriteShape::Rectangle, {800, 50});
    floorSprite->color = engine::Color(0.4f, 0.4f, 0.5f, 1);
    // Sprite size divided by 100, as for the blob: 800 x 50 gives 8 x 0.5, so the top edge lies at
    // y = -0.75.
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({8, 0.5f});

    GameObject* blob = GameObject::Create("Jelly");
    blob->transform()->SetPosition({0, 3, 0});
    auto* blobSprite = blob->AddComponent<engine::SpriteRenderer>();
    blobSprite->sprite = engine::Sprite::CreateShape("Jelly", engine::SpriteShape::Circle, {100, 100});
    blobSprite->color = engine::Color(0.3f, 0.9f, 0.5f, 1);
    blob->AddComponent<engine::Rigidbody2D>()->SetFreezeRotation(true);
    blob->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* jelly = blob->AddComponent<Jelly>();

    GameObject* canvas = ui::CanvasRoot("JellyUI", 0);
    // Assigned after AddComponent, hence the null check in Show. The text stays empty until Show
    // fills it.
    jelly->label =
        ui::AddText(ui::Box(canvas, "Score", {0.5f, 1}, {0.5f, 1}, {0, -150}, {1000, 120}), "", 64);
    // The hub's back path: a MainAll in the scene, its BackMM bound to the button.
    auto* hub = canvas->AddComponent<shell::MainAll>();
    ui::LabelButton(canvas, "Back", "BACK", {0.5f, 0}, {0, 160}, {420, 140}, hub, "BackMM");
}

}  // namespace jelly
