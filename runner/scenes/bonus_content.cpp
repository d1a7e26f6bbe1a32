/*
 * Builds the bonus level in two steps: the stage templates are registered, and BuildBonusLevel
 * later loads them into the play manager along with a crowd of six racers, a camera looking down
 * and two panels. A stage is a straight spline with tagged trigger bands for the racers to run
 * through and a formation point near its end. kPlaces ties the parts together: it sets where the
 * racers stand at the start and fills the points of the PositionFinder, in the same index order.
 * The caller must have the play manager and the UI manager ready.
 */
#include "runner/scenes/bonus_content.h"

#include "engine/core/render/primitives.h"
#include "engine/physics3d/physics3d.h"
#include "engine/ui/builders.h"
#include "runner/actors/actor_collision.h"
#include "runner/actors/character_base.h"
#include "runner/bonus/bonus_characters.h"
#include "runner/bonus/bonus_panels.h"
#include "runner/bonus/position_finder.h"
#include "runner/match/game_play_manager.h"
#include "runner/scenes/content.h"
#include "runner/tools/touch_manager.h"
#include "runner/track/obstacles.h"
#include "runner/track/stage_script.h"

namespace runner::content {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;

namespace {

constexpr float kStageLength = 14.0f;
constexpr float kFinalLength = 6.0f;
const Color kRoad(0.85f, 0.8f, 0.7f), kDanger(0.9f, 0.25f, 0.2f), kCrowd(0.3f, 0.75f, 0.4f);

// The formation, three abreast in two rows, front row first.
const Vec3 kPlaces[kBonusCrowdSize] = {{-0.6f, 0, 0.35f},  {0, 0, 0.35f},  {0.6f, 0, 0.35f},
                                       {-0.6f, 0, -0.35f}, {0, 0, -0.35f}, {0.6f, 0, -0.35f}};

// A band across the road that racers pass through.
void Trigger(GameObject* parent, const char* tag, float z) {
    GameObject* go = Child(parent, tag, {0, 0.8f, z});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    // Wider than the 2.4 of the road, so a racer at its edge still crosses the band. Centred at
    // 0.8 and 1.6 high, the box reaches from the road surface at 0 up to 1.6.
    box->SetSize({3.0f, 1.6f, 0.3f});
    go->SetTag(tag);
}

void Formation(StageScript* stage, GameObject& root, float z) {
    stage->positionFinders.emplace_back(Child(&root, "Formation", {0, 0, z})->transform());
}

// A straight stage of the crowd's run; the looking-down camera shows it and the one after.
StageScript* BonusStage(GameObject& root, int id, float length) {
    auto* spline = root.AddComponent<engine::Spline>();
    spline->SetMode(engine::SplineMode::Linear);
    spline->SetPoints({{0, 0, 0}, {0, 0, length}});
    auto* stage = root.AddComponent<StageScript>();
    stage->stageId = id;
    stage->splinePath = spline;
    GameObject* meshes = Child(&root, "Meshes");
    stage->meshParent = meshes;
    // The centre lies 0.1 below zero and the block is 0.2 thick, so its top is at y = 0. The extra
    // 0.6 makes it stick out 0.3 at each end: a stage of 14 has road from -0.3 to 14.3, which
    // covers the joints between stages.
    Block(meshes, "Road", {0, -0.1f, length * 0.5f}, {2.4f, 0.2f, length + 0.6f}, kRoad);
    // An authoring camera keeps the framing below (a stage without one takes the chase default).
    GameObject* authoring = Child(&root, "StageCamera", {0, 10, 0});
    authoring->transform()->SetLocalRotation(engine::Quat::Euler(55, 0, 0));
    stage->stageCamera = authoring->AddComponent<engine::Camera>();
    // The authoring camera's pose again, as plain data; change the two together.
    stage->cameraData.positionOffset = {0, 10, 0};
    stage->cameraData.rotationOffset = engine::Quat::Euler(55, 0, 0);
    stage->cameraData.fov = 65;
    return stage;
}

// Run, then through the pillars at the given sides, then to the next formation.
void ObstacleStage(GameObject& root, int id, std::initializer_list<float> pillarsAt) {
    StageScript* stage = BonusStage(root, id, kStageLength);
    Trigger(&root, "MovePoint", 1.0f);
    GameObject* obstacle = Child(&root, "Obstacle");
    stage->obstacle = obstacle;
    int n = 0;
    for (float x : pillarsAt) {
        // A pillar 0.5 wide at x = 0.6 spans 0.35 to 0.85. It stands in the way of the column at
        // 0.6 when the formation is centred on the road, while the lines at 0 and -0.6 lie outside
        // it.
        GameObject* pillar =
            Block(obstacle, "Pillar" + std::to_string(n++), {x, 0.6f, 6.0f}, {0.5f, 1.2f, 0.5f}, kDanger);
        pillar->SetTag("Obstacle");
    }
    Trigger(&root, "BonusSuccess", 9.5f);
    Formation(stage, root, 12.0f);
}

// A crowd racer: the race's racer model, as a racer of no behaviour of its own that hears the
// formation's triggers.
BonusLevelActor* CrowdRacer(GameObject* crowd, int index) {
    auto* actor = BuildRacer<BonusLevelActor>("Crowd" + std::to_string(index), {0}, kCrowd);
    GameObject* go = actor->gameObject();
    // Switched off while ActorCollision is added and the parent and place are set, so the racer
    // becomes active again with all of them ready.
    go->SetActive(false);
    go->AddComponent<ActorCollision>();
    go->transform()->SetParent(crowd->transform(), false);
    // The 1.5 matches the starting formation that BuildBonusLevel puts on the initial stage: the
    // front row stands at 1.85 and the back row at 1.15. The index must be below kBonusCrowdSize,
    // as the lookup has no check.
    go->transform()->SetLocalPosition(kPlaces[index] + Vec3(0, 0, 1.5f));
    go->SetActive(true);
    return actor;
}

engine::Text* Label(GameObject* parent, const char* name, const std::string& text, Vec2 anchor, Vec2 position,
                    int size) {
    return ui::AddText(ui::Box(parent, name, anchor, anchor, position, {1000, size * 1.6f}), text, size);
}

void BuildPanels(GameObject* canvas, GameUI::UiManager* manager) {
    GameObject* loadingGo = ui::Fill(canvas, "BonusLoadingPanel");
    auto* loading = loadingGo->AddComponent<GameUI::BonusLoadingUi>();
    ui::AddImage(loadingGo, Color(0.1f, 0.15f, 0.3f, 0.9f));
    const std::string title = "BONUS";
    for (size_t i = 0; i < title.size(); ++i) {
        // The 2 centres five letters set 130 apart: x runs -260, -130, 0, 130, 260. A title of
        // another length needs another offset.
        engine::Text* letter =
            Label(loadingGo, ("Letter" + std::to_string(i)).c_str(), std::string(1, title[i]), {0.5f, 0.65f},
                  {(static_cast<float>(i) - 2.0f) * 130.0f, 0}, 140);
        // Label makes a box 1000 wide; cut down to the 130 spacing, neighbouring letters do not
        // overlap.
        letter->GetComponent<engine::RectTransform>()->SetSizeDelta({130, 230});
        loading->bonusLetters.emplace_back(letter->transform());
    }
    loading->levelText = Label(loadingGo, "LevelText", "BONUS LEVEL", {0.5f, 0.45f}, {0, 0}, 72)
                             ->GetComponent<engine::RectTransform>();
    GameObject* bar = ui::Box(loadingGo, "Bar", {0.5f, 0.3f}, {0.5f, 0.3f}, {0, 0}, {800, 40});
    ui::AddImage(bar, Color(0.95f, 0.8f, 0.2f), false);
    loading->loadingBar = bar->GetComponent<engine::RectTransform>();

    GameObject* finishGo = ui::Fill(canvas, "BonusCompletedPanel");
    auto* finish = finishGo->AddComponent<GameUI::BonusFinishUi>();
    ui::AddImage(finishGo, Color(0, 0, 0, 0.45f));
    Label(finishGo, "Title", "BONUS COMPLETED", {0.5f, 0.8f}, {0, 0}, 80);
    finish->actorCountText = Label(finishGo, "ActorCount", "0", {0.5f, 0.66f}, {-220, 0}, 72);
    // The factor is plain text and this label is not handed to the panel, so a different gold
    // amount per racer means changing this string as well.
    Label(finishGo, "Times", "racers x 10", {0.5f, 0.66f}, {60, 0}, 56);
    finish->goldPerActorText = Label(finishGo, "GoldPerActor", "= 10", {0.5f, 0.58f}, {0, 0}, 56);
    finish->goldCountText = Label(finishGo, "GoldCount", "0", {0.5f, 0.5f}, {0, 0}, 90);
    finish->raceAgainButton =
        ui::LabelButton(finishGo, "RaceAgain", "RACE AGAIN", {0.5f, 0.35f}, {0, 0}, {520, 150}, nullptr, "");
    finish->exitButton =
        ui::LabelButton(finishGo, "Exit", "EXIT", {0.5f, 0.25f}, {0, 0}, {420, 130}, nullptr, "");

    manager->bonusLoadingUi = loading;
    manager->bonusCompletedUi = finish;
}

}  // namespace

void RegisterBonusStageTemplates() {
    engine::Prefabs::Register("Runner/Stages/BonusA",
                              [](GameObject& root) { ObstacleStage(root, kBonusStageIdA, {0.6f}); });
    engine::Prefabs::Register("Runner/Stages/BonusB",
                              [](GameObject& root) { ObstacleStage(root, kBonusStageIdB, {-0.6f}); });
    engine::Prefabs::Register("Runner/Stages/BonusFinal", [](GameObject& root) {
        StageScript* stage = BonusStage(root, kBonusFinalStageId, kFinalLength);
        Trigger(&root, "MovePoint", 0.5f);
        Trigger(&root, "BonusSuccess", 2.0f);
        Formation(stage, root, 4.5f);
    });
}

BonusLevelCharactersController* BuildBonusLevel(GamePlayManager* gpm, GameObject* canvas,
                                                GameUI::UiManager* manager) {
    // The paths must match the ones in RegisterBonusStageTemplates exactly, and that registration
    // must have run before.
    gpm->bonusStages = {LoadStage("Runner/Stages/BonusA"), LoadStage("Runner/Stages/BonusB")};
    gpm->bonusFinalStage = LoadStage("Runner/Stages/BonusFinal");
    // The starting formation stands on the initial stage, which the template keeps for the run.
    if (StageScript* start = gpm->startStage.Get(); start && start->positionFinders.empty())
        Formation(start, *start->gameObject(), 1.5f);

    // The rig carries the height and the tilt, the same 10 and 55 degrees as the bonus stages'
    // camera data; the camera hangs below it as a child.
    GameObject* rig = GameObject::Create("BonusCameraRig");
    rig->transform()->SetPosition({0, 10, 0});
    rig->transform()->SetRotation(engine::Quat::Euler(55, 0, 0));
    GameObject* cameraGo = GameObject::Create("Bonus Camera");
    cameraGo->SetTag("MainCamera");
    cameraGo->transform()->SetParent(rig->transform(), false);
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    camera->fieldOfView = 65;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.45f, 0.7f, 0.95f, 1);
    // Switching the rig off also switches off the camera under it, so the bonus view stays out of
    // the normal race until the rig is made active.
    rig->SetActive(false);
    gpm->bonusGameCamera = camera;

    GameObject::Create("TouchManager")->AddComponent<ToolScripts::TouchManager>();

    GameObject* level = GameObject::Create("BonusLevel");
    auto* controller = level->AddComponent<BonusLevelCharactersController>();
    GameObject* crowd = Child(level, "BonusActors");
    auto* finder = GameObject::Create("PositionFinder")->AddComponent<PositionFinder>();
    finder->bonusActors = crowd;
    // allActors, points and players are filled in step: the entries added in round i belong to the
    // racer built with index i, whose place is kPlaces[i].
    for (int i = 0; i < kBonusCrowdSize; ++i) {
        BonusLevelActor* racer = CrowdRacer(crowd, i);
        controller->allActors.emplace_back(racer);
        finder->points.emplace_back(kPlaces[i]);
        finder->players.emplace_back(racer->gameObject());
    }
    gpm->bonusLevelCharactersController = controller;
    BuildPanels(canvas, manager);
    return controller;
}

}  // namespace runner::content
