/*
 * Turns bare root objects into the maze's cells, balls, gems, border and victory effects by adding
 * components and wiring the references between them. templates::Register binds one builder to each
 * template name; the ball builders share BuildBallCore and differ in their views, while both tile
 * templates go through BuildTile. The ball views get their references here and subscribe to events
 * later, in Start or OnEnable. Level data takes a separate path: FillLevelData reads the level
 * lists and the themes into a DataManager, with LoadLevelText resolving each path.
 */
#include "maze_painter/scenes/templates.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/core/render/primitives.h"
#include "engine/core/render/render.h"
#include "engine/physics3d/physics3d.h"
#include "kit/swipe/swipe_recognizer.h"
#include "maze_painter/data/data_manager.h"
#include "maze_painter/effects/effects.h"
#include "maze_painter/grid/tile.h"
#include "maze_painter/play/player.h"
#include "maze_painter/play/player_controller.h"
#include "maze_painter/play/tile_painter.h"
#include "maze_painter/points/points.h"
#include "maze_painter/themes/ball_views.h"
#include "maze_painter/themes/tile_view.h"

namespace Rivulo {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// A unit cube whose blend shape "Stretch" at full weight is the rest shape; lower weights reach
// forward (+z) by up to two cells.
const std::shared_ptr<engine::Mesh>& StretchCube() {
    // Built on the first call and shared from then on. The worm's body and eyes hold the same mesh
    // and differ only in the scale of their objects, so an edit to the mesh shows in both.
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        auto m = engine::Mesh::Create("StretchCube");
        const auto& cube = engine::primitives::Cube();
        m->SetVertices(cube->vertices());
        m->SetTriangles(cube->triangles());
        // Comes after both vertices and triangles, because normals are worked out from the faces.
        m->RecalculateNormals();
        // One delta per vertex, in vertex order. A vertex that stays put still needs its zero
        // entry, or later deltas would fall on the wrong vertices.
        std::vector<Vec3> deltas;
        for (const Vec3& v : cube->vertices()) deltas.push_back(v.z > 0 ? Vec3(0, 0, -2.0f) : Vec3());
        m->AddBlendShapeFrame("Stretch", 100.0f, deltas);
        return m;
    }();
    return mesh;
}

// Position and scale are set after the parenting and are local, so a child of a scaled object
// scales with it. Rotation is left to the caller, as in BuildDiscoLights.
GameObject* Child(GameObject& parent, const std::string& name, Vec3 position = {}, Vec3 scale = {1, 1, 1}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(scale);
    return go;
}

