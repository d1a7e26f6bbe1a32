// The block-lighting game's screens outside a level: the level list, the skins panel and the
// menu's popups.
#include "app/scenes/preloader/preloader_scene.h"
#include "engine/ui/builders.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "main_game/flow/debug_tools.h"
#include "main_game/ui/skins_panel.h"
#include "main_game/ui/ui_levels.h"
#include "main_game/ui/ui_screens.h"

namespace app {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Opaque (alpha 1), so the level list and the skins panel cover what is drawn behind them.
const Color kPanel{0.07f, 0.08f, 0.14f, 1};
const Color kButton{0.3f, 0.36f, 0.6f, 1};
const Color kLocked{0.2f, 0.22f, 0.3f, 1};

// The two states differ in shape as well as name: a circle for an earned star, a rectangle for a
// missing one, both 64 by 64.
std::shared_ptr<engine::Sprite> StarSprite(bool filled) {
    return engine::Sprite::CreateShape(filled ? "LevelStarFilled" : "LevelStarEmpty",
                                       filled ? engine::SpriteShape::Circle : engine::SpriteShape::Rectangle,
                                       {64, 64});
}

}  // namespace

// Builds the list's frame and a single element, then hands both to UI_Levels through `content` and
// `levelElementTemplate`. No level data is read here. The panel is returned inactive, so the
// caller has to show it.
GameObject* BuildLevels(GameObject* canvas) {
    GameObject* panel = ui::Fill(canvas, "Levels");
    ui::AddImage(panel, kPanel);
    auto* levels = panel->AddComponent<Lumora::UI::UI_Levels>();
    ui::AddText(ui::Box(panel, "Title", {0.5f, 1}, {0.5f, 1}, {0, -120}, {1000, 140}), "LEVELS", 90);
    // The anchors span the whole panel, so the last pair is a difference and not a size: the view
    // is 80 narrower and 480 shorter than the panel.
    GameObject* view = ui::Box(panel, "View", {0, 0}, {1, 1}, {0, -60}, {-80, -480});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    view->AddComponent<engine::RectMask2D>();
    ui::AddImage(view, Color(0, 0, 0, 0.15f));
    // The content's parent has its pivot at the top, so the content's local y is its scroll offset
    // (0 shows the first row), as the list's placement reads it.
    GameObject* viewport = ui::Fill(view, "Viewport");
    // `transform()` gives the base type; the pivot and the scroll rect's fields need the
    // RectTransform behind it.
    auto* viewportRt = dynamic_cast<engine::RectTransform*>(viewport->transform());
    viewportRt->SetPivot({0.5f, 1});
    scroll->viewport = viewportRt;
    // Stretched across the viewport's width and hung from its top edge. With the pivot also at the
    // top, a change of height grows the content downwards and leaves the first row in place. 400
    // is just a starting height.
    GameObject* content = ui::Box(viewport, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 400});
    auto* contentRt = dynamic_cast<engine::RectTransform*>(content->transform());
    contentRt->SetPivot({0.5f, 1});
    scroll->content = contentRt;
    scroll->horizontal = false;
    levels->content = contentRt;

    // One element: the button, and beside it (not under it) the lock that shows while it hides.
    GameObject* element = ui::Box(content, "LevelElement", {0, 1}, {0, 1}, {0, 0}, {420, 260});
    auto* e = element->AddComponent<Lumora::UI::UI_LevelElement>();
    GameObject* button = ui::Box(element, "Button", {0, 0}, {1, 1});
    ui::AddImage(button, kButton);
    e->button = button->AddComponent<engine::Button>();
    // The number takes the button's upper 65 per cent, which leaves the strip around 0.2 of its
    // height to the stars.
    e->text = ui::AddText(ui::Box(button, "Number", {0, 0.35f}, {1, 1}), "1", 90);
    // The label doesn't catch the pointer; the button's own image does.
    e->text->raycastTarget = false;
    e->starFilled = StarSprite(true);
    e->starEmpty = StarSprite(false);
    // Centres fall at -90, 0 and 90, so stars 70 wide stand 20 apart. They are added left to
    // right, so index 0 in `stars` is the leftmost.
    for (int i = 0; i < 3; ++i) {
        GameObject* star = ui::Box(button, "Star" + std::to_string(i), {0.5f, 0.2f}, {0.5f, 0.2f},
                                   {static_cast<float>(i - 1) * 90, 0}, {70, 70});
        auto* img = ui::AddImage(star, Color(1, 0.85f, 0.3f, 1), false);
        // Each star starts empty, so an element that has not been filled in shows no earned stars.
        img->sprite = e->starEmpty;
        e->stars.emplace_back(img);
    }
    GameObject* lock = ui::Box(element, "Lock", {0, 0}, {1, 1});
    ui::AddImage(lock, kLocked, false);
    ui::AddText(ui::Box(lock, "Label", {0, 0}, {1, 1}), "LOCKED", 50, engine::TextAnchor::MiddleCenter,
                Color(0.6f, 0.65f, 0.8f, 1))
        ->raycastTarget = false;
    e->lockObject = lock;
    // The template stays a child of the content but inactive, so it isn't drawn as a level itself.
    // A copy of an inactive object starts inactive too and has to be switched on.
    levels->levelElementTemplate = e;
    element->SetActive(false);

    // The click is bound by the method's name as a string. Renaming `GoBack` in the class without
    // changing it here still compiles, but the button loses its target.
    ui::LabelButton(panel, "Back", "BACK", {0.5f, 0}, {0, 150}, {420, 130}, levels, "GoBack");
    panel->SetActive(false);
    return panel;
}

