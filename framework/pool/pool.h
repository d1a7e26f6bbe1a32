// Component pools: a pool owns a model object and a stack of parked copies; a pooled object
// returns itself to its pool when it is done, and the most recently parked copy is handed out
// first. Copies are made in advance when the pool wakes.
//
// A pool of a kind derives Pool<T> and declares its own component type:
//     class BallFactory : public KivPool::Pool<Ball> { ENGINE_COMPONENT(BallFactory, "Beadcoil.BallFactory")
//     };
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"

namespace KivPool {

class PoolBase;

class PoolInstance : public engine::Component {
    ENGINE_COMPONENT(PoolInstance, "KivPool.PoolInstance")
  public:
    // Run after each release request.
    engine::Event<> onDestroyPoolInstance;
    bool canDestroy = true;
    // Parked in its pool.
    bool destroyed = false;

    // May be parked or destroyed now.
    bool CanDestroy() const { return canDestroy && !destroyed; }
    void SetCanDestroy(bool value) { canDestroy = value; }
    bool PoolInstanceIsDestroyed() const { return destroyed; }
    void SetPoolInstanceIsDestroyed(bool value) { destroyed = value; }
    PoolBase* GetPool() const { return pool.Get(); }

    // Stores the owning pool.
    void Initialize(PoolBase* owner) { pool = owner; }
    // Gives the object back to its pool, or destroys it when it has none.
    virtual void DestroyPoolInstance();

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("canDestroy", canDestroy);
        r("destroyed", destroyed);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("DestroyPoolInstance", &PoolInstance::DestroyPoolInstanceBound);
    }

    // Run when the object is parked.
    virtual void OnDestroy_Pool() {}

  private:
    void DestroyPoolInstanceBound() { DestroyPoolInstance(); }
    engine::Ref<PoolBase> pool;
};

class PoolBase : public engine::Component {
    ENGINE_COMPONENT(PoolBase, "KivPool.PoolBase")
  public:
    // Parks the instance under the pool, inactive.
    virtual void DestroyPoolInstance(PoolInstance* instance);
};

template <class T>
class Pool : public PoolBase {
    static_assert(std::is_base_of_v<PoolInstance, T>);

  public:
    // The template object in the scene; never handed out or parked.
    engine::Ref<T> model;
    // Copies made when the pool wakes; grows by one for every copy made later.
    int size = 0;

    void Reflect(engine::Reflector& r) override {
        PoolBase::Reflect(r);
        r("model", model);
        r("size", size);
    }

    // An active, unparked instance: the most recently parked one, or a new copy.
    T* CreatePoolInstance();
    void DestroyPoolInstance(PoolInstance* instance) override;
    // Copies parked now (tests, benchmarks).
    size_t ParkedCount() const { return destroyed.size(); }

    // Hides the model and makes the copies. A subclass doing its own set-up runs it first and
    // then this.
    void Awake() override;

  protected:
    // Prewarm: `size` parked copies.
    void CreatePool();
    // One new copy under the pool, owned by it, not yet parked.
    T* InstantiatePoolInstance();

    std::vector<engine::Ref<T>> destroyed;
};

// ---- Pool<T> -------------------------------------------------------------------------------------

template <class T>
void Pool<T>::Awake() {
    T* m = model.Get();
    if (!m) {
        engine::Log::Error("Pool without a model: it hands out nothing", this);
        return;
    }
    m->SetCanDestroy(false);
    m->gameObject()->SetActive(false);
    m->SetPoolInstanceIsDestroyed(true);
    CreatePool();
}

template <class T>
void Pool<T>::CreatePool() {
    for (int i = 0; i < size; ++i) {
        if (T* copy = InstantiatePoolInstance()) DestroyPoolInstance(copy);
    }
}

template <class T>
T* Pool<T>::InstantiatePoolInstance() {
    T* m = model.Get();
    if (!m) return nullptr;
    T* copy = engine::Instantiate(m, transform());
    if (!copy) return nullptr;
    // The copy takes the model's set-up fields, and the model is not destroyable and parked.
    copy->SetCanDestroy(true);
    copy->SetPoolInstanceIsDestroyed(false);
    copy->Initialize(this);
    return copy;
}

template <class T>
T* Pool<T>::CreatePoolInstance() {
    T* instance = nullptr;
    // A parked copy destroyed from outside is dropped, never handed out.
    while (!instance && !destroyed.empty()) {
        instance = destroyed.back().Get();
        destroyed.pop_back();
    }
    if (!instance) {
        instance = InstantiatePoolInstance();
        if (!instance) return nullptr;
        ++size;
    } else if (!instance->PoolInstanceIsDestroyed()) {
        engine::Log::Error("Pop an active object : " + instance->DescribeForLog(), instance);
    }
    instance->SetPoolInstanceIsDestroyed(false);
    instance->gameObject()->SetActive(true);
    return instance;
}

template <class T>
void Pool<T>::DestroyPoolInstance(PoolInstance* instance) {
    if (!instance || !instance->CanDestroy()) return;
    T* typed = dynamic_cast<T*>(instance);
    PoolBase::DestroyPoolInstance(instance);
    if (typed) destroyed.emplace_back(typed);
}

}  // namespace KivPool
