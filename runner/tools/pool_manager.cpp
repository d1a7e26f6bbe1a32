/*
 * Lends out copies of template objects and takes them back inactive, so that repeated bursts reuse
 * objects. PoolObjectFlag ties a copy to its template, which is how a returned copy is found
 * again. ExplosionManager owns a pool with one template, launches a burst from it, and leaves the
 * fade and the return of the particles to timed callbacks on WaitRoutineRunner.
 */
#include "runner/tools/pool_manager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/render/render.h"
#include "engine/physics3d/physics3d.h"
#include "runner/data/wait_routine_runner.h"

namespace runner::ToolScripts {

void PoolManager::SetUnits(const std::vector<engine::GameObject*>& units) {
    _units.clear();
    for (engine::GameObject* u : units) _units.emplace_back(u);
}

engine::GameObject* PoolManager::GetObjectFromPool(int index) {
    if (index < 0 || index >= GetObjectCount() || !_units[static_cast<size_t>(index)]) return nullptr;
    engine::GameObject* unit = _units[static_cast<size_t>(index)].Get();
    for (size_t i = 0; i < _objectsInPool.size(); ++i) {
        engine::GameObject* go = _objectsInPool[i].Get();
        auto* flag = go ? go->GetComponent<PoolObjectFlag>() : nullptr;
        // Skips destroyed entries, copies without a flag and copies of other templates.
        if (!flag || flag->Spawner.Get() != unit) continue;
        // A copy leaves the idle list while it is in use, so a second request cannot receive it.
        _objectsInPool.erase(_objectsInPool.begin() + static_cast<std::ptrdiff_t>(i));
        go->SetActive(true);
        return go;
    }
    engine::GameObject* copy = engine::Instantiate(unit);
    copy->GetOrAddComponent<PoolObjectFlag>()->Spawner = unit;
    copy->SetName(unit->name());
    copy->SetActive(true);
    return copy;
}

void PoolManager::AddObjectToPool(engine::GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    _objectsInPool.emplace_back(go);
}

void PoolManager::ClearPool() {
    // Destroys the idle copies only; those handed out are not in this list.
    for (auto& go : _objectsInPool)
        if (go) engine::Destroy(go.Get());
    _objectsInPool.clear();
}

namespace Explosion3D {

void ExplosionManager::Awake() {
    // A second manager keeps its object but does nothing.
    if (Instance()) return;
    instance_ = this;
    _particlePool.SetUnits({explosionPrefab.Get()});
}

void ExplosionManager::CreateExplosion(engine::Vec3 position, float velocity, float size,
                                       engine::Color32 color) {
    auto* waits = WaitRoutineRunner::Instance();
    // One colour value for the whole burst, so its particles fade together.
    auto shared = std::make_shared<engine::Color32>(color);
    auto particles = std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();
    const float lift = 0.6f * std::fabs(engine::Physics::gravity().y);
    for (int i = 0; i < kParticleCount; ++i) {
        engine::GameObject* p = _particlePool.GetObjectFromPool(0);
        if (!p) return;
        p->transform()->SetLocalScale(engine::Vec3::One() * size * engine::Random::Range(0.02f, 0.1f));
        p->transform()->SetPosition(position);
        p->transform()->SetParent(transform(), true);
        // A reused particle still has the faded colour of its last burst, so the full colour is
        // set again.
        if (auto* r = p->GetComponent<engine::Renderer>()) r->material()->SetColor(engine::Color(*shared));
        if (auto* body = p->GetComponent<engine::RigidBody>()) {
            // Clears the speed left from the last use, which would otherwise add to the new push.
            body->SetVelocity({});
            const float r1 = engine::Random::Range(-1.0f, 1.0f), r2 = engine::Random::Range(-1.0f, 1.0f),
                        r3 = engine::Random::Range(-1.0f, 1.0f);
            // With gravity at -9.81 the lift is about 5.89, so the upward part lies between 4.89
            // and 6.89 before the scaling by velocity.
            body->AddForce(engine::Vec3(r1, r2 + lift, r3) * velocity, engine::ForceMode::VelocityChange);
        }
        particles->emplace_back(p);
        if (waits) {
            engine::Ref<ExplosionManager> self(this);
            engine::Ref<engine::GameObject> ref(p);
            // The particle goes back after 0.7 s, later than the 0.5 s fade, so this burst has
            // stopped recolouring it before another can take it. The weak references cover a
            // manager or particle destroyed meanwhile.
            waits->WaitForSeconds(kLifeSeconds, [self, ref] {
                if (self && ref) self->_particlePool.AddObjectToPool(ref.Get());
            });
        }
    }
    if (!waits) return;
    waits->UpdateForSeconds(
        kFadeSeconds,
        [shared, particles](float t) {
            // Alpha falls from 255 to 0 at t = 0.5; t = 0.25 gives 127. The clamp keeps a late t
            // from going below zero before the cast.
            shared->a = static_cast<uint8_t>(engine::mathf::Clamp(255.0f - 510.0f * t, 0.0f, 255.0f));
            for (auto& p : *particles)
                if (p)
                    if (auto* r = p->GetComponent<engine::Renderer>())
                        r->material()->SetColor(engine::Color(*shared));
        },
        nullptr);
}

void ExplosionManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("explosionPrefab", explosionPrefab);
}

}  // namespace Explosion3D
}  // namespace runner::ToolScripts