// Each call makes its own material, so two shapes of the same colour can be recoloured apart. The
// primitive must come with a MeshRenderer, since the lookup below is used without a check.
GameObject* Shape(GameObject& parent, const std::string& name, engine::PrimitiveType type, Color color,
                  Vec3 position = {}, Vec3 scale = {1, 1, 1}) {
    GameObject* go = engine::CreatePrimitive(type, name);
    go->transform()->SetParent(parent.transform(), false);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(scale);
    auto material = engine::Material::Create("Unlit/Color");
    material->name = name;
    material->SetColor(color);
    go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

// A deformable box: its blend shape 0 is the worm's stretch (100 the short rest shape).
engine::SkinnedMeshRenderer* SkinnedShape(GameObject& parent, const std::string& name, Color color,
                                          Vec3 position, Vec3 scale) {
    GameObject* go = Child(parent, name, position, scale);
    auto* r = go->AddComponent<engine::SkinnedMeshRenderer>();
    // The mesh goes in before the weight is set, because blend shape 0 belongs to the mesh.
    r->sharedMesh = StretchCube();
    auto material = engine::Material::Create("Unlit/Color");
    material->name = name;
    material->SetColor(color);
    r->SetSharedMaterial(material);
    // 100 is also the value WormPlayerView starts each stretch from and returns to, so a new worm
    // already stands in its rest shape.
    r->SetBlendShapeWeight(0, 100.0f);
    return r;
}

// Takes the bare clip name: "Paint" loads "Audio/Maze/Paint".
engine::AudioClipPtr Sound(const char* name) {
    return engine::AudioClip::Load(std::string("Audio/Maze/") + name);
}

// Serves both kinds of ball effect: a looping stream with no burst, and a one-shot that emits
// nothing but its burst. Callers may change the returned system afterwards, as BuildConfetti does.
engine::ParticleSystem* Particles(GameObject& parent, const std::string& name, bool loop, int burst) {
    GameObject* go = Child(parent, name);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.loop = loop;
    ps->main.duration = loop ? 1.0f : 0.4f;
    // Stays quiet until a view calls Play, so a ball does not spray particles when it is created.
    ps->main.playOnAwake = false;
    ps->main.startLifetime = engine::MinMaxCurve(0.35f);
    ps->main.startSpeed = engine::MinMaxCurve(2.0f);
    ps->main.startSize = engine::MinMaxCurve(0.18f);
    ps->main.maxParticles = 40;
    // At 25 particles a second and 0.35 seconds of life, about 9 are alive at once, well under the
    // cap of 40. The one-shot has rate zero.
    ps->emission.rateOverTime = engine::MinMaxCurve(loop ? 25.0f : 0.0f);
    if (burst > 0) ps->emission.bursts.push_back(engine::ParticleSystem::Burst{0.0f, burst});
    go->AddComponent<engine::ParticleSystemRenderer>();
    return ps;
}

// ---- cells -------------------------------------------------------------------------------------

void BuildTile(GameObject& root, bool worm) {
    // Floor and wall parts are both built for every cell, and TileView receives a reference to
    // each. The worm flag only adds the wave at the end.
    root.SetName("Tile");
    auto* tile = root.AddComponent<Tile>();
    auto* view = root.AddComponent<TileView>();
    view->tile = tile;
    // Lies 0.02 below the floor quad so that the two flat faces do not flicker against each other.
    GameObject* background = Shape(root, "Background", engine::PrimitiveType::Quad,
                                   Color(0.06f, 0.07f, 0.1f, 1), {0, -0.02f, 0}, {1.0f, 1, 1.0f});
    // At 0.96 of the cell's width it leaves a rim of 0.02 on each side where the background shows
    // through, which draws the lines between cells.
    GameObject* normal = Shape(root, "Normal", engine::PrimitiveType::Quad, Color(0.2f, 0.22f, 0.28f, 1),
                               {0, 0, 0}, {0.96f, 1, 0.96f});
    // A wall: the block and, on top, the light block that takes the theme's shared material.
    GameObject* block = Child(root, "Block");
    // A height of 0.6 centred at 0.3 makes the block stand on the floor and end at 0.6. The light
    // quad at 0.62 clears its top by 0.02.
    Shape(*block, "Cube", engine::PrimitiveType::Cube, Color(0.1f, 0.11f, 0.15f, 1), {0, 0.3f, 0},
          {1.0f, 0.6f, 1.0f});
    GameObject* light = Shape(*block, "LightBlock", engine::PrimitiveType::Quad, Color(0.3f, 0.32f, 0.4f, 1),
                              {0, 0.62f, 0}, {0.98f, 1, 0.98f});
    view->tileBackground = background;
    view->normalView = normal;
    view->blockView = block;
    view->lightBlockView = light;
    view->blockTileLightRenderer = light->GetComponent<engine::Renderer>();
    view->paintSound = Sound("Paint");
    // Off until the cell's paint animation first plays it.
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Find("Maze/Animators/Tile"));
    animator->SetEnabled(false);
    auto* paint = root.AddComponent<PaintedTileAnimatorController>();
    paint->animator = animator;
    paint->tileView = view;
    paint->tileBackground = background;
    // Painting works on the floor quad's renderer; the wall's light quad goes to the TileView
    // instead.
    paint->renderer = normal->GetComponent<engine::Renderer>();
    // A default cell is complete here.
    if (!worm) return;
    auto* waves = root.AddComponent<TileWaveManager>();
    waves->tileView = view;
    // At 1.3 cells wide the wave reaches 0.15 into the neighbour on each side. The lift of 0.01
    // keeps it just above this cell's floor.
    GameObject* wave = Child(root, "Wave", {0, 0.01f, 0}, {1.3f, 1, 1.3f});
    auto* filter = wave->AddComponent<engine::MeshFilter>();
    filter->sharedMesh = engine::primitives::Quad();
    auto* skinned = wave->AddComponent<engine::SkinnedMeshRenderer>();
    skinned->sharedMesh = engine::primitives::Quad();
    auto* waveAnimator = wave->AddComponent<engine::Animator>();
    waveAnimator->SetController(engine::AnimatorController::Find("Maze/Animators/Wave"));
    wave->AddComponent<TileWave>();
    wave->SetActive(false);
    // The wave object starts inactive, so the manager on the root gets its renderer directly and
    // need not search for it.
    waves->waveRenderers.emplace_back(skinned);
}

