/*
 * Builds the game's sprites, outline textures, animator controllers and object templates in code.
 * RegisterGameTemplates is the entry: it registers the layers, puts named shapes into the sprite
 * library and then runs the Register functions, whose builders find those sprites by name. A
 * builder adds components to an empty root, creates child objects and stores pointers to them in
 * the controlling component. Names tie the parts together: sprite names, template paths, animator
 * parameters and the child names that animation curves address.
 */
#include "main_game/templates.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "engine/core/render/line_renderer.h"
#include "engine/core/render/mesh_renderer.h"
#include "engine/core/render/particle_system.h"
#include "engine/core/render/sprite_renderer.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/world_text.h"
#include "main_game/blocks/block_controller.h"
#include "main_game/blocks/block_kinds.h"
#include "main_game/camera/camera_focus.h"
#include "main_game/data/object_pool.h"
#include "main_game/effects/effects.h"
#include "main_game/effects/shape_mesh.h"
#include "main_game/level/game_level.h"
#include "main_game/level/level_props.h"
#include "main_game/player/lit_area.h"
#include "main_game/player/player_controller.h"
#include "main_game/player/player_parts.h"

namespace Lumora {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using Game::GameLayers;

// Sizes are given in units and multiplied by 100 for the sprite, so {0.42, 0.42} becomes 42 by 42.
// Polygon points are fractions of that rect, from 0 to 1, with y growing upwards. The finished
// sprite goes into the library under its name, which is how the builders below get it.
std::shared_ptr<engine::Sprite> Shape(const std::string& name, engine::SpriteShape shape, Vec2 units,
                                      std::vector<Vec2> polygon = {}) {
    auto s = engine::Sprite::CreateShape(name, shape, units * 100.0f);
    s->polygon = std::move(polygon);
    engine::AssetLibrary<engine::Sprite>::Add(s);
    return s;
}

// The outline's texture: a plain band below V 0.5 and a band of spikes above it, in white for a lit
// block and a dim grey for an unlit one (the outline's colour tints both).
std::shared_ptr<engine::Texture2D> OutlineTexture(const std::string& name, float shade) {
    constexpr int kW = 16, kH = 16;
    std::vector<uint8_t> rgba(static_cast<size_t>(kW * kH * 4), 0);
    // A shade of 0.45 gives 114.75, rounded to 115; 1.0 gives 255.
    const auto level = static_cast<uint8_t>(std::lround(shade * 255));
    for (int y = 0; y < kH; ++y) {
        // Sampled at the texel's centre, so row 0 has v = 0.031 and row 15 has v = 0.969, and the
        // pattern comes out symmetric.
        const float v = (static_cast<float>(y) + 0.5f) / kH;
        for (int x = 0; x < kW; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kW;
            // Rows 0 to 11 are solid: the plain band in rows 0 to 7 and the base that carries the
            // spikes in rows 8 to 11.
            bool on = v < 0.5f || v < 0.75f;
            // The upper quarter holds one tooth per texture width, narrowing towards the top. In
            // row 12 the height is 0.125, so columns 1 to 14 are filled; in row 15 it is 0.875,
            // which leaves columns 7 and 8.
            if (v >= 0.75f) on = (v - 0.75f) / 0.25f < 1 - std::fabs(2 * u - 1);
            // Texture rows run from the bottom.
            const size_t i = static_cast<size_t>((y * kW + x) * 4);
            // Transparent texels get the same grey as the opaque ones, so blending between
            // neighbours changes the alpha and not the colour.
            rgba[i] = rgba[i + 1] = rgba[i + 2] = level;
            rgba[i + 3] = on ? 255 : 0;
        }
    }
    auto t = engine::Texture2D::FromRGBA(kW, kH, std::move(rgba));
    // When the texture cannot be made, nothing enters the library and the caller gets null.
    if (t) {
        t->name = name;
        engine::AssetLibrary<engine::Texture>::Add(t);
    }
    return t;
}

// Creates an empty object under the parent. The parent's layer is copied at this moment, so the
// builders set the root's layer before they add children.
GameObject* Child(GameObject& parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    go->SetLayer(parent.layer());
    return go;
}

// Sets up a one-shot particle system that emits nothing by itself: the rate is zero, it does not
// loop and it does not start on waking. The caller adds a burst or a rate, or leaves the emission
// to the component that holds the pointer. A negative speed makes particles travel inwards, and
// speed 0 keeps them where they appear.
engine::ParticleSystem* Burst(GameObject& go, Color color, float size, float speed, float lifetime) {
    auto* ps = go.AddComponent<engine::ParticleSystem>();
    ps->main.duration = lifetime;
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = lifetime;
    ps->main.startSpeed = speed;
    ps->main.startSize = size;
    ps->main.startColor = color;
    // In world space, particles already emitted stay behind when the object moves on.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0.0f;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps->shape.radius = 0.5f;
    return ps;
}

// Makes a new material on each call, so two templates never share a colour by accident. A negative
// queue keeps the shader's own drawing order.
std::shared_ptr<engine::Material> Unlit(Color c, int queue = -1) {
    auto m = engine::Material::Create("Unlit/Color");
    m->SetColor(c);
    if (queue >= 0) m->SetRenderQueue(queue);
    return m;
}

// Registers blocks and what is attached to them. The builders mainly connect: each controller gets
// pointers to the renderer, collider or child it works on, so a component added here without its
// pointer being set would be unknown to the controller.
void RegisterBlockParts() {
    engine::Prefabs::Register("Lumora/Block", [](GameObject& root) {
        root.SetLayer(GameLayers::kBlock);
        auto* rb = root.AddComponent<engine::Rigidbody2D>();
        rb->SetIsKinematic(true);
        // A kinematic body by default reports no contacts with other kinematic or static bodies;
        // full contacts make those collisions known too.
        rb->SetUseFullKinematicContacts(true);
        root.AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        auto* sr = root.AddComponent<engine::SpriteRenderer>();
        sr->drawMode = engine::SpriteDrawMode::Sliced;
        // A block starts with its unlit face.
        sr->sprite = engine::AssetLibrary<engine::Sprite>::Find("BlockBoxUnlit");
        auto* b = root.AddComponent<Game::BlockController>();
        b->sr = sr;
        // Agrees with the kinematic body set above; the two have to be changed together.
        b->isKinematic = true;
    });
    engine::Prefabs::Register("Lumora/ShapeMesh", [](GameObject& root) {
        root.AddComponent<engine::MeshFilter>();
        root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Unlit(Color::White()));
        root.AddComponent<Game::ShapeMesh>();
    });
    engine::Prefabs::Register("Lumora/LineMesher", [](GameObject& root) {
        root.AddComponent<engine::MeshFilter>();
        // Drawn after the block's sprite, so the outline lies over its face.
        root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Unlit(Color::White(), 3000));
        root.AddComponent<Game::LineMesher>();
    });
    engine::Prefabs::Register("Lumora/Spikes", [](GameObject& root) {
        root.SetLayer(GameLayers::kBlock);
        auto* sr = root.AddComponent<engine::SpriteRenderer>();
        sr->drawMode = engine::SpriteDrawMode::Sliced;
        auto* s = root.AddComponent<Game::SpikeController>();
        s->sr = sr;
        // Not a trigger, so the spikes are a solid collider that other bodies hit.
        s->col = root.AddComponent<engine::BoxCollider2D>();
    });
    engine::Prefabs::Register("Lumora/SpikesRound", [](GameObject& root) {
        root.SetLayer(GameLayers::kBlock);
        auto* s = root.AddComponent<Game::SpikeRoundController>();
        s->p = root.AddComponent<engine::PolygonCollider2D>();
    });
    engine::Prefabs::Register("Lumora/Effector", [](GameObject& root) {
        root.SetLayer(GameLayers::kLevelProps);
        auto* e = root.AddComponent<Game::EffectorController>();
        e->col = root.AddComponent<engine::CircleCollider2D>();
        // As a trigger the circle marks the field's reach, and bodies can move into it instead of
        // bouncing off its edge.
        e->col->SetIsTrigger(true);
        e->effector = root.AddComponent<engine::PointEffector2D>();
        GameObject* attract = Child(root, "Attract");
        // The two systems differ in colour and in the sign of the speed: -1 draws particles
        // towards the centre for attraction, and 1 below sends them outwards for deflection.
        e->attractParticles = Burst(*attract, Color(0.6f, 0.8f, 1, 0.6f), 0.2f, -1, 1);
        GameObject* deflect = Child(root, "Deflect");
        e->deflectParticles = Burst(*deflect, Color(1, 0.7f, 0.5f, 0.6f), 0.2f, 1, 1);
    });
    engine::Prefabs::Register("Lumora/PivotRotator", [](GameObject& root) {
        auto* p = root.AddComponent<Game::PivotRotator>();
        p->line = root.AddComponent<engine::LineRenderer>();
        p->line->startWidth = p->line->endWidth = 0.1f;
        p->pivot = Child(root, "Pivot");
    });
    engine::Prefabs::Register("Lumora/ExplodeParts", [](GameObject& root) {
        auto* e = root.AddComponent<ExplodePartsController>();
        GameObject* pivot = Child(root, "PartsPivot");
        // Parts stay out of play inside the intact box.
        pivot->SetActive(false);
        e->partsPivot = pivot;
    });
    engine::Prefabs::Register("Lumora/Arrow", [](GameObject& root) {
        auto* sr = root.AddComponent<engine::SpriteRenderer>();
        sr->sprite = engine::AssetLibrary<engine::Sprite>::Find("Arrow");
        sr->color = Color(1, 1, 1, 0.8f);
        // Sorting orders in this file build upwards: arrow 3, portal 4, figure 5, outfits 6,
        // tutorial text 10. A new sprite near the player has to fit into that sequence.
        sr->sortingOrder = 3;
    });
}