// Builds the skins panel around a SkinsManager, which receives two entry templates, the grid to
// fill, the info popup and the progress text. The order matters: the manager is wired while its
// object is off, switched on, and the panel is hidden last.
GameObject* BuildSkins(GameObject* canvas) {
    GameObject* panel = ui::Fill(canvas, "Skins");
    ui::AddImage(panel, kPanel);
    auto* skins = panel->AddComponent<Lumora::UI::UI_Skins>();
    ui::AddText(ui::Box(panel, "Title", {0.5f, 1}, {0.5f, 1}, {0, -120}, {1000, 140}), "SKINS", 90);
    GameObject* progress = ui::Box(panel, "Progress", {0.5f, 1}, {0.5f, 1}, {0, -240}, {600, 80});
    auto* progressDisplay = progress->AddComponent<DiduzAdarez::Skins::ProgressUIDisplay>();
    progressDisplay->uiText = ui::AddText(progress, "", 50);

    GameObject* grid = ui::Box(panel, "Grid", {0, 0}, {1, 1}, {0, -40}, {-120, -600});
    grid->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 30;

    // Makes one inactive entry and returns its view with the parts already linked. It hangs under
    // the panel and not the grid, so the templates take no place in the grid's row; the two differ
    // in name and tint alone.
    auto entry = [&](const char* name, Color tint) {
        GameObject* go = ui::Box(panel, name, {0, 1}, {0, 1}, {0, 0}, {280, 320});
        auto* view = go->AddComponent<DiduzAdarez::Skins::SkinView>();
        view->bg = ui::AddImage(go, tint);
        // The button calls the view on the same object, by method name, so each entry handles its
        // own tap.
        go->AddComponent<engine::Button>()->onClick.AddPersistentCall(view, "OnClick");
        view->icon = ui::AddImage(ui::Box(go, "Icon", {0.5f, 0.55f}, {0.5f, 0.55f}, {0, 0}, {180, 180}),
                                  Color::White(), false);
        GameObject* play = ui::Box(go, "TapToPlay", {0.5f, 0}, {0.5f, 0}, {0, 40}, {260, 60});
        ui::AddText(play, "TAP TO PLAY", 34)->raycastTarget = false;
        view->tapToPlay = play;
        GameObject* lock = ui::Box(go, "Lock", {1, 1}, {1, 1}, {-40, -40}, {60, 60});
        ui::AddImage(lock, kLocked, false);
        view->lockIcon = lock;
        go->SetActive(false);
        return view;
    };
    // `Popup` sets this to the centred window; the popup's content goes under the window, while
    // the view component sits on the popup's root.
    GameObject* window = nullptr;
    // A child of the skins panel and not of the canvas, so hiding the panel hides an open info
    // popup with it.
    GameObject* info = Popup(panel, "SkinInfo", PopupController("Lumora.SkinInfo", 0), {800, 700}, window);
    auto* infoView = info->AddComponent<DiduzAdarez::Skins::SkinInfoView>();
    infoView->icon = ui::AddImage(ui::Box(window, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {220, 220}),
                                  Color::White(), false);
    infoView->description =
        ui::AddText(ui::Box(window, "Description", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {740, 160}), "", 44);
    infoView->condition = ui::AddText(
        ui::Box(window, "Condition", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -170}, {740, 80}), "Locked", 36);
    ui::LabelButton(window, "Close", "OK", {0.5f, 0.5f}, {0, -270}, {300, 110}, infoView, "ClosePopup");

    GameObject* managerGo = ui::Box(panel, "SkinsManager", {0, 0}, {0, 0}, {0, 0}, {0, 0});
    // Switched off before the component is added, so the manager doesn't wake while its templates,
    // parent and views are still null. Keep any new field assignment between this line and the
    // matching `SetActive(true)`.
    managerGo->SetActive(false);
    auto* manager = managerGo->AddComponent<DiduzAdarez::Skins::SkinsManager>();
    manager->skinTemplate = entry("SkinTemplate", Color(1, 1, 1, 0.1f));
    manager->promotedSkinTemplate = entry("PromotedSkinTemplate", Color(1, 0.85f, 0.4f, 0.1f));
    manager->viewParent = grid->transform();
    manager->skinInfoView = infoView;
    manager->progressDisplay = progressDisplay;
    // Comes before the panel is hidden: under an inactive parent the object would not become
    // active in the hierarchy until the panel was first opened.
    managerGo->SetActive(true);

    ui::LabelButton(panel, "Back", "BACK", {0.5f, 0}, {0, 150}, {420, 130}, skins, "GoBack");
    panel->SetActive(false);
    return panel;
}

