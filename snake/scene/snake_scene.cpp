// "scene_Beadcoil": the play controller and its managers first, the chain before the camera that
// follows it (it registers first), the steering, the board's spawner under the camera, the pools,
// the sounds, and the canvas with the framework's screens and the back button.
#include "engine/audio/audio.h"
#include "engine/core/render/render.h"
#include "engine/ui/builders.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/world_text.h"
#include "framework/simple_game/continue.h"
#include "framework/simple_game/game.h"
#include "framework/simple_game/menus.h"
#include "framework/simple_game/score.h"
#include "framework/simple_game/templates.h"
#include "framework/touch/touch_scheduling.h"
#include "shell/ads_call/ads_manager.h"
#include "shell/main_all.h"
#include "shell/rate/rate.h"
#include "shell/rate/rate_popup_template.h"
#include "snake/board/items.h"
#include "snake/board/spawner.h"
#include "snake/chain/ball_snake.h"
#include "snake/movement/ball_movement.h"
#include "snake/scene/templates.h"
#include "snake/view/camera_sound.h"

namespace Beadcoil {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec3;

// The camera clears to this dark blue, so it shows wherever no sprite covers the board.
const Color kBackground{0.07f, 0.08f, 0.16f, 1};

// Passing false keeps the new object's local pose instead of its world pose, so a child starts at
// its parent's origin and moves with it.
GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// BuildSnakeScene calls this first, so the game, score and continue managers exist before the
// chain, the pools and the screens are created. Everything hangs under one "Managers" object, and
// components that belong together share a child of it.
void BuildManagers() {
    GameObject* managers = GameObject::Create("Managers");
    GameObject* game = Child(managers, "Game");
    // A managed restart keeps the scene, its pools and the ad manager's clock across plays.
    game->AddComponent<GameFramework::Game>()->restartMode = GameFramework::EGameRestartMode::ManagedRestart;
    game->AddComponent<GameFramework::CallFirstLoadGame_OnStart>();
    Child(managers, "ScoreManager")->AddComponent<GameFramework::SimpleGame::ScoreManager>();
    Child(managers, "ContinueManager")->AddComponent<GameFramework::SimpleGame::ContinueManager>();

    GameObject* rate = Child(managers, "RateManager");
    rate->AddComponent<KivRate::SnakeRateManager>();
    rate->AddComponent<GameFramework::SimpleGame::Rate::RateOpportunityOnGameOverConfirmed>();
    rate->AddComponent<KivRate::Ads::InterstitialPlacementAfterRateOpportunity>();

    GameObject* ads = Child(managers, "AdsManager");
    ads->AddComponent<KivAds::AdsManager>();
    ads->AddComponent<KivAds::AdsCallManager>();
    GameObject* caller = Child(ads, "AdsCaller");
    caller->AddComponent<KivAds::AdsCaller>();
    caller->AddComponent<KivAds::AdsCallerSelector_Always>();
    Child(managers, "GameOverPlacement")->AddComponent<GameFramework::Ads::InterstitialPlacementAtGameOver>();

    GameObject* touch = Child(managers, "Touch");
    touch->AddComponent<KivButton::TouchControllerScheduler>();
    touch->AddComponent<KivButton::TouchUsageManager>();
}

// A full-screen touch controller and its button; it shares the finger with the other one.
KivButton::TouchButtonController* TouchPad(GameObject* parent, const std::string& name) {
    GameObject* go = Child(parent, name);
    auto* button = go->AddComponent<KivButton::Button>();
    // The button is added before the controller because the controller is given a pointer to it.
    // Both sit on the pad's own object, so the caller can reach that object again through the
    // returned controller.
    auto* controller = go->AddComponent<KivButton::TouchButtonController>();
    controller->controlledButton = button;
    controller->touchUsageMode = KivButton::TouchButtonController::ETouchUsageMode::DontUseTouchExclusively;
    return controller;
}

// The wiring is done with local pointers: the snake is handed to the counter, the camera component
// to the size adapter, and each pad to its steering component. A step that uses such a pointer has
// to stay below the line that creates it.
void BuildPlay() {
    GameObject* snakeGo = GameObject::Create("BallSnake");
    auto* snake = snakeGo->AddComponent<BallSnake>();
    GameObject::Create("BallManager")->AddComponent<BallManager>();

    auto* movement = GameObject::Create("BallMovementManager")->AddComponent<BallMovementManager>();
    // A quarter second between the first hits on a block, shrinking to a tenth from the tenth hit.
    movement->delayBetweenHitByHitCountCurve = engine::AnimationCurve({{1, 0.25f}, {10, 0.1f}});

    // The stick and the swipe each get a pad of their own, so the two steering components read
    // separate controllers. Each component is added to its pad's object and pointed at the
    // controller there.
    GameObject* input = GameObject::Create("Input");
    KivButton::TouchButtonController* stick = TouchPad(input, "Stick");
    stick->gameObject()->AddComponent<GameStick>()->touchButtonController = stick;
    KivButton::TouchButtonController* swipe = TouchPad(input, "Swipe");
    swipe->gameObject()->AddComponent<GameSwipe>()->touchButtonController = swipe;

    GameObject* board = GameObject::Create("Board");
    GameObject::Create("SpawnManager")->AddComponent<SpawnManager>();
    GameObject::Create("BlockColorManager")->AddComponent<BlockColorManager>();
    // The factories live under "Pools", while the root each one is given is a child of "Board".
    // This keeps the pooled objects' parent apart from the components that manage them.
    GameObject* pools = GameObject::Create("Pools");
    // Every call creates a new child of the board; it does not look up an existing one. That is
    // why the effects' root is kept in a variable: calling root("Fxs") for both effect pools would
    // make two objects of that name.
    auto root = [&](const char* name) { return Child(board, name)->transform(); };
    engine::Transform* fxs = root("Fxs");
    auto* balls = Child(pools, "BallFactory")->AddComponent<BallFactory>();
    // Templates are found by name, so templates::Register must have run before this scene is
    // built. The registration calls it before handing over the scene builder.
    balls->model = engine::Prefabs::Load<Ball>(templates::kBall);
    balls->size = 40;
    balls->root = root("Balls");
    auto* items = Child(pools, "BallItemFactory")->AddComponent<BallItemFactory>();
    items->model = engine::Prefabs::Load<BallItem>(templates::kBallItem);
    items->size = 8;
    items->root = root("BallItems");
    auto* bars = Child(pools, "BarFactory")->AddComponent<BarFactory>();
    bars->model = engine::Prefabs::Load<Bar>(templates::kBar);
    bars->size = 8;
    bars->root = root("Bars");
    auto* blocks = Child(pools, "BlockFactory")->AddComponent<BlockFactory>();
    blocks->model = engine::Prefabs::Load<Block>(templates::kBlock);
    blocks->size = 25;
    blocks->root = root("Blocks");
    auto* ballFxs = Child(pools, "BallFxFactory")->AddComponent<BallFxFactory>();
    ballFxs->model = engine::Prefabs::Load<BallFx>(templates::kBallFx);
    ballFxs->size = 4;
    // Both effect pools use the same root, unlike the other four kinds, which have one each.
    ballFxs->root = fxs;
    auto* blockFxs = Child(pools, "BlockFxFactory")->AddComponent<BlockFxFactory>();
    blockFxs->model = engine::Prefabs::Load<BlockFx>(templates::kBlockFx);
    blockFxs->size = 4;
    blockFxs->root = fxs;

    // The text is laid out in a rectangle, so the object is created with a RectTransform rather
    // than a plain transform. Its box is 2 by 1 world units.
    GameObject* counterGo = GameObject::CreateWith<engine::RectTransform>("BallCounter");
    counterGo->GetComponent<engine::RectTransform>()->SetSizeDelta({2, 1});
    auto* counterText = counterGo->AddComponent<engine::WorldText>();
    counterText->fontSize = 0.45f;
    // Order 8 draws the count over the balls (5) and the effects (6), whose orders are set in the
    // templates.
    counterText->sortingOrder = 8;
    // Without wrapping, a long count stays on one line even when it is wider than the 2 unit box.
    counterText->enableWordWrapping = false;
    auto* counter = counterGo->AddComponent<BallSnake_BallCounter>();
    counter->ballSnake = snake;
    counter->valueTextComponent = counterText;

    // The camera after the chain: it takes its offset from the head at the first load.
    GameObject* cameraGo = GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    // The height of 5 decides where the head sits on screen. With the head at height 0 the follow
    // offset becomes 5, so the head is held 5 units below the middle of the view. The z of -10
    // keeps the camera in front of the board.
    cameraGo->transform()->SetPosition({0, 5, -10});
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // This is half the visible height, so 19.2 units are shown from top to bottom.
    // CameraAdaptSizeToKeepSameWidth replaces it in LateUpdate: on a 1080 x 1920 screen its result
    // is 10.8 * 0.5 * 1920 / 1080 = 9.6, the same value.
    camera->orthographicSize = 9.6f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = kBackground;
    cameraGo->AddComponent<engine::AudioListener>();
    cameraGo->AddComponent<CameraFollowController>();
    // The adapter does nothing while its camera reference is empty, so it has to be set here.
    cameraGo->AddComponent<CameraAdaptSizeToKeepSameWidth>()->cameraComponent = camera;
    // The spawner climbs with the camera, so its window is the visible board.
    Child(cameraGo, "Spawner")->AddComponent<Spawner>();
}

// The music flag decides three things together: a music source starts by itself, loops and plays
// at half volume. An effect source stays silent until something calls Play, and keeps the default
// volume.
GameObject* SoundObject(GameObject* parent, const std::string& name, const char* clip, bool music) {
    GameObject* go = Child(parent, name);
    auto* source = go->AddComponent<engine::AudioSource>();
    // The clip name completes a resource path, so "Hit" loads "Audio/Snake/Hit".
    source->clip = engine::AudioClip::Load(std::string("Audio/Snake/") + clip);
    source->playOnAwake = music;
    source->loop = music;
    if (music) source->volume = 0.5f;
    return go;
}

void BuildSound() {
    GameObject* go = GameObject::Create("SoundSnake");
    auto* sound = go->AddComponent<SoundSnake>();
    GameObject* templatesGo = Child(go, "Templates");
    // The position in this list is the index PlaySoundFXLoop takes: 0 is the hit and 1 is the
    // pick-up. SoundSnake::Start copies each of these objects, so they serve as models and are not
    // the sources that get played.
    sound->SoundFXMulty = {SoundObject(templatesGo, "Hit", "Hit", false),
                           SoundObject(templatesGo, "Pick", "Pick", false)};
    // The music object is played directly, not copied. It starts through playOnAwake, and index 0
    // reaches it in PlaySoundBG and SoundBGStop.
    sound->SoundBG = {SoundObject(go, "Music", "Music", true)};
}

void BuildCanvas() {
    // Later children of a canvas are drawn over earlier ones, so the order below is also the
    // stacking order: the tap field lies at the bottom and the two popups end up on top.
    GameObject* canvas = ui::CanvasRoot("SnakeCanvas", 0);
    // A tap on the field starts the play, and restarts it a moment after a game over.
    GameObject* field = ui::Fill(canvas, "PlayField");
    // The image is fully transparent. It gives the field a surface that can receive taps without
    // hiding the board behind it.
    ui::AddImage(field, Color(0, 0, 0, 0));
    field->AddComponent<GameFramework::GameScreenButton>()->handleRestart = true;

    using GameFramework::SimpleGame::SpawnTemplate;
    // Each step of the lookup may come back empty. The hint is reworded only if the HUD, its
    // "Cover/Hint" child and the text on it are all found; otherwise the HUD keeps the wording of
    // its template.
    if (GameObject* hud = SpawnTemplate(GameFramework::SimpleGame::kHudTemplate, canvas->transform())) {
        if (engine::Transform* hint = hud->transform()->Find("Cover/Hint"))
            if (auto* text = hint->GetComponent<engine::Text>()) text->text = "drag sideways to steer";
    }
    GameObject* hubGo = Child(canvas, "Hub");
    // The back button below names this component's method as the string "BackMM". The component
    // must therefore exist first, and renaming the method would break the button without a compile
    // error.
    auto* hub = hubGo->AddComponent<shell::MainAll>();
    // Top left: the top right corner holds the shell's cross-promotion icons.
    ui::LabelButton(canvas, "Back", "BACK", {0, 1}, {190, -110}, {300, 110}, hub, "BackMM");
    // The rate popup's template is registered next to the snake's own in the registration, so its
    // name is known by the time this runs.
    SpawnTemplate(GameFramework::SimpleGame::kContinueViewTemplate, canvas->transform());
    SpawnTemplate(KivRate::kRatePopupTemplate, canvas->transform());
}

}  // namespace

// Objects are created in the order of these calls, and that order matters to components that rely
// on registering early. The argument is left unnamed because GameObject::Create already puts
// objects into the scene being built.
void BuildSnakeScene(engine::Scene&) {
    BuildManagers();
    BuildPlay();
    BuildSound();
    BuildCanvas();
}

}  // namespace Beadcoil
