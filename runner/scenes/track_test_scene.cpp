/*
 * Builds a small test track and drives the racers on it. The scene builder makes the managers,
 * racers, driver and UI; the driver's Start then lays the level, spreads the racers over lanes and
 * marks the game as started. On each Update a racer either takes one movement step from its
 * current stage or is stopped, and may jump at a swing; LateUpdate then pulls the camera along.
 * The game play manager's _activeActors and _finishedActors hold the field and those who got
 * through.
 */
#include "runner/scenes/track_test_scene.h"

#include "engine/core/render/render.h"
#include "engine/ui/builders.h"
#include "engine/ui/event_system.h"
#include "runner/actors/actor_controller_base.h"
#include "runner/actors/character_base.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/data/wait_routine_runner.h"
#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"
#include "runner/scenes/content.h"
#include "runner/scenes/swing_stages.h"
#include "runner/track/level_manager.h"
#include "runner/track/obstacles.h"
#include "runner/track/theme_manager.h"
#include "shell/main_all.h"

namespace runner {

using engine::GameObject;
using engine::Vec3;

// Puts an actor on the first stage, so the level has to be laid before this runs. IsLevelCompleted
// is cleared because Advance refuses to move an actor that has it set.
void TrackTestDriver::Prepare(ActorControllerBase* actor, float lane) {
    for (auto& c : actor->characters)
        if (c) c->SetPositionOffset(lane);
    actor->SetCurrentStage(0);
    actor->IsLevelCompleted = false;
    actor->ResetActor();
    actor->SetVisible(true);
}

void TrackTestDriver::Start() {
    auto* lm = LevelManager::Instance();
    auto* gpm = GamePlayManager::Instance();
    if (!lm || !gpm || !racer) return;
    lm->CreateLevel({}, false);
    gpm->_activeActors.clear();
    gpm->_activeActors.push_back(racer);
    for (auto& a : autoRunners) gpm->_activeActors.push_back(a);
    // Lanes fan out from the middle: 0, 0.5, -0.5, 1, -1 and so on. A positive lane flips its
    // sign, any other flips and moves 0.5 further out; a null entry uses up no lane.
    float lane = 0.0f;
    for (auto& a : gpm->_activeActors) {
        if (!a) continue;
        Prepare(a.Get(), lane);
        lane = lane <= 0.0f ? -lane + 0.5f : -lane;
        engine::Ref<ActorControllerBase> ref = a;
        a->onActorCompletedLevel = [gpm, ref] {
            if (ref) gpm->_finishedActors.push_back(ref);
        };
    }
    racer->onStageFailed.Add(this, [](StageScript* s) {
        engine::Log::Info("Track test: the racer failed on " + std::string(s ? s->name() : "no stage"));
    });
    racer->onStageCompleted.Add(this, [this](StageScript* s) {
        engine::Log::Info("Track test: " + std::string(s ? s->name() : "a stage") + " done");
        if (s && s->finalStage)
            engine::Log::Info("Track test: the racer dances " + std::to_string(racer->lastDanceId));
    });
    gpm->isGameStarted = true;
    engine::Log::Info("Track test: " + std::to_string(lm->stageTotal()) + " stages, " +
                      std::to_string(static_cast<int>(lm->TotalLevelLength)) + " m; hold to run");
}

// Null entries are skipped. An actor that is inactive, finished or without a stage is stopped even
// when run is true.
void TrackTestDriver::Advance(ActorControllerBase* actor, bool run) {
    if (!actor) return;
    StageScript* stage = actor->CurrentStage();
    if (run && actor->IsActive && !actor->IsLevelCompleted && stage)
        actor->Move(stage->EvaluateMovementVector(*actor));
    else
        actor->StopActor();
}

void TrackTestDriver::Update() {
    if (!racer) return;
    // A press on the UI does not count, so touching the back button doesn't set the racer running.
    const bool held = engine::Input::PrimaryHeld() && !engine::UISystem::Get().IsPointerOverUI(0);
    Advance(racer.Get(), held);
    for (auto& a : autoRunners) Advance(a.Get(), true);
    // No decision points here: every racer jumps on and off a swing by the bar's clock.
    if (held) content::JumpWhenTheSwingIsRight(*racer);
    for (auto& a : autoRunners)
        if (a) content::JumpWhenTheSwingIsRight(*a);
    // Logs the change from inactive to active once. wasActive_ starts out true, so the first frame
    // of the run isn't taken for a respawn.
    if (!wasActive_ && racer->IsActive)
        engine::Log::Info("Track test: the racer respawned at the start of " +
                          std::string(racer->CurrentStage() ? racer->CurrentStage()->name() : "no stage"));
    wasActive_ = racer->IsActive;
}

void TrackTestDriver::LateUpdate() {
    if (!racer || !cameraRig) return;
    engine::Transform* r = racer->transform();
    const Vec3 goal = r->position() + r->rotation() * Vec3(0, 2.6f, -4.2f);
    // The camera covers this share of the remaining distance: about 0.067 at 60 frames per second,
    // and all of it once a frame takes 0.25 s. The clamp keeps a long frame from overshooting the
    // goal.
    const float rate = engine::mathf::Clamp01(4.0f * engine::Time::deltaTime());
    cameraRig->SetPosition(Vec3::Lerp(cameraRig->position(), goal, rate));
    cameraRig->LookAt(r->position() + Vec3(0, 1.0f, 0) + r->forward() * 2.0f);
}

void TrackTestDriver::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("racer", racer);
    r("cameraRig", cameraRig);
    r("autoRunners", autoRunners);
}

