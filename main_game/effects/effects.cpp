/*
 * Puts particle effects on a parent transform, plays them and gives them back when they end. The
 * PlayBox, PlayCircle and PlayPolygon variants only choose the emitter shape and pass it to Setup,
 * which attaches, shapes, starts and enables the effect. From then on Update polls the main
 * system, and a missing one counts as finished. Objects are reused, so each start has to overwrite
 * what the previous use left behind.
 */
#include "main_game/effects/effects.h"

#include "main_game/blocks/block_controller.h"

namespace Lumora::Game {

using engine::ParticleSystemShapeType;
using engine::Vec3;

namespace {

void Shape(engine::ParticleSystem* ps, ParticleSystemShapeType type, Vec3 scale, float radius,
           const std::shared_ptr<engine::Mesh>& mesh) {
    if (!ps) return;
    ps->shape.shapeType = type;
    ps->shape.mesh = mesh;
    ps->shape.alignToDirection = false;
    ps->shape.scale = scale;
    ps->shape.radius = radius;
}

// Resets position and rotation, so a reused effect sits exactly on its new parent; the local scale
// is left as it is.
void Attach(engine::Component& fx, engine::Transform* parent) {
    fx.transform()->SetParent(parent, false);
    fx.transform()->SetLocalPosition(Vec3());
    fx.transform()->SetLocalRotation(engine::Quat::Identity());
}

}  // namespace

// ---- light-up ----------------------------------------------------------------------------------

void GlimvaFX::Reflect(engine::Reflector& r) {
    PooledObject::Reflect(r);
    r("glow", glow);
    r("trail", trail);
}

void GlimvaFX::Awake() {
    ps = GetComponent<engine::ParticleSystem>();
}

void GlimvaFX::Setup(engine::Transform* parent, ParticleSystemShapeType shape, Vec3 scale, float radius,
                     std::shared_ptr<engine::Mesh> mesh) {
    Attach(*this, parent);
    Shape(ps.Get(), shape, scale, radius, mesh);
    Shape(trail.Get(), shape, scale, radius, mesh);
    // White is the fallback for a parent without a BlockController. The colour is assigned at
    // every start, otherwise a reused effect would keep that of its previous block, and it comes
    // before the Emit calls so that the burst already has it.
    engine::Color c = engine::Color::White();
    if (auto* block = parent ? parent->GetComponent<BlockController>() : nullptr) c = block->color;
    for (auto* system : {ps.Get(), trail.Get(), glow.Get()}) {
        if (system) system->main.startColor = c;
    }
    if (!ps) return;
    ps->Play();
    ps->Emit(80);
    if (trail) trail->Emit(20);
    if (glow) glow->Emit(1);
    // Enabling comes after Play because Update returns the object as soon as it finds the main
    // system not playing.
    SetEnabled(true);
}

void GlimvaFX::PlayBox(engine::Transform* parent, Vec3 scale) {
    Setup(parent, ParticleSystemShapeType::Box, scale, 0, nullptr);
}

void GlimvaFX::PlayCircle(engine::Transform* parent, float radius) {
    Setup(parent, ParticleSystemShapeType::Circle, Vec3(1, 1, 1), radius, nullptr);
}

void GlimvaFX::PlayPolygon(engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh) {
    Setup(parent, ParticleSystemShapeType::Mesh, Vec3(1, 1, 1), 0, std::move(mesh));
}

void GlimvaFX::Update() {
    if (ps && ps->isPlaying()) return;
    // Switched off before it goes back, so that an idle object does not keep updating and return
    // itself again.
    SetEnabled(false);
    Data::ObjectPool::ReturnGlimvaFX(this);
}

// ---- celebration -------------------------------------------------------------------------------

void CelebrationFX::Reflect(engine::Reflector& r) {
    PooledObject::Reflect(r);
    r("trail", trail);
}

void CelebrationFX::Awake() {
    ps = GetComponent<engine::ParticleSystem>();
}

void CelebrationFX::Setup(engine::Transform* parent, ParticleSystemShapeType shape, Vec3 scale, float radius,
                          std::shared_ptr<engine::Mesh> mesh) {
    // Emission left over from an earlier use is stopped before the effect moves to its new parent
    // and changes shape.
    for (auto* system : {ps.Get(), trail.Get()}) {
        if (system) system->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    }
    Attach(*this, parent);
    // The emitter is half as large again as the block: a box scale of (2, 1, 1) becomes (3, 1.5,
    // 1.5) and a radius of 0.5 becomes 0.75. Polygons pass scale 1 and grow through the scale too.
    Shape(ps.Get(), shape, scale * 1.5f, radius * 1.5f, mesh);
    Shape(trail.Get(), shape, scale * 1.5f, radius * 1.5f, mesh);
    if (ps) {
        ps->Play();
        ps->Emit(120);
    }
    if (trail) {
        trail->Play();
        trail->Emit(30);
    }
    SetEnabled(true);
}

void CelebrationFX::PlayBox(engine::Transform* parent, Vec3 scale) {
    Setup(parent, ParticleSystemShapeType::Box, scale, 0, nullptr);
}

void CelebrationFX::PlayCircle(engine::Transform* parent, float radius) {
    Setup(parent, ParticleSystemShapeType::Circle, Vec3(1, 1, 1), radius, nullptr);
}

void CelebrationFX::PlayPolygon(engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh) {
    Setup(parent, ParticleSystemShapeType::Mesh, Vec3(1, 1, 1), 0, std::move(mesh));
}

void CelebrationFX::Update() {
    if (ps && ps->isPlaying()) return;
    SetEnabled(false);
    Data::ObjectPool::ReturnCelebrationFX(this);
}

// ---- star burst --------------------------------------------------------------------------------

void ParticleFXBasic::Play() {
    ps = GetComponent<engine::ParticleSystem>();
    if (!ps) return;
    // Removes particles of the previous use, so that the burst starts from nothing.
    ps->Clear();
    ps->Play();
}

void ParticleFXBasic::Update() {
    if (ps && ps->isPlaying()) return;
    SetEnabled(false);
    // The action is optional; without Init the effect just switches itself off.
    if (returnAction) returnAction(this);
}

}  // namespace Lumora::Game