// ---- balls -------------------------------------------------------------------------------------

struct Ball {
    Player* player;
    RivuloPlayerController* controller;
};

// Adds what all balls have in common: control, painting, gem pickup and sound, but nothing
// visible. It has to run first in a ball builder, because the views are wired to the controller it
// returns.
Ball BuildBallCore(GameObject& root) {
    root.SetName("Ball");
    auto* player = root.AddComponent<Player>();
    auto* controller = root.AddComponent<RivuloPlayerController>();
    controller->player = player;
    root.AddComponent<kit::SwipeRecognizer>();
    root.AddComponent<TilePainter>()->playerController = controller;
    // The tween moves the ball; its body follows the transform, and its trigger meets the gems
    // along the whole way of each step, however fast the slide.
    auto* body = root.AddComponent<engine::RigidBody>();
    body->SetIsKinematic(true);
    body->SetCollisionDetection(engine::CollisionDetection::Continuous);
    auto* reach = root.AddComponent<engine::SphereCollider>();
    // The trigger spans heights 0.05 to 0.85. A gem's trigger has radius 0.25 at height 0.5, so on
    // a shared floor the two meet once their centres are about 0.65 apart, before the ball is over
    // the gem.
    reach->SetCenter({0, 0.45f, 0});
    reach->SetRadius(0.4f);
    reach->SetIsTrigger(true);
    root.AddComponent<GemCollector>();
    auto* sound = root.AddComponent<PlayerSoundController>();
    sound->playerController = controller;
    sound->onMovementStartedClip = Sound("Move");
    // PlayerSoundController picks one of these at random for each hit, so repeated stops do not
    // all sound the same.
    sound->collisionClip = {Sound("HitA"), Sound("HitB")};
    return {player, controller};
}

void BuildDefaultBall(GameObject& root) {
    Ball ball = BuildBallCore(root);
    auto* view = root.AddComponent<PlayerView>();
    view->playerController = ball.controller;
    GameObject* body =
        Shape(root, "Body", engine::PrimitiveType::Sphere, Color::White(), {0, 0.45f, 0}, {0.8f, 0.8f, 0.8f});
    view->ballRenderer = body->GetComponent<engine::Renderer>();
    // PlayerView is given this holder, not the trail itself, and searches below it. Further trails
    // can be added as children without new wiring.
    GameObject* trails = Child(root, "Trails");
    GameObject* trail = Child(*trails, "Trail", {0, 0.2f, 0});
    auto* tr = trail->AddComponent<engine::TrailRenderer>();
    // The view does not switch the trail off after a slide; it tapers and runs out within a
    // quarter of a second.
    tr->time = 0.25f;
    tr->startWidth = 0.6f;
    tr->endWidth = 0.0f;
    view->trailRendererParent = trails->transform();
    view->movementParticles = Particles(root, "MoveParticles", true, 0);
    view->collisionParticles = Particles(root, "HitParticles", false, 12);
}

