// "_GameScene": one level of the maze painter, with its managers, its field, the framing camera and
// every screen; and the scene helper that gives the camera the level's background colour.
#include "engine/anim/animator.h"
#include "engine/core/assets.h"
#include "engine/core/render/render.h"
#include "engine/ui/builders.h"
#include "engine/ui/ui.h"
#include "kit/components/toggle_button.h"
#include "maze_painter/camera/framing_camera_controller.h"
#include "maze_painter/data/data_manager.h"
#include "maze_painter/data/game_config.h"
#include "maze_painter/effects/effects.h"
#include "maze_painter/grid/grid_builder.h"
#include "maze_painter/grid/grid_helper.h"
#include "maze_painter/grid/rivlo_grid.h"
#include "maze_painter/haptics/haptic_feedback_helper.h"
#include "maze_painter/play/grid_manager.h"
#include "maze_painter/play/world_manager.h"
#include "maze_painter/points/points.h"
#include "maze_painter/scenes/game_scenes.h"
#include "maze_painter/scenes/templates.h"
#include "maze_painter/themes/theme_materials.h"
#include "maze_painter/ui/screens.h"
#include "shell/main_all.h"

namespace Rivulo {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Only subscribes: the colour changes when initEvent is raised. Without a ThemeMaterials instance
// at this point, the camera keeps the colour BuildWorld gave it.
void LevelBackground::Start() {
    if (ThemeMaterials* m = ThemeMaterials::GetInstance())
        m->initEvent.AddListener(this, &LevelBackground::Apply);
}

// Looks the instance up again instead of keeping a pointer from Start. If the camera, the instance
// or its colour scheme is missing, the background stays as it is.
void LevelBackground::Apply() {
    ThemeMaterials* m = ThemeMaterials::GetInstance();
    if (camera && m && m->colorScheme) camera->backgroundColor = m->colorScheme->backgroundColor;
}

namespace {

const Color kPanel{0.1f, 0.11f, 0.17f, 0.96f};
const Color kButton{0.2f, 0.22f, 0.32f, 0.95f};

// A popup whose show animation ends in Animator_OnPopupDisplayAnimationFinished.
template <class Popup>
Popup* MakePopup(GameObject* canvas, const std::string& name, Vec2 size) {
    // The popup sits in the middle of the canvas and is handed back switched off. Callers go on
    // adding titles and buttons to it while it is inactive, and give it to the component that will
    // open it.
    GameObject* go = ui::Box(canvas, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    ui::AddImage(go, kPanel);
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Find("Maze/Animators/Popup"));
    auto* popup = go->AddComponent<Popup>();
    go->SetActive(false);
    return popup;
}

// The button has no action of its own: each caller must add it to its popup's closePopupButton
// list, or pressing it closes nothing. It hangs from the top right corner, moved inward by 70 on
// both axes.
engine::Button* CloseButton(GameObject* popup) {
    GameObject* go = ui::Box(popup, "Close", {1, 1}, {1, 1}, {-70, -70}, {110, 110});
    ui::AddImage(go, kButton);
    ui::AddText(ui::Fill(go, "Label"), "X", 56);
    return go->AddComponent<engine::Button>();
}

// Builds a row with the label on the left and the switch on the right; y counts down from the
// parent's top. The toggle component sits on the row, while the button and the image it drives are
// on the knob. The caller keeps the returned toggle, since nothing here ties it to a setting.
kit::UToggleButton* Toggle(GameObject* parent, const std::string& name, const std::string& label, float y) {
    GameObject* row = ui::Box(parent, name, {0.5f, 1}, {0.5f, 1}, {0, y}, {640, 130});
    ui::AddText(ui::Box(row, "Label", {0, 0.5f}, {0, 0.5f}, {200, 0}, {400, 110}), label, 48,
                engine::TextAnchor::MiddleLeft);
    GameObject* knob = ui::Box(row, "Switch", {1, 0.5f}, {1, 0.5f}, {-90, 0}, {150, 100});
    auto* image = ui::AddImage(knob, Color(0.95f, 0.75f, 0.3f, 1));
    auto* button = knob->AddComponent<engine::Button>();
    auto* toggle = row->AddComponent<kit::UToggleButton>();
    toggle->button = button;
    toggle->targetImage = image;
    // The state is told by shape as well as by position in the code: a full circle for on, a flat
    // 100 by 30 bar for off, both drawn on the same knob image.
    toggle->onSprite = engine::Sprite::CreateShape("On", engine::SpriteShape::Circle, {100, 100});
    toggle->offSprite = engine::Sprite::CreateShape("Off", engine::SpriteShape::Rectangle, {100, 30});
    knob->AddComponent<UHapticOnClick>();
    return toggle;
}

// Creates the objects in dependency order: settings and level data, then camera, grid and builder,
// then the managers that are given them. The prefab loads near the end need the templates
// registered, which BuildGameScene does before calling this.
void BuildWorld(engine::Scene&) {
    // The kept managers first: the level's objects ask for them while they wake.
    auto* config = GameObject::Create(GameConfig::kObjectName)->AddComponent<GameConfig>();
    config->GemEnabled = true;
    config->BlockTilesEnabled = true;
    auto* data = GameObject::Create(DataManager::kObjectName)->AddComponent<DataManager>();
    // The levels are filled in before WorldManager, GridManager and the other users of level data
    // are created further down.
    FillLevelData(*data);

    GameObject* cameraGo = GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    // A starting colour only; LevelBackground replaces it once the theme's colours are ready.
    camera->backgroundColor = Color(0.08f, 0.09f, 0.14f, 1);
    camera->fieldOfView = 30.0f;
    camera->farClipPlane = 500.0f;
    cameraGo->AddComponent<engine::AudioListener>();
    cameraGo->AddComponent<LevelBackground>()->camera = camera;
    GameObject* focus = GameObject::Create("FieldCentre");
    GameObject* vcamGo = GameObject::Create("FramingCamera");
    // Turned 90 degrees about x, the camera looks straight down on the field.
    vcamGo->transform()->SetEulerAngles({90, 0, 0});
    auto* vcam = vcamGo->AddComponent<engine::VirtualCamera>();
    vcam->follow = focus->transform();
    // The lens repeats the field of view and far plane set on the real camera above; change both
    // together so the two describe the same view.
    vcam->lens.fieldOfView = 30.0f;
    vcam->lens.farClipPlane = 500.0f;
    auto* framing = vcamGo->AddComponent<engine::FramingFollowStage>();
    // With no damping on any axis the view goes straight to its target instead of drifting there
    // when a level appears.
    framing->xDamping = framing->yDamping = framing->zDamping = 0.0f;
    // The stage does no fitting of its own; the virtual camera is handed to
    // FramingCameraController below.
    framing->groupFit = engine::FramingFollowStage::GroupFit::None;
    vcamGo->AddComponent<FramingCameraController>()->cameraTarget = vcam;

    GameObject* gridGo = GameObject::Create("Grid");
    auto* grid = gridGo->AddComponent<RivloGrid>();
    grid->root = GameObject::Create("Root")->transform();
    grid->root->SetParent(gridGo->transform(), false);
    // The border template exists (templates::kSouthBorder) but the top-down camera does not show it.
    gridGo->AddComponent<GridHelper>()->grid = grid;
    // The builder needs the grid, and GridManager further down needs the builder, so the three are
    // made in that order and linked by plain pointers.
    auto* builder = gridGo->AddComponent<GridBuilder>();
    builder->grid = grid;

    GameObject::Create("WorldManager")->AddComponent<WorldManager>();
    GameObject::Create("GridManager")->AddComponent<GridManager>()->gridBuilder = builder;
    // The gem comes from a registered template, not from an object in the scene, so the spawner
    // holds a prefab to copy.
    GameObject::Create("GemSpawner")->AddComponent<GemSpawner>()->gemPrefab =
        engine::Prefabs::Load<Gem>(templates::kGem);
    GameObject* points = GameObject::Create("Points");
    points->AddComponent<GamePointsManager>();
    points->AddComponent<ComboManager>()->comboArrowClip = engine::AudioClip::Load("Audio/Maze/Combo");

    GameObject* effects = GameObject::Create("VictoryParticles");
    auto* victory = effects->AddComponent<VictoryParticles>();
    victory->victorySound = engine::AudioClip::Load("Audio/Maze/Victory");
    // The confetti is made once, as a child of the effects object, and switched off at once; the
    // list entry below is how VictoryParticles reaches it. Its position is relative to that
    // parent.
    GameObject* confetti =
        engine::Instantiate(engine::Prefabs::Load(templates::kConfetti), effects->transform());
    confetti->transform()->SetLocalPosition({0, 3, -6});
    confetti->SetActive(false);
    victory->defaultVictoryParticles.emplace_back(confetti);
}

// Children of one canvas are drawn in the order they are made, so the order here is the layering:
// the victory panel lowest, the HUD over it, the popups over both. Moving a block changes what
// covers what and which element gets a press first.
void BuildScreens(engine::Scene&) {
    GameObject* canvas = ui::CanvasRoot("GameCanvas", 0);
    auto* hub = canvas->AddComponent<shell::MainAll>();

    // The victory panel: the whole screen, under the buttons, taking a press once the level is won.
    GameObject* panel = ui::Fill(canvas, "Victory");
    // Alpha 0 shows nothing, but the image still gives the panel an area that can be pressed.
    // Images elsewhere that pass false as the last argument are decoration and let presses
    // through.
    ui::AddImage(panel, Color(0, 0, 0, 0));
    auto* victory = panel->AddComponent<UVictory>();
    GameObject* result = ui::Box(panel, "Result", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 400});
    victory->text =
        ui::AddText(ui::Box(result, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {1000, 140}), "", 80);
    ui::AddText(ui::Box(result, "Tap", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {1000, 90}), "TAP TO CONTINUE",
                48);
    // Both texts are children of this box, so showing restartButtonRoot brings up the message and
    // the prompt together. The panel itself stays active.
    result->SetActive(false);
    victory->restartButtonRoot = result;