// Each popup is built the same way: root with its component, then content in the window. All four
// calls reuse one `window` variable, so a popup's content must be added before the next `Popup`
// call replaces it. The list is returned in build order.
std::vector<GameObject*> BuildMenuPopups(GameObject* canvas) {
    std::vector<GameObject*> popups;
    GameObject* window = nullptr;

    GameObject* settings =
        Popup(canvas, "Settings", PopupController("Lumora.Settings", 0), {820, 900}, window);
    auto* s = settings->AddComponent<Lumora::UI::UI_Settings>();
    ui::AddText(ui::Box(window, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 350}, {760, 120}), "SETTINGS", 80);
    // Captures `window` by reference, so it must be called before the Quit popup is made, or its
    // buttons would land in that popup's window. It returns the button's image, which the settings
    // component keeps.
    auto toggle = [&](const char* name, const char* label, float y, const char* method) {
        engine::Button* b = ui::LabelButton(window, name, label, {0.5f, 0.5f}, {0, y}, {560, 130}, s, method);
        return b->image();
    };
    // The rows go down in steps of 150 (190, 40, -110, -260); buttons 130 high leave gaps of 20.
    s->soundBtnImage = toggle("Sound", "SOUND", 190, "ToggleSound");
    s->musicBtnImage = toggle("Music", "MUSIC", 40, "ToggleMusic");
    s->vibrateBtnImage = toggle("Vibrate", "VIBRATE", -110, "ToggleVibrate");
    s->controlButton = toggle("Controls", "CONTROLS HINT", -260, "ToggleControlTutorial");
    // Anchored to the window's top right corner, so it stays there if the window's size changes.
    ui::LabelButton(window, "Close", "X", {1, 1}, {-70, -70}, {110, 110}, s, "ClosePopup");
    popups.push_back(settings);

    GameObject* quit = Popup(canvas, "Quit", PopupController("Lumora.Quit", 0), {800, 500}, window);
    auto* q = quit->AddComponent<Lumora::UI::UI_Quit>();
    ui::AddText(ui::Box(window, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {760, 120}), "QUIT?", 80);
    // Mirrored about the centre: at -170 and 170, buttons 300 wide leave a gap of 40 between them.
    ui::LabelButton(window, "Yes", "YES", {0.5f, 0.5f}, {-170, -100}, {300, 120}, q, "Yes");
    ui::LabelButton(window, "No", "NO", {0.5f, 0.5f}, {170, -100}, {300, 120}, q, "No");
    popups.push_back(quit);

    GameObject* rate = Popup(canvas, "RateUs", PopupController("Lumora.RateUs", 0), {820, 640}, window);
    auto* r = rate->AddComponent<Lumora::UI::UI_RateUs>();
    ui::AddText(ui::Box(window, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {760, 120}), "ENJOYING IT?",
                70);
    ui::LabelButton(window, "Rate", "RATE", {0.5f, 0.5f}, {0, 40}, {420, 120}, r, "Rate");
    ui::LabelButton(window, "Later", "LATER", {0.5f, 0.5f}, {-170, -140}, {300, 110}, r, "Later");
    ui::LabelButton(window, "Never", "NEVER", {0.5f, 0.5f}, {170, -140}, {300, 110}, r, "Never");
    popups.push_back(rate);

    GameObject* info =
        Popup(canvas, "Level10Info", PopupController("Lumora.Level10Info", 0), {820, 640}, window);
    auto* i = info->AddComponent<Lumora::UI::UI_Level10Info>();
    ui::AddText(ui::Box(window, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 180}, {760, 200}),
                "Ten levels lit!\nThe tap hints are off now.", 52);
    ui::LabelButton(window, "Ok", "OK", {0.5f, 0.5f}, {0, -160}, {320, 120}, i, "ClosePopup");
    popups.push_back(info);
    return popups;
}

