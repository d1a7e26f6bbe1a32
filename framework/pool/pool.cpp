/*
 * Parks a released object under its pool for reuse, or destroys it when it has no pool.
 */
#include "framework/pool/pool.h"

namespace KivPool {

void PoolInstance::DestroyPoolInstance() {
    if (!canDestroy) return;
    if (PoolBase* owner = pool.Get()) {
        owner->DestroyPoolInstance(this);
    } else {
        engine::Destroy(gameObject());
    }
    onDestroyPoolInstance.InvokeGuarded();
}

void PoolBase::DestroyPoolInstance(PoolInstance* instance) {
    if (!instance || !instance->CanDestroy()) return;
    engine::Transform* t = instance->transform();
    t->SetParent(transform(), false);
    t->SetLocalPosition(engine::Vec3(0, 0, 0));
    // Marked before the hook runs, so a second release from inside OnDestroy_Pool is refused by
    // CanDestroy.
    instance->SetPoolInstanceIsDestroyed(true);
    instance->OnDestroy_Pool();
    instance->gameObject()->SetActive(false);
}

}  // namespace KivPool