// Registers the walls, markers, revive zone, pick-ups, player dummy and the empty level that the
// other parts can be placed in.
void RegisterLevelParts() {
    engine::Prefabs::Register("Lumora/Wall", [](GameObject& root) {
        root.SetLayer(GameLayers::kWall);
        auto* w = root.AddComponent<Game::Wall>();
        w->sr = root.AddComponent<engine::SpriteRenderer>();
        w->sr->sprite = engine::AssetLibrary<engine::Sprite>::Find("WallTile");
        w->sr->color = Color(0.55f, 0.58f, 0.68f, 1);
        w->boxCol = root.AddComponent<engine::BoxCollider2D>();
    });
    // A bare object that carries a layer and no components.
    engine::Prefabs::Register("Lumora/StarDummy",
                              [](GameObject& root) { root.SetLayer(GameLayers::kLevelProps); });
    engine::Prefabs::Register("Lumora/ReviveZone", [](GameObject& root) {
        root.SetLayer(GameLayers::kLevelProps);
        auto* z = root.AddComponent<Game::ReviveZone>();
        z->collider = root.AddComponent<engine::PolygonCollider2D>();
        z->collider->SetIsTrigger(true);
        // A square of 2 by 2 around the object's origin, in local units, so scaling the object
        // scales the zone.
        z->collider->SetPoints({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}});
        GameObject* spot = Child(root, "SafeSpot");
        auto* spotSprite = spot->AddComponent<engine::SpriteRenderer>();
        spotSprite->sprite = engine::AssetLibrary<engine::Sprite>::Find("Dot");
        spotSprite->color = Color(0.3f, 1, 0.45f, 0.8f);
        z->safeSpot = spot;
        GameObject* box = Child(root, "SafeBox");
        auto* boxSprite = box->AddComponent<engine::SpriteRenderer>();
        boxSprite->sprite = engine::AssetLibrary<engine::Sprite>::Find("Ring");
        boxSprite->color = Color(0.3f, 1, 0.45f, 0.5f);
        // The box starts hidden while the spot stays visible; the zone holds both pointers and can
        // switch them separately.
        box->SetActive(false);
        z->safeBox = box;
    });
    // One pick-up per effect: a kinematic trigger drawn as its own shape and colour.
    struct PickUp {
        const char* path;
        const char* sprite;
        Color color;
        Game::CollectibleEffect effect;
    };
    // To add a pick-up, add a row here and a shape with the row's sprite name in
    // RegisterGameTemplates. The rest of the template is the same for all of them.
    for (const PickUp& pick :
         {PickUp{"Lumora/Collectible/Star", "Star", Color(1, 0.85f, 0.2f, 1), Game::CollectibleEffect::Star},
          PickUp{"Lumora/Collectible/InfiniteJumps", "PickUpInfiniteJumps", Color(0.4f, 1, 0.6f, 1),
                 Game::CollectibleEffect::InfiniteJumps},
          PickUp{"Lumora/Collectible/HomingJumps", "PickUpHomingJumps", Color(1, 0.5f, 0.85f, 1),
                 Game::CollectibleEffect::HomingJumps},
          PickUp{"Lumora/Collectible/LightWave", "PickUpLightWave", Color(1, 1, 0.7f, 1),
                 Game::CollectibleEffect::LightWave},
          PickUp{"Lumora/Collectible/Taser", "PickUpTaser", Color(0.45f, 0.8f, 1, 1),
                 Game::CollectibleEffect::Taser}}) {
        // The row is captured by value because the list ends with the loop, while the registered
        // builder may run later. Its two text pointers stay valid, as they point to string
        // literals.
        engine::Prefabs::Register(pick.path, [pick](GameObject& root) {
            root.SetLayer(GameLayers::kLevelProps);
            auto* rb = root.AddComponent<engine::Rigidbody2D>();
            // Kinematic, so the pick-up stays where the level puts it instead of falling.
            rb->SetIsKinematic(true);
            auto* c = root.AddComponent<engine::CircleCollider2D>();
            c->SetRadius(0.5f);
            c->SetIsTrigger(true);
            auto* sr = root.AddComponent<engine::SpriteRenderer>();
            sr->sprite = engine::AssetLibrary<engine::Sprite>::Find(pick.sprite);
            sr->color = pick.color;
            root.AddComponent<Game::CollectibleController>()->effect = pick.effect;
        });
    }
    engine::Prefabs::Register("Lumora/PlayerDummy", [](GameObject& root) {
        root.SetLayer(GameLayers::kPlayerDummy);
        auto* rb = root.AddComponent<engine::Rigidbody2D>();
        rb->SetIsKinematic(true);
        rb->SetUseFullKinematicContacts(true);
        // The same radius as the player's own collider in RegisterSkinModel, so the dummy takes up
        // as much room as the player; change both together.
        root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
        root.AddComponent<Game::PlayerDummy>();
    });
    engine::Prefabs::Register("Lumora/GameLevelClean", [](GameObject& root) {
        auto* level = root.AddComponent<Game::GameLevel>();
        // The level keeps a pointer to this child as the player's starting place.
        level->playerStart = Child(root, "PlayerStart");
    });
}

