// The stage templates. Each is laid out at the origin facing +z; the track builder turns and moves
// its copies. Kinds of obstacle stage, by id (level 101 races 21 and 22, the gentlest).
#include "engine/core/render/primitives.h"
#include "engine/physics3d/physics3d.h"
#include "runner/anims/rope_and_roads.h"
#include "runner/match/game_play_manager.h"
#include "runner/scenes/bonus_content.h"
#include "runner/scenes/content.h"
#include "runner/scenes/swing_stages.h"
#include "runner/track/falling_road.h"
#include "runner/track/moving_obstacles.h"
#include "runner/track/obstacles.h"
#include "runner/track/physics_simulation.h"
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

// Parenting with false keeps the local values, so the position is read in the parent's frame and
// follows when the stage is turned or moved. The new object keeps a scale of 1, which makes it a
// suitable parent for parts that must not be stretched.
GameObject* Child(GameObject* parent, const std::string& name, Vec3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    return go;
}

// The cube has sides of 1, so its scale is its full size and the position is its centre: a block
// of height 0.2 at y -0.1 has its top at 0. The box collider is scaled along with it. Anything
// parented to a block would inherit that scale, so moving groups hang from a Child instead.
GameObject* Block(GameObject* parent, const std::string& name, Vec3 at, Vec3 size, Color color,
                  bool collider) {
    GameObject* go = engine::CreatePrimitive(engine::PrimitiveType::Cube, name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(size);
    go->GetComponent<engine::MeshRenderer>()->material()->SetColor(color);
    if (collider) go->AddComponent<engine::BoxCollider>();
    return go;
}

namespace {

// Selects the case in BuildKind that lays out the path and the obstacle. The switch has no
// default, so a new kind needs its own case there or its path stays empty. Start and final stages
// pass Plain but branch off before the switch.
enum class Kind {
    Plain,
    OffBalance,
    ClimbForward,
    ClimbUp,
    Rope,
    Ladder,
    Ramp,
    Zipline,
    SlideRun,
    Hammer,
    Cannon,
    Walls,
    FallingRoad,
    SeeThrough
};

// One row of the table below, found at id - 1: id 1 is the first row, id 33 the last. The rows for
// stages that RegisterJumpStage takes over are not used for building, but they must stay, or the
// ids after them would shift to the wrong row.
struct StageEntry {
    Kind kind;
    Dir direction;
};

// Stage ids 1 to 33.
constexpr StageEntry kStageEntries[kObstacleStageCount] = {
    {Kind::Walls, Dir::Straight},
    {Kind::Hammer, Dir::Straight},
    {Kind::Cannon, Dir::Right},
    {Kind::FallingRoad, Dir::Straight},
    {Kind::ClimbForward, Dir::Straight},
    {Kind::OffBalance, Dir::Left},
    {Kind::Rope, Dir::Straight},
    {Kind::Ladder, Dir::Straight},
    {Kind::Ramp, Dir::Straight},
    {Kind::Zipline, Dir::Straight},
    {Kind::SlideRun, Dir::Right},
    {Kind::SeeThrough, Dir::Straight},
    {Kind::Plain, Dir::Left},  // 13: a swing (swing_stages.cpp)
    {Kind::ClimbUp, Dir::Straight},
    {Kind::OffBalance, Dir::Straight},
    {Kind::Hammer, Dir::Left},
    {Kind::Walls, Dir::Right},
    {Kind::Cannon, Dir::Straight},
    {Kind::ClimbForward, Dir::Right},
    {Kind::Plain, Dir::Straight},  // 20: a trampoline (swing_stages.cpp)
    {Kind::Plain, Dir::Straight},
    {Kind::OffBalance, Dir::Right},
    {Kind::SeeThrough, Dir::Left},
    {Kind::ClimbUp, Dir::Right},
    {Kind::Ladder, Dir::Left},
    {Kind::Rope, Dir::Right},
    {Kind::Zipline, Dir::Left},
    {Kind::Ramp, Dir::Right},
    {Kind::ClimbForward, Dir::Straight},  // 29: a swing (swing_stages.cpp)
    {Kind::FallingRoad, Dir::Left},
    {Kind::Hammer, Dir::Right},
    {Kind::Walls, Dir::Left},
    {Kind::Cannon, Dir::Left},
};

const Color kRoad(0.85f, 0.8f, 0.7f), kDanger(0.9f, 0.25f, 0.2f), kWood(0.6f, 0.42f, 0.25f),
    kSteel(0.55f, 0.6f, 0.7f);

// Road slabs under each leg of the path.
void Roads(GameObject* meshes, const std::vector<Vec3>& points, bool solid = true) {
    // Written as i + 1 < size because size() - 1 would wrap round on an empty list; with no points
    // or one point, no slab is made.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a = points[i], b = points[i + 1];
        // Lowered by half the slab's thickness, so on a level leg the top surface lies at the
        // height of the path.
        const Vec3 mid = (a + b) * 0.5f - Vec3(0, 0.1f, 0);
        // The extra 0.6 lets a slab reach 0.3 past both ends, which closes the corners between
        // legs. A leg from z 0 to z 3 gets a slab 3.6 long, centred at 1.5, covering -0.3 to 3.3.
        GameObject* slab = Block(meshes, "Road" + std::to_string(i), mid,
                                 {1.8f, 0.2f, (b - a).Magnitude() + 0.6f}, kRoad, solid);
        // Turns the slab's long z axis along the leg, for slopes and side legs alike. Neighbouring
        // points must differ, since a leg of zero length has no direction.
        slab->transform()->SetLocalRotation(engine::Quat::LookRotation(b - a));
    }
}

// The host carries the script, but what moves is set by the items added to it afterwards. Items on
// one clock share its loop type and speed, which is how parts are kept in step; parts that must
// run apart get a clock of their own. The curve eases in and out between 0 and 1.
AnimationScript* Clock(GameObject* host, LoopType loop, float speed, bool physics) {
    auto* s = host->AddComponent<AnimationScript>();
    s->loopType = loop;
    s->speedFactor = speed;
    s->animatePhysics = physics;
    s->animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    return s;
}

// The meaning of the two vectors follows the type: local positions for Move, Euler angles in
// degrees for Rotate, scales for Scale. The delays are zero unless given.
AnimationData Item(GameObject* target, AnimationType type, Vec3 from, Vec3 to, float delayStart = 0,
                   float delayEnd = 0) {
    AnimationData d;
    d.transform = target->transform();
    d.animationType = type;
    d.startValue = from;
    d.destValue = to;
    d.delayOnStart = delayStart;
    d.delayOnFinish = delayEnd;
    return d;
}

// A block in the danger colour with the tag that marks something harmful to hit. The cannon balls
// are spheres and so set the same tag themselves.
GameObject* Danger(GameObject* parent, const std::string& name, Vec3 at, Vec3 size) {
    GameObject* go = Block(parent, name, at, size, kDanger);
    go->SetTag("Obstacle");
    return go;
}

// What BuildKind hands back to BuildStage. The path becomes the spline's points, and the areas
// name their legs by index into that same list, so inserting a point before an area means
// renumbering the area.
struct Built {
    std::vector<Vec3> path;
    std::vector<StageScript::MovementAnimationData> areas;
};

// The path of a stage: an approach, the obstacle leg (area 1), a run-out; a turning stage ends
// with a leg to its side.
std::vector<Vec3> Path(float obstacleStart, Vec3 obstacleEnd, float length, Dir dir) {
    // The run-out keeps the height at which the obstacle ends. Path(3, {0, 0, 6}, 9, Right) gives
    // z 0, 3, 6 and 9 on the centre line and then (3, 0, 9). The obstacle leg therefore runs from
    // point 1 to point 2, and a straight stage has four points, a turning one five.
    std::vector<Vec3> p{{0, 0, 0}, {0, 0, obstacleStart}, obstacleEnd, {0, obstacleEnd.y, length}};
    if (dir == Dir::Right) p.push_back({3, obstacleEnd.y, length});
    if (dir == Dir::Left) p.push_back({-3, obstacleEnd.y, length});
    return p;
}

// Fills the path for the given kind and hangs the scenery under one "Obstacle" object, or under
// the meshes for the falling road. Plain, Hammer, Cannon, Walls and SeeThrough add no area: they
// leave the way of moving alone and rely on what stands on or beside the road.
void BuildKind(GameObject& root, StageScript* stage, GameObject* meshes, Kind kind, Dir dir, Built& out) {
    // Fixed to the leg from point 1 to point 2, so it suits the paths that come straight from
    // Path. The two kinds that insert a point write their area out by hand.
    auto area = [&out](MoveType type, float speed) { out.areas.push_back({{1, 2}, type, speed}); };
    GameObject* obstacle = Child(&root, "Obstacle");
    stage->obstacle = obstacle;
    switch (kind) {
        case Kind::Plain:
            out.path = Path(3, {0, 0, 6}, 9, dir);
            break;
        case Kind::OffBalance:
            out.path = Path(2, {0, 0, 8}, 10, dir);
            area(MoveType::unbalancedRun, 0.6f);
            stage->actorMustWalkInMiddle = true;
            break;
        case Kind::ClimbForward:
            out.path = Path(3, {0, 0, 5}, 8, dir);
            area(MoveType::climbForward, 0.7f);
            // The path stays at height 0 and runs through the wall, which spans z 3.8 to 4.2; the
            // block has no collider, so it does not stop a racer on that leg.
            Block(obstacle, "Wall", {0, 0.4f, 4}, {1.8f, 0.8f, 0.4f}, kWood, false);
            break;
        case Kind::ClimbUp:
            out.path = Path(3, {0, 2, 3.2f}, 7, dir);
            area(MoveType::climbUp, 0.5f);
            // The top is at 1 + 1 = 2, the height at which the climbing leg ends, and the face at
            // z 3.3 is 0.1 beyond that end. Changing the climb height means changing the path and
            // this block together.
            Block(obstacle, "Cliff", {0, 1, 4.8f}, {1.8f, 2, 3}, kWood, false);
            break;
        case Kind::Ladder:
            out.path = Path(3, {0, 2.5f, 3.1f}, 7, dir);
            area(MoveType::ladder, 0.45f);
            Block(obstacle, "Ladder", {0, 1.25f, 3.3f}, {0.8f, 2.5f, 0.1f}, kWood, false);
            // Its top is at 2.4, just under the path at 2.5, so it sits inside the run-out slab
            // (2.3 to 2.5) and does not share a surface with it.
            Block(obstacle, "Top", {0, 1.15f, 5.1f}, {1.8f, 2.5f, 3.8f}, kRoad, false);
            break;
        case Kind::Rope: {
            out.path = Path(2.5f, {0, 0, 6.5f}, 9, dir);
            area(MoveType::rope, 0.6f);
            auto* rope = obstacle->AddComponent<RopeSpawn>();
            // Halfway along the leg from 2.5 to 6.5, and 0.6 to the side of the path. The end
            // point hangs 3 below the anchor.
            GameObject* anchor = Child(obstacle, "Anchor", {0.6f, 3.2f, 4.5f});
            GameObject* end = Child(obstacle, "End", {0.6f, 0.2f, 4.5f});
            GameObject* segment =
                Block(obstacle, "Segment", {0.6f, 3, 4.5f}, {0.08f, 0.25f, 0.08f}, kWood, false);
            // Switched off before it gets its body and joint: it is the pattern handed to the rope
            // script as its prefab, not a piece that should fall or be seen by itself.
            segment->SetActive(false);
            auto* segBody = segment->AddComponent<engine::RigidBody>();
            segBody->SetDrag(0.4f);
            segment->AddComponent<engine::ConeTwistJoint>();
            rope->startPosition = anchor->transform();
            rope->ropeFinishPosition = end->transform();
            rope->ropePrefab = segBody;
            break;
        }
        case Kind::Ramp: {
            out.path = Path(3, {0, -1.2f, 7}, 9, dir);
            area(MoveType::ramp, 0.8f);
            // Follows the leg from (0, 0, 3) to (0, -1.2, 7): a drop of 1.2 over 4 is 16.7
            // degrees, and the leg is about 4.18 long. If the path's end moves, the angle, centre
            // and length must move with it.
            GameObject* ramp = Block(obstacle, "Ramp", {0, -0.65f, 5}, {1.8f, 0.2f, 4.2f}, kSteel);
            ramp->transform()->SetLocalRotation(engine::Quat::Euler(16.7f, 0, 0));
            ramp->SetTag("Ramp");
            // The top is at -1.3 + 0.1 = -1.2, where the sloping leg ends, and it covers z 7 to
            // 10, beyond the end of the stage at 9.
            GameObject* ground = Block(obstacle, "Landing", {0, -1.3f, 8.5f}, {1.8f, 0.2f, 3}, kRoad);
            ground->SetTag("Ground");
            GameObject* recorder = Child(obstacle, "RampRecorder", {0, 0, 3});  // turned with the obstacle
            auto* sim = recorder->AddComponent<PhysicsSimulation>();
            sim->rampDataPath = "Runner/Ramps/Ramp";
            sim->moveSpeed = 2.0f;
            // A small ball on the ramp's top edge: it stands on "Ground" only once it has landed.
            GameObject* tester = Child(recorder, "TestBody", {0, 0.12f, 0.1f});
            auto* testBody = tester->AddComponent<engine::RigidBody>();
            testBody->SetMaxAngularVelocity(400.0f);  // a small ball rolls fast
            tester->AddComponent<engine::SphereCollider>()->SetRadius(0.05f);
            tester->SetLayer(kRampTesterLayer);  // the ground probes see past it
            // A mask with one bit per layer: all bits set but the tester's own, so probes using it
            // pass over the test ball and find the ground beneath.
            sim->playerLayer = ~(1u << kRampTesterLayer);
            // Left inactive, so the ball does not start rolling as soon as the stage is made; the
            // recorder holds it through testPlayer.
            tester->SetActive(false);
            sim->testPlayer = testBody;
            stage->simulationData = sim;
            break;
        }
        case Kind::Zipline: {
            out.path = Path(2.5f, {0, -1.5f, 10.5f}, 12, dir);
            area(MoveType::zipline, 0.5f);
            auto* line = obstacle->AddComponent<ZiplineData>();
            // The line hangs 2.2 above the path at both ends: 2.2 over 0 at the start and 0.7 over
            // -1.5 at the finish. Changing the path's drop means changing these points too.
            line->startPosition = Child(obstacle, "LineStart", {0, 2.2f, 2.5f})->transform();
            line->finishPosition = Child(obstacle, "LineEnd", {0, 0.7f, 10.5f})->transform();
            // The visible cable, separate from the two points above. Its centre is their midpoint,
            // and a drop of 1.5 over 8 gives 10.6 degrees and a length of about 8.14, rounded up
            // here.
            Block(obstacle, "Cable", {0, 1.45f, 6.5f}, {0.05f, 0.05f, 8.2f}, kSteel, false)
                ->transform()
                ->SetLocalRotation(engine::Quat::Euler(10.6f, 0, 0));
            stage->ziplineData = line;
            break;
        }
        case Kind::SlideRun: {
            out.path = Path(2, {0, 0, 10}, 12, dir);
            area(MoveType::slideRun, 0.7f);
            auto* clock = Clock(obstacle, LoopType::PingPong, 0.5f, false);
            for (int i = 0; i < 4; ++i) {
                // Parts overlap a little, so a racer's feet always find one.
                const float z = 2.9f + 2.1f * static_cast<float>(i);
                // The centres are 2.1 apart and the parts 2.4 long, an overlap of 0.3. Together
                // they cover z 1.7 to 10.4, more than the leg from 2 to 10.
                GameObject* part =
                    Block(obstacle, "Slide" + std::to_string(i), {0, -0.1f, z}, {1.6f, 0.2f, 2.4f}, kSteel);
                part->SetLayer(kSlideRoadLayer);
                part->AddComponent<SlideRoad>();
                const float side = 0.4f;  // in step, so the next part is always under the feet
                // One clock for the four parts keeps them together. With a width of 1.6 and a
                // shift of 0.4, a part still reaches 0.4 past the centre line at its furthest.
                clock->animations.push_back(
                    Item(part, AnimationType::Move, {-side, -0.1f, z}, {side, -0.1f, z}));
            }
            // The points are now at z 0, 1.5, 2, 10 and 12, so the sliding leg from 2 to 10 lies
            // between points 2 and 3 and not 1 and 2.
            out.path.insert(out.path.begin() + 1, {0, 0, 1.5f});
            out.areas = {{{2, 3}, MoveType::slideRun, 0.7f}};
            break;
        }
        case Kind::Hammer: {
            out.path = Path(3, {0, 0, 6}, 9, dir);
            // The point the hammer turns about, 3 above the road. Head and handle are its
            // children, so rotating this one object swings both.
            GameObject* pivot = Child(obstacle, "Pivot", {0, 3, 4.5f});
            auto* clock = Clock(pivot, LoopType::PingPong, 0.55f, true);
            GameObject* head = Danger(pivot, "Head", {0, -2.2f, 0}, {0.9f, 0.6f, 0.6f});
            Block(pivot, "Handle", {0, -1.1f, 0}, {0.1f, 2.2f, 0.1f}, kWood, false);
            (void)head;
            // At 70 degrees a head 2.2 from the pivot is about 2.07 to the side, well off a road
            // 0.9 wide on either side; in the middle its centre is 0.8 above the road.
            clock->animations.push_back(
                Item(pivot, AnimationType::Rotate, {0, 0, -70}, {0, 0, 70}, 0.2f, 0.2f));
            // Go just after the head has swept past the middle, either way.
            AddDecisionPoint(root, {0, 0, 2.7f}, 1.4f, {{0.5f, 0.75f}, {-0.5f, -0.25f}});
            auto* effects = pivot->AddComponent<HammerEffectScript>();
            // Wave and crack hang from the obstacle and not from the pivot, so they stay on the
            // ground while the hammer swings. Their heights of 0.02 and 0.03 keep them clear of
            // the road surface and of each other.
            GameObject* wave = Child(obstacle, "Wave", {0, 0.02f, 4.5f});
            auto* waveSprite = wave->AddComponent<engine::SpriteRenderer>();
            waveSprite->sprite = engine::Sprite::CreateShape("Wave", engine::SpriteShape::Circle, {100, 100});
            GameObject* crack = Child(obstacle, "Crack", {0, 0.03f, 4.5f});
            auto* crackSprite = crack->AddComponent<engine::SpriteRenderer>();
            crackSprite->sprite =
                engine::Sprite::CreateShape("Crack", engine::SpriteShape::Rectangle, {60, 60});
            // Alpha 0: the crack is invisible until its colour is changed.
            crackSprite->color = Color(1, 1, 1, 0);
            effects->waveSprites = {waveSprite};
            effects->crackSprites = {crackSprite};
            break;
        }
        case Kind::Cannon: {
            out.path = Path(3, {0, 0, 7}, 10, dir);
            // Stands on the run-out, which goes from z 7 to 10, and has no collider, so it does
            // not block the way.
            GameObject* cannon =
                Block(obstacle, "Cannon", {0, 0.4f, 8.5f}, {0.8f, 0.8f, 1.2f}, kSteel, false);
            (void)cannon;
            auto* clock = Clock(obstacle, LoopType::Loop, 0.4f, false);
            auto* script = obstacle->AddComponent<CannonScript>();
            script->cannonAnimation = clock;
            // Go as the first ball leaves the cannon.
            AddDecisionPoint(root, {0, 0, 2.3f}, 1.2f, {{0.45f, 0.6f}});
            for (int i = 0; i < 2; ++i) {
                GameObject* ball =
                    engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Ball" + std::to_string(i));
                ball->transform()->SetParent(obstacle->transform(), false);
                // The balls start side by side at x 0.4 and -0.4. The half turn below points their
                // forward axis back towards the approaching racers.
                ball->transform()->SetLocalPosition({0.4f - 0.8f * i, 0.6f, 8.2f});
                ball->transform()->SetLocalRotation(engine::Quat::Euler(0, 180, 0));
                ball->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
                ball->SetTag("Obstacle");
                auto* body = ball->AddComponent<engine::RigidBody>();
                // The great mass means that hitting a racer hardly slows a ball, and without
                // gravity it does not drop on its way.
                body->SetMass(1000.0f);
                body->SetUseGravity(false);
                ball->AddComponent<engine::SphereCollider>();
                ball->AddComponent<CannonReflect>();
                script->balls.emplace_back(ball);
                // The scale is the same at both ends, so the item leaves the ball's size alone.
                // What differs is the start delay, 0 for the first ball and 0.3 for the second,
                // which sets them apart in the cycle.
                clock->animations.push_back(
                    Item(ball, AnimationType::Scale, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, i * 0.3f));
                GameObject* crack = Child(obstacle, "Crack" + std::to_string(i), {0, 0.03f, 5});
                auto* crackSprite = crack->AddComponent<engine::SpriteRenderer>();
                crackSprite->sprite =
                    engine::Sprite::CreateShape("Crack", engine::SpriteShape::Rectangle, {60, 60});
                crackSprite->color = Color(1, 1, 1, 0);
                script->crackSprites.emplace_back(crackSprite);
            }
            break;
        }
        case Kind::Walls: {
            out.path = Path(2, {0, 0, 8}, 10, dir);
            auto* walls = obstacle->AddComponent<RandomWallScript>();
            // Go once the first wall has crossed most of the road (the stage clock is its own).
            AddDecisionPoint(root, {0, 0, 2.6f}, 1.0f, {{0.65f, 1.0f}});
            for (int i = 0; i < 2; ++i) {
                // Starts at x 1.6, where it spans 1.2 to 2.0 and so stands beside the road, whose
                // edge is at 0.9. The item's start value below must repeat this position, or the
                // wall would jump when its clock begins.
                GameObject* wall = Danger(obstacle, "Wall" + std::to_string(i), {1.6f, 0.6f, 4.0f + 2.5f * i},
                                          {0.8f, 1.2f, 0.3f});
                auto* clock = Clock(wall, LoopType::Once, 0.8f, true);
                // The wall waits at the side until its clock is started; the clocks are handed to
                // RandomWallScript below. With LoopType::Once a start gives a single crossing,
                // ending at -1.6 on the far side.
                clock->autoStart = false;
                clock->animations.push_back(Item(wall, AnimationType::Move, {1.6f, 0.6f, 4.0f + 2.5f * i},
                                                 {-1.6f, 0.6f, 4.0f + 2.5f * i}));
                walls->wallAnimationScripts.emplace_back(clock);
            }
            break;
        }
        case Kind::FallingRoad: {
            out.path = Path(2, {0, 0, 10}, 12, dir);
            GameObject* road = Child(meshes, "FallingRoad");
            // Three empty children are added before the parts, so the parts are children 3 to 8.
            // Code that finds them by index depends on this order.
            Child(road, "RailLeft");
            Child(road, "RailRight");
            Child(road, "Frame");
            // Parts fall one by one behind a racer that keeps running (the leg runs at triple speed).
            for (int k = 0; k < 6; ++k)
                Block(road, "Part" + std::to_string(k), {0, -0.1f, 2.65f + 1.3f * k}, {1.8f, 0.2f, 1.25f},
                      kWood, false);
            auto* trigger = road->AddComponent<engine::BoxCollider>();
            trigger->SetIsTrigger(true);
            // Covers z 2.75 to 3.25, on the first part, which runs from 2.025 to 3.275. As a
            // trigger it reports a racer without stopping it.
            trigger->SetCenter({0, 0.5f, 3});
            trigger->SetSize({1.8f, 1, 0.5f});
            road->SetTag("FallingRoad");
            road->AddComponent<FallingRoadScript>();
            // The falling leg has no slab of its own.
            out.path.insert(out.path.begin() + 2, {0, 0, 2.01f});
            // With the point at 2.01 inserted, the path runs through z 0, 2, 2.01, 10 and 12, so
            // points 2 and 3 bound the falling leg.
            out.areas = {{{2, 3}, MoveType::run, 3.0f}};
            break;
        }
        case Kind::SeeThrough: {
            out.path = Path(3, {0, 0, 6}, 9, dir);
            // Beside the road and not across it: it spans x 1.1 to 1.5, and the road's edge is at
            // 0.9. At 3 high it can hide a racer from the camera.
            GameObject* wall = Block(obstacle, "Arch", {1.3f, 1.5f, 4.5f}, {0.4f, 3, 2}, kSteel, false);
            GameObject* point = Child(obstacle, "SeeThroughPoint", {0, 0.5f, 3.5f});
            auto* trigger = point->AddComponent<engine::BoxCollider>();
            trigger->SetIsTrigger(true);
            point->SetTag("ObstacleTransparencyPoint");
            auto* t = point->AddComponent<ObstacleTransparencyCheckPoint>();
            t->meshRenderer = wall->GetComponent<engine::MeshRenderer>();
            // Read through the renderer stored on the line above, so the two lines must stay in
            // this order.
            t->defaultMaterial = t->meshRenderer->sharedMaterial();
            t->transparentMaterial = engine::Material::Create("Transparent");
            // The steel colour again, with an alpha of 0.3; if kSteel changes, this has to follow
            // or the wall will change its tint when it turns transparent.
            t->transparentMaterial->SetColor(Color(0.55f, 0.6f, 0.7f, 0.3f));
            break;
        }
    }
}

// Turns an empty root into a stage: components first, then path and obstacle, then the spline,
// areas and slabs, which all depend on the finished path. With start or final set, the kind is
// ignored and a short straight piece is made.
void BuildStage(GameObject& root, int id, Kind kind, Dir dir, bool final, bool start) {
    auto* spline = root.AddComponent<engine::Spline>();
    // Linear, so the spline follows the same straight legs that the slabs are laid along.
    spline->SetMode(engine::SplineMode::Linear);
    auto* stage = root.AddComponent<StageScript>();
    stage->stageId = id;
    stage->stageDirection = dir;
    stage->splinePath = spline;
    GameObject* meshes = Child(&root, "Meshes");
    stage->meshParent = meshes;
    stage->useCustomMesh = true;
    Built built;
    if (start || final) {
        // Two points make a single leg, 4 long for the final stage and 3 for the start; no
        // obstacle or area is set for either.
        built.path = {{0, 0, 0}, {0, 0, final ? 4.0f : 3.0f}};
        if (final) {
            Block(meshes, "FinishLine", {0, 0.01f, 3}, {1.8f, 0.02f, 0.3f}, Color(1, 1, 1), false);
            GameObject* particles = Child(&root, "Confetti", {0, 1, 3.5f});
            auto* end = particles->AddComponent<LevelEndParticleScript>();
            auto* ps = particles->AddComponent<engine::ParticleSystem>();
            // Neither starting by itself nor looping, the confetti waits for something to play it
            // and then runs once.
            ps->main.playOnAwake = false;
            ps->main.loop = false;
            end->particleObject = ps;
        }
    } else {
        BuildKind(root, stage, meshes, kind, dir, built);
    }
    spline->SetPoints(built.path);
    stage->animationTypeData = built.areas;
    std::vector<Vec3> slabs = built.path;
    // Drops the point at 2.01 from the copy used for slabs, while the spline keeps it. That leaves
    // z 0, 2, 10 and so on: the approach slab comes from the first two points, and nothing solid
    // is laid from there to the far side, where the falling parts are.
    if (kind == Kind::FallingRoad && !start && !final) slabs.erase(slabs.begin() + 2, slabs.begin() + 3);
    // The ramp's own surfaces carry it (the recorder reads their tags).
    Roads(meshes,
          kind == Kind::FallingRoad && !start && !final ? std::vector<Vec3>{slabs[0], slabs[1]} : slabs,
          kind != Kind::Ramp || start || final);
    if (kind == Kind::FallingRoad && !start && !final) Roads(meshes, {slabs[2], slabs.back()});
}

}  // namespace

