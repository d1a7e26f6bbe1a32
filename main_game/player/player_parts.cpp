/*
 * Turns the figure's motion into animator values and rotation, and passes the dummy's contacts on
 * to the player. Each update reads the body's velocity, casts a ray along it and feeds the results
 * to the animator. Landing and jumping only set flags and angles, which the next updates play out.
 * The "Land" flag is the shared switch: while it is set, the landing forces run on by time,
 * otherwise they follow the velocity. The dummy keeps no state beyond its link to the player.
 */
#include "main_game/player/player_parts.h"

#include <cmath>

#include "main_game/blocks/block_kinds.h"
#include "main_game/level/win_condition.h"
#include "main_game/player/player_controller.h"

namespace Lumora::Game {

using engine::Vec2;
using engine::Vec3;

namespace {

// Turns by the shorter way. From 170 to -170 the difference is -340; adding 540 gives 200, and
// taking off 180 gives +20, not -340. Since fmod keeps the sign of its first argument, this holds
// while target - current is at least -540.
float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = std::fmod(target - current + 540.0f, 360.0f) - 180.0f;
    if (std::fabs(delta) <= maxDelta) return target;
    return current + (delta > 0 ? maxDelta : -maxDelta);
}

}  // namespace

// ---- figure ------------------------------------------------------------------------------------

void AnimationController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("landingRayMask", landingRayMask);
    r("rayDist", rayDist);
    r("anim", anim);
    r("rb2d", rb2d);
    r("rotateSpeed", rotateSpeed);
    r("stickManMaterial", stickManMaterial);
}

void AnimationController::SetBool(const char* name, bool v) {
    // The parameter check lets animators without this parameter share the code; the call then does
    // nothing.
    if (anim && anim->HasParameter(name)) anim->SetBool(name, v);
}

void AnimationController::SetFloat(const char* name, float v) {
    if (anim && anim->HasParameter(name)) anim->SetFloat(name, v);
}

void AnimationController::SetColor(engine::Color c) {
    if (stickManMaterial) stickManMaterial->SetColor(c);
}

engine::Color AnimationController::GetColor() const {
    return stickManMaterial ? stickManMaterial->color() : engine::Color::White();
}

void AnimationController::Start() {
    transform()->SetLocalScale(Vec3(1, 1, 1));
}

void AnimationController::Update() {
    if (!rb2d) return;
    const Vec2 v = rb2d->velocity();
    // A body at rest gets a zero direction, since a zero vector has no direction to normalize; the
    // hit test below checks for it again.
    const Vec2 n = v.SqrMagnitude() > 0 ? v.Normalized() : Vec2();
    // Measured from straight down: falling gives 0, moving right 90, moving left -90.
    SetFloat("PlayerDir", std::atan2(n.x, -n.y) * engine::mathf::kRad2Deg);
    const Vec3 p = transform()->position();
    // The ray grows with speed, so it looks rayDist seconds ahead: at speed 20 and 0.1 it reaches
    // 2 units.
    engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(Vec2(p.x, p.y), n, v.Magnitude() * rayDist, landingRayMask);
    if (hit && n.SqrMagnitude() > 0) {
        dist = (hit.point - Vec2(p.x, p.y)).Magnitude();
        SetFloat("Brace", dist);
    } else {
        // Sent when nothing lies ahead; dist keeps the value of the last hit.
        SetFloat("Brace", 5);
    }
    const float dt = engine::Time::deltaTime();
    if (anim && anim->HasParameter("Land") && anim->GetBool("Land")) {
        // Continues from the speeds of the last update before landing. A landing at -14 reaches 0
        // after 0.2 seconds.
        landForce += 70 * dt;
        landForceSide -= 30 * dt;
    } else {
        // Facing is updated only while not landed, so a standing figure keeps the side it arrived
        // with. Zero sideways speed counts as moving right.
        transform()->SetLocalScale(v.x >= 0 ? Vec3(-1, 1, 1) : Vec3(1, 1, 1));
        landForce = v.y;
        landForceSide = std::fabs(v.x);
    }
    SetFloat("Blend", v.y - 2);
    SetFloat("LandForce", landForce);
    SetFloat("LandForceSide", landForceSide);
    const Vec3 up = transform()->up();
    // Tilt from upright without its side: an up vector pointing left or right gives 90 either way.
    SetFloat("Rotation", std::fabs(std::atan2(up.y, up.x) * engine::mathf::kRad2Deg - 90));
    currentRotation = MoveTowardsAngle(currentRotation, wantedRotation, rotateSpeed * dt);
    transform()->SetLocalEulerAngles(Vec3(0, 0, currentRotation));
}

void AnimationController::Land(Vec3 normal) {
    SetBool("Land", true);
    // The normal is brought into the body's space because Update writes a local angle. A local
    // normal of (0, 1) gives 0 and (1, 0) gives -90.
    Vec3 ln = rb2d ? rb2d->transform()->InverseTransformDirection(normal) : normal;
    // Setting both angles snaps the figure to the surface at once, leaving Update nothing to turn.
    currentRotation = wantedRotation = std::atan2(ln.y, ln.x) * engine::mathf::kRad2Deg - 90;
}

void AnimationController::Jump(bool) {
    SetBool("Land", false);
    Vec3 lu = rb2d ? rb2d->transform()->InverseTransformDirection(Vec3::Up()) : Vec3::Up();
    // Only the wanted angle changes, so the figure swings back to world upright at rotateSpeed
    // instead of snapping.
    wantedRotation = std::atan2(lu.y, lu.x) * engine::mathf::kRad2Deg - 90;
    SetBool("Standing on wall", false);
}

void AnimationController::DoubleJump() {
    // Runs first to clear the landing flags and set the upright angle, then the trigger adds the
    // second jump's own animation.
    Jump(true);
    if (anim && anim->HasParameter("DoubleJump")) anim->SetTrigger("DoubleJump");
}

void AnimationController::LandWall() {
    SetBool("Standing on wall", true);
    SetColor(engine::Color::White());
}

// ---- dummy -------------------------------------------------------------------------------------

void PlayerDummy::OnCollisionEnter2D(const engine::Collision2D& c) {
    // The gameOver check keeps spikes touched after the run has ended from reporting another end.
    if (!player || !c.collider || c.contactCount < 1 || WinConditionChecker::gameOver) return;
    if (player->CheckCollisionForSpikes(c)) player->GameOver("Spikes");
}

void PlayerDummy::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!player) return;
    auto* pickup = other.GetComponent<CollectibleController>();
    // Triggers that carry no pick-up are ignored here.
    if (!pickup) return;
    // The effect and position are used before the pick-up is told to move, so the position is
    // where it was touched.
    player->ActivateCollectible(pickup->effect, pickup->transform()->position());
    pickup->MoveToTransform(player->body());
}

}  // namespace Lumora::Game
