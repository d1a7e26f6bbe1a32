// The maze painter's registration, its start scene, and its small test and prototype scenes.
#include "maze_painter/scenes/game_scenes.h"

#include "engine/core/render/render.h"
#include "engine/physics3d/physics3d.h"
#include "engine/ui/builders.h"
#include "engine/ui/ui.h"
#include "maze_painter/data/data_manager.h"
#include "maze_painter/data/game_config.h"
#include "maze_painter/haptics/haptic_feedback_helper.h"
#include "maze_painter/play/start_scene_manager.h"
#include "maze_painter/play/world_manager.h"
#include "maze_painter/prototypes/maze_generator.h"
#include "maze_painter/prototypes/soft_body_prototype.h"
#include "maze_painter/scenes/templates.h"
#include "maze_painter/ui/screens.h"
#include "shell/game_registration.h"
#include "shell/main_all.h"

namespace Rivulo {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;

// Buttons find these methods by string, so each name must be spelled exactly as in the LabelButton
// calls below.
void VibroTestPanel::RegisterMethods(engine::MethodTable& m) {
    m.Add("Light", &VibroTestPanel::Light);
    m.Add("Medium", &VibroTestPanel::Medium);
    m.Add("Heavy", &VibroTestPanel::Heavy);
    m.Add("BackToMenu", &VibroTestPanel::BackToMenu);
}

void VibroTestPanel::Light() {
    HapticFeedbackHelper::DoLight();
}
void VibroTestPanel::Medium() {
    HapticFeedbackHelper::DoMedium();
}
void VibroTestPanel::Heavy() {
    HapticFeedbackHelper::DoHeavy();
}
// Shared by the haptics scene and the sample UI scene; both return to the test menu, not to the
// hub.
void VibroTestPanel::BackToMenu() {
    engine::SceneManager::LoadScene(UTestMenuButton::kTestMenuScene);
}

namespace {

const Color kBackground{0.07f, 0.09f, 0.16f, 1.0f};
// Where the soft-body scene puts its "Play Area" layer.
constexpr int kPlayAreaLayerIndex = 8;

// The background is the first child, so whatever the caller adds to the returned canvas is drawn
// over it. It takes no presses.
GameObject* Screen(const std::string& name) {
    GameObject* canvas = ui::CanvasRoot(name, 0);
    ui::AddImage(ui::Fill(canvas, "Background"), kBackground, false);
    return canvas;
}

// Puts a label left of the centre line and an input box right of it at the same height, y counting
// down from the top. The box accepts whole numbers only, but its content is still text and starts
// empty, so the reader must handle an empty field.
engine::InputField* Field(GameObject* parent, const std::string& name, const std::string& label, float y) {
    ui::AddText(ui::Box(parent, name + "Label", {0.5f, 1}, {0.5f, 1}, {-220, y}, {440, 100}), label, 44,
                engine::TextAnchor::MiddleLeft);
    GameObject* box = ui::Box(parent, name, {0.5f, 1}, {0.5f, 1}, {250, y}, {300, 100});
    ui::AddImage(box, Color(0.2f, 0.22f, 0.32f, 1));
    auto* field = box->AddComponent<engine::InputField>();
    field->textComponent = ui::AddText(ui::Fill(box, "Text"), "", 48);
    field->contentType = engine::InputField::ContentType::IntegerNumber;
    return field;
}

void BuildStartScene(engine::Scene&) {
    GameObject* canvas = Screen("StartScreen");
    GameObject* manager = GameObject::Create("StartSceneManager");
    auto* start = manager->AddComponent<StartSceneManager>();
    GameObject* loading = ui::Box(canvas, "Loading", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 140});
    ui::AddText(loading, "LOADING...", 64);
    // The loading text starts hidden and is handed to StartSceneManager, which holds the only link
    // to it made here.
    loading->SetActive(false);
    start->loadingObject = loading;
    canvas->AddComponent<UStartupScreen>();
}

// Only lays out the controls and stores them in UTestMenu's fields; the four buttons have no
// target here, so their actions are up to that component. They stand 160 apart, counted up from
// the bottom edge.
void BuildTestMenu(engine::Scene&) {
    GameObject* canvas = Screen("TestMenu");
    auto* menu = canvas->AddComponent<UTestMenu>();
    ui::AddText(ui::Box(canvas, "Title", {0.5f, 1}, {0.5f, 1}, {0, -150}, {1000, 120}), "MAZE TEST MENU", 72);
    menu->targetLevelInputField = Field(canvas, "Level", "LEVEL", -350);
    menu->paintTileHapticPowerInputField = Field(canvas, "PaintHaptic", "PAINT HAPTIC", -480);
    menu->collisionHapticPowerInputField = Field(canvas, "CollisionHaptic", "WALL HAPTIC", -610);
    GameObject* toggleGo = ui::Box(canvas, "PaintAnimation", {0.5f, 1}, {0.5f, 1}, {0, -740}, {600, 100});
    ui::AddImage(toggleGo, Color(0.2f, 0.22f, 0.32f, 1));
    ui::AddText(ui::Fill(toggleGo, "Label"), "PAINT ANIMATION", 44);
    menu->paintTileAnimation = toggleGo->AddComponent<engine::Toggle>();
    menu->startGameButton =
        ui::LabelButton(canvas, "Start", "START GAME", {0.5f, 0}, {0, 760}, {600, 130}, nullptr, "");
    menu->buttonResetAll =
        ui::LabelButton(canvas, "Reset", "RESET ALL", {0.5f, 0}, {0, 600}, {600, 130}, nullptr, "");
    menu->testVibroButton =
        ui::LabelButton(canvas, "Vibro", "VIBRO TEST", {0.5f, 0}, {0, 440}, {600, 130}, nullptr, "");
    menu->testTapticNew =
        ui::LabelButton(canvas, "Taptic", "SAMPLE UI", {0.5f, 0}, {0, 280}, {600, 130}, nullptr, "");
}

void BuildVibroTest(engine::Scene&) {
    GameObject* canvas = Screen("VibroTest");
    auto* panel = canvas->AddComponent<VibroTestPanel>();
    ui::AddText(ui::Box(canvas, "Title", {0.5f, 1}, {0.5f, 1}, {0, -150}, {1000, 120}), "HAPTICS", 72);
    const char* names[] = {"Light", "Medium", "Heavy"};
    // One string serves as object name, caption and method name, so a new strength needs an entry
    // here and a matching one in RegisterMethods. The buttons land at 300, 100 and -100.
    for (int i = 0; i < 3; ++i)
        ui::LabelButton(canvas, names[i], names[i], {0.5f, 0.5f},
                        {0, 300.0f - 200.0f * static_cast<float>(i)}, {500, 140}, panel, names[i]);
    ui::LabelButton(canvas, "Back", "BACK", {0.5f, 0}, {0, 250}, {400, 130}, panel, "BackToMenu");
}

void BuildSampleUi(engine::Scene&) {
    GameObject* canvas = Screen("SampleUI");
    // This panel is here just for its BackToMenu method; the haptic buttons of this scene do not
    // use it.
    auto* panel = canvas->AddComponent<VibroTestPanel>();
    auto* haptics = canvas->AddComponent<RivloHapticFeedback>();
    ui::AddText(ui::Box(canvas, "Title", {0.5f, 1}, {0.5f, 1}, {0, -150}, {1000, 120}), "SAMPLE UI", 72);
    engine::Button* tap =
        ui::LabelButton(canvas, "Tap", "TAP", {0.5f, 0.5f}, {0, 200}, {500, 140}, nullptr, "");
    // The tap button calls no method: its feedback comes from the component added to it. The
    // selection button instead calls RivloHapticFeedback by name.
    tap->gameObject()->AddComponent<UHapticOnClick>();
    ui::LabelButton(canvas, "Selection", "SELECTION", {0.5f, 0.5f}, {0, 0}, {500, 140}, haptics,
                    "DoSelectionHaptic");
    ui::LabelButton(canvas, "Back", "BACK", {0.5f, 0}, {0, 250}, {400, 130}, panel, "BackToMenu");
}

void BuildMazePrototype(engine::Scene&) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    auto* c = camera->AddComponent<engine::Camera>();
    c->clearFlags = engine::CameraClearFlags::SolidColor;
    c->backgroundColor = kBackground;
    // Looks straight down from above x = 7, z = 7, the middle of 0 to 14, so a 15 by 15 maze of
    // unit cells starting at the origin is centred. A change of width or height below calls for a
    // new position.
    camera->transform()->SetPosition({7, 30, 7});
    camera->transform()->SetEulerAngles({90, 0, 0});
    auto* maze = GameObject::Create("MazeGenerator")->AddComponent<MazeGenerator>();
    maze->width = 15;
    maze->height = 15;
    maze->brick = engine::Material::Create("Unlit/Color");
    maze->brick->SetColor(Color(0.95f, 0.55f, 0.3f, 1));
}

