/*
 * Builds the two object trees the shell keeps across scene loads: the ad services, and a canvas
 * with the promotion slots, pages, dialogs and toast. Each canvas part follows one pattern: create
 * a root, add its component, then build the widgets and store in the component those it has to
 * change later. Buttons lead back to these components by operation name. The parts are built first
 * and the offer button last, because it joins two of them.
 */
#include "shell/shell_objects.h"

#include "engine/ui/builders.h"
#include "shell/ad_adapters.h"
#include "shell/ads_all.h"
#include "shell/inter_my_ads.h"
#include "shell/my_ads.h"
#include "shell/my_tip_view.h"
#include "shell/persist_across_scenes.h"

namespace shell {

namespace ui = engine::ui;

namespace {

// Creates a named object under the parent and returns its new T component. The object is parented
// before the component is added, so T already has its place in the tree when it is created.
template <class T>
T* Child(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<T>();
}

}  // namespace

// The persistence component sits on the root, and the services hang below it as children, so they
// are kept or removed together. The caller gets the root.
engine::GameObject* BuildShellServices() {
    engine::GameObject* root = engine::GameObject::Create("ShellServices");
    root->AddComponent<PersistAcrossScenes>();
    Child<AdsAll>(root, "AdsAll");
    Child<AdsPrimary>(root, "AdsPrimary");
    Child<SecondaryAds>(root, "SecondaryAds");
    Child<SecondaryReward>(root, "SecondaryReward");
    Child<EngineAdsAdapter>(root, "EngineAdsAdapter");
    Child<CrashReportingInit>(root, "CrashReportingInit");
    return root;
}

namespace {

using engine::Color;
using engine::Vec2;

const Color kPanel{0.05f, 0.06f, 0.1f, 0.94f};
const Color kSlot{0.1f, 0.12f, 0.2f, 0.85f};
const Color kIcon{0.85f, 0.85f, 0.9f, 1.0f};

// Wraps an object as the argument of a button call, so that one handler can serve several buttons
// and tell them apart by the object it receives.
engine::CallArg ObjectArg(engine::GameObject* go) {
    return engine::CallArg(engine::Ref<engine::Object>(go));
}

// A slot: child 0 the icon (a tap opens the shown record), child 1 its label.
engine::GameObject* Slot(engine::GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                         Vec2 iconAt, MyAds* ads) {
    engine::GameObject* slot = ui::Box(parent, name, anchor, anchor, position, size);
    ui::AddImage(slot, kSlot, false);
    engine::GameObject* icon = ui::Box(slot, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, iconAt, {150, 150});
    ui::AddImage(icon, kIcon);
    // The operation is passed as text, so the compiler does not notice when the method is renamed;
    // the string has to be changed with it. The same goes for the other buttons built here.
    ui::AddButton(icon, ads, "ClickMyads");
    // The label is placed relative to the icon, 100 below its centre: with the icon at {-400, 30}
    // it lands at {-400, -70}. Moving the icon therefore moves both.
    engine::GameObject* label =
        ui::Box(slot, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, iconAt + Vec2{0, -100}, {200, 44});
    ui::AddText(label, "", 28);
    // The slot starts hidden, with its icon and label already in place; its text is empty until a
    // record is shown.
    slot->SetActive(false);
    return slot;
}

// Builds the promotion slots and the extras of the main-menu slot, all driven by one MyAds
// component. The order in which slots are pushed fixes their index: 0 is top right, 1 middle right
// and 2 the main menu. Code that picks a slot by number depends on that order, so a new slot
// belongs at the end.
void BuildMyAds(engine::GameObject* canvas) {
    engine::GameObject* root = ui::Fill(canvas, "MyAds");
    auto* ads = root->AddComponent<MyAds>();
    ads->_WERE_APP_APPEAR.push_back(
        Slot(root, "SlotTopRight", {1, 1}, {-110, -190}, {200, 230}, {0, 25}, ads));
    ads->_WERE_APP_APPEAR.push_back(
        Slot(root, "SlotMiddleRight", {1, 0.5f}, {-110, 0}, {200, 230}, {0, 25}, ads));
    engine::GameObject* main = Slot(root, "SlotMainMenu", {0.5f, 0}, {0, 330}, {1020, 300}, {-400, 30}, ads);
    ads->_WERE_APP_APPEAR.push_back(main);

    // The list of records: a tap on an item opens its link, a tap on its icon launches the app.
    engine::GameObject* list = ui::Box(main, "ListGame", {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20}, {500, 220});
    // Items stand at x = -165, 0 and 165. At 150 wide they leave gaps of 15 and span -240 to 240,
    // which fits the list's half width of 250; a fourth item at this step would not fit.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* item = ui::Box(list, "ListItem" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                           {-165.0f + 165.0f * static_cast<float>(i), 0}, {150, 210});
        ui::AddImage(item, kSlot);
        ui::AddButton(item, ads, "checkSelectedObject", ObjectArg(item));
        engine::GameObject* icon = ui::Box(item, "Icon", {0.5f, 1}, {0.5f, 1}, {0, -70}, {120, 120});
        ui::AddImage(icon, kIcon);
        // Item and icon call the same operation, and the argument is what differs: the item passes
        // itself and the icon passes the icon. Passing the wrong one would turn a launch into an
        // opened link.
        ui::AddButton(icon, ads, "checkSelectedObject", ObjectArg(icon));
        ui::AddText(ui::Box(item, "Hint", {0.5f, 0}, {0.5f, 0}, {0, 35}, {150, 50}), "GET", 26);
    }
    ads->_ListGame = list;