// The figure's moves. The player's animation driver writes the parameters; the states squash and
// stretch the figure's body and head. Rest, rising and falling follow "Blend" (vertical speed - 2),
// bracing follows "Brace" (the surface ahead), a landing plays once before standing on a floor or a
// wall, and the double jump's trigger plays its flip from any state.
std::shared_ptr<engine::AnimatorController> FigureController() {
    using engine::AnimationCurve;
    auto c = engine::AnimatorController::Create("Lumora.StickMan");
    // The starting values keep the figure calm until the driver writes its own. Brace at 5 is well
    // above the bracing limit of 1.5, and Blend at -2 lies exactly on the limit between rising and
    // falling, where neither Less nor Greater is met.
    c->AddFloat("PlayerDir", 180).AddFloat("Brace", 5).AddFloat("Blend", -2);
    c->AddFloat("LandForce").AddFloat("LandForceSide").AddFloat("Rotation");
    // These names are plain text shared with the component that sets them, including the spaces in
    // "Standing on wall", so a renaming has to be done on both sides.
    c->AddBool("Land").AddBool("Standing on wall").AddTrigger("DoubleJump");
    // Each state poses the body's height and the head's height, so every state sets both.
    auto pose = [&](const char* state, float length, AnimationCurve body, AnimationCurve head) {
        // Adds a state with its two curves and returns it, so that the caller can chain Loop or
        // Default. "Body" and "Head" are the names of the child objects that RegisterSkinModel
        // creates under the figure; a curve finds its target by that name.
        return c->AddState(state, length)
            .Curve("Body", "Transform", "localScale.y", std::move(body))
            .Curve("Head", "Transform", "localPosition.y", std::move(head));
    };
    // A slow breath: the body shrinks by three percent and the head sinks by 0.01 with it. The
    // curve keys run from 0 to 1 here as in the other states, whatever the state's length.
    pose("Idle", 1.2f, AnimationCurve::EaseInOut(0, 1, 1, 0.97f),
         AnimationCurve::EaseInOut(0, 0.22f, 1, 0.21f))
        .Loop()
        .Default();
    pose("Rising", 1, AnimationCurve::Constant(0, 1, 1.08f), AnimationCurve::Constant(0, 1, 0.25f)).Loop();
    pose("Falling", 1, AnimationCurve::Constant(0, 1, 1.04f), AnimationCurve::Constant(0, 1, 0.24f)).Loop();
    pose("Bracing", 1, AnimationCurve::Constant(0, 1, 0.9f), AnimationCurve::Constant(0, 1, 0.2f)).Loop();
    // Starts squashed to 0.75 with the head lowered to 0.14, and ends at 1 and 0.22. Those are the
    // values that Idle and StandingOnWall begin with, so the figure does not jump when the landing
    // is over.
    pose("Landing", 0.2f, AnimationCurve::EaseInOut(0, 0.75f, 1, 1),
         AnimationCurve::EaseInOut(0, 0.14f, 1, 0.22f));
    pose("StandingOnWall", 1, AnimationCurve::Constant(0, 1, 1), AnimationCurve::Constant(0, 1, 0.22f))
        .Loop();
    // Ends at 1.08 and 0.25, the pose that Rising holds, so the change to Rising is not visible.
    pose("DoubleJump", 0.3f, AnimationCurve::EaseInOut(0, 0.85f, 1, 1.08f),
         AnimationCurve::EaseInOut(0, 0.18f, 1, 0.25f));

    // The state and the trigger share a name; the argument of If is the trigger.
    c->AddAnyStateTransition("DoubleJump").If("DoubleJump");
    // Landing wins over the airborne moves; the jump (Land false) leaves every standing state.
    for (const char* air : {"Rising", "Falling", "Bracing", "DoubleJump"})
        c->AddTransition(air, "Landing").If("Land");
    // At the end of a landing on a wall, both this transition and the next one are met, so the one
    // with the extra condition is listed first.
    c->AddTransition("Landing", "StandingOnWall").If("Standing on wall").ExitTime(1);
    c->AddTransition("Landing", "Idle").ExitTime(1);
    // Covers a figure that already stands in Idle when the wall flag is set. There is no direct
    // way back from StandingOnWall to Idle; it is left through Rising or DoubleJump.
    c->AddTransition("Idle", "StandingOnWall").If("Standing on wall");
    for (const char* stand : {"Idle", "Landing", "StandingOnWall"})
        c->AddTransition(stand, "Rising").IfNot("Land");
    // Blend is the vertical speed minus 2, so the limit of -2 is a speed of zero. At speed -1
    // Blend is -3 and the figure falls; at speed 1 it is -1 and the figure rises.
    c->AddTransition("Rising", "Falling").Less("Blend", -2);
    c->AddTransition("Falling", "Rising").Greater("Blend", -2);
    // Bracing is reached from Falling and not from Rising, so a surface ahead has no effect while
    // the figure still moves up.
    c->AddTransition("Falling", "Bracing").Less("Brace", 1.5f);
    c->AddTransition("Bracing", "Falling").Greater("Brace", 1.5f);
    // The flip is followed by Rising even if the figure is already on its way down; the Blend test
    // then moves it on to Falling.
    c->AddTransition("DoubleJump", "Rising").ExitTime(1);
    return c;
}