void BuildDiscoBall(GameObject& root) {
    Ball ball = BuildBallCore(root);
    auto* view = root.AddComponent<PlayerView>();
    view->playerController = ball.controller;
    view->SetupBallColorEnabled = true;
    auto* disco = root.AddComponent<DiscoBallView>();
    disco->playerController = ball.controller;
    disco->spring.VelocityStretch = 0.012f;
    // The squash goes on the outer object and the roll on the inner one. The other way round, the
    // squash axes would turn with the ball and it would flatten in changing directions.
    GameObject* scale = Child(root, "Scale", {0, 0.45f, 0});
    GameObject* roll = Child(*scale, "Roll");
    GameObject* body =
        Shape(*roll, "Body", engine::PrimitiveType::Sphere, Color::White(), {}, {0.85f, 0.85f, 0.85f});
    Shape(*roll, "Facet", engine::PrimitiveType::Cube, Color(1, 1, 1, 0.9f), {0, 0.3f, 0},
          {0.3f, 0.3f, 0.3f});
    disco->scaleTarget = scale->transform();
    disco->rotationTarget = roll->transform();
    disco->MeshRenderer = body->GetComponent<engine::MeshRenderer>();
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Find("Maze/Animators/DiscoBall"));
    // DiscoBallView switches this on when the level ends; until then the spring and the roll alone
    // shape the ball.
    animator->SetEnabled(false);
    disco->animator = animator;
    view->ballRenderer = body->GetComponent<engine::Renderer>();
    view->movementParticles = Particles(root, "MoveParticles", true, 0);
    view->collisionParticles = Particles(root, "HitParticles", false, 16);
}

void BuildWormBall(GameObject& root) {
    Ball ball = BuildBallCore(root);
    auto* view = root.AddComponent<PlayerView>();
    view->playerController = ball.controller;
    // Keeps the worm's pink: PlayerView would otherwise put the theme's ball colour on the body.
    view->SetupBallColorEnabled = false;
    auto* worm = root.AddComponent<WormPlayerView>();
    GameObject* snake = Child(root, "Snake", {0, 0.35f, 0});
    auto* bodyRenderer =
        SkinnedShape(*snake, "Body", Color(0.95f, 0.6f, 0.7f, 1), {0, 0, 0}, {0.7f, 0.6f, 0.9f});
    // The eyes sit at negative z, so the head points along -z when the yaw is 0. The angles in
    // WormPlayerView rely on this.
    auto* eyesRenderer = SkinnedShape(*snake, "Eyes", Color::Black(), {0, 0.25f, -0.35f}, {0.5f, 0.1f, 0.1f});
    auto* animator = snake->AddComponent<engine::Animator>();
    // WormPlayerView fires the triggers "Run" and "Hit" on this animator.
    animator->SetController(engine::AnimatorController::Find("Maze/Animators/Worm"));
    worm->snakeTransform = snake->transform();
    worm->snakeAnimator = animator;
    worm->BodyRenderer = bodyRenderer;
    worm->EyesRenderer = eyesRenderer;
    view->ballRenderer = bodyRenderer;
    view->movementParticles = Particles(root, "MoveParticles", true, 0);
    view->collisionParticles = Particles(root, "HitParticles", false, 10);
}

// ---- the rest ----------------------------------------------------------------------------------

void BuildGem(GameObject& root) {
    root.SetName("Gem");
    root.SetTag(Gem::kTag);
    auto* gem = root.AddComponent<Gem>();
    gem->gemTakenSound = {Sound("Gem")};
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    trigger->SetCenter({0, 0.5f, 0});
    trigger->SetRadius(0.25f);
    trigger->SetIsTrigger(true);
    // The tilt about x and z is only for looks; pickup uses the round trigger, which shares the
    // crystal's centre at height 0.5.
    Shape(root, "Crystal", engine::PrimitiveType::Cube, Color(0.3f, 0.95f, 0.9f, 1), {0, 0.5f, 0},
          {0.35f, 0.35f, 0.35f})
        ->transform()
        ->SetLocalEulerAngles({45, 0, 45});
    root.AddComponent<GemView>()->gem = gem;
}

void BuildSouthBorder(GameObject& root) {
    root.SetName("SouthBorder");
    auto* border = root.AddComponent<SouthBorder>();
    // Covers z from -0.65 to -0.35. The colour only lasts until SouthBorder::Init swaps in the
    // theme's light block material.
    GameObject* strip = Shape(root, "Strip", engine::PrimitiveType::Cube, Color(0.3f, 0.32f, 0.4f, 1),
                              {0, 0, -0.5f}, {1, 0.6f, 0.3f});
    border->renderers.emplace_back(strip->GetComponent<engine::Renderer>());
}