void BuildTrackTestScene(engine::Scene&) {
    BuildTrackTestSceneWith(0);
}

void BuildTrackTestSceneWith(int computerRacers) {
    namespace ui = engine::ui;

    auto [cam, light] = content::BuildView();
    GameObject* camera = cam->gameObject();
    camera->transform()->SetPosition({0, 3, -5});

    auto [gm, gpm] = content::BuildManagers(light, cam);
    gm->levelDataPath.clear();  // no level lists: the test builder lays every template

    ActorControllerBase* racer =
        content::BuildRacer("TestRacer", {0, 1, 2}, engine::Color(0.2f, 0.45f, 0.95f));
    racer->IsPlayer = true;
    racer->actorSpeed = 3.0f;
    racer->SetAnimation(2);
    gpm->actors.emplace_back(racer);

    auto* driver = GameObject::Create("TrackTest")->AddComponent<TrackTestDriver>();
    driver->racer = racer;
    driver->cameraRig = camera->transform();
    // Speeds rise by 0.3: 2.6, 2.9, then 3.2, so the third computer racer is set faster than the
    // test racer's 3. The character numbers go round through 0, 1 and 2, and a count of 0 adds
    // nobody.
    for (int i = 0; i < computerRacers; ++i) {
        ActorControllerBase* other =
            content::BuildRacer("Computer" + std::to_string(i + 1), {i % 3},
                                engine::Color(0.95f, 0.4f + 0.3f * static_cast<float>(i), 0.2f));
        other->actorSpeed = 2.6f + 0.3f * static_cast<float>(i);
        gpm->actors.emplace_back(other);
        driver->autoRunners.emplace_back(other);
    }

    GameObject* canvas = ui::CanvasRoot("TrackTestUI", 0);
    ui::AddText(ui::Box(canvas, "Hint", {0.5f, 1}, {0.5f, 1}, {0, -140}, {1000, 120}), "HOLD TO RUN", 64);
    auto* hub = canvas->AddComponent<shell::MainAll>();
    ui::LabelButton(canvas, "Back", "BACK", {0.5f, 0}, {0, 160}, {420, 140}, hub, "BackMM");
}

}  // namespace runner