// The stick figure of the first skin: a body on a circle collider, the figure drawn in its
// material's colour, the portal it comes out of, its lit area, its camera focus and texts.
void RegisterSkinModel() {
    // The two controllers are created once and captured by the builders as shared pointers, so the
    // skins use the same state graphs. An edit to one of them shows on all three models.
    auto figureController = FigureController();
    auto portalController = engine::AnimatorController::Create("Lumora.Portal");
    portalController->AddTrigger("StartPortal");
    portalController->AddState("Waiting", 1.0f).Loop();
    // Nothing leads out of this state, so an opened portal stays in it.
    portalController->AddState("Opening", 0.4f);
    portalController->AddTransition("Waiting", "Opening").If("StartPortal");
    // One model per skin: the same figure, its parts in the skin's own tint.
    struct Model {
        const char* path;
        Color tint;
    };
    // Adding a skin takes a row here and, for its icons, an entry in the list at the end of this
    // function.
    for (const Model& m : {Model{"SkinModels/StickMan", Color::White()},
                           Model{"SkinModels/StickManEmber", Color(1, 0.55f, 0.3f, 1)},
                           Model{"SkinModels/StickManFrost", Color(0.6f, 0.85f, 1, 1)}}) {
        // Copied out of the row because the builder keeps it beyond the end of the loop.
        const Color tint = m.tint;
        engine::Prefabs::Register(m.path, [portalController, figureController, tint](GameObject& root) {
            root.SetLayer(GameLayers::kPlayer);
            auto* rb = root.AddComponent<engine::Rigidbody2D>();
            // Starts kinematic, so gravity does not pull at it in this state. The frozen rotation
            // keeps contacts from tipping the figure over.
            rb->SetIsKinematic(true);
            rb->SetFreezeRotation(true);
            auto* col = root.AddComponent<engine::CircleCollider2D>();
            col->SetRadius(0.4f);
            auto* p = root.AddComponent<Game::LumeqPlayerController>();
            p->reviveLayerMask = GameLayers::SolidMask();

            GameObject* figure = Child(root, "StickMan");
            // Created inside the builder, so each built player has a material of its own. The
            // animation component and both body parts refer to the same object: a colour change
            // made there shows on head and body together, on top of the skin's tint in the
            // renderers.
            auto material = engine::Material::Create("Sprite");
            auto* anim = figure->AddComponent<Game::AnimationController>();
            anim->rb2d = rb;
            anim->stickManMaterial = material;
            // The same mask as for the revive check above, so both treat the same layers as solid
            // ground.
            anim->landingRayMask = GameLayers::SolidMask();
            anim->rayDist = 0.15f;
            anim->anim = figure->AddComponent<engine::Animator>();
            anim->anim->SetController(figureController);
            // Creates one visible part under the figure. The name passed in is the one that the
            // controller's curves address.
            auto part = [&](const std::string& name, const char* sprite, Vec3 at) {
                GameObject* go = Child(*figure, name);
                go->transform()->SetLocalPosition(at);
                auto* sr = go->AddComponent<engine::SpriteRenderer>();
                sr->sprite = engine::AssetLibrary<engine::Sprite>::Find(sprite);
                sr->SetSharedMaterial(material);
                sr->color = tint;
                sr->sortingOrder = 5;
            };
            // The head's height equals the value with which the Idle state's curve begins, so the
            // figure looks right before the animator first writes to it.
            part("Head", "FigureHead", Vec3(0, 0.22f, 0));
            part("Body", "FigureBody", Vec3(0, -0.18f, 0));
            p->animC = anim;
            // The boosters' outfits, hidden until a level hands the boosters over: metal boots,
            // spring shoes, and boots standing on springs.
            auto outfit = [&](const std::string& name, const char* sprite, float y) {
                // Outfits hang on the figure and not on its body, so the body's height curve does
                // not stretch them. They keep their own colour, as they use neither the shared
                // material nor the tint.
                GameObject* go = Child(*figure, name);
                go->transform()->SetLocalPosition(Vec3(0, y, 0));
                auto* sr = go->AddComponent<engine::SpriteRenderer>();
                sr->sprite = engine::AssetLibrary<engine::Sprite>::Find(sprite);
                sr->sortingOrder = 6;
                go->SetActive(false);
                return go;
            };
            // One list per combination: boots, springs, and both. Each list has its own objects,
            // which is why boots and springs are created twice, and a list can be shown or hidden
            // as a whole without touching the others.
            p->visualStyleObjects1 = {outfit("MetalBoots", "OutfitBoots", -0.43f)};
            p->visualStyleObjects2 = {outfit("SpringShoes", "OutfitSprings", -0.5f)};
            // Measured from the sprites' centres, the boots are 0.1 high at -0.43 and end at
            // -0.48. The springs are 0.16 high, so at -0.56 they begin exactly there and seem to
            // carry the boots. Worn alone, they sit higher, at -0.5.
            p->visualStyleObjects12 = {outfit("MetalBootsOnSprings", "OutfitBoots", -0.43f),
                                       outfit("SpringsUnderBoots", "OutfitSprings", -0.56f)};

            GameObject* portal = Child(root, "Portal");
            auto* ring = portal->AddComponent<engine::SpriteRenderer>();
            ring->sprite = engine::AssetLibrary<engine::Sprite>::Find("Ring");
            ring->color = Color(0.75f, 0.45f, 1, 0.9f);
            ring->sortingOrder = 4;
            portal->AddComponent<engine::Animator>()->SetController(portalController);
            p->portal = portal;
            // Each effect has its own child, so the controller can start one without disturbing
            // the others.
            p->portalEffect = Burst(*Child(root, "PortalEffect"), Color(0.8f, 0.6f, 1, 1), 0.15f, 3, 0.5f);
            p->portalEffect2 = Burst(*Child(root, "PortalEffect2"), Color(1, 1, 1, 0.8f), 0.1f, 1.5f, 0.6f);
            p->jumpFX = Burst(*Child(root, "JumpFX"), Color(1, 1, 1, 0.7f), 0.1f, 2, 0.3f);
            p->deathFX = Burst(*Child(root, "DeathFX"), Color(1, 0.4f, 0.4f, 1), 0.2f, 4, 0.8f);

            GameObject* lit = Child(root, "LitArea");
            auto* litCol = lit->AddComponent<engine::CircleCollider2D>();
            // Five times the radius of the body's collider. As a trigger it touches blocks without
            // pushing them, and it remains switched off until it is activated.
            litCol->SetRadius(2);
            litCol->SetIsTrigger(true);
            p->litArea = lit->AddComponent<Game::PlayerLitArea>();
            lit->SetActive(false);

            GameObject* focus = Child(root, "CameraFocus");
            auto* f = focus->AddComponent<CameraFocus>();
            // The link goes both ways: the focus knows its player and the player knows its focus,
            // so both pointers have to be set.
            f->player = p;
            p->camFocus = f;

            GameObject* text = Child(root, "JumpMaxText");
            // The small scale brings the text down to the size of the figure; the tutorial text
            // uses the same factor.
            text->transform()->SetLocalScale(Vec3(0.12f, 0.12f, 1));
            auto* wt = text->AddComponent<engine::WorldText>();
            wt->text = "MAX";
            wt->fontSize = 4;
            p->jumpMaxText = wt;
            text->SetActive(false);
        });
    }
    // Three shapes per skin with names built from a common stem, for example SkinIconEmber,
    // SkinIconEmberLit and SkinIconEmberCircle. The lit one is slightly larger, 1.8 against 1.6.
    // They are created right away and not inside a builder, so they exist even if no model is ever
    // built.
    for (const char* skin : {"Stickman", "Ember", "Frost"}) {
        const std::string name = std::string("SkinIcon") + skin;
        Shape(name, engine::SpriteShape::Circle, {1.6f, 1.6f});
        Shape(name + "Lit", engine::SpriteShape::Circle, {1.8f, 1.8f});
        Shape(name + "Circle", engine::SpriteShape::Circle, {1, 1});
    }
}