void BuildConfetti(GameObject& root) {
    root.SetName("Confetti");
    engine::ParticleSystem* ps = Particles(root, "Burst", false, 60);
    // Nothing here hands this system to a view, so it starts by itself when the effect appears.
    ps->main.playOnAwake = true;
    ps->main.startSpeed = engine::MinMaxCurve(8.0f);
    ps->main.startLifetime = engine::MinMaxCurve(1.2f);
    ps->main.gravityModifier = engine::MinMaxCurve(1.0f);
    // The helper's cap of 40 would cut the burst of 60 short.
    ps->main.maxParticles = 80;
}

void BuildDiscoLights(GameObject& root) {
    root.SetName("DiscoLights");
    const Color colours[] = {Color(1, 0.3f, 0.6f, 0.6f), Color(0.3f, 0.8f, 1, 0.6f),
                             Color(1, 0.9f, 0.3f, 0.6f)};
    for (int i = 0; i < 3; ++i) {
        // The index minus one centres the row: the lights stand at x -4, 0 and 4. The loop count
        // must match the colour list.
        GameObject* go =
            Child(root, "Light" + std::to_string(i), {static_cast<float>(i - 1) * 4.0f, 2.0f, 0});
        go->transform()->SetLocalEulerAngles({90, 0, 0});
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = engine::Sprite::CreateShape("DiscoLight", engine::SpriteShape::Circle, {300, 300});
        auto* light = go->AddComponent<DiscoLightSprite>();
        light->spriteRenderer = sprite;
        // The sprite's own colour is not set here, because DiscoLightSprite applies startColor in
        // Start and then fades to the transparent target.
        light->startColor = colours[i];
        light->targetColor = Color(1, 1, 1, 0);
        go->AddComponent<RayRotation>()->_speed = 2.0f;
    }
}

}  // namespace

void templates::Register() {
    // The default tile stands for the whole set: if it is registered, none of the others are
    // looked at. Keep a new template below this check and in the same run.
    if (engine::Prefabs::Exists(kDefaultTile)) return;
    // The lambdas fix the worm flag, since a builder receives only the root object.
    engine::Prefabs::Register(kDefaultTile, [](GameObject& root) { BuildTile(root, false); });
    engine::Prefabs::Register(kWormTile, [](GameObject& root) { BuildTile(root, true); });
    engine::Prefabs::Register(kDefaultBall, BuildDefaultBall);
    engine::Prefabs::Register(kDiscoBall, BuildDiscoBall);
    engine::Prefabs::Register(kWormBall, BuildWormBall);
    engine::Prefabs::Register(kGem, BuildGem);
    engine::Prefabs::Register(kSouthBorder, BuildSouthBorder);
    engine::Prefabs::Register(kConfetti, BuildConfetti);
    engine::Prefabs::Register(kDiscoLights, BuildDiscoLights);
}

TextAssetPtr LoadLevelText(const std::string& path) {
    if (path.empty()) return nullptr;
    auto asset = engine::Resources::LoadText(path);
    if (!asset) {
        engine::Log::Error("No level text at " + path);
        return nullptr;
    }
    // Moves the text into a shared read-only asset, so holders of the pointer share one copy.
    return std::make_shared<const engine::TextAsset>(std::move(*asset));
}

// The level lists are appended to while the themes are replaced, so a second call on the same
// manager would double the levels. Without a levels file the themes still load, but the two
// special themes are not assigned.
void FillLevelData(DataManager& data, const std::string& levelsPath) {
    auto levels = engine::DataAssets::Load<LevelsFile>(levelsPath);
    if (levels) {
        for (const LevelsFile::Pinned& p : levels->predefinedLevels)
            data.predefinedLevels.push_back({p.targetLevel, LoadLevelText(p.textAsset)});
        // Null results are pushed too, which keeps positions intact: with three paths and an empty
        // second one, the list has three entries and the third level stays third.
        for (const std::string& p : levels->firstLevels) data.firstLevels.push_back(LoadLevelText(p));
        for (const std::string& p : levels->loopLevels) data.loopLevels.push_back(LoadLevelText(p));
    }
    data.themes = ThemeData::LoadAll();
    for (const ThemeDataPtr& t : data.themes) {
        // Two separate tests, so one theme can fill both roles. An id that matches no theme leaves
        // its field as it was.
        if (levels && t->id == levels->originalTheme) data.originalThemeData = t;
        if (levels && t->id == levels->newDefaultTheme) data.newDefaultThemeData = t;
    }
}

}  // namespace Rivulo
