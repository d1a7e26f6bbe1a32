/*
 * Places and sizes scene objects after others, mainly from their frame calls. Scale measures the
 * camera's view, fits the background to it, then lets the mirror copy its own target and lays the
 * colliders round the edge. CameraFollow holds two blocks beside its target: PlayerTouched
 * refreshes them, GetRect spans them, and LateUpdate eases towards the centre of that span.
 * FollowUIElement, FollowObject and FollowTarget stay put while they have no target, whereas
 * CameraFollow falls back to the origin.
 */
#include "main_game/camera/camera_followers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/render/gizmos.h"
#include "main_game/blocks/block_controller.h"
#include "main_game/camera/camera_focus.h"
#include "main_game/player/player_controller.h"

namespace Lumora {

using engine::Vec2;
using engine::Vec3;

void MirrorBG::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("target", target);
    r("sr", sr);
}

void MirrorBG::UpdateBG() {
    if (!sr) sr = GetComponent<engine::SpriteRenderer>();
    Vec3 at = target->transform()->position();
    transform()->SetPosition(Vec3(at.x, at.y, -5));
    sr->SetSize(target->size());
    // The scale must be 1 before the inverse is taken, because the object's own scale is part of
    // it. Under a parent scaled by 2 the inverse then gives 0.5, and 2 * 0.5 is 1 in the world.
    // Without the reset, the 0.5 left by the last call would give 1 this time, and the size would
    // flip from call to call.
    transform()->SetLocalScale(Vec3(1, 1, 1));
    // The world-to-local image of (1, 1, 1) undoes the parents' scale.
    transform()->SetLocalScale(transform()->InverseTransformVector(Vec3(1, 1, 1)));
}

void BGScaler::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("sr", sr);
    r("lCollider", lCollider);
    r("rCollider", rCollider);
    r("tCollider", tCollider);
    r("bCollider", bCollider);
    r("mirrorBG", mirrorBG);
}

// Runs again on every LateUpdate, so a changed window or zoom is picked up without an event.
void BGScaler::Scale() {
    if (!sr) sr = GetComponent<engine::SpriteRenderer>();
    if (!sr) return;
    engine::Camera* cam = engine::Camera::main();
    float ortho = cam ? cam->orthographicSize : 0;
    // Without a usable view the sprite gets a fixed 10 by 10 size, and the mirror and colliders
    // keep their last state. The test !(ortho > 0) also catches NaN.
    if (!cam || !(ortho > 0) || engine::Screen::width() <= 0 || engine::Screen::height() <= 0) {
        sr->SetSize(Vec2(10, 10));
        return;
    }
    // orthographicSize is half the view's height. With 5 on a 1920 by 1080 screen, h is 10 and w
    // about 17.78.
    float h = 2 * ortho;
    float w =
        h * (static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()));
    sr->SetSize(Vec2(w, h));
    if (mirrorBG) mirrorBG->UpdateBG();
    // lCollider stands for all four: without it none is placed, and a scene that sets it has to
    // set the others too.
    if (!lCollider) return;
    // lCollider sits on the +x side and rCollider on the -x side: the four ring the view just outside.
    lCollider->SetSize(Vec2(1, h));
    // Half the collider's own thickness is added so that its inner face lies on the view's edge:
    // for w = 17.78 the centre is at 8.89 + 0.5 = 9.39.
    lCollider->SetOffset(Vec2(w / 2 + lCollider->size().x / 2, 0));
    rCollider->SetSize(Vec2(1, h));
    rCollider->SetOffset(Vec2(-(w / 2 + rCollider->size().x / 2), 0));
    tCollider->SetSize(Vec2(w, 1));
    tCollider->SetOffset(Vec2(0, h / 2 + tCollider->size().y / 2));
    bCollider->SetSize(Vec2(w, 1));
    bCollider->SetOffset(Vec2(0, -(h / 2 + bCollider->size().y / 2)));
}

void FollowUIElement::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("cam", cam);
    r("target", target);
    r("zOffset", zOffset);
}

void FollowUIElement::LateUpdate() {
    if (!cam) cam = engine::Camera::main();
    if (!target) return;
    targetPosWS = target->transform()->position();
    // zOffset is used as the world z itself; the target's z is not added.
    transform()->SetPosition(Vec3(targetPosWS.x, targetPosWS.y, zOffset));
}

}  // namespace Lumora

namespace Lumora::Game {

using engine::Vec2;
using engine::Vec3;

void CameraTriggerSizer::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("col", col);
}

static bool IsKind(engine::Collider2D* c, CameraTriggerSizer::Kind kind) {
    if (kind == CameraTriggerSizer::Kind::Box) return dynamic_cast<engine::BoxCollider2D*>(c) != nullptr;
    return dynamic_cast<engine::CircleCollider2D*>(c) != nullptr;
}

// A collider that already has the wanted kind is returned as it is; the trigger flag and the layer
// are set just on a newly made one. The casts in SetBox and SetCircle rely on the returned
// collider being of the kind asked for.
engine::Collider2D* CameraTriggerSizer::EnsureColliderType(Kind kind) {
    if (!col) col = GetComponent<engine::Collider2D>();
    if (col && IsKind(col.Get(), kind)) return col.Get();
    // Destroyed at once, so the old shapes are gone before the new one is added.
    for (auto* c : GetComponents<engine::Collider2D>()) engine::DestroyImmediate(c);
    engine::Collider2D* made =
        kind == Kind::Box
            ? static_cast<engine::Collider2D*>(gameObject()->AddComponent<engine::BoxCollider2D>())
            : gameObject()->AddComponent<engine::CircleCollider2D>();
    made->SetIsTrigger(true);
    // A negative index means the project has no such layer; the object then keeps the one it has.
    if (int layer = engine::Layers::NameToLayer("CameraFocus"); layer >= 0) gameObject()->SetLayer(layer);
    col = made;
    return made;
}

