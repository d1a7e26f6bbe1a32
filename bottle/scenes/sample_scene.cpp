// "SampleScene": the managers, the bottle, the world builder with its room templates, the camera
// and light, the backdrops, and the canvas the screen manager fills from its screen templates.
#include "bottle/scenes/sample_scene.h"

#include "bottle/flow/game_manager.h"
#include "bottle/play/bottle_control.h"
#include "bottle/props/props.h"
#include "bottle/scenes/room_templates.h"
#include "bottle/scenes/screen_templates.h"
#include "bottle/ui/screens.h"
#include "bottle/world/world_control.h"
#include "engine/anim/animator.h"
#include "engine/audio/named_sounds.h"
#include "engine/core/render/primitives.h"
#include "engine/core/render/render.h"
#include "engine/physics3d/physics3d.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/builders.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/ui.h"
#include "engine/ui/world_text.h"
#include "shell/main_all.h"

namespace Bootle {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// RegisterBottleGame gives these two layer numbers their names, and BuildSampleScene sets the
// collision rules with them. A layer moved to another number has to move through these constants
// so that both places agree.
constexpr int kGroundLayer = 10;
constexpr int kIgnoreLayer = 11;

// Each entry serves twice: as the key under which the sound is registered and as the end of its
// clip path, so "ding" loads "Audio/Bottle/ding". The two loudspeaker names are repeated in
// BuildSampleScene for the game manager and must match the spelling here.
const char* const kSounds[] = {"bottle_jump",   "level_done",    "level_lose",         "vacuum_edited",
                               "wood_shelf_01", "wood_shelf_02", "skateboard_rolling", "ventilator",
                               "light_on",      "loudspeaker_1", "loudspeaker_2",      "bottle_drop",
                               "ding"};

// Builds each controller from a plain list of triggers. A trigger gets a state of the same name
// that can be entered from any state and then falls back to the looping "Idle", so firing "Use" on
// the checkpoint controller plays the "Use" state once and comes to rest again. Code that looks a
// controller up by name has to run after this.
void RegisterControllers() {
    struct AnimatorStates {
        const char* name;
        std::vector<const char*> triggers;
    };
    const AnimatorStates animators[] = {{"Bottle/Animators/Window", {"show", "hide"}},
                                        {"Bottle/Animators/Fade", {"Fade", "Idle"}},
                                        {"Bottle/Animators/Checkpoint", {"Use"}},
                                        {"Bottle/Animators/Loudspeaker", {"Loudspeaker"}},
                                        {"Bottle/Animators/Prop", {"onCollide", "onLeave", "onDisable"}}};
    for (const AnimatorStates& s : animators) {
        auto c = engine::AnimatorController::Create(s.name);
        c->AddState("Idle", 1.0f).Loop();
        for (const char* t : s.triggers) {
            c->AddTrigger(t);
            c->AddState(t, 0.3f);
            // The transition starts from any state, not just "Idle", so a new trigger can cut in
            // while another state is still playing; "hide" need not wait for "show" to end.
            c->AddAnyStateTransition(t).If(t);
            // The way back has no trigger as its condition. An exit time of 1 lets the state run
            // to its end before "Idle" takes over.
            c->AddTransition(t, "Idle").ExitTime(1.0f);
        }
        engine::AnimatorController::Register(c);
    }
}

// Makes a new material on each call, so a later colour change on one part does not spread to other
// parts through a shared material.
std::shared_ptr<engine::Material> Colored(Color c) {
    auto m = engine::Material::Create("Lit");
    m->SetColor(c);
    return m;
}

// The skins' models: a body and a cap in the skin's colours.
void RegisterModels() {
    // The paths are the link to MakeSkins, which loads the models by the same strings; a path
    // changed here must be changed there too.
    const struct {
        const char* path;
        Color body, cap;
    } models[] = {{"Bottle/Models/Default", {0.35f, 0.75f, 0.45f, 1}, {0.9f, 0.9f, 0.9f, 1}},
                  {"Bottle/Models/Gems", {0.3f, 0.55f, 0.95f, 1}, {1, 0.85f, 0.2f, 1}},
                  {"Bottle/Models/Ads", {0.95f, 0.45f, 0.3f, 1}, {0.2f, 0.2f, 0.2f, 1}},
                  {"Bottle/Models/Social", {0.85f, 0.4f, 0.85f, 1}, {1, 1, 1, 1}}};
    for (const auto& m : models) {
        // The colours are copied out and captured by value because the registered function can run
        // after this one has returned, when the local table, and any reference into it, is gone.
        const Color body = m.body, cap = m.cap;
        engine::Prefabs::Register(m.path, [body, cap](GameObject& root) {
            GameObject* b = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Body");
            b->transform()->SetParent(root.transform(), false);
            // Body and neck together match the collider that BuildBottle makes. The body is 0.6
            // high around -0.1, so it spans -0.4 to 0.2; the neck is 0.2 high around 0.3, so it
            // spans 0.2 to 0.4. That gives 0.8 in all, centred on the root. Resize one and the
            // collider needs the same change.
            b->transform()->SetLocalScale({0.3f, 0.6f, 0.3f});
            b->transform()->SetLocalPosition({0, -0.1f, 0});
            b->GetComponent<engine::MeshRenderer>()->SetMaterial(Colored(body));
            GameObject* neck = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Neck");
            neck->transform()->SetParent(root.transform(), false);
            neck->transform()->SetLocalScale({0.14f, 0.2f, 0.14f});
            neck->transform()->SetLocalPosition({0, 0.3f, 0});
            neck->GetComponent<engine::MeshRenderer>()->SetMaterial(Colored(cap));
        });
    }
}

// Makes the one list of skins that the bottle and the shop share. It loads the model templates, so
// RegisterModels must have run before. The group and the social flag are separate settings:
// Bottle3 is in the currency group and is social as well.
std::shared_ptr<BottlesSettings> MakeSkins() {
    auto s = std::make_shared<BottlesSettings>();
    auto add = [&](EBottleType type, const char* model, EBottleGroupType group, bool social) {
        BottleData d;
        d.bottleType = type;
        d.bottlePrefab = engine::Prefabs::Load(model);
        d.groupType = group;
        d.isSocial = social;
        s->bottleList.push_back(d);
    };
    add(EBottleType::BottleDefault, "Bottle/Models/Default", EBottleGroupType::ForCurrency, false);
    add(EBottleType::Bottle1, "Bottle/Models/Gems", EBottleGroupType::ForCurrency, false);
    add(EBottleType::Bottle2, "Bottle/Models/Ads", EBottleGroupType::ForAds, false);
    add(EBottleType::Bottle3, "Bottle/Models/Social", EBottleGroupType::ForCurrency, true);
    return s;
}

// Registers three builders under fixed paths, which BuildSampleScene loads by the same strings.
// The builders make their own parts and connect them to the component that uses them, so a loaded
// template needs no further wiring inside.
void RegisterWorldTemplates() {
    // The finish: a trigger on the last room's finish point, with confetti.
    engine::Prefabs::Register("Bottle/Finish", [](GameObject& root) {
        // The zone is 1.2 high around a centre of 0.6, so it reaches from the root's own height up
        // to 1.2 and stands on the finish point. As a trigger it reports the bottle without
        // stopping it.
        auto* zone = root.AddComponent<engine::BoxCollider>();
        zone->SetCenter({0, 0.6f, 0});
        zone->SetSize({0.8f, 1.2f, 1});
        zone->SetIsTrigger(true);
        GameObject* flag = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Flag");
        flag->transform()->SetParent(root.transform(), false);
        flag->transform()->SetLocalPosition({0.3f, 0.9f, 0.3f});
        flag->transform()->SetLocalScale({0.05f, 1.8f, 0.05f});
        GameObject* cloth = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Cloth");
        cloth->transform()->SetParent(root.transform(), false);
        cloth->transform()->SetLocalPosition({0.15f, 1.6f, 0.3f});
        cloth->transform()->SetLocalScale({0.3f, 0.25f, 0.02f});
        cloth->GetComponent<engine::MeshRenderer>()->material()->SetColor(Color(0.95f, 0.25f, 0.3f, 1));
        GameObject* confetti = GameObject::Create("Confetti");
        confetti->transform()->SetParent(root.transform(), false);
        confetti->transform()->SetLocalPosition({0, 1.0f, -0.5f});
        auto* ps = confetti->AddComponent<engine::ParticleSystem>();
        // The burst neither starts by itself nor repeats. It stays idle until it is played through
        // the pointer stored in finish->confettis, then emits for one second.
        ps->main.playOnAwake = false;
        ps->main.loop = false;
        ps->main.duration = 1.0f;
        ps->main.startLifetime = engine::MinMaxCurve(1.2f);
        ps->main.startSpeed = engine::MinMaxCurve(4.0f);
        ps->main.startSize = engine::MinMaxCurve(0.08f);
        ps->main.gravityModifier = engine::MinMaxCurve(0.6f);
        ps->main.startColor = engine::MinMaxGradient(Color(1, 0.8f, 0.2f, 1), Color(0.3f, 0.6f, 1, 1));
        auto* finish = root.AddComponent<FinishTrigger>();
        finish->confettis = ps;
    });
    // The checkpoint marker: a post with a trigger whose animator plays "Use".
    engine::Prefabs::Register("Bottle/Checkpoint", [](GameObject& root) {
        GameObject* post = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Post");
        post->transform()->SetParent(root.transform(), false);
        post->transform()->SetLocalPosition({0, 0.05f, 0.45f});
        post->transform()->SetLocalScale({0.6f, 0.1f, 0.1f});
        post->GetComponent<engine::MeshRenderer>()->material()->SetColor(Color(1, 0.85f, 0.3f, 1));
        // The zone is 2 high around a centre of 1, so it starts at the root's height and also
        // catches a bottle passing well above the post, which is only 0.1 high.
        auto* zone = root.AddComponent<engine::BoxCollider>();
        zone->SetCenter({0, 1, 0});
        zone->SetSize({0.4f, 2, 1});
        zone->SetIsTrigger(true);
        auto* animator = root.AddComponent<engine::Animator>();
        // The controller is looked up by name while the template is being built, so
        // RegisterControllers has to come first. BuildSampleScene calls it before it loads this
        // template.
        animator->SetController(engine::AnimatorController::Find("Bottle/Animators/Checkpoint"));
        root.AddComponent<Checkpoint>()->thisAnimator = animator;
    });
    // The level title: a world text that a tween moves up out of sight when play begins.
    engine::Prefabs::Register("Bottle/Title", [](GameObject& root) {
        root.transform()->SetPosition({0, 4.2f, 0});
        auto* text = root.AddComponent<engine::WorldText>();
        text->text = "FLIP!";
        text->fontSize = 0.5f;
        auto* anim = root.AddComponent<engine::TweenAnimation>();
        anim->animationType = engine::TweenAnimationType::LocalMove;
        anim->target = root.transform();
        // A relative move adds the end value to the start position: from the height of 4.2 set
        // above, the title ends at 10.2. InBack first pulls it slightly the other way before it
        // shoots up.
        anim->isRelative = true;
        anim->endValueV3 = {0, 6, 0};
        anim->duration = 0.6f;
        // Without this the title would leave as soon as it appears. The tween waits until it is
        // started through GameTitle's thisAnimation.
        anim->autoPlay = false;
        anim->easeType = engine::Ease::InBack;
        root.AddComponent<GameTitle>()->thisAnimation = anim;
    });
}

// Assembles the player's bottle and fills in the references BottleControl needs. "ModelRoot" stays
// empty here; the skin's model is not part of this object yet, only the list of skins to pick
// from.
GameObject* BuildBottle(std::shared_ptr<BottlesSettings> skins) {
    GameObject* go = GameObject::Create("Bottle");
    go->SetTag("Player");
    auto* body = go->AddComponent<engine::RigidBody>();
    // With gravity off the physics engine does not pull the bottle down, so its fall has to come
    // from code that moves the body.
    body->SetUseGravity(false);
    // Leaves movement in x and y and rotation about z free, so the bottle flips in the plane of
    // the rooms and cannot drift in depth or turn sideways.
    body->SetConstraints(engine::kFreezePositionZ | engine::kFreezeRotationX | engine::kFreezeRotationY);
    // A fast body tested only at its step positions could pass through a thin shelf between two
    // steps; continuous detection tests the path in between.
    body->SetCollisionDetection(engine::CollisionDetection::Continuous);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({0.3f, 0.8f, 0.3f});
    auto* bottle = go->AddComponent<BottleControl>();
    bottle->body = body;
    bottle->box = box;
    bottle->bottlesSettings = std::move(skins);
    GameObject* model = GameObject::Create("ModelRoot");
    model->transform()->SetParent(go->transform(), false);
    bottle->modelRoot = model->transform();
    GameObject* steam = engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Steam");
    steam->transform()->SetParent(go->transform(), false);
    steam->transform()->SetLocalPosition({0, 0.6f, 0});
    steam->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
    steam->SetActive(false);
    bottle->steam = steam;
    // The toast sensor: a trigger around the bottle, on a child so that the bottle's own
    // collider alone answers the "Player" tests of finishes and checkpoints.
    GameObject* sensor = GameObject::Create("KickSensor");
    sensor->transform()->SetParent(go->transform(), false);
    auto* sensorBox = sensor->AddComponent<engine::BoxCollider>();
    // Larger than the bottle's own 0.3 by 0.8 by 0.3 box by 0.05 on each side, so the sensor
    // overlaps a neighbouring piece slightly before, and still while, the bottle itself touches
    // it.
    sensorBox->SetSize({0.4f, 0.9f, 0.4f});
    sensorBox->SetIsTrigger(true);
    go->AddComponent<ToasterKick>()->bottle = bottle;
    return go;
}

}  // namespace

