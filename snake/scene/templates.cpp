/*
 * Builds the prefabs that the snake's pools copy, entirely in code. Register ties each template
 * name to a builder, and a builder receives an empty root object and adds sprites, colliders and
 * game components to it. The builders also fill in the references between those components, so a
 * copy arrives ready wired. Shape and Label make the shared visual parts, and their sorting orders
 * together decide what is drawn over what: blocks and bars lowest, then pick-ups, balls and
 * effects.
 */
#include "snake/scene/templates.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/render/render.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/world_text.h"
#include "snake/board/items.h"
#include "snake/chain/ball_snake.h"
#include "snake/movement/ball_movement.h"

namespace Beadcoil::templates {

namespace {

using engine::Color;
using engine::GameObject;

GameObject* Child(GameObject& parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    return go;
}

// Sizes are given in world units and turned into pixels at 100 per unit, so a 0.7 unit ball
// becomes a 70 pixel shape.
engine::SpriteRenderer* Shape(GameObject& go, engine::SpriteShape shape, engine::Vec2 sizeUnits, Color color,
                              int order) {
    auto* sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::Sprite::CreateShape(go.name(), shape, sizeUnits * 100.0f);
    sprite->color = color;
    sprite->sortingOrder = order;
    return sprite;
}

// The label is created with a RectTransform because its text is laid out in a box, 2 by 1 units
// here. With wrapping off, a long number stays on one line.
engine::WorldText* Label(GameObject& parent, float fontSize, int order) {
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("Value");
    go->transform()->SetParent(parent.transform(), false);
    go->GetComponent<engine::RectTransform>()->SetSizeDelta({2, 1});
    auto* text = go->AddComponent<engine::WorldText>();
    text->fontSize = fontSize;
    text->enableWordWrapping = false;
    text->sortingOrder = order;
    return text;
}

void BuildBall(GameObject& root) {
    Shape(root, engine::SpriteShape::Circle, {0.7f, 0.7f}, Color(1.0f, 0.86f, 0.3f, 1), 5);
    auto* collider = root.AddComponent<engine::CircleCollider2D>();
    // Half of the 0.7 unit sprite, so the collider matches the drawn circle.
    collider->SetRadius(0.35f);
    collider->SetEnabled(false);  // switched on for the head only
    auto* ball = root.AddComponent<Ball>();
    auto* movement = root.AddComponent<Ball_MovementController>();
    // The ball and its movement controller point at each other, so both must exist before either
    // reference is set.
    movement->ball = ball;
    ball->sphereCollider = collider;
    ball->movementController = movement;
    root.AddComponent<Ball_Collider>()->ball = ball;
}

// Built with the block template, once per engine run.
std::shared_ptr<engine::AnimatorController> BlockAnimator() {
    auto c = engine::AnimatorController::Create(kBlockAnimator);
    c->AddParameter("speed", engine::AnimatorControllerParameterType::Float);
    c->AddState("Idle", 1.0f).Loop().Default();
    // A punch of the body's scale; "speed" runs it faster as the hit delay shrinks.
    auto punch = engine::AnimationCurve({{0, 1}, {0.3f, 0.85f}, {1, 1}});
    // The curves find their target by the child name "Body", which must match the one BuildBlock
    // creates. Only that child is scaled, so the number on it shrinks along while the collider on
    // the root keeps its size.
    c->AddState("Hit", 0.25f)
        .SpeedParameter("speed")
        .Curve("Body", "Transform", "localScale.x", punch)
        .Curve("Body", "Transform", "localScale.y", punch);
    // An exit time of 1 lets the punch run to its end, where the scale is back at 1, before Idle
    // takes over.
    c->AddTransition("Hit", "Idle").ExitTime(1.0f);
    engine::AnimatorController::Register(c);
    return c;
}

void BuildBlock(GameObject& root) {
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    // The collider fills a full 2 unit cell while the sprite is 1.9 wide, so neighbouring blocks
    // touch physically but show a 0.1 gap.
    box->SetSize({2, 2});
    auto* block = root.AddComponent<Block>();
    block->boxCollider = box;
    GameObject* body = Child(root, "Body");
    block->colorImage = Shape(*body, engine::SpriteShape::Rectangle, {1.9f, 1.9f}, Color::White(), 1);
    block->valueTextComponent = Label(*body, 0.8f, 2);
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(BlockAnimator());
    // The animator starts switched off, so a block does not animate until something enables it.
    animator->SetEnabled(false);
    block->animator = animator;
    root.AddComponent<Block_Collider>()->block = block;
}

void BuildBallItem(GameObject& root) {
    Shape(root, engine::SpriteShape::Circle, {0.6f, 0.6f}, Color(1.0f, 0.86f, 0.3f, 1), 3);
    auto* trigger = root.AddComponent<engine::CircleCollider2D>();
    // The trigger reaches 0.1 beyond the drawn radius of 0.3, so the item is picked up slightly
    // before the shapes meet. As a trigger it reports the overlap without blocking the ball.
    trigger->SetRadius(0.4f);
    trigger->SetIsTrigger(true);
    auto* item = root.AddComponent<BallItem>();
    GameObject* top = Child(root, "top");
    top->transform()->SetLocalPosition({0, 0.8f, 0});
    item->top = top->transform();
    item->valueTextComponent = Label(*top, 0.5f, 4);
    root.AddComponent<BallItem_Collider>()->ballItem = item;
}

void BuildBar(GameObject& root) {
    // The bar component comes first because its default width and height size both the collider
    // and the image below.
    auto* bar = root.AddComponent<Bar>();
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    box->SetSize({bar->width, bar->height});
    bar->boxCollider = box;
    GameObject* image = Child(root, "Image");
    auto* sprite =
        Shape(*image, engine::SpriteShape::Rectangle, {0.16f, 2.1f}, Color(0.85f, 0.88f, 0.95f, 1), 1);
    // Sliced mode lets SetSize stretch the sprite to the bar's size without scaling the transform.
    // The 0.16 by 2.1 given above is only the size of the source shape.
    sprite->drawMode = engine::SpriteDrawMode::Sliced;
    sprite->SetSize({bar->width, bar->height});
    bar->imageRectTransform = image->transform();
}

// One builder serves both effects. A ball's particles travel about 3 * 0.3 = 0.9 units before they
// die, a block's about 5 * 0.45 = 2.25.
void BuildFx(GameObject& root, bool ball, Color color) {
    auto* ps = root.AddComponent<engine::ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 0.3f;
    ps->main.playOnAwake = true;
    ps->main.startLifetime = engine::MinMaxCurve(ball ? 0.3f : 0.45f);
    ps->main.startSpeed = engine::MinMaxCurve(ball ? 3.0f : 5.0f);
    ps->main.startSize = engine::MinMaxCurve(ball ? 0.2f : 0.35f);
    ps->main.startColor = engine::MinMaxGradient(color);
    ps->main.maxParticles = 24;
    // With no steady emission, all particles come from the single burst at time 0: 8 or 16, both
    // under the limit of 24.
    ps->emission.rateOverTime = engine::MinMaxCurve(0.0f);
    ps->emission.bursts.push_back(engine::ParticleSystem::Burst{0.0f, ball ? 8 : 16});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps->shape.radius = ball ? 0.2f : 0.8f;
    root.AddComponent<engine::ParticleSystemRenderer>()->sortingOrder = 6;
    // Each effect gets its own component type, since the pools load their models by that type.
    if (ball) {
        root.AddComponent<BallFx>()->particleSystemComponent = ps;
    } else {
        root.AddComponent<BlockFx>()->particleSystemComponent = ps;
    }
}

}  // namespace

// This must run before BuildPlay loads the models by name. The two effects are wrapped in lambdas
// because a builder takes only the root, while BuildFx also needs the kind and the colour.
void Register() {
    engine::Prefabs::Register(kBall, BuildBall);
    engine::Prefabs::Register(kBlock, BuildBlock);
    engine::Prefabs::Register(kBallItem, BuildBallItem);
    engine::Prefabs::Register(kBar, BuildBar);
    engine::Prefabs::Register(kBallFx,
                              [](GameObject& root) { BuildFx(root, true, Color(1.0f, 0.9f, 0.4f, 1)); });
    engine::Prefabs::Register(kBlockFx,
                              [](GameObject& root) { BuildFx(root, false, Color(1.0f, 0.5f, 0.3f, 1)); });
}

}  // namespace Beadcoil::templates