// Registers the effects that are reused through the object pool, the magic hat's particles and
// then the pool itself, which refers to most of the templates by path.
void RegisterPooledEffects() {
    engine::Prefabs::Register("Lumora/FX/Glimva", [](GameObject& root) {
        // The root carries a particle system as well as the two children. The component gets
        // pointers to the children alone.
        Burst(root, Color::White(), 0.12f, 1.5f, 0.6f);
        auto* fx = root.AddComponent<Game::GlimvaFX>();
        // With speed 0 and a size of 1.2 the glow is a large spot that stays in place, while the
        // trail's small particles fly apart.
        fx->glow = Burst(*Child(root, "Glow"), Color::White(), 1.2f, 0, 0.4f);
        fx->trail = Burst(*Child(root, "Trail"), Color::White(), 0.06f, 3, 0.5f);
    });
    engine::Prefabs::Register("Lumora/FX/Celebration", [](GameObject& root) {
        Burst(root, Color(1, 0.95f, 0.6f, 1), 0.18f, 3, 1.0f);
        auto* fx = root.AddComponent<Game::CelebrationFX>();
        fx->trail = Burst(*Child(root, "Trail"), Color::White(), 0.08f, 5, 0.8f);
    });
    engine::Prefabs::Register("Lumora/FX/Star", [](GameObject& root) {
        auto* ps = Burst(root, Color(1, 0.85f, 0.2f, 1), 0.15f, 3, 0.5f);
        // This entry is what makes the effect emit, since Burst leaves the rate at zero.
        ps->emission.bursts.push_back({0, 12, 1, 0.01f});
        root.AddComponent<Game::ParticleFXBasic>();
    });
    engine::Prefabs::Register("Lumora/TutorialText", [](GameObject& root) {
        root.transform()->SetLocalScale(Vec3(0.12f, 0.12f, 1));
        auto* t = root.AddComponent<Game::TutorialText>();
        t->tutorialText = root.AddComponent<engine::WorldText>();
        t->tutorialText->sortingOrder = 10;
    });
    // The light wave: a growing trigger ring that lights what it touches, back to the pool when
    // its clip ends.
    auto wave = engine::AnimatorController::Create("Lumora.LitAreaWave");
    // No transition connects the two states, so the object rests in Idle until code starts the
    // wave by its state name.
    wave->AddState("Idle", 1.0f).Loop().Default();
    // The scale grows from 0.2 to 6 in 0.6 seconds. With the collider's radius of 0.5 the lit
    // circle grows from 0.1 to 3, and the sprite grows with it because both sit on the scaled
    // object. The event at the end names its receiver as text, so a method called
    // AnimationComplete has to exist under that name.
    wave->AddState("LitAreaWave", 0.6f)
        .Curve("", "Transform", "localScale.x", engine::AnimationCurve::Linear(0, 0.2f, 1, 6))
        .Curve("", "Transform", "localScale.y", engine::AnimationCurve::Linear(0, 0.2f, 1, 6))
        .Event(1.0f, "AnimationComplete");
    engine::Prefabs::Register("Lumora/FX/LitArea", [wave](GameObject& root) {
        root.SetLayer(GameLayers::kPlayer);
        root.AddComponent<engine::Animator>()->SetController(wave);
        auto* col = root.AddComponent<engine::CircleCollider2D>();
        col->SetRadius(0.5f);
        col->SetIsTrigger(true);
        // The body makes the growing trigger take part in the physics; being kinematic, it stays
        // where it was put.
        root.AddComponent<engine::Rigidbody2D>()->SetIsKinematic(true);
        root.AddComponent<Game::PlayerLitArea>();
        auto* sr = root.AddComponent<engine::SpriteRenderer>();
        sr->sprite = engine::AssetLibrary<engine::Sprite>::Find("Ring");
        sr->color = Color(1, 1, 0.7f, 0.5f);
        root.AddComponent<Game::LitArea>();
    });
    // The magic hat's aura: sparkles drifting out over the circle it lights.
    engine::Prefabs::Register("Lumora/FX/AuraParticles", [](GameObject& root) {
        auto* ps = Burst(root, Color(1, 0.95f, 0.7f, 0.7f), 0.12f, 0.4f, 1.2f);
        // Turns the one-shot defaults of Burst into a steady stream: it starts on waking, loops
        // and emits 12 particles a second. With a lifetime of 1.2 seconds, about 14 are alive at a
        // time.
        ps->main.loop = true;
        ps->main.playOnAwake = true;
        ps->emission.rateOverTime = 12.0f;
        // At speed 0.4 a particle drifts 0.48 in its lifetime, so one starting at the rim ends at
        // 3.98, just inside the "Aura" sprite's radius of 4. Changing the radius, speed or
        // lifetime moves that edge.
        ps->shape.radius = 3.5f;
    });
    engine::Prefabs::Register("Singletons/ObjectPool", [](GameObject& root) {
        auto* pool = root.AddComponent<Data::ObjectPool>();
        // These paths repeat the ones registered above, so a renamed template has to be renamed
        // here as well.
        pool->litAreaTemplate = engine::Prefabs::Load<Data::PooledObject>("Lumora/FX/LitArea");
        pool->glimvaFXTemplate = engine::Prefabs::Load<Data::PooledObject>("Lumora/FX/Glimva");
        pool->celebrationFXTemplate = engine::Prefabs::Load<Data::PooledObject>("Lumora/FX/Celebration");
        pool->starPickupFXTemplate = engine::Prefabs::Load<Data::PooledObject>("Lumora/FX/Star");
        pool->tutorialTextTemplate = engine::Prefabs::Load<Data::PooledObject>("Lumora/TutorialText");
    });
}