// Works in three stages: registrations that later lookups depend on, then the objects, then the
// pointers between them. Templates are loaded only after the controllers and rooms are registered,
// and the managers are linked once the bottle and the world exist.
void BuildSampleScene(engine::Scene&) {
    // The scene can be built more than once in a process. The flag keeps the clips from being
    // loaded and registered again on a later build.
    static bool soundsRegistered = false;
    if (!soundsRegistered) {
        for (const char* s : kSounds)
            engine::NamedSounds::Register(s, engine::AudioClip::Load(std::string("Audio/Bottle/") + s));
        soundsRegistered = true;
    }
    // After these three calls an object on the ignore layer passes through layer 0, where objects
    // without a layer of their own are, through the ground layer and through others of its own
    // layer.
    engine::Physics::IgnoreLayerCollision(kIgnoreLayer, 0, true);
    engine::Physics::IgnoreLayerCollision(kIgnoreLayer, kGroundLayer, true);
    engine::Physics::IgnoreLayerCollision(kIgnoreLayer, kIgnoreLayer, true);
    // Has to stay ahead of the template loads below, since the checkpoint and the screens look up
    // their animator controllers by name while they are built.
    RegisterControllers();
    const rooms::RoomList& roomList = rooms::Register();
    auto skins = MakeSkins();

    // Managers. Their execution order wakes the installer first, then the play controller, the
    // game manager and the screen manager, each subscribing to the one before it.
    GameObject* managers = GameObject::Create("Managers");
    auto* installer = managers->AddComponent<DefaultInstaller>();
    managers->AddComponent<GameSettings>();
    managers->AddComponent<MuteController>();
    managers->AddComponent<DebugManager>();
    auto* play = GameObject::Create("GamePlayControl")->AddComponent<GamePlayControl>();
    auto* manager = GameObject::Create("BootleGameManager")->AddComponent<BootleGameManager>();
    manager->levelColors = engine::DataAssets::Load<LevelColorData>("Bottle/LevelColors");
    manager->loudspeakerSounds = {"loudspeaker_1", "loudspeaker_2"};
    auto* uiManager = GameObject::Create("BottleUIManager")->AddComponent<BottleUIManager>();
    installer->gameManager = manager;
    installer->gamePlayControl = play;
    installer->uiManager = uiManager;

    GameObject* bottleGo = BuildBottle(skins);
    auto* bottle = bottleGo->GetComponent<BottleControl>();

    auto* world = GameObject::Create("World")->AddComponent<WorldControl>();
    // A path that yields no RoomDef is skipped, so the list gets shorter instead of holding a null
    // entry. The order of the remaining rooms is kept.
    for (const std::string& path : roomList.handMade)
        if (auto* room = engine::Prefabs::Load<RoomDef>(path)) world->roomsPrefabs.emplace_back(room);
    world->randomRooms = std::make_shared<RandomRooms>();
    for (const std::string& path : roomList.pool)
        if (auto* room = engine::Prefabs::Load<RoomDef>(path)) world->randomRooms->prefabs.emplace_back(room);
    world->emptyRoomPrefab = engine::Prefabs::Load(rooms::kEmpty);
    world->finishRoomPrefab = engine::Prefabs::Load<RoomDef>(rooms::kFinishRoom);
    // The results of these three loads are dereferenced at once, so their templates must already
    // be registered. RegisterBottleGame does that through RegisterWorldTemplates before the scene
    // is built.
    world->finishPrefab = engine::Prefabs::Load("Bottle/Finish")->transform();
    world->titlePrefab = engine::Prefabs::Load("Bottle/Title")->transform();
    world->CheckpointPrefab = engine::Prefabs::Load("Bottle/Checkpoint")->transform();

    // The play controller and the game manager hold the same bottle and the same world. Replacing
    // either object means updating both holders, and the camera's tracking target too if it is the
    // bottle.
    play->bottle = bottle;
    play->world = world;
    manager->gamePlay = play;
    manager->bottle = bottle;
    manager->world = world;

    GameObject* cameraGo = GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    // From a height of 3.6 and 9 units back, a downward tilt of 12 degrees aims the view at a
    // height of about 1.7 in the plane z = 0, since 9 times tan 12° is about 1.9.
    cameraGo->transform()->SetPosition({0, 3.6f, -9});
    cameraGo->transform()->SetEulerAngles({12, 0, 0});
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.78f, 0.86f, 0.95f, 1);
    camera->farClipPlane = 200;
    cameraGo->AddComponent<engine::AudioListener>();
    auto* follow = cameraGo->AddComponent<CameraFollow>();
    follow->trackingObject = bottleGo->transform();
    follow->offset = {-1.0f, 0, 0};
    follow->offsetByAspect = true;
    cameraGo->AddComponent<CameraFovAdjuster>()->thisCamera = camera;

    GameObject* lightGo = GameObject::Create("Directional Light");
    lightGo->transform()->SetEulerAngles({40, -30, 0});
    lightGo->AddComponent<engine::Light>()->type = engine::LightType::Directional;

    // The canvas: the play backdrop at the back, then the HUD, the screens and the waiting screen.
    GameObject* canvas = ui::CanvasRoot("BottleUI", 0);
    GameObject* backdrop = ui::Fill(canvas, "PlayBackdrop");
    // Fully transparent on purpose: the image is there to give pointer presses something to hit,
    // not to be seen.
    ui::AddImage(backdrop, Color(0, 0, 0, 0));
    // The handler is bound by its name as a string, so renaming the method in GamePlayControl does
    // not show up here at compile time.
    backdrop->AddComponent<engine::EventTrigger>()
        ->AddEntry(engine::EventTriggerType::PointerDown)
        .AddPersistentCall(play, "Backdrop_PointerDown");
    uiManager->hudRoot = ui::Fill(canvas, "Hud")->transform();
    uiManager->screensRoot = ui::Fill(canvas, "Screens")->transform();
    uiManager->waitingRoot = ui::Fill(canvas, "Waiting")->transform();
    uiManager->gamePlay = play;
    uiManager->gameManager = manager;
    // Passes on the same skins list the bottle received, so the shop and the bottle work on one
    // set of data. The call loads the screen templates and therefore also relies on
    // RegisterControllers.
    uiManager->screensSettings = screens::Register(skins);
}