// Registering and loading both take the key from here, so they cannot drift apart: id 7 gives
// "Runner/Stages/7".
std::string StagePath(int id) {
    return "Runner/Stages/" + std::to_string(id);
}

// Has to run before LoadStage or ObstacleStages is used, since those look stages up by the paths
// registered here.
void RegisterStageTemplates() {
    for (int id = 1; id <= kObstacleStageCount; ++id) {
        // True means that this id has been dealt with as a jump stage, so the table row is passed
        // over and the path is not registered a second time.
        if (RegisterJumpStage(id)) continue;
        const StageEntry entry = kStageEntries[id - 1];
        // Id and entry are captured by value, because the builder can run after this turn of the
        // loop has ended.
        engine::Prefabs::Register(StagePath(id), [id, entry](GameObject& root) {
            BuildStage(root, id, entry.kind, entry.direction, false, false);
        });
    }
    engine::Prefabs::Register("Runner/Stages/Start", [](GameObject& root) {
        BuildStage(root, 0, Kind::Plain, Dir::Straight, false, true);
    });
    engine::Prefabs::Register("Runner/Stages/Final", [](GameObject& root) {
        BuildStage(root, 100, Kind::Plain, Dir::Straight, true, false);
    });
    // The two fun stages reuse ordinary kinds under ids outside 1 to 33, so ObstacleStages does
    // not return them.
    engine::Prefabs::Register("Runner/Stages/Fun1", [](GameObject& root) {
        BuildStage(root, 201, Kind::OffBalance, Dir::Straight, false, false);
    });
    engine::Prefabs::Register("Runner/Stages/Fun2", [](GameObject& root) {
        BuildStage(root, 202, Kind::SeeThrough, Dir::Straight, false, false);
    });
    RegisterBonusStageTemplates();
}

StageScript* LoadStage(const std::string& path) {
    return engine::Prefabs::Load<StageScript>(path);
}

// Results are in id order, so stage id n is at index n - 1. Whatever LoadStage returns is kept in
// its place, which holds that relation.
std::vector<StageScript*> ObstacleStages() {
    std::vector<StageScript*> out;
    for (int id = 1; id <= kObstacleStageCount; ++id) out.push_back(LoadStage(StagePath(id)));
    return out;
}

}  // namespace runner::content
