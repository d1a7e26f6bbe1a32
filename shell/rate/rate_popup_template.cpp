/*
 * Hands the engine's prefab registry a function that builds the rate popup's object tree. The root
 * stays active and carries the popup, its activator and the opening component, while what the
 * player sees hangs under one dim panel that starts inactive. The five stars are tied to the popup
 * through one shared Stars component, and the close button holds its own link to it.
 */
#include "shell/rate/rate_popup_template.h"

#include <string>

#include "engine/ui/builders.h"
#include "framework/activation/activator.h"
#include "shell/rate/rate.h"

namespace KivRate {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;

const Color kDim{0.02f, 0.03f, 0.08f, 0.72f};
const Color kWindow{0.13f, 0.16f, 0.27f, 0.98f};
const Color kStarOff{0.32f, 0.34f, 0.42f, 1};
const Color kStarOn{1.0f, 0.78f, 0.18f, 1};

void Label(GameObject* parent, const std::string& name, const std::string& text, engine::Vec2 at,
           engine::Vec2 size, int fontSize) {
    ui::AddText(ui::Box(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size), text, fontSize);
}

void BuildRatePopup(GameObject& root) {
    using namespace GameFramework::SimpleGame::Rate;
    GameObject* popupGo = ui::Fill(&root, "RatePopup");
    GameObject* panel = ui::Fill(popupGo, "Panel");
    panel->SetActive(false);  // authored closed
    ui::AddImage(panel, kDim);
    auto* activator = popupGo->AddComponent<KivActivation::Activator>();
    activator->activationGroups.resize(2);  // 0: closed, 1: open
    // Group 0 stays empty, so what should show with the open popup belongs under the panel or in
    // this list.
    activator->activationGroups[1].sceneObjects = {panel};
    auto* popup = popupGo->AddComponent<RatePopUp>();
    popup->activator = activator;
    // On the popup's root, which stays active while the panel is closed.
    popupGo->AddComponent<OpenRatePopUp>()->popUp = popup;

    GameObject* window = ui::Box(panel, "Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {960, 760});
    ui::AddImage(window, kWindow);
    Label(window, "Title", "ENJOYING THE GAME?", {0, 260}, {900, 100}, 60);
    Label(window, "Subtitle", "Rate us", {0, 170}, {900, 70}, 44);

    GameObject* starsGo = ui::Box(window, "Stars", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 160});
    auto* stars = starsGo->AddComponent<Stars>();
    stars->popUp = popup;
    // The row is centred on the middle star: i = 0 lands at -340, i = 2 at 0 and i = 4 at 340.
    // Stars 140 wide at steps of 170 leave gaps of 30, and another star count needs another middle
    // index.
    for (int i = 0; i < 5; ++i) {
        GameObject* starGo = ui::Box(starsGo, "Star" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {static_cast<float>(i - 2) * 170.0f, 0}, {140, 140});
        ui::AddImage(starGo, kStarOff);
        GameObject* on = ui::Fill(starGo, "On");
        ui::AddImage(on, kStarOn, false);
        auto* toggle = starGo->AddComponent<engine::Toggle>();
        toggle->graphic = on->GetComponent<engine::Image>();
        auto* star = starGo->AddComponent<Star>();
        auto* select = starGo->AddComponent<SelectStarButton>();
        star->stars = stars;
        star->selectStarButton = select;
        select->star = star;
        // List order is left to right, so index i is the object named "Star" plus i.
        stars->stars.emplace_back(star);
    }
    engine::Button* close =
        ui::LabelButton(window, "Close", "NOT NOW", {0.5f, 0.5f}, {0, -260}, {420, 120}, nullptr, "");
    close->gameObject()->AddComponent<CloseRatePopUp>()->popUp = popup;
}

}  // namespace

void RegisterRatePopupTemplate() {
    engine::Prefabs::Register(kRatePopupTemplate, BuildRatePopup);
}

}  // namespace KivRate