    GameObject* hud = ui::Fill(canvas, "Hud");
    auto* level = hud->AddComponent<UCurrentLevel>();
    level->scoreText =
        ui::AddText(ui::Box(hud, "Level", {0.5f, 1}, {0.5f, 1}, {0, -140}, {600, 110}), "Level 1", 64);
    level->scoreText->gameObject()->AddComponent<UColorizer>();
    // The level bar: this level's number, a track, the next one's.
    auto* score = hud->AddComponent<UScore>();
    GameObject* bar = ui::Box(hud, "LevelBar", {0.5f, 1}, {0.5f, 1}, {0, -240}, {380, 70});
    ui::AddImage(ui::Box(bar, "Track", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {180, 12}), Color(1, 1, 1, 0.35f),
                 false);
    // One loop makes both number discs. "Current" gets anchor x 0, the bar's left end, and goes to
    // levelCurrent; "Next" gets anchor x 1 and goes to levelNext. The names are turned into
    // strings so that their text is compared, not their addresses.
    for (const char* name : {"Current", "Next"}) {
        GameObject* disc = ui::Box(bar, name, {std::string(name) == "Current" ? 0.0f : 1.0f, 0.5f},
                                   {std::string(name) == "Current" ? 0.0f : 1.0f, 0.5f}, {0, 0}, {90, 70});
        ui::AddImage(disc, kButton, false);
        engine::Text* t = ui::AddText(ui::Fill(disc, "Number"), "", 40);
        (std::string(name) == "Current" ? score->levelCurrent : score->levelNext) = t;
    }
    auto* pointsLabel = hud->AddComponent<UGamePoints>();
    GameObject* pointsBox = ui::Box(hud, "Points", {1, 1}, {1, 1}, {-180, -330}, {300, 70});
    ui::AddText(ui::Box(pointsBox, "Caption", {0, 0.5f}, {0, 0.5f}, {80, 0}, {160, 60}), "POINTS", 30);
    pointsLabel->targetText =
        ui::AddText(ui::Box(pointsBox, "Value", {1, 0.5f}, {1, 0.5f}, {-60, 0}, {120, 60}), "0", 40);
    // The value label doubles as the place where points spawn, so moving the label moves that
    // effect too.
    pointsLabel->pointsSpawnAnchor = pointsLabel->targetText->transform();
    GameObject* perfect = ui::Box(hud, "Perfect", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 500}, {800, 140});
    auto* banner = perfect->AddComponent<UPerfect>();
    // The message starts empty, so the banner shows no text until UPerfect writes one. Text,
    // animator and component share one object, and the animator is also passed on explicitly.
    banner->messageText = ui::AddText(perfect, "", 72);
    banner->comboPerformedSound = engine::AudioClip::Load("Audio/Maze/Combo");
    auto* bannerAnimator = perfect->AddComponent<engine::Animator>();
    bannerAnimator->SetController(engine::AnimatorController::Find("Maze/Animators/Perfect"));
    banner->_animator = bannerAnimator;