// The booster screens' drawn sprites (a hat, a low shoe and a tall boot, and the button states),
// and the empty star: a small star in the middle of its rect.
void RegisterScreenSprites() {
    using engine::SpriteShape;
    // Uses the same 0.9 rect as the full "Star", but its points stay between 0.25 and 0.75 across.
    // One sprite can therefore replace the other without moving anything on the screen.
    Shape("StarEmpty", SpriteShape::Polygon, {0.9f, 0.9f},
          {{0.5f, 0.8f},
           {0.56f, 0.63f},
           {0.75f, 0.61f},
           {0.6f, 0.5f},
           {0.65f, 0.3f},
           {0.5f, 0.41f},
           {0.35f, 0.3f},
           {0.4f, 0.5f},
           {0.25f, 0.61f},
           {0.44f, 0.63f}});
    Shape(
        "BoosterHat", SpriteShape::Polygon, {1, 1},
        {{0, 0.15f}, {1, 0.15f}, {1, 0.3f}, {0.75f, 0.3f}, {0.65f, 1}, {0.35f, 1}, {0.25f, 0.3f}, {0, 0.3f}});
    Shape("BoosterShoes", SpriteShape::Polygon, {1, 1},
          {{0.05f, 0.25f},
           {0.95f, 0.25f},
           {0.95f, 0.4f},
           {0.6f, 0.5f},
           {0.45f, 0.7f},
           {0.1f, 0.7f},
           {0.05f, 0.4f}});
    Shape("BoosterBoots", SpriteShape::Polygon, {1, 1},
          {{0.1f, 0.05f},
           {0.95f, 0.05f},
           {0.95f, 0.25f},
           {0.6f, 0.35f},
           {0.6f, 0.95f},
           {0.15f, 0.95f},
           {0.15f, 0.35f},
           {0.1f, 0.3f}});
    Shape("BoosterLock", SpriteShape::Polygon, {1, 1},
          {{0.15f, 0},
           {0.85f, 0},
           {0.85f, 0.55f},
           {0.75f, 0.55f},
           {0.75f, 0.8f},
           {0.62f, 0.92f},
           {0.38f, 0.92f},
           {0.25f, 0.8f},
           {0.25f, 0.55f},
           {0.15f, 0.55f}});
    Shape("BoosterAddMore", SpriteShape::Polygon, {1, 1},
          {{0.4f, 0},
           {0.6f, 0},
           {0.6f, 0.4f},
           {1, 0.4f},
           {1, 0.6f},
           {0.6f, 0.6f},
           {0.6f, 1},
           {0.4f, 1},
           {0.4f, 0.6f},
           {0, 0.6f},
           {0, 0.4f},
           {0.4f, 0.4f}});
    Shape("BoosterCheckmark", SpriteShape::Polygon, {1, 1},
          {{0, 0.5f}, {0.15f, 0.65f}, {0.4f, 0.4f}, {0.85f, 0.9f}, {1, 0.75f}, {0.4f, 0.1f}});
    Shape("BoosterFrame", SpriteShape::Rectangle, {1, 1});
    // The selected frame fills the same rect with a fifth cut off at each corner, so swapping the
    // two sprites changes the outline and not the layout.
    Shape("BoosterFrameSelected", SpriteShape::Polygon, {1, 1},
          {{0.2f, 0}, {0.8f, 0}, {1, 0.2f}, {1, 0.8f}, {0.8f, 1}, {0.2f, 1}, {0, 0.8f}, {0, 0.2f}});
}

}  // namespace

