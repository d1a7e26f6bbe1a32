#include "runner/scenes/game_play_scene.h"

#include "engine/core/render/render.h"
#include "engine/ui/builders.h"
#include "engine/ui/rect_transform.h"
#include "runner/actors/actor_controller_base.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/data/wait_routine_runner.h"
#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"
#include "runner/scenes/content.h"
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
    if (!stage || stage->cameraData.positionOffset.SqrMagnitude() > 0.0f) return;
    stage->cameraData.positionOffset = {0, 3.2f, -5.0f};
    stage->cameraData.rotationOffset = engine::Quat::Euler(20, 0, 0);
    stage->cameraData.fov = 65;
}

template <class T>
T* Panel(GameObject* canvas, const char* name) {
    GameObject* go = ui::Fill(canvas, name);
    return go->AddComponent<T>();
}

engine::Text* Label(GameObject* parent, const char* name, const std::string& text, Vec2 anchor, Vec2 position,
                    int size) {
    return ui::AddText(ui::Box(parent, name, anchor, anchor, position, {1000, size * 1.6f}), text, size);
}

void BuildPanels(GameObject* canvas, GameUI::UiManager* manager, GameManager* gm, GamePlayManager* gpm,
                 GameUI::PlayerControllerInputSystem* input) {
    auto* main = Panel<GameUI::MainMenuUi>(canvas, "MainPanel");
    ui::AddButton(ui::Fill(main->gameObject(), "TapToStart"), main, "OnTap");
    ui::AddImage(main->gameObject()->transform()->Find("TapToStart")->gameObject(),
                 engine::Color(0, 0, 0, 0));
    Label(main->gameObject(), "Title", "TAP TO START", {0.5f, 0.5f}, {0, 0}, 80);
    main->goldText = Label(main->gameObject(), "Gold", "0", {0.5f, 1}, {0, -140}, 60);

    auto* search = Panel<GameUI::SearchingUi>(canvas, "SearchPanel");
    search->searchingText = Label(search->gameObject(), "Searching", "", {0.5f, 0.6f}, {0, 0}, 56);
    GameObject* bar = ui::Box(search->gameObject(), "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 40});
    ui::AddImage(bar, engine::Color(0.3f, 0.85f, 0.35f), false);
    search->loadingBar = bar->GetComponent<engine::RectTransform>();

    auto* play = Panel<GameUI::GamePlayUi>(canvas, "GamePlayPanel");
    play->scoreText = Label(play->gameObject(), "Score", "0", {0.5f, 1}, {0, -140}, 60);
    play->currentLevelText = Label(play->gameObject(), "Level", "", {0.5f, 1}, {0, -240}, 44);
    play->countDownText = Label(play->gameObject(), "CountDown", "3", {0.5f, 0.6f}, {0, 0}, 160);
    play->holdToRunText =
        Label(play->gameObject(), "HoldToRun", "Hold to Run", {0.5f, 0.3f}, {0, 0}, 64)->gameObject();
    for (const char* t : {"Score", "Level", "CountDown", "HoldToRun"})
        if (auto* g = play->gameObject()->transform()->Find(t)->gameObject()->GetComponent<engine::Text>())
            g->raycastTarget = false;
    play->onCountDownCompleted = [] {
        if (auto* g = GamePlayManager::Instance()) g->StartGame();
    };
    input->holdToRunHint = play->holdToRunText;

    auto* result = Panel<GameUI::LevelCompletedUi>(canvas, "LevelCompletedPanel");
    ui::AddImage(result->gameObject(), engine::Color(0, 0, 0, 0.45f));
    result->titleText = Label(result->gameObject(), "Title", "", {0.5f, 0.8f}, {0, 0}, 80);
    result->rowsText = Label(result->gameObject(), "Rows", "", {0.5f, 0.62f}, {0, 0}, 52);
    result->goldText = Label(result->gameObject(), "Gold", "", {0.5f, 0.48f}, {0, 0}, 60);
    result->nextLevelButton = ui::LabelButton(result->gameObject(), "NextLevel", "NEXT", {0.5f, 0.35f},
                                              {0, 0}, {520, 150}, result, "NextLevel")
                                  ->gameObject();
    result->tryAgainButton = ui::LabelButton(result->gameObject(), "TryAgain", "TRY AGAIN", {0.5f, 0.35f},
                                             {0, 0}, {520, 150}, result, "TryAgain")
                                 ->gameObject();
    result->completeSeasonButton =
        ui::LabelButton(result->gameObject(), "CompleteSeason", "CONTINUE", {0.5f, 0.35f}, {0, 0}, {520, 150},
                        result, "CompleteSeason")
            ->gameObject();
    ui::LabelButton(result->gameObject(), "Exit", "EXIT", {0.5f, 0.25f}, {0, 0}, {420, 130}, result, "Exit");

    manager->mainMenuUi = main;
    manager->searchingUi = search;
    manager->gamePlayUi = play;
    manager->levelCompletedUi = result;
    (void)gm;
    (void)gpm;
}

}  // namespace

void BuildGamePlayScene(engine::Scene&) {
    GameObject* rig = GameObject::Create("CameraRig");
    rig->transform()->SetPosition({0, 3, -5});
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetParent(rig->transform(), false);
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->fieldOfView = 65;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = engine::Color(0.45f, 0.7f, 0.95f, 1);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;

    auto [gm, gpm] = content::BuildManagers(light, cam);
    for (StageScript* s : {gpm->startStage.Get(), gpm->finishStage.Get()}) FrameStage(s);
    for (auto& s : gpm->stages) FrameStage(s.Get());
    for (auto& s : gpm->funStages) FrameStage(s.Get());

    ActorControllerBase* player = content::BuildRacer("Player", {0, 1, 2}, engine::Color(0.2f, 0.45f, 0.95f));
    player->IsPlayer = true;
    player->actorSpeed = 3.0f;
    gpm->actors.emplace_back(player);
    const engine::Color shirts[] = {engine::Color(0.95f, 0.4f, 0.2f), engine::Color(0.95f, 0.8f, 0.2f)};
    for (int i = 0; i < 2; ++i) {
        ActorControllerBase* other =
            content::BuildRacer("Computer" + std::to_string(i + 1), {0, 1, 2}, shirts[i]);
        other->actorSpeed = 2.7f + 0.2f * static_cast<float>(i);
        gpm->actors.emplace_back(other);
    }
    GameObject* race = GameObject::Create("Race");
    auto* input = race->AddComponent<GameUI::PlayerControllerInputSystem>();
    race->AddComponent<GameUI::ComputerRacers>();

    GameObject* canvas = ui::CanvasRoot("GameCanvas", 0);
    auto* manager = canvas->AddComponent<GameUI::UiManager>();
    BuildPanels(canvas, manager, gm, gpm, input);
    auto* hub = canvas->AddComponent<shell::MainAll>();
    ui::LabelButton(canvas, "Back", "BACK", {0, 1}, {170, -90}, {300, 120}, hub, "BackMM");

    GameObject* cover = ui::CanvasRoot("LoadingCanvas", 10);
    auto* loading = cover->AddComponent<GameUI::LoadingPanel>();
    ui::AddImage(ui::Fill(cover, "Cover"), engine::Color(0.15f, 0.2f, 0.35f));
    loading->loadingText = Label(cover, "LoadingText", "Loading", {0.5f, 0.5f}, {0, 0}, 72);
}

}  // namespace runner