void BuildSoftBodyPrototype(engine::Scene&) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 2, -8});
    // The play area's layer, unless something named it already.
    if (engine::Layers::NameToLayer(SoftBodyPrototype::kPlayAreaLayer) < 0)
        engine::Layers::SetName(kPlayAreaLayerIndex, SoftBodyPrototype::kPlayAreaLayer);
    // Makes an invisible trigger box. Size goes to the collider and not to the transform's scale,
    // so the object's origin stays at the box's centre, which the landing test compares.
    auto trigger = [](const char* name, engine::Vec3 position, engine::Vec3 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return go;
    };
    // The layer is looked up by name again, as it may already exist at an index other than 8. The
    // area reaches from y = -2 to y = 10 and so encloses the floor and the body's start at 3.
    trigger("PlayArea", {0, 4, 0}, {16, 12, 16})
        ->SetLayer(engine::Layers::NameToLayer(SoftBodyPrototype::kPlayAreaLayer));
    // Centre -0.5 and height 1 put the top at y = 0. The origin lies below the body's, so touching
    // the floor counts as landing.
    trigger("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* body = GameObject::Create("Jelly");
    body->transform()->SetPosition({0, 3, 0});
    // Kinematic, because the simulation moves the body by writing its transform; gravity and
    // contacts from the physics engine must not move it as well.
    body->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
    body->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    // Added last: its Awake fetches the box collider and looks up the play area layer, so both
    // have to be in place by now.
    body->AddComponent<SoftBodyPrototype>();
}