// Builds the overlay switched off and turns it on as the last step, so its components wake with
// the whole tree and their references in place. Unlike the other screens, it is returned active.
GameObject* BuildDebugOverlay(GameObject* canvas) {
    // Hidden at wake in release builds, with everything under it.
    GameObject* overlay = ui::Box(canvas, "DebugOverlay", {0, 1}, {0, 1}, {0, 0}, {0, 0});
    overlay->SetActive(false);
    overlay->AddComponent<Lumora::HideDebugOnProd>();
    auto* menu = overlay->AddComponent<Lumora::DebugMenu>();
    // No target or method is given, so the button has no bound call; the menu gets the button
    // itself instead.
    menu->toggleDebug =
        ui::LabelButton(overlay, "ToggleDebug", "DBG", {0, 1}, {90, -300}, {140, 90}, nullptr, "");
    // The DBG button is a sibling of this panel, not a child, so hiding the panel leaves the
    // button on screen.
    GameObject* widgets = ui::Box(overlay, "Widgets", {0, 1}, {0, 1}, {300, -700}, {560, 760});
    ui::AddImage(widgets, Color(0, 0, 0, 0.6f));
    menu->gos = {widgets};
    // A shared cursor for the rows, moved by both lambdas below. Seven buttons take 330 down to
    // -240 in steps of 95, then the read-outs stand at -335, -390 and -445. The order of the calls
    // is therefore the order on screen.
    float y = 330;
    // Labels start blank and nothing is bound to the click; what a button does comes from the
    // component or the call added to it afterwards.
    auto button = [&](const char* name) {
        engine::Button* b = ui::LabelButton(widgets, name, "", {0.5f, 0.5f}, {0, y}, {520, 80}, nullptr, "");
        y -= 95;
        return b->gameObject();
    };
    button("Boosters")->AddComponent<Lumora::DebugToggleBoosters>();
    button("NativeCampaign")->AddComponent<Lumora::DebugToggleNativeCampaign>();
    button("SkinLock")->AddComponent<Lumora::DebugToggleSkinLock>();
    button("LevelsMode")->AddComponent<Lumora::DebugToggleLevelsMode>();
    GameObject* add = button("AddBoosters");
    add->AddComponent<Lumora::DebugAddBoosters>();
    // `true` includes inactive objects in the search. The overlay is still off here, so without it
    // the label would not be found and the result would be null.
    add->GetComponentInChildren<engine::Text>(true)->text = "+10 boosters";
    GameObject* unlock = button("UnlockAll");
    auto* u = unlock->AddComponent<Lumora::DebugUnlockAllLevels>();
    // The handler sits on the button's own object, but it still has to be bound by name.
    unlock->GetComponent<engine::Button>()->onClick.AddPersistentCall(u, "UnlockAllLevels");
    unlock->GetComponentInChildren<engine::Text>(true)->text = "Unlock all levels";
    GameObject* next = button("NextLevel");
    next->GetComponent<engine::Button>()->onClick.AddPersistentCall(menu, "LoadNextLevel");
    next->GetComponentInChildren<engine::Text>(true)->text = "Next level";
    // Puts the Text on the returned object itself, not on a child, which is why `LevelId` below
    // can fetch it with a plain `GetComponent`.
    auto readOut = [&](const char* name) {
        GameObject* go = ui::Box(widgets, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {520, 50});
        y -= 55;
        ui::AddText(go, "", 34)->raycastTarget = false;
        return go;
    };
    readOut("TimeScale")->AddComponent<Lumora::DebugTimeScale>();
    GameObject* id = readOut("LevelId");
    id->AddComponent<Lumora::LevelIdDisplay>()->uiText = id->GetComponent<engine::Text>();
    readOut("Version")->AddComponent<Lumora::VersionText>();
    // Must stay after all the wiring: this is where the components wake.
    overlay->SetActive(true);
    return overlay;
}

}  // namespace app