    GameObject* tutorialGo = ui::Box(hud, "Tutorial", {0.5f, 0}, {0.5f, 0}, {0, 560}, {900, 120});
    auto* tutorial = tutorialGo->AddComponent<UTutorial>();
    GameObject* hint = ui::Fill(tutorialGo, "Hint");
    ui::AddText(hint, "SWIPE TO PAINT THE MAZE", 52);
    // The component sits on the outer box and is given the inner hint as its root, so the hint can
    // be hidden without switching off UTutorial itself.
    tutorial->tutorialRoot = hint;

    // This button is bound here, by method name, to the hub component added at the top; the name
    // must match a method MainAll exposes. Buttons made with nullptr and an empty name get no
    // binding here and are passed to the component that uses them.
    ui::LabelButton(hud, "Back", "BACK", {0, 1}, {150, -140}, {240, 110}, hub, "BackMM");

    auto* game = hud->AddComponent<UGameScreen>();
    engine::Button* skip =
        ui::LabelButton(hud, "Skip", "SKIP LEVEL", {0.5f, 0}, {0, 300}, {420, 130}, nullptr, "");
    skip->gameObject()->AddComponent<UHapticOnClick>();
    game->skipButton = skip;

    // Settings and themes.
    auto* settings = hud->AddComponent<USettings>();
    engine::Button* settingsButton =
        ui::LabelButton(hud, "Settings", "SETTINGS", {1, 1}, {-180, -140}, {300, 110}, nullptr, "");
    settings->settingsButton = settingsButton;
    // The marker is a child of the settings button, so it moves and hides with it, and being no
    // press target it leaves the whole button usable.
    GameObject* marker =
        ui::Box(settingsButton->gameObject(), "Marker", {1, 1}, {1, 1}, {-10, -10}, {36, 36});
    ui::AddImage(marker, Color(1, 0.3f, 0.3f, 1), false);
    settings->themesAttentionMarker = marker;