void RegisterGameTemplates() {
    // The templates assign layers and use the solid mask, so the layers are registered before
    // anything else.
    GameLayers::Register();
    // The middle of a shape's rect, used for both x and y in the polygons below.
    const float k = 0.5f;
    // Lit and unlit shapes have equal sizes under separate names, so a block can change its sprite
    // without changing its extent.
    Shape("BlockBoxLit", engine::SpriteShape::Rectangle, {1, 1});
    Shape("BlockBoxUnlit", engine::SpriteShape::Rectangle, {1, 1});
    Shape("BlockCircleLit", engine::SpriteShape::Circle, {1, 1});
    Shape("BlockCircleUnlit", engine::SpriteShape::Circle, {1, 1});
    Shape("PolyDot", engine::SpriteShape::Circle, {0.8f, 0.8f});
    Shape("Dot", engine::SpriteShape::Circle, {0.5f, 0.5f});
    // Used in three places: the portal, the box of the revive zone and the light wave. A new size
    // here alters all three.
    Shape("Ring", engine::SpriteShape::Circle, {1.4f, 1.4f});
    Shape("WallTile", engine::SpriteShape::Rectangle, {1, 1});
    Shape("FigureHead", engine::SpriteShape::Circle, {0.42f, 0.42f});
    Shape("FigureBody", engine::SpriteShape::Rectangle, {0.2f, 0.5f});
    // Points upwards: the tip is at the top centre and the shaft runs from 0.3 to 0.7 across.
    Shape("Arrow", engine::SpriteShape::Polygon, {0.8f, 0.8f},
          {{k, 1}, {1, k}, {0.7f, k}, {0.7f, 0}, {0.3f, 0}, {0.3f, k}, {0, k}});
    // Outer and inner corners take turns, starting with the tip at the top and going round
    // clockwise.
    Shape("Star", engine::SpriteShape::Polygon, {0.9f, 0.9f},
          {{0.5f, 1},
           {0.62f, 0.65f},
           {1, 0.62f},
           {0.7f, 0.4f},
           {0.8f, 0},
           {0.5f, 0.22f},
           {0.2f, 0},
           {0.3f, 0.4f},
           {0, 0.62f},
           {0.38f, 0.65f}});
    // The pick-ups: a diamond (endless jumps), a chevron (homing jumps), a hexagon (light wave) and a
    // bolt (taser).
    Shape("PickUpInfiniteJumps", engine::SpriteShape::Polygon, {0.8f, 0.8f},
          {{k, 1}, {1, k}, {k, 0}, {0, k}});
    // The lower middle point is pulled up to 0.45, which turns a triangle into a chevron.
    Shape("PickUpHomingJumps", engine::SpriteShape::Polygon, {0.8f, 0.8f},
          {{k, 1}, {1, 0.2f}, {k, 0.45f}, {0, 0.2f}});
    Shape("PickUpLightWave", engine::SpriteShape::Polygon, {0.9f, 0.9f},
          {{0.25f, 0.93f}, {0.75f, 0.93f}, {1, k}, {0.75f, 0.07f}, {0.25f, 0.07f}, {0, k}});
    Shape("PickUpTaser", engine::SpriteShape::Polygon, {0.7f, 0.9f},
          {{0.6f, 1}, {0.15f, 0.45f}, {0.45f, 0.45f}, {0.3f, 0}, {0.85f, 0.6f}, {0.55f, 0.6f}});
    // The scene's backgrounds, sized to the view by their scaler.
    Shape("Background", engine::SpriteShape::Rectangle, {1, 1});
    Shape("BackgroundGlow", engine::SpriteShape::Circle, {1, 1});
    // Eight units across, so its radius of 4 is the one the aura's particles are matched to.
    Shape("Aura", engine::SpriteShape::Circle, {8, 8});
    Shape("AuraOrb", engine::SpriteShape::Circle, {0.4f, 0.4f});
    Shape("OutfitBoots", engine::SpriteShape::Rectangle, {0.32f, 0.1f});
    // A zigzag band: the first five points run down its left edge, and the last five come back up
    // the same path shifted by 0.3, which is the band's width.
    Shape("OutfitSprings", engine::SpriteShape::Polygon, {0.22f, 0.16f},
          {{0, 1},
           {0.7f, 0.75f},
           {0, 0.5f},
           {0.7f, 0.25f},
           {0, 0},
           {0.3f, 0},
           {1, 0.25f},
           {0.3f, 0.5f},
           {1, 0.75f},
           {0.3f, 1}});
    OutlineTexture("OutlineLit", 1.0f);
    OutlineTexture("OutlineUnlit", 0.45f);
    // The shapes above are in the library by now, so a builder finds its sprites whenever it runs.
    // The skin icons and the screen sprites are added by the functions themselves.
    RegisterBlockParts();
    RegisterLevelParts();
    RegisterSkinModel();
    RegisterPooledEffects();
    RegisterScreenSprites();
}

}  // namespace Lumora
