/*
 * Builds three full-screen UI screens in code, ties them to prefab paths and hands out copies.
 * RegisterTemplates has to run before SpawnTemplate can find a path. A builder hangs its screen
 * under the root it is given, and SpawnTemplate copies that first child, not the root. In each
 * screen the activator and its controller sit on the outer object, which stays active, and switch
 * the views or the panel below it.
 */
#include "app/scenes/framework_sample/simple_game_templates.h"

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "framework/activation/activator.h"
#include "framework/simple_game/continue.h"
#include "framework/simple_game/menus.h"
#include "framework/simple_game/score.h"
#include "shell/rate/rate.h"
#include "shell/shell_ui.h"

namespace app::simple_game {

namespace {

namespace ui = shell::ui;
using engine::Color;
using engine::GameObject;

const Color kDim{0.02f, 0.03f, 0.08f, 0.72f};
const Color kWindow{0.13f, 0.16f, 0.27f, 0.98f};
const Color kStarOff{0.32f, 0.34f, 0.42f, 1};
const Color kStarOn{1.0f, 0.78f, 0.18f, 1};

// Both anchors are the parent's centre, so `at` is an offset from there: {0, 700} lies 700 units
// above the middle, whatever the parent's size.
engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, engine::Vec2 at,
                    engine::Vec2 size, int fontSize) {
    return ui::AddText(ui::Box(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size), text, fontSize);
}

// A full-screen group that starts switched off (the activator switches it on).
GameObject* OffGroup(GameObject* parent, const std::string& name) {
    GameObject* go = ui::Fill(parent, name);
    go->SetActive(false);
    return go;
}

// Puts the activator on `go`, not on `shown`, so it stays on an active object while `shown` is
// off. Group 0 is left empty on purpose: choosing it leaves nothing on.
KivActivation::Activator* TwoStates(GameObject* go, GameObject* shown) {
    auto* a = go->AddComponent<KivActivation::Activator>();
    a->activationGroups.resize(2);  // 0: closed (nothing shown), 1: open
    a->activationGroups[1].sceneObjects = {shown};
    return a;
}

void BuildHud(GameObject& root) {
    GameObject* hud = ui::Fill(&root, "Hud");
    Label(hud, "BestLabel", "BEST", {0, 700}, {600, 70}, 40);
    auto* best = hud->AddComponent<GameFramework::SimpleGame::BestScoreCounter>();
    best->textComponent = Label(hud, "Best", "0", {0, 630}, {600, 90}, 64);

    // The cover is the one view left switched on, so a fresh HUD already matches play state 0.
    GameObject* cover = ui::Fill(hud, "Cover");
    Label(cover, "Title", "TAP TO START", {0, 120}, {1000, 140}, 90);
    Label(cover, "Hint", "tap to score, hold to end the play", {0, 0}, {1000, 80}, 40);
    GameObject* play = OffGroup(hud, "Play");
    // On the HUD, not on the play view that holds its text, so the counter remains active while
    // that view is off.
    auto* score = hud->AddComponent<GameFramework::SimpleGame::ScoreCounter>();
    score->textComponent = Label(play, "Score", "0", {0, 420}, {800, 240}, 180);
    score->hideZeroScore = true;
    GameObject* over = OffGroup(hud, "GameOver");
    Label(over, "Title", "GAME OVER", {0, 150}, {1000, 140}, 100);
    Label(over, "Hint", "TAP TO PLAY AGAIN", {0, 20}, {1000, 80}, 50);

    // Index = play state: 0 cover, 1 play, 2 game over.
    auto* views = hud->AddComponent<KivActivation::Activator>();
    // The group order is the contract with the game-state controller; moving a view to another
    // index would show it in the wrong state.
    views->activationGroups.resize(3);
    views->activationGroups[0].sceneObjects = {cover};
    views->activationGroups[1].sceneObjects = {play};
    views->activationGroups[2].sceneObjects = {over};
    hud->AddComponent<GameFramework::SimpleGame::ActivatorController_GameState>()->activator = views;
}

void BuildContinueView(GameObject& root) {
    GameObject* view = ui::Fill(&root, "ContinueView");
    GameObject* panel = OffGroup(view, "Panel");
    ui::AddImage(panel, kDim);  // takes the taps around the button: no restart while it counts down
    Label(panel, "Title", "CONTINUE?", {0, 320}, {1000, 140}, 90);
    // Lives on the panel, so it is inactive for as long as the continue view is closed.
    auto* counter = panel->AddComponent<GameFramework::SimpleGame::CountdownCounter>();
    counter->textComponent = Label(panel, "Countdown", "5", {0, 130}, {400, 220}, 160);
    // Made with no target and no method; the ContinueButton component on the same object stands in
    // for a call bound here.
    engine::Button* button =
        ui::LabelButton(panel, "Continue", "CONTINUE", {0.5f, 0.5f}, {0, -120}, {520, 160}, nullptr, "");
    button->gameObject()->AddComponent<GameFramework::SimpleGame::ContinueButton>();
    Label(panel, "Note", "watch a video to go on", {0, -250}, {1000, 70}, 40);

    auto* activator = TwoStates(view, panel);
    view->AddComponent<GameFramework::SimpleGame::ActivatorController_Continue>()->activator = activator;
}

void BuildRatePopup(GameObject& root) {
    using namespace GameFramework::SimpleGame::Rate;
    GameObject* popupGo = ui::Fill(&root, "RatePopup");
    GameObject* panel = OffGroup(popupGo, "Panel");  // authored closed
    ui::AddImage(panel, kDim);
    auto* popup = popupGo->AddComponent<RatePopUp>();
    popup->activator = TwoStates(popupGo, panel);
    // On the popup's root, which stays active while the panel is closed.
    popupGo->AddComponent<OpenRatePopUp>()->popUp = popup;

    GameObject* window = ui::Box(panel, "Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {960, 760});
    ui::AddImage(window, kWindow);
    Label(window, "Title", "ENJOYING THE GAME?", {0, 260}, {900, 100}, 60);
    Label(window, "Subtitle", "Rate us", {0, 170}, {900, 70}, 44);

    GameObject* starsGo = ui::Box(window, "Stars", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 160});
    auto* stars = starsGo->AddComponent<Stars>();
    stars->popUp = popup;
    // The middle star, i = 2, is at x 0 and the row runs -340, -170, 0, 170, 340. At 140 wide the
    // stars keep gaps of 30 and fit in the 900-wide row.
    for (int i = 0; i < 5; ++i) {
        GameObject* starGo = ui::Box(starsGo, "Star" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {static_cast<float>(i - 2) * 170.0f, 0}, {140, 140});
        ui::AddImage(starGo, kStarOff);
        // The lit star fills the grey one and is the toggle's graphic, so the toggle's state shows
        // as gold over grey.
        GameObject* on = ui::Fill(starGo, "On");
        ui::AddImage(on, kStarOn, false);
        auto* toggle = starGo->AddComponent<engine::Toggle>();
        toggle->graphic = on->GetComponent<engine::Image>();
        auto* star = starGo->AddComponent<Star>();
        auto* select = starGo->AddComponent<SelectStarButton>();
        // The star and its button refer to each other, so both components must exist before they
        // are linked.
        star->stars = stars;
        star->selectStarButton = select;
        select->star = star;
        // Appended left to right, so the list index equals the star's place in the row, counted
        // from 0.
        stars->stars.emplace_back(star);
    }
    engine::Button* close =
        ui::LabelButton(window, "Close", "NOT NOW", {0.5f, 0.5f}, {0, -260}, {420, 120}, nullptr, "");
    close->gameObject()->AddComponent<CloseRatePopUp>()->popUp = popup;
}

}  // namespace

void RegisterTemplates() {
    engine::Prefabs::Register(kHud, BuildHud);
    engine::Prefabs::Register(kContinueView, BuildContinueView);
    engine::Prefabs::Register(kRatePopup, BuildRatePopup);
}

GameObject* SpawnTemplate(const char* path, engine::Transform* parent) {
    GameObject* t = engine::Prefabs::Load(path);
    // The loaded object is just the holder the builder filled. A missing template and one with no
    // screen in it end the same way: an error in the log and null, which the caller has to expect.
    if (!t || t->transform()->children().empty()) {
        engine::Log::Error(std::string("No simple-game template ") + path);
        return nullptr;
    }
    return engine::Instantiate(t->transform()->children().front()->gameObject(), parent, false);
}

}  // namespace app::simple_game
