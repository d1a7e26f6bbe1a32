/*
 * Builds the race scene in one pass whose order matters: the camera on its rig, the managers that
 * take that camera, the framing of their stages, the racers, then the canvas with its panels. The
 * play manager is the meeting point, supplying the stages and the camera and collecting the
 * racers. The UI manager collects the panels, and the bonus level adds to both.
 */
#include "runner/scenes/game_play_scene.h"

#include "engine/core/render/render.h"
#include "engine/ui/builders.h"
#include "engine/ui/rect_transform.h"
#include "runner/actors/actor_controller_base.h"
#include "runner/actors/player_controller.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/data/wait_routine_runner.h"
#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"
#include "runner/scenes/bonus_content.h"
#include "runner/scenes/content.h"
#include "runner/scenes/panel_content.h"
#include "runner/scenes/settings_panel_content.h"
#include "runner/track/level_manager.h"
#include "runner/track/theme_manager.h"
#include "runner/ui/race_panels.h"
#include "shell/main_all.h"

namespace runner {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;

namespace {

// Stages without their own framing get the chase view behind the racer.
void FrameStage(StageScript* stage) {
    // A zero position offset stands for a stage without framing. An offset of {0, 10, 0} has a
    // squared length of 100, so that stage keeps its own view. Null is accepted, so the callers
    // pass on whatever Get() returns.
    if (!stage || stage->cameraData.positionOffset.SqrMagnitude() > 0.0f) return;
    stage->cameraData.positionOffset = {0, 3.2f, -5.0f};
    stage->cameraData.rotationOffset = engine::Quat::Euler(20, 0, 0);
    stage->cameraData.fov = 65;
}

engine::Text* Label(GameObject* parent, const char* name, const std::string& text, Vec2 anchor, Vec2 position,
                    int size) {
    return ui::AddText(ui::Box(parent, name, anchor, anchor, position, {1000, size * 1.6f}), text, size);
}

void BuildPanels(GameObject* canvas, GameUI::UiManager* manager, GamePlayManager* gpm) {
    // The camera is read from the play manager, so BuildManagers must have run before the panels
    // are built.
    engine::Camera* camera = gpm->gameCamera.Get();
    auto* main = content::BuildMainPanel(canvas, camera);
    auto* search = content::BuildSearchPanel(canvas, camera);
    auto* play = content::BuildGamePlayPanel(canvas);
    // The manager is looked up when the countdown ends instead of being captured, so a call made
    // after its instance was cleared finds null and does nothing.
    play->onCountDownCompleted = [] {
        if (auto* g = GamePlayManager::Instance()) g->StartGame();
    };
    auto* result = content::BuildResultPanel(canvas);

    manager->mainMenuUi = main;
    manager->searchingUi = search;
    manager->gamePlayUi = play;
    manager->levelCompletedUi = result;
}

}  // namespace

void BuildGamePlayScene(engine::Scene&) {
    GameObject* rig = GameObject::Create("CameraRig");
    rig->transform()->SetPosition({0, 3, -5});
    auto [cam, light] = content::BuildView();
    cam->transform()->SetParent(rig->transform(), false);

    auto [gm, gpm] = content::BuildManagers(light, cam);
    for (StageScript* s : {gpm->startStage.Get(), gpm->finishStage.Get()}) FrameStage(s);
    for (auto& s : gpm->stages) FrameStage(s.Get());
    for (auto& s : gpm->funStages) FrameStage(s.Get());

    ActorControllerBase* player =
        content::BuildRacer<PlayerController>("Player", {0, 1, 2}, engine::Color(0.2f, 0.45f, 0.95f));
    player->actorSpeed = 3.0f;
    gpm->actors.emplace_back(player);
    for (int i = 0; i < 2; ++i) {
        ActorControllerBase* other =
            content::BuildComputerRacer("Computer" + std::to_string(i + 1), {0, 1, 2});
        // Gives 2.7 and 2.9, both a little below the player's 3.0.
        other->actorSpeed = 2.7f + 0.2f * static_cast<float>(i);
        gpm->actors.emplace_back(other);
    }
    GameObject* race = GameObject::Create("Race");
    race->AddComponent<GameUI::PlayerControllerInputSystem>();

    GameObject* canvas = ui::CanvasRoot("GameCanvas", 0);
    auto* manager = canvas->AddComponent<GameUI::UiManager>();
    BuildPanels(canvas, manager, gpm);
    // Needs the objects made above: it reads the start stage from the play manager, stores the
    // bonus stages and camera there, and fills the two bonus panel fields of the UI manager.
    content::BuildBonusLevel(gpm, canvas, manager);
    // Made before the Back button, which takes it as its target along with the name "BackMM".
    auto* hub = canvas->AddComponent<shell::MainAll>();
    ui::LabelButton(canvas, "Back", "BACK", {0, 1}, {170, -90}, {300, 120}, hub, "BackMM");
    BuildSettingsPanel(canvas, manager);

    GameObject* cover = ui::CanvasRoot("LoadingCanvas", 10);
    auto* loading = cover->AddComponent<GameUI::LoadingPanel>();
    ui::AddImage(ui::Fill(cover, "Cover"), engine::Color(0.15f, 0.2f, 0.35f));
    loading->loadingText = Label(cover, "LoadingText", "Loading", {0.5f, 0.5f}, {0, 0}, 72);
    content::BuildLoadingBar(*loading, cover);
}

}  // namespace runner