// Does nothing when no such object is found, so the cleanup also works when no level was opened
// and the managers were never made.
void DestroyByName(const char* name) {
    if (GameObject* go = GameObject::Find(name)) engine::Destroy(go);
}

}  // namespace

void RegisterMazePainter(shell::GameRegistration& r) {
    templates::Register();
    // Each scene name is tied to the function that builds it. Names taken from constants are
    // shared with the code that loads them; the literal ones must match their callers letter by
    // letter.
    r.Scene(WorldManager::kGameScene, BuildGameScene);
    r.Scene(StartSceneManager::kSceneName, BuildStartScene);
    r.Scene(UTestMenuButton::kTestMenuScene, BuildTestMenu);
    r.Scene("_VibroTestScene", BuildVibroTest);
    r.Scene("Sample UI", BuildSampleUi);
    r.Scene("_MazePrototypeScene", BuildMazePrototype);
    r.Scene("_SoftBodyPrototypeScene", BuildSoftBodyPrototype);
    // The skip video's payout wins the level on the world manager the lookup finds (none outside a
    // level: then nothing happens).
    r.Payout<WorldManager>(
        shell::MainAll::_RIVLOBALLP, [] { return WorldManager::GetInstance(); },
        [](WorldManager& w) { w.WinGame(); });
    // The two managers kept across level reloads go on the way back to the hub; the account stays.
    r.Cleanup(shell::MainAll::_RIVLOBALLP, [] {
        // Both names are the constants BuildWorld creates the objects under, so creation and
        // removal cannot drift apart.
        DestroyByName(DataManager::kObjectName);
        DestroyByName(GameConfig::kObjectName);
    });
    // The keys are plain strings and must be spelled as they are where the values are saved; a
    // renamed or added key has to be changed here too.
    r.StoredKeys({"ThemesAttentionMarkerDisplayed", "CurrentLevel", "TotalScoreLevel", "BestGamePoints",
                  "IsSfxOn", "IsVibroOn", "IsDarkModeOn", "IsAndroidRated", "TallyvaneWaitLaunchPerformed",
                  "StoredThemeId"});
}

}  // namespace Rivulo