void CameraTriggerSizer::SetBox(Vec2 size) {
    static_cast<engine::BoxCollider2D*>(EnsureColliderType(Kind::Box))->SetSize(size);
}

void CameraTriggerSizer::SetCircle(float radius) {
    static_cast<engine::CircleCollider2D*>(EnsureColliderType(Kind::Circle))->SetRadius(radius);
}

void CameraTriggerSizer::LateUpdate() {
    // Cancels any turn inherited from the parents, so a box stays aligned with the world axes.
    transform()->SetRotation(engine::Quat::Identity());
}

void CameraFollow::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("target", target);
    r("lastTouched", lastTouched);
    r("nextBlock", nextBlock);
}

void CameraFollow::Awake() {
    if (target) return;
    if (auto* player = engine::FindFirstObjectOfType<LumeqPlayerController>()) target = player->gameObject();
}

void CameraFollow::Start() {
    // Chosen before GetRect, which reads it. The camera then jumps straight to the centre, so the
    // slow easing does not have to cross the level first.
    nextBlock = GetNextTarget();
    Vec2 c = GetRect().center();
    transform()->SetPosition(Vec3(c.x, c.y, transform()->position().z));
}

BlockController* CameraFollow::GetNextTarget() {
    std::vector<BlockController*> unlit = engine::FindObjectsOfType<BlockController>();
    // Lit blocks are dropped on each call, so a block lit since the last search can't be chosen
    // again.
    std::erase_if(unlit, [](BlockController* b) { return b->isLit(); });
    engine::Log::Info("CameraFollow: " + std::to_string(unlit.size()) + " unlit blocks");
    Vec2 from = target ? Vec2(target->transform()->position()) : Vec2(0, 0);
    BlockController* best = nullptr;
    float bestDist = 0;
    for (BlockController* b : unlit) {
        float d = Vec2::Distance(Vec2(b->transform()->position()), from);
        if (!best || d < bestDist) {
            best = b;
            bestDist = d;
        }
    }
    return best;
}

engine::Rect CameraFollow::AddPointToRect(engine::Rect area, Vec2 p) {
    return CameraFocus::IncludeRect(area, engine::Rect(p, Vec2(0, 0)));
}

engine::Rect CameraFollow::GetRect() {
    Vec2 at = target ? Vec2(target->transform()->position()) : Vec2(0, 0);
    // Starts as an empty rectangle at the target and grows to take in each block that is set. With
    // the target at (0, 0), the next block at (4, 0) and the last one at (0, 2), the centre is (2,
    // 1).
    engine::Rect r(at, Vec2(0, 0));
    if (nextBlock) r = AddPointToRect(r, Vec2(nextBlock->transform()->position()));
    if (lastTouched) r = AddPointToRect(r, Vec2(lastTouched->transform()->position()));
    Vec3 a(r.xMin(), r.yMin(), 0), b(r.xMax(), r.yMin(), 0), c(r.xMax(), r.yMax(), 0),
        d(r.xMin(), r.yMax(), 0);
    engine::DebugDraw::Line(a, b);
    engine::DebugDraw::Line(b, c);
    engine::DebugDraw::Line(c, d);
    engine::DebugDraw::Line(d, a);
    return r;
}

void CameraFollow::PlayerTouched(BlockController* block) {
    // A null or unlit block leaves lastTouched alone, but the next block is searched for either
    // way.
    if (block && block->isLit()) lastTouched = block;
    nextBlock = GetNextTarget();
}

void CameraFollow::LateUpdate() {
    Vec2 c = GetRect().center();
    Vec3 own = transform()->position();
    // A gap of 10 units becomes 9.9, then 9.801; about half is left after 69 frames. The z is the
    // camera's own at both ends and so does not move.
    transform()->SetPosition(Vec3::Lerp(own, Vec3(c.x, c.y, own.z), 0.01f));
}

void FollowObject::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("target", target);
    r("offset", offset);
}

void FollowObject::Update() {
    if (!target) return;
    transform()->SetPosition(target->transform()->position() + offset);
}

void FollowTarget::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("target", target);
}

void FollowTarget::Start() {
    if (!target) {
        if (auto* player = engine::FindFirstObjectOfType<LumeqPlayerController>())
            target = player->gameObject();
    }
    // The search for the figure may find nothing, so the target is tested a second time.
    if (!target) return;
    Vec3 at = target->transform()->position();
    transform()->SetPosition(Vec3(at.x, at.y, transform()->position().z));
}

void FollowTarget::LateUpdate() {
    if (!target) return;
    Vec3 own = transform()->position();
    Vec3 at = target->transform()->position();
    // With the default share of 0.09 a gap of 10 units shrinks to 9.1 in one frame.
    transform()->SetPosition(Vec3(engine::mathf::Lerp(own.x, at.x, elasicPower),
                                  engine::mathf::Lerp(own.y, at.y, elasicPower), own.z));
}

}  // namespace Lumora::Game
