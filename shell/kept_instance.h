// The shell's long-lived objects: one live instance per type for the whole run.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "shell/persist_across_scenes.h"

namespace shell {

// Called from a kept component's wake. When another live instance holds the slot (the start-up
// scene was loaded again), the newcomer goes, together with the kept object it sits under, and
// false is returned; otherwise the slot takes the newcomer.
template <class T>
bool ClaimInstance(engine::Ref<T>& slot, T* self) {
    if (T* other = slot.Get(); other && other != self && !other->isDestroyPending()) {
        engine::GameObject* go = self->gameObject();
        if (auto* keep = self->template GetComponentInParent<PersistAcrossScenes>(true))
            go = keep->gameObject();
        engine::Destroy(go);
        return false;
    }
    slot = self;
    return true;
}

// Clears the slot when it holds `self` (from OnDestroy).
template <class T>
void ReleaseInstance(engine::Ref<T>& slot, T* self) {
    if (slot.Get() == self) slot.Reset();
}

}  // namespace shell
