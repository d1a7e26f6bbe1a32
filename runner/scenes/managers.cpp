/*
 * Builds the scene's camera, sun and manager objects in code. BuildView makes the camera and light
 * and returns both, and BuildManagers takes a light and a camera and wires them into the managers
 * it creates. Stages are loaded and handed over here too, so GamePlayManager has its whole stage
 * set once BuildManagers returns.
 */
#include "engine/core/render/render.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/data/wait_routine_runner.h"
#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"
#include "runner/scenes/content.h"
#include "runner/track/level_manager.h"
#include "runner/track/theme_manager.h"

namespace runner::content {

SceneView BuildView() {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->fieldOfView = 65;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = engine::Color(0.45f, 0.7f, 0.95f, 1);
    engine::GameObject* sun = engine::GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    return {cam, light};
}

SceneManagers BuildManagers(engine::Light* light, engine::Camera* camera) {
    // GameManager shares this object with the helpers and ThemeManager, so switching it off or
    // destroying it affects all of them.
    engine::GameObject* managers = engine::GameObject::Create("GameManager");
    auto* gm = managers->AddComponent<GameManager>();
    gm->lightSource = light;
    managers->AddComponent<FpsCalculator>();
    managers->AddComponent<RemoteConfigDefaults>();
    managers->AddComponent<WaitRoutineRunner>();
    auto* themes = managers->AddComponent<ThemeManager>();
    themes->skyBoxMaterial = engine::Material::Create("Skybox");
    themes->waterMaterial = engine::Material::Create("Water");
    // The six colours are told apart only by position, so both themes must list them in the same
    // order.
    Theme day, dusk;
    day.themeColorSet = {{0.35f, 0.6f, 0.95f}, {0.7f, 0.85f, 1},   {0.9f, 0.9f, 0.85f}, {1, 1, 1},
                         {0.2f, 0.5f, 0.8f},   {0.1f, 0.35f, 0.6f}};
    dusk.themeColorSet = {{0.5f, 0.3f, 0.6f}, {0.95f, 0.6f, 0.45f}, {0.35f, 0.2f, 0.3f},
                          {1, 0.85f, 0.8f},   {0.4f, 0.3f, 0.55f},  {0.2f, 0.15f, 0.35f}};
    themes->themes = {day, dusk};

    engine::GameObject* control = engine::GameObject::Create("GamePlayManager");
    auto* gpm = control->AddComponent<GamePlayManager>();
    gpm->gameCamera = camera;
    gpm->startStage = LoadStage("Runner/Stages/Start");
    gpm->finishStage = LoadStage("Runner/Stages/Final");
    // Keeps the order of ObstacleStages; the start, finish and fun stages stay out of this list,
    // in fields of their own.
    for (StageScript* s : ObstacleStages()) gpm->stages.emplace_back(s);
    gpm->funStages = {LoadStage("Runner/Stages/Fun1"), LoadStage("Runner/Stages/Fun2")};

    // Not part of the returned pair, so the caller gets no pointer to it.
    engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    return {gm, gpm};
}

}  // namespace runner::content
