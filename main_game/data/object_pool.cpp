/*
 * Builds the manager's effect pools when it wakes, and passes returned objects to the pool chosen
 * by a member pointer.
 */
#include "main_game/data/object_pool.h"

namespace Lumora::Data {

void ObjectPool::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("litAreaTemplate", litAreaTemplate);
    r("glimvaFXTemplate", glimvaFXTemplate);
    r("celebrationFXTemplate", celebrationFXTemplate);
    r("tutorialTextTemplate", tutorialTextTemplate);
    r("starPickupFXTemplate", starPickupFXTemplate);
}

void ObjectPool::Awake() {
    // The base must run first: the check below compares against the instance it settles.
    SingletonLoad<ObjectPool>::Awake();
    if (instance.Get() != this) return;  // a duplicate, on its way out
    engine::Transform* pivot = transform();
    litAreas = GetPool(litAreaTemplate.Get(), kLitAreas, pivot);
    glimvaFXs = GetPool(glimvaFXTemplate.Get(), kGlimvaFXs, pivot);
    celebrationFXs = GetPool(celebrationFXTemplate.Get(), kCelebrationFXs, pivot);
    tutorialTexts = GetPool(tutorialTextTemplate.Get(), kTutorialTexts, pivot);
    starPickupFXs = GetPool(starPickupFXTemplate.Get(), kStarPickupFXs, pivot);
}

void ObjectPool::Give(PoolField field, PooledObject* obj) {
    ObjectPool* self = Instance();
    // Without a manager or a built pool the object is left as it is, neither deactivated nor
    // parked.
    if (!self || !(self->*field)) return;
    (self->*field)->ReturnObject(obj);
}

}  // namespace Lumora::Data
