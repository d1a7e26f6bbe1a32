/*
 * Builds the HUD and the continue screen in code and registers them as prefabs under the two
 * template paths. Registration must come before SpawnTemplate, which loads a template and copies
 * the screen that the builder placed under its root. In each screen the activator and its
 * controller sit on the parent, while the groups below it are switched on and off.
 */
#include "framework/simple_game/templates.h"

#include <string>

#include "engine/ui/builders.h"
#include "framework/activation/activator.h"
#include "framework/simple_game/continue.h"
#include "framework/simple_game/score.h"

namespace GameFramework::SimpleGame {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;

const Color kDim{0.02f, 0.03f, 0.08f, 0.72f};

engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, engine::Vec2 at,
                    engine::Vec2 size, int fontSize) {
    // Anchored at the parent's centre, so the position is an offset from the middle.
    return ui::AddText(ui::Box(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size), text, fontSize);
}

// A full-screen group that starts switched off (its activator switches it on).
GameObject* OffGroup(GameObject* parent, const std::string& name) {
    GameObject* go = ui::Fill(parent, name);
    go->SetActive(false);
    return go;
}

void BuildHud(GameObject& root) {
    GameObject* hud = ui::Fill(&root, "Hud");
    Label(hud, "BestLabel", "BEST", {0, 700}, {600, 70}, 40);
    auto* best = hud->AddComponent<BestScoreCounter>();
    best->textComponent = Label(hud, "Best", "0", {0, 630}, {600, 90}, 64);

    GameObject* cover = ui::Fill(hud, "Cover");
    Label(cover, "Title", "TAP TO START", {0, 120}, {1000, 140}, 90);
    Label(cover, "Hint", "tap to score, hold to end the play", {0, 0}, {1000, 80}, 40);
    GameObject* play = OffGroup(hud, "Play");
    // The counter sits on the HUD and not in the play group, so it is not switched off with that
    // group; only its text is inside.
    auto* score = hud->AddComponent<ScoreCounter>();
    score->textComponent = Label(play, "Score", "0", {0, 420}, {800, 240}, 180);
    score->hideZeroScore = true;
    GameObject* over = OffGroup(hud, "GameOver");
    Label(over, "Title", "GAME OVER", {0, 150}, {1000, 140}, 100);
    Label(over, "Hint", "TAP TO PLAY AGAIN", {0, 20}, {1000, 80}, 50);

    // Index = play state: 0 cover, 1 play, 2 game over.
    auto* views = hud->AddComponent<KivActivation::Activator>();
    // One group for each index that ActivatorController_GameState takes from the state's number; a
    // new or reordered state needs the same change here.
    views->activationGroups.resize(3);
    views->activationGroups[0].sceneObjects = {cover};
    views->activationGroups[1].sceneObjects = {play};
    views->activationGroups[2].sceneObjects = {over};
    hud->AddComponent<ActivatorController_GameState>()->activator = views;
}

void BuildContinueView(GameObject& root) {
    GameObject* view = ui::Fill(&root, "ContinueView");
    GameObject* panel = OffGroup(view, "Panel");
    ui::AddImage(panel, kDim);  // takes the taps around the button: no restart while it counts down
    Label(panel, "Title", "CONTINUE?", {0, 320}, {1000, 140}, 90);
    auto* counter = panel->AddComponent<CountdownCounter>();
    counter->textComponent = Label(panel, "Countdown", "5", {0, 130}, {400, 220}, 160);
    engine::Button* button =
        ui::LabelButton(panel, "Continue", "CONTINUE", {0.5f, 0.5f}, {0, -120}, {520, 160}, nullptr, "");
    button->gameObject()->AddComponent<ContinueButton>();
    Label(panel, "Note", "watch a video to go on", {0, -250}, {1000, 70}, 40);

    auto* activator = view->AddComponent<KivActivation::Activator>();
    activator->activationGroups.resize(2);  // 0: nothing shown, 1: the panel
    activator->activationGroups[1].sceneObjects = {panel};
    // Controller and activator live on the view, because the panel starts off and something active
    // has to switch it on.
    view->AddComponent<ActivatorController_Continue>()->activator = activator;
}

}  // namespace

void RegisterTemplates() {
    engine::Prefabs::Register(kHudTemplate, BuildHud);
    engine::Prefabs::Register(kContinueViewTemplate, BuildContinueView);
}

GameObject* SpawnTemplate(const char* path, engine::Transform* parent) {
    GameObject* t = engine::Prefabs::Load(path);
    // A loaded template is a holder whose first child is the screen, so one without children
    // counts as missing.
    if (!t || t->transform()->children().empty()) {
        engine::Log::Error(std::string("No screen template ") + path);
        return nullptr;
    }
    // Only the first child is copied, so a builder must keep its whole screen under one object, as
    // both do with their ui::Fill on the root. A second child of the root would be left out.
    return engine::Instantiate(t->transform()->children().front()->gameObject(), parent, false);
}

}  // namespace GameFramework::SimpleGame
