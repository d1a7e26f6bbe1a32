/*
 * Builds a small playable scene entirely in code and registers it under a name the scene manager
 * can load. The build goes from the managers to the canvas with its views and ends with the touch
 * pad. Pieces are joined by plain pointers: the marker pool and the top bar's zone are made first
 * and then handed to the pad, which scores into one and leaves out the other. Registration only
 * stores the build function, and the objects come into being when the scene is built.
 */
#include "app/scenes/framework_sample/framework_sample.h"

#include "app/scenes/framework_sample/sample_components.h"
#include "engine/core/render/camera.h"
#include "engine/ui/builders.h"
#include "framework/activation/activator.h"
#include "framework/simple_game/continue.h"
#include "framework/simple_game/game.h"
#include "framework/simple_game/menus.h"
#include "framework/simple_game/score.h"
#include "framework/simple_game/templates.h"
#include "framework/touch/touch_scheduling.h"
#include "shell/ads_call/ads_manager.h"
#include "shell/game_registration.h"
#include "shell/main_all.h"
#include "shell/rate/rate.h"
#include "shell/rate/rate_popup_template.h"

namespace app {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using GameFramework::SimpleGame::SpawnTemplate;

const Color kBackground{0.06f, 0.08f, 0.15f, 1};
const Color kMarker{1.0f, 0.78f, 0.18f, 0.9f};

// The parent must not be null. The new object is attached at once, so callers add components to an
// object that already has its place in the tree.
GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// The play controller, its managers and the framework's ad layer; scene order puts them before
// every view that reads them.
void BuildManagers() {
    GameObject* managers = GameObject::Create("Managers");
    GameObject* game = Child(managers, "Game");
    // A managed restart keeps the scene (and the ad manager's clock) across plays.
    game->AddComponent<GameFramework::Game>()->restartMode = GameFramework::EGameRestartMode::ManagedRestart;
    game->AddComponent<GameFramework::CallFirstLoadGame_OnStart>();
    Child(managers, "ScoreManager")->AddComponent<GameFramework::SimpleGame::ScoreManager>();
    Child(managers, "ContinueManager")->AddComponent<GameFramework::SimpleGame::ContinueManager>();

    GameObject* rate = Child(managers, "RateManager");
    rate->AddComponent<KivRate::SnakeRateManager>()->opportunityCountBeforeCanRate = 1;
    rate->AddComponent<GameFramework::SimpleGame::Rate::RateOpportunityOnGameOverConfirmed>();
    rate->AddComponent<KivRate::Ads::InterstitialPlacementAfterRateOpportunity>();

    GameObject* ads = Child(managers, "AdsManager");
    ads->AddComponent<KivAds::AdsManager>();
    ads->AddComponent<KivAds::AdsCallManager>();
    // The caller and its selector share an object of their own below the ads manager, so the
    // selector sits beside the caller it belongs to.
    GameObject* caller = Child(ads, "AdsCaller");
    caller->AddComponent<KivAds::AdsCaller>();
    caller->AddComponent<KivAds::AdsCallerSelector_Always>();
    Child(managers, "GameOverPlacement")->AddComponent<GameFramework::Ads::InterstitialPlacementAtGameOver>();

    GameObject* touch = Child(managers, "Touch");
    touch->AddComponent<KivButton::TouchControllerScheduler>();
    touch->AddComponent<KivButton::TouchUsageManager>();
    Child(managers, "SampleLog")->AddComponent<FrameworkSample::SampleLog>();

    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = kBackground;
}

FrameworkSample::MarkerPool* BuildMarkers(GameObject* canvas) {
    GameObject* markers = ui::Fill(canvas, "Markers");
    GameObject* model = ui::Box(markers, "Marker", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90});
    // The model only serves as the pattern for the pool's markers. It is switched off before it
    // gets its Marker, so it neither shows nor counts down its own lifetime.
    model->SetActive(false);
    ui::AddImage(model, kMarker, false);
    model->AddComponent<FrameworkSample::Marker>();
    auto* pool = markers->AddComponent<FrameworkSample::MarkerPool>();
    pool->model = model->GetComponent<FrameworkSample::Marker>();
    // At the default lifetime of 0.4 s, four markers last for ten taps a second (4 / 0.4). If the
    // pool has none to give, ShowAt shows nothing and the point still counts.
    pool->size = 4;
    return pool;
}