// Does the work that must be done before the scene is first built: layer names, wake order, and
// the model and world templates that BuildSampleScene loads by path.
void RegisterBottleGame(shell::GameRegistration& r) {
    engine::Layers::SetName(kGroundLayer, "Ground");
    engine::Layers::SetName(kIgnoreLayer, "IgnoreCollision");
    engine::TypeRegistry::SetExecutionOrder<DefaultInstaller>(engine::Installer::kExecutionOrder);
    // Lower numbers run first, so play control at -300 is ready before the game manager at -200,
    // and that before the screen manager at -100. The gaps leave room for another component in
    // between.
    engine::TypeRegistry::SetExecutionOrder<GamePlayControl>(-300);
    engine::TypeRegistry::SetExecutionOrder<BootleGameManager>(-200);
    engine::TypeRegistry::SetExecutionOrder<BottleUIManager>(-100);
    RegisterModels();
    RegisterWorldTemplates();
    r.Scene(kSceneName, BuildSampleScene);
    // The revive: on the manager that is alive now; none (a video watched after leaving) does nothing.
    r.Payout<BootleGameManager>(
        shell::MainAll::_BOOTLE, [] { return engine::LiveInstance(BootleGameManager::Instance); },
        [](BootleGameManager& m) { m.LevelRevive(); });
    r.StoredKeys({GameData::kKey});
    r.StoredKeyFamilies({"pp"});
}

}  // namespace Bootle
