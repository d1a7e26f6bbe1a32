// A pool of copies of template objects, and the particle explosion built on it.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"

namespace runner::ToolScripts {

// On every pooled copy: the template it was made from.
class PoolObjectFlag : public engine::Component {
    ENGINE_COMPONENT(PoolObjectFlag, "ToolScripts.PoolObjectFlag")

  public:
    engine::Ref<engine::GameObject> Spawner;
};

class PoolManager {
  public:
    std::vector<engine::Ref<engine::GameObject>> _units;
    std::vector<engine::Ref<engine::GameObject>> _objectsInPool;

    void SetUnits(const std::vector<engine::GameObject*>& units);
    // An idle copy of template `index`, else a new one; active either way. None for a bad index.
    engine::GameObject* GetObjectFromPool(int index);
    void AddObjectToPool(engine::GameObject* go);
    void ClearPool();
    int GetObjectCount() const { return static_cast<int>(_units.size()); }
};

namespace Explosion3D {

class ExplosionManager : public engine::Component {
    ENGINE_COMPONENT(ExplosionManager, "ToolScripts.Explosion3D.ExplosionManager")

  public:
    static constexpr int kParticleCount = 20;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kLifeSeconds = 0.7f;

    static ExplosionManager* Instance() { return engine::LiveInstance(instance_); }

    engine::Ref<engine::GameObject> explosionPrefab;
    PoolManager _particlePool;

    // Twenty particles burst from the position and fade together; nothing in the race calls it.
    void CreateExplosion(engine::Vec3 position, float velocity, float size, engine::Color32 color);

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;
    void OnDestroy() override {
        if (instance_.Get() == this) instance_.Reset();
    }

  private:
    static inline engine::Ref<ExplosionManager> instance_;
};

}  // namespace Explosion3D
}  // namespace runner::ToolScripts