void BuildOptions(GameObject* canvas, GameObject* topBar) {
    // The menu and its activator sit on this outer object, which stays active, and only the panel
    // below it is switched off. On the panel itself they would be inactive together with what they
    // have to open.
    GameObject* menuGo = ui::Fill(canvas, "OptionsMenu");
    GameObject* panel = ui::Fill(menuGo, "Panel");
    panel->SetActive(false);
    ui::AddImage(panel, Color(0.02f, 0.03f, 0.08f, 0.72f));
    GameObject* window = ui::Box(panel, "Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 620});
    ui::AddImage(window, Color(0.13f, 0.16f, 0.27f, 0.98f));
    ui::AddText(ui::Box(window, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {800, 100}), "OPTIONS", 70);
    ui::AddText(ui::Box(window, "Note", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {800, 140}),
                "Sound and language come\nwith the rest of the framework", 38);
    auto* activator = menuGo->AddComponent<KivActivation::Activator>();
    // Group 0 stays empty and group 1 holds the panel, so the panel belongs to just one of the two
    // states. The resize has to come first, since the next line writes to index 1.
    activator->activationGroups.resize(2);
    activator->activationGroups[1].sceneObjects = {panel};
    auto* menu = menuGo->AddComponent<GameFramework::SimpleGame::OptionsMenu>();
    menu->activator = activator;
    // The handler is given by name, so a renamed method is not caught by the compiler; the text
    // has to change with it. The same goes for BACK further down.
    ui::LabelButton(window, "Close", "CLOSE", {0.5f, 0.5f}, {0, -200}, {360, 120}, menu, "Close");

    engine::Button* open =
        ui::LabelButton(topBar, "Options", "OPTIONS", {0.5f, 0.5f}, {0, 0}, {300, 110}, nullptr, "");
    // The button was made without a target because this component does the opening; it only needs
    // to know which menu.
    open->gameObject()->AddComponent<GameFramework::SimpleGame::OpenOptionsMenu>()->optionsMenu = menu;
}

void BuildTouchPad(FrameworkSample::MarkerPool* markers, KivButton::TouchZoneBase* topBar) {
    // The pad is a root object outside the canvas: it gets its touches through the controller, not
    // through a graphic on the screen.
    GameObject* pad = GameObject::Create("TouchPad");
    auto* button = pad->AddComponent<KivButton::Button>();
    button->hold.holdDelay = 0.6f;
    button->cancel.onHold = true;  // a hold ends the play and clicks nothing afterwards
    auto* controller = pad->AddComponent<KivButton::TouchButtonController>();
    controller->controlledButton = button;
    controller->touchZonesExcluded = {topBar};  // the whole screen but the top bar
    auto* scorer = pad->AddComponent<FrameworkSample::TapScorer>();
    // TapScorer subscribes to the button in its Awake, so these references must be in place before
    // that runs. Without a button it would never hear a tap.
    scorer->button = button;
    scorer->controller = controller;
    scorer->markers = markers;
}

}  // namespace

void BuildFrameworkSample() {
    BuildManagers();

    // The calls from here on also fix the order of the canvas's children: play field, HUD,
    // markers, top bar, options, continue view, rate popup. Keep that in mind when adding a view,
    // as the popups are meant to come after the play field.
    GameObject* canvas = ui::CanvasRoot("SampleCanvas", 0);
    GameObject* field = ui::Fill(canvas, "PlayField");
    ui::AddImage(field, Color(0.09f, 0.12f, 0.22f, 1));
    field->AddComponent<GameFramework::GameScreenButton>()->handleRestart = true;

    SpawnTemplate(GameFramework::SimpleGame::kHudTemplate, canvas->transform());
    FrameworkSample::MarkerPool* markers = BuildMarkers(canvas);

    // The bar is 230 units high with its centre 115 below the top edge, so it reaches exactly up
    // to that edge. On a canvas 1920 units high that is 230 / 1920, about 0.12, which fits the
    // zone's band from 0.88 to 1.
    GameObject* topBar = ui::Box(canvas, "TopBar", {0, 1}, {1, 1}, {0, -115}, {0, 230});
    auto* band = topBar->AddComponent<FrameworkSample::ScreenBandZone>();
    GameObject* hub = Child(topBar, "Hub");
    auto* mainAll = hub->AddComponent<shell::MainAll>();
    // Top left: the top right corner holds the shell's cross-promotion icons in this game.
    ui::LabelButton(topBar, "Back", "BACK", {0, 0.5f}, {190, 0}, {300, 110}, mainAll, "BackMM");
    BuildOptions(canvas, topBar);

    SpawnTemplate(GameFramework::SimpleGame::kContinueViewTemplate, canvas->transform());
    SpawnTemplate(KivRate::kRatePopupTemplate, canvas->transform());
    // Comes last because it needs both the pool and the band built above.
    BuildTouchPad(markers, band);
}

void RegisterFrameworkSample() {
    // The framework's own templates and the snake entry's payout come with its registration.
    KivRate::RegisterRatePopupTemplate();
    shell::GameRegistration r("app");
    auto build = [](engine::Scene&) { BuildFrameworkSample(); };
    // This name is the one --scene and a script have to use to load the sample.
    r.Scene(kFrameworkSampleScene, build);
}

}  // namespace app