    // The popups hang from the canvas, not from the HUD, so they lie over all of the HUD.
    auto* settingsPopup = MakePopup<UAnimatedPopup>(canvas, "SettingsPopup", {800, 900});
    settingsPopup->closePopupButton.emplace_back(CloseButton(settingsPopup->gameObject()));
    ui::AddText(ui::Box(settingsPopup->gameObject(), "Title", {0.5f, 1}, {0.5f, 1}, {0, -90}, {600, 100}),
                "SETTINGS", 64);
    // The rows are 130 high and 150 apart, which leaves a gap of 20; another row would go at -690.
    settings->sfxButton = Toggle(settingsPopup->gameObject(), "Sound", "SOUND", -240);
    settings->vibroButton = Toggle(settingsPopup->gameObject(), "Vibration", "VIBRATION", -390);
    settings->darkModeButton = Toggle(settingsPopup->gameObject(), "DarkMode", "DARK MODE", -540);
    settings->themesButton = ui::LabelButton(settingsPopup->gameObject(), "Themes", "THEMES", {0.5f, 0},
                                             {0, 120}, {500, 120}, nullptr, "");
    settings->settingsPopup = settingsPopup;

    auto* themes = MakePopup<UThemesScreen>(canvas, "ThemesPopup", {800, 900});
    themes->closePopupButton.emplace_back(CloseButton(themes->gameObject()));
    ui::AddText(ui::Box(themes->gameObject(), "Title", {0.5f, 1}, {0.5f, 1}, {0, -90}, {600, 100}), "THEMES",
                64);
    const auto all = ThemeData::LoadAll();
    for (size_t i = 0; i < all.size(); ++i) {
        const ThemeDataPtr& theme = all[i];
        // Entries go down from the title in steps of 170: i = 0 at -260, i = 1 at -430, i = 2 at
        // -600. The panel is 900 high, so a fifth theme at -940 would fall outside it and needs a
        // new layout.
        GameObject* entry = ui::Box(themes->gameObject(), "Theme_" + theme->id, {0.5f, 1}, {0.5f, 1},
                                    {0, -260.0f - 170.0f * static_cast<float>(i)}, {560, 140});
        auto* image = ui::AddImage(entry, kButton);
        entry->AddComponent<engine::Button>();
        std::string label = theme->id;
        // The cast to unsigned char is required, as toupper is undefined for negative char values.
        // It works byte by byte, so it suits ids in plain ASCII.
        for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        ui::AddText(ui::Fill(entry, "Label"), label, 52);
        GameObject* selected = ui::Box(entry, "Selected", {0, 0.5f}, {0, 0.5f}, {50, 0}, {44, 44});
        auto* tick = ui::AddImage(selected, Color(0.4f, 0.95f, 0.5f, 1), false);
        // Each entry carries its own theme and the two images the selection uses, and is also
        // listed in the popup, so both must be filled for every theme.
        auto* select = entry->AddComponent<USelectThemeButton>();
        select->targetTheme = theme;
        select->mainImage = image;
        select->selectedImage = tick;
        themes->selectThemeButtons.emplace_back(select);
    }
    settings->themesPopup = themes;