    // The right column: the close cross in the corner, the video button and the offer below it,
    // left of the cross so none covers another.
    engine::GameObject* video = ui::Box(main, "AdsVideo", {1, 0.5f}, {1, 0.5f}, {-150, 45}, {150, 110});
    ui::AddImage(video, Color(0.9f, 0.55f, 0.1f, 1));
    ui::AddButton(video, ads, "checkSelectedObject", ObjectArg(video));
    ui::AddText(ui::Fill(video, "Label"), "FREE\nVIDEO", 30);
    ads->ObjectVideoAds = video;

    engine::GameObject* close = ui::Box(main, "IconCloseMyAds", {1, 1}, {1, 1}, {-32, -32}, {52, 52});
    ui::AddImage(close, Color(0.6f, 0.1f, 0.1f, 1));
    ui::AddButton(close, ads, "checkSelectedObject", ObjectArg(close));
    ui::AddText(ui::Fill(close, "Label"), "X", 32);

    engine::GameObject* warning = ui::Box(root, "Warning", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -380}, {900, 80});
    // MyAds keeps the text component while its box is switched off just below, so the warning can
    // be shown later without a search by name.
    ads->_warning = ui::AddText(warning, "No network connection!", 40, engine::TextAnchor::MiddleCenter,
                                Color(1, 0.4f, 0.3f, 1));
    warning->SetActive(false);
}

// Builds the full-screen promotion page. Name and description start empty, and the page keeps
// pointers to them, the icon image and the text on the close button, to fill in when it has a
// record. The icon and the install button both call ClickAds, so a tap on either has the same
// result.
void BuildPage(engine::GameObject* canvas) {
    engine::GameObject* root = ui::Fill(canvas, "InterMyAds");
    ui::AddImage(root, kPanel);  // covers the game and takes its taps
    auto* page = root->AddComponent<InterMyAds>();
    ui::AddText(ui::Box(root, "Title", {0.5f, 1}, {0.5f, 1}, {0, -260}, {1000, 100}), "MORE GAMES FOR YOU",
                60);
    engine::GameObject* icon = ui::Box(root, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 220}, {420, 420});
    page->_iConGame = ui::AddImage(icon, kIcon);
    ui::AddButton(icon, page, "ClickAds");
    page->_name =
        ui::AddText(ui::Box(root, "Name", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {1000, 90}), "", 56);
    page->_des =
        ui::AddText(ui::Box(root, "Description", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -150}, {1000, 80}), "", 36);
    ui::LabelButton(root, "Install", "PLAY NOW", {0.5f, 0.5f}, {0, -300}, {520, 130}, page, "ClickAds");
    engine::GameObject* close = ui::Box(root, "Close", {1, 1}, {1, 1}, {-90, -90}, {120, 120});
    ui::AddImage(close, Color(0.25f, 0.25f, 0.3f, 1));
    ui::AddButton(close, page, "CloseAds");
    page->_BtClose = ui::AddText(ui::Fill(close, "Label"), "X", 52);
}

