// The swing and trampoline stage templates, laid out at the origin facing +z like the others.
// Swing: an approach to an edge, a gap with a bar swinging about x over it, and a landing beyond;
// the swing area has speed 0, so a racer waits at the edge for its jump. Trampoline: an approach,
// a raised pad and a long landing; without a jump a racer walks the path over the pad.
#include "runner/scenes/swing_stages.h"

#include <string>
#include <vector>

#include "engine/core/render/primitives.h"
#include "engine/physics3d/physics3d.h"
#include "engine/spline/spline.h"
#include "runner/actors/actor_controller_base.h"
#include "runner/actors/character_base.h"
#include "runner/anims/jump_anims.h"
#include "runner/scenes/content.h"
#include "runner/tools/animation_script.h"
#include "runner/track/stage_script.h"

namespace runner::content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Dir = StageScript::StageDirection;
using ToolScripts::AnimationData;
using ToolScripts::AnimationScript;
using ToolScripts::AnimationType;
using ToolScripts::LoopType;

namespace {

enum class JumpKind { Swing, Trampoline };

struct JumpStageEntry {
    int id;
    JumpKind kind;
    Dir direction;
};

// The ids of 1 to 33 these stages take over.
constexpr JumpStageEntry kJumpStages[] = {
    {13, JumpKind::Swing, Dir::Left},
    {20, JumpKind::Trampoline, Dir::Straight},
    {29, JumpKind::Swing, Dir::Straight},
};

const Color kRoad(0.85f, 0.8f, 0.7f), kSteel(0.55f, 0.6f, 0.7f), kRope(0.6f, 0.42f, 0.25f),
    kPad(0.2f, 0.7f, 0.45f);

// Swing layout: the edge, the bar's pivot and reach, where the landing begins.
constexpr float kSwingStart = 2.5f, kEdge = kSwingEdge;
constexpr float kPivotZ = kSwingStart + 3.2f, kPivotY = 4.0f, kBarReach = 2.2f, kBarAngle = 40.0f;
constexpr float kSwingAreaEnd = 7.9f, kLandingStart = 8.1f, kSwingLength = 11.5f;
constexpr float kSwingPassesPerSecond = 0.6f;
// The computer racers' windows: where a jump catches the bar, and where one off it lands.
constexpr engine::Vec2 kTakeOffWindow{-0.4f, -0.05f};
constexpr engine::Vec2 kJumpOffForward{0.4f, 0.95f}, kJumpOffBack{-0.95f, -0.4f};
// Trampoline layout.
constexpr float kRunUp = 2.5f;
constexpr float kPadStart = 3.75f, kPadEnd = 6.15f, kPadHeight = 0.3f, kTrampolineLength = 16.0f;

// A road slab from z0 to z1 with its top at y; thick ones stop thrown racers.
GameObject* Slab(GameObject* meshes, const std::string& name, float z0, float z1, float y = 0.0f,
                 float thickness = 0.2f) {
    return Block(meshes, name, {0, y - thickness * 0.5f, (z0 + z1) * 0.5f}, {1.8f, thickness, z1 - z0},
                 kRoad);
}

GameObject* JumpSurface(GameObject* go, const char* tag) {
    go->SetTag(tag);
    go->SetLayer(kJumpSurfaceLayer);
    return go;
}

// The turn leg of a turning stage, and the slab under it.
void TurnLeg(GameObject* meshes, std::vector<Vec3>& path, Dir dir, float length, float y) {
    if (dir == Dir::Straight) return;
    const float side = dir == Dir::Right ? 3.0f : -3.0f;
    path.push_back({side, y, length});
    Block(meshes, "TurnRoad", {side * 0.5f, y - 0.1f, length}, {3.6f, 0.2f, 1.8f}, kRoad);
}

void BuildSwing(GameObject& root, StageScript* stage, GameObject* meshes, Dir dir) {
    std::vector<Vec3> path{
        {0, 0, 0}, {0, 0, kSwingStart}, {0, 0, kEdge}, {0, 0, kSwingAreaEnd}, {0, 0, kSwingLength}};
    TurnLeg(meshes, path, dir, kSwingLength, 0.0f);
    stage->splinePath->SetPoints(path);
    // The racer steps onto the edge and stands there until it jumps; the landing hands it back
    // to the path beyond.
    stage->animationTypeData = {{{1, 2}, MoveType::swing, 0.3f}, {{2, 3}, MoveType::swing, 0.0f}};
    Slab(meshes, "Approach", -0.3f, kEdge + 0.1f);
    JumpSurface(Slab(meshes, "Landing", kLandingStart, kSwingLength + 0.9f, 0.0f, 2.0f), "Ground");

    GameObject* obstacle = Child(&root, "Obstacle");
    stage->obstacle = obstacle;
    for (float x : {-1.1f, 1.1f})
        Block(obstacle, x < 0 ? "PostLeft" : "PostRight", {x, kPivotY * 0.5f - 0.5f, kPivotZ},
              {0.12f, kPivotY + 1.0f, 0.12f}, kSteel, false);
    Block(obstacle, "Beam", {0, kPivotY, kPivotZ}, {2.3f, 0.12f, 0.12f}, kSteel, false);
    GameObject* pivot = Child(obstacle, "Pivot", {0, kPivotY, kPivotZ});
    for (float x : {-0.7f, 0.7f})
        Block(pivot, x < 0 ? "RopeLeft" : "RopeRight", {x, -kBarReach * 0.5f, 0}, {0.04f, kBarReach, 0.04f},
              kRope, false);
    // The bar: the hands catch its capsule, wider than the bar's look.
    GameObject* bar = Child(pivot, "Bar", {0, -kBarReach, 0});
    bar->SetTag("Swing");
    auto* grip = bar->AddComponent<engine::CapsuleCollider>();
    grip->SetDirection(engine::CapsuleAxis::X);
    grip->SetRadius(0.2f);
    grip->SetHeight(1.8f);
    Block(bar, "BarMesh", {}, {1.6f, 0.08f, 0.08f}, kSteel, false);
    auto* clock = pivot->AddComponent<AnimationScript>();
    clock->loopType = LoopType::PingPong;
    clock->speedFactor = kSwingPassesPerSecond;
    clock->animatePhysics = true;
    clock->animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    AnimationData swingAbout;
    swingAbout.transform = pivot->transform();
    swingAbout.animationType = AnimationType::Rotate;
    swingAbout.startValue = {kBarAngle, 0, 0};  // towards the edge
    swingAbout.destValue = {-kBarAngle, 0, 0};  // towards the landing
    clock->animations.push_back(swingAbout);

    // Take-off: a low box only the feet reach, and only once on the edge. Jump-off: where the
    // hanging racer swings out over the landing side (the hands stay above it).
    AddDecisionPoint(root, {0, -1.75f, kEdge + 0.2f}, 0.6f, {kTakeOffWindow}, true, false);
    AddDecisionPoint(root, {0, -0.6f, kPivotZ + 0.9f}, 1.2f, {kJumpOffForward, kJumpOffBack}, true, false);
}

void BuildTrampoline(GameObject& root, StageScript* stage, GameObject* meshes, Dir dir) {
    std::vector<Vec3> path{{0, 0, 0},
                           {0, 0, kRunUp},
                           {0, kPadHeight, kPadStart + 0.15f},
                           {0, kPadHeight, kPadEnd - 0.15f},
                           {0, 0, kPadEnd + 1.05f},
                           {0, 0, kTrampolineLength}};
    TurnLeg(meshes, path, dir, kTrampolineLength, 0.0f);
    stage->splinePath->SetPoints(path);
    stage->animationTypeData = {{{1, 4}, MoveType::trampoline, 0.8f}};
    Slab(meshes, "Approach", -0.3f, kRunUp + 0.1f);
    JumpSurface(Slab(meshes, "Landing", kPadEnd + 0.05f, kTrampolineLength + 0.9f, 0.0f, 2.0f), "Ground");
    GameObject* obstacle = Child(&root, "Obstacle");
    stage->obstacle = obstacle;
    JumpSurface(Block(obstacle, "Pad", {0, kPadHeight * 0.5f, (kPadStart + kPadEnd) * 0.5f},
                      {1.8f, kPadHeight, kPadEnd - kPadStart}, kPad),
                "Trampoline");
}

void BuildJumpStage(GameObject& root, const JumpStageEntry& entry) {
    auto* spline = root.AddComponent<engine::Spline>();
    spline->SetMode(engine::SplineMode::Linear);
    auto* stage = root.AddComponent<StageScript>();
    stage->stageId = entry.id;
    stage->stageDirection = entry.direction;
    stage->splinePath = spline;
    GameObject* meshes = Child(&root, "Meshes");
    stage->meshParent = meshes;
    stage->useCustomMesh = true;
    if (entry.kind == JumpKind::Swing)
        BuildSwing(root, stage, meshes, entry.direction);
    else
        BuildTrampoline(root, stage, meshes, entry.direction);
}

bool Inside(float t, engine::Vec2 window) {
    return window.x <= t && t <= window.y;
}

}  // namespace

bool RegisterJumpStage(int id) {
    for (const JumpStageEntry& entry : kJumpStages) {
        if (entry.id != id) continue;
        engine::Prefabs::Register(StagePath(id), [entry](GameObject& root) { BuildJumpStage(root, entry); });
        return true;
    }
    return false;
}

void JumpWhenTheSwingIsRight(ActorControllerBase& racer) {
    StageScript* stage = racer.CurrentStage();
    if (!stage || !racer.IsActive || racer.IsLevelCompleted || !racer.SelectedCharacter) return;
    if (!racer.IsSwingHere()) return;
    auto* swing = racer.SelectedCharacter->GetComponent<Anims::SwingAnim>();
    if (!swing || !swing->isReady) return;
    const float t = stage->GetCurrentAnimTime();
    using State = Anims::SwingAnim::SwingState;
    if ((swing->swingState == State::Waiting && Inside(t, kSwingTakeOffWindow)) ||
        (swing->swingState == State::OnSwing && Inside(t, kSwingJumpOffWindow)))
        racer.JumpToSwing();
}

}  // namespace runner::content
