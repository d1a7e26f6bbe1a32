// Single-instance components: one static handle holds the live instance of a type.
//
//     void Awake() override { if (!engine::TakeSingleInstance(instance, this, "Only one!")) return; }
//     void OnDestroy() override { engine::ReleaseSingleInstance(instance, this); }
//
// A handle whose object is gone, or whose destroy is pending, holds no instance.
#pragma once

#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

// The live instance held by the slot, or null.
template <class T>
T* LiveInstance(const Ref<T>& slot) {
    T* p = slot.Get();
    return p && !p->isDestroyPending() ? p : nullptr;
}

// Takes the slot for `self`, or, when another live instance holds it, logs `warning` (when not
// empty) and destroys the newcomer's own object; false then.
template <class T>
bool TakeSingleInstance(Ref<T>& slot, T* self, std::string_view warning = {}) {
    if (T* other = LiveInstance(slot); other && other != self) {
        if (!warning.empty()) Log::Warning(warning, self);
        Destroy(self->gameObject());
        return false;
    }
    slot = self;
    return true;
}

// Clears the slot when it holds `self`.
template <class T>
void ReleaseSingleInstance(Ref<T>& slot, const T* self) {
    if (slot.Get() == self) slot.Reset();
}

}  // namespace engine