// Builds the panel that offers play without full-screen ads in return for an install. Installing
// and claiming to have the game are separate buttons with separate operations, so opening the link
// does not by itself go through the install check.
void BuildOfferPanel(engine::GameObject* canvas) {
    engine::GameObject* root = ui::Fill(canvas, "RemoveAdsPanel");
    ui::AddImage(root, kPanel);
    auto* panel = root->AddComponent<RemoveAdsByInstallGame>();
    ui::AddText(ui::Box(root, "Title", {0.5f, 1}, {0.5f, 1}, {0, -300}, {1000, 100}),
                "NO MORE FULL-SCREEN ADS", 56);
    panel->_IconGame =
        ui::AddImage(ui::Box(root, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {320, 320}), kIcon);
    ui::AddText(ui::Box(root, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {960, 140}),
                "Install this game and play without full-screen ads until you restart.", 38);
    ui::LabelButton(root, "Install", "INSTALL", {0.5f, 0.5f}, {0, -140}, {560, 130}, panel, "EnterLink");
    ui::LabelButton(root, "Installed", "I HAVE IT", {0.5f, 0.5f}, {0, -300}, {560, 130}, panel,
                    "CheckAppInstall");
    ui::LabelButton(root, "Close", "CLOSE", {0.5f, 0.5f}, {0, -460}, {560, 130}, panel, "Close");
}

void BuildRate(engine::GameObject* canvas) {
    engine::GameObject* root = ui::Fill(canvas, "MyRate");
    ui::AddImage(root, kPanel);
    auto* rate = root->AddComponent<MyRate>();
    ui::AddText(ui::Box(root, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {1000, 200}),
                "ENJOYING THE GAMES?\nRATE US!", 60);
    ui::LabelButton(root, "Rate", "RATE NOW", {0.5f, 0.5f}, {0, 0}, {560, 140}, rate, "Rate");
    ui::LabelButton(root, "Later", "LATER", {0.5f, 0.5f}, {0, -180}, {560, 140}, rate, "CloseRate");
}

// Builds the short message strip. Its text starts empty, and MyTipView holds the pointer through
// which it is set.
void BuildToast(engine::GameObject* canvas) {
    engine::GameObject* root = ui::Box(canvas, "MyTipView", {0.5f, 0}, {0.5f, 0}, {0, 700}, {960, 130});
    ui::AddImage(root, Color(0, 0, 0, 0.8f), false);  // taps pass through
    auto* tip = root->AddComponent<MyTipView>();
    tip->lblText = ui::AddText(ui::Fill(root, "Text"), "", 40);
}

}  // namespace

engine::GameObject* BuildShellCanvas() {
    engine::GameObject* canvas = ui::CanvasRoot("ShellCanvas", 50);
    canvas->AddComponent<PersistAcrossScenes>();
    BuildMyAds(canvas);
    BuildPage(canvas);
    BuildOfferPanel(canvas);
    BuildRate(canvas);
    BuildToast(canvas);
    // The hub's offer button lives with the icons of the main menu, under the video button.
    if (auto* main = canvas->transform()->Find("MyAds/SlotMainMenu")) {
        engine::GameObject* offer =
            ui::Box(main->gameObject(), "NoAdsOffer", {1, 0.5f}, {1, 0.5f}, {-150, -75}, {170, 70});
        ui::AddImage(offer, Color(0.16f, 0.2f, 0.32f, 0.95f));
        // The panel is looked up in the canvas, so BuildOfferPanel has to run before this line.
        // The button sits in the main-menu slot and is hidden along with it, while the panel it
        // opens hangs directly under the canvas.
        ui::AddButton(offer, canvas->GetComponentInChildren<RemoveAdsByInstallGame>(true), "Show");
        ui::AddText(ui::Fill(offer, "Label"), "NO ADS", 32);
    }
    return canvas;
}

}  // namespace shell
