// Pools of short-lived effect objects: each pool is filled in advance with inactive copies of a
// template; taking one activates it at the scene root, returning it parks it, inactive, under the
// pool's parent again. The copy parked longest is handed out next.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "main_game/flow/singletons.h"

namespace Lumora::Game {
// The pooled kinds; each derives from PooledObject. The typed accessors of the pool manager are
// templates defaulting to these, so they are only needed where the accessors are used.
class LitArea;
class GlimvaFX;
class CelebrationFX;
class TutorialText;
class ParticleFXBasic;
}  // namespace Lumora::Game

namespace Lumora::Data {

// Base of every pooled object.
class PooledObject : public engine::Component {
    ENGINE_COMPONENT(PooledObject, "Lumora.Data.PooledObject")

  public:
    // Handed out: active.
    virtual void OnInitPoolObj() { gameObject()->SetActive(true); }
    // Made for the pool or returned: inactive.
    virtual void OnReturnedPoolObj() { gameObject()->SetActive(false); }
};

namespace Pooling {

// One pool of copies of `template`, parked under `pivot`.
template <class T>
class ObjectPool {
  public:
    engine::Ref<T> template_;
    engine::Ref<engine::Transform> pivot;
    std::vector<engine::Ref<T>> unusedObjects;
    std::vector<engine::Ref<T>> usedObjects;

    ObjectPool(T* tmpl, int count, engine::Transform* parent) : template_(tmpl), pivot(parent) {
        if (!tmpl) {
            engine::Log::Error("Pool without a template; it hands out nothing");
            return;
        }
        for (int i = 0; i < count; ++i) {
            if (T* copy = CreateCopy()) unusedObjects.emplace_back(copy);
        }
    }

    // The first parked copy, or a new one when none is left; null only without a template.
    T* GetObject() {
        T* obj = nullptr;
        // A parked copy destroyed from outside (its scene went) is dropped, not handed out.
        while (!obj && !unusedObjects.empty()) {
            obj = unusedObjects.front().Get();
            unusedObjects.erase(unusedObjects.begin());
        }
        if (!obj) obj = CreateCopy();
        if (!obj) return nullptr;
        usedObjects.emplace_back(obj);
        obj->transform()->SetParent(nullptr);
        obj->OnInitPoolObj();
        return obj;
    }

    void ReturnObject(T* obj) {
        if (!obj) return;
        if (!Contains(usedObjects, obj)) {
            if (Contains(unusedObjects, obj)) {
                engine::Log::Error("Returned object already in unused?", obj);
                return;
            }
            engine::Log::Error("Returned object does not belong to this pool?", obj);
        }
        obj->transform()->SetParent(pivot.Get());
        obj->OnReturnedPoolObj();
        std::erase_if(usedObjects, [&](const engine::Ref<T>& r) { return r.Get() == obj; });
        unusedObjects.emplace_back(obj);
    }

  private:
    static bool Contains(const std::vector<engine::Ref<T>>& list, const T* obj) {
        return std::any_of(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.Get() == obj; });
    }

    T* CreateCopy() {
        T* tmpl = template_.Get();
        if (!tmpl) return nullptr;
        T* copy = engine::Instantiate(tmpl);
        if (!copy) return nullptr;
        copy->transform()->SetParent(pivot.Get(), false);
        copy->OnReturnedPoolObj();
        return copy;
    }
};

}  // namespace Pooling

// The pool manager: one pool per effect kind, all parked under the manager's own object.
class ObjectPool : public Singletons::SingletonLoad<ObjectPool> {
    ENGINE_COMPONENT(ObjectPool, "Lumora.Data.ObjectPool")

  public:
    template <class T>
    using Pool = Pooling::ObjectPool<T>;

    static constexpr int kLitAreas = 10;
    static constexpr int kGlimvaFXs = 10;
    static constexpr int kCelebrationFXs = 2;
    static constexpr int kTutorialTexts = 4;
    static constexpr int kStarPickupFXs = 3;

    // Templates, set on the manager's template object.
    engine::Ref<PooledObject> litAreaTemplate;
    engine::Ref<PooledObject> glimvaFXTemplate;
    engine::Ref<PooledObject> celebrationFXTemplate;
    engine::Ref<PooledObject> tutorialTextTemplate;
    engine::Ref<PooledObject> starPickupFXTemplate;

    // Built when the manager wakes.
    std::unique_ptr<Pool<PooledObject>> litAreas;
    std::unique_ptr<Pool<PooledObject>> glimvaFXs;
    std::unique_ptr<Pool<PooledObject>> celebrationFXs;
    std::unique_ptr<Pool<PooledObject>> tutorialTexts;
    std::unique_ptr<Pool<PooledObject>> starPickupFXs;

    void Reflect(engine::Reflector& r) override;

    template <class T>
    static std::unique_ptr<Pool<T>> GetPool(T* tmpl, int count, engine::Transform* parent) {
        return std::make_unique<Pool<T>>(tmpl, count, parent);
    }

    // Does nothing; touching it makes sure the instance (and its pools) exist.
    static void Init() { (void)Instance(); }

    template <class T = Game::LitArea>
    static T* GetLitArea() {
        return Take<T>(&ObjectPool::litAreas);
    }
    static void ReturnLitArea(PooledObject* obj) { Give(&ObjectPool::litAreas, obj); }

    template <class T = Game::GlimvaFX>
    static T* GetGlimvaFX() {
        return Take<T>(&ObjectPool::glimvaFXs);
    }
    static void ReturnGlimvaFX(PooledObject* obj) { Give(&ObjectPool::glimvaFXs, obj); }

    template <class T = Game::CelebrationFX>
    static T* GetCelebrationFX() {
        return Take<T>(&ObjectPool::celebrationFXs);
    }
    static void ReturnCelebrationFX(PooledObject* obj) { Give(&ObjectPool::celebrationFXs, obj); }

    template <class T = Game::TutorialText>
    static T* GetTutorialText() {
        return Take<T>(&ObjectPool::tutorialTexts);
    }
    static void ReturnTutorialText(PooledObject* obj) { Give(&ObjectPool::tutorialTexts, obj); }

    // The next star burst, handed the one shared return callback: T::Init(std::function<void(T*)>).
    template <class T = Game::ParticleFXBasic>
    static T* GetStarFX() {
        static const std::function<void(T*)> returnAction = [](T* fx) { ReturnStarFX(fx); };
        T* fx = Take<T>(&ObjectPool::starPickupFXs);
        if (fx) fx->Init(returnAction);
        return fx;
    }
    static void ReturnStarFX(PooledObject* obj) { Give(&ObjectPool::starPickupFXs, obj); }

  protected:
    void Awake() override;

  private:
    using PoolField = std::unique_ptr<Pool<PooledObject>> ObjectPool::*;

    template <class T>
    static T* Take(PoolField field) {
        ObjectPool* self = Instance();
        if (!self || !(self->*field)) return nullptr;
        PooledObject* obj = (self->*field)->GetObject();
        if (!obj) return nullptr;
        if (T* typed = dynamic_cast<T*>(obj)) return typed;
        // A template of another kind: park the copy again instead of leaving it out, active, with
        // nobody to return it.
        engine::Log::Error(std::string("Pooled object is not a ") + T::StaticType().fullName, obj);
        (self->*field)->ReturnObject(obj);
        return nullptr;
    }
    static void Give(PoolField field, PooledObject* obj);
};

}  // namespace Lumora::Data