    // The rate prompt's own popup (nothing opens it but a scene binding) and the shell's dialog.
    auto* rate = hud->AddComponent<URate>();
    auto* ratePopup = MakePopup<UAnimatedPopup>(canvas, "RatePopup", {800, 600});
    ratePopup->closePopupButton.emplace_back(CloseButton(ratePopup->gameObject()));
    ui::AddText(ui::Box(ratePopup->gameObject(), "Title", {0.5f, 1}, {0.5f, 1}, {0, -120}, {700, 120}),
                "ENJOYING THE GAME?", 56);
    rate->androidRatePopup = ratePopup;
    rate->androidReviewButton = ui::LabelButton(ratePopup->gameObject(), "Review", "RATE", {0.5f, 0},
                                                {0, 130}, {400, 120}, nullptr, "");

    // Debug tools: a next-level button in debug builds, the test menu when the debug switch is on.
    auto* next = ui::LabelButton(hud, "DebugNext", "NEXT", {0, 0}, {130, 130}, {200, 100}, nullptr, "");
    next->gameObject()->AddComponent<UDebugNextLevel>()->button = next;
    auto* test = ui::LabelButton(hud, "TestMenu", "TEST", {1, 0}, {-130, 130}, {200, 100}, nullptr, "");
    test->gameObject()->AddComponent<UTestMenuButton>()->button = test;

    // Filled last because these objects are made after the victory panel. The back button is not
    // in the list and so stays usable after a win.
    victory->deactivateOnVictory = {engine::Ref<GameObject>(skip->gameObject()),
                                    engine::Ref<GameObject>(settingsButton->gameObject()),
                                    engine::Ref<GameObject>(tutorialGo)};

    // Overlays over everything, never in the way of a press.
    GameObject* overlays = ui::CanvasRoot("Overlays", 10);
    GameObject* vignette = ui::Fill(overlays, "Vignette");
    ui::AddImage(vignette, Color(0, 0, 0, 1), false);
    // The image is opaque black and the group's alpha of 0 hides it, so VignetteCanvas has a
    // single value to change. The flash below is built the same way in white and, made later, lies
    // over the vignette.
    auto* vignetteGroup = vignette->AddComponent<engine::CanvasGroup>();
    vignetteGroup->alpha = 0.0f;
    vignetteGroup->blocksRaycasts = false;
    vignette->AddComponent<VignetteCanvas>()->alpha = vignetteGroup;
    GameObject* flash = ui::Fill(overlays, "Flash");
    ui::AddImage(flash, Color::White(), false);
    auto* flashGroup = flash->AddComponent<engine::CanvasGroup>();
    flashGroup->alpha = 0.0f;
    flashGroup->blocksRaycasts = false;
    flash->AddComponent<FlashCanvas>()->alpha = flashGroup;
    overlays->AddComponent<UBackButtonHandler>();
}

}  // namespace

// Register comes first because BuildWorld loads prefabs from the templates. It also runs in
// RegisterMazePainter, so it has to bear repeated calls. The world precedes the screens, so the
// managers exist when the screens are made.
void BuildGameScene(engine::Scene& scene) {
    templates::Register();
    BuildWorld(scene);
    BuildScreens(scene);
}

}  // namespace Rivulo
