// A one-shot latch: listeners added before it fires wait in a queue, listeners added after it
// fired run at once.
//
//     kit::FireEvent initEvent;
//     initEvent.AddListener(this, &Painter::Init);     // bound to a component: skipped once it is gone
//     initEvent.Invoke();                              // runs the queue in order, once
//     initEvent.AddListener(this, &Painter::Init);     // already fired: runs now, not queued
//
// Listeners have identities (the token AddListener returns, or the component and member), so
// RemoveListener takes out the first equal entry. While Invoke walks the queue, a listener added
// runs in the same pass after the ones already queued, and a listener removed before its turn
// does not run. An action that throws ends the pass: the exception reaches Invoke's caller and
// Invoked stays false. The queue is kept after firing; Reset drops it.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace kit {

class FireEvent {
  public:
    using Action = std::function<void()>;

    engine::EventToken AddListener(Action action) { return Add(std::move(action), {}, {}); }
    // Skipped once `owner` is destroyed.
    engine::EventToken AddListener(const engine::Object* owner, Action action) {
        return Add(std::move(action), owner ? owner->Id() : engine::ObjectId{}, {});
    }
    template <class C>
    requires std::is_base_of_v<engine::Object, C> engine::EventToken AddListener(C* obj,
                                                                                 void (C::*member)()) {
        engine::Ref<C> ref(obj);
        return Add(
            [ref, member] {
                if (C* p = ref.Get()) (p->*member)();
            },
            obj->Id(), engine::detail::MemberKey::Of(obj, member));
    }

    bool RemoveListener(engine::EventToken token);
    template <class C>
    bool RemoveListener(C* obj, void (C::*member)()) {
        return RemoveFirst(
            [key = engine::detail::MemberKey::Of(obj, member)](const Entry& e) { return e.key == key; });
    }

    void Invoke();
    void Reset();
    bool Invoked() const { return invoked_; }
    // Entries in the queue (fired ones stay until Reset).
    size_t Count() const { return actions_.size(); }

  private:
    struct Entry {
        Action fn;
        uint64_t token = 0;
        engine::ObjectId owner;
        engine::detail::MemberKey key;
    };
    engine::EventToken Add(Action action, engine::ObjectId owner, engine::detail::MemberKey key);
    bool RemoveFirst(const std::function<bool(const Entry&)>& match);
    static bool OwnerGone(const Entry& e);

    std::vector<Entry> actions_;
    bool invoked_ = false;
    bool invoking_ = false;
    // Position of the action running in Invoke; removals before it shift it back.
    std::ptrdiff_t cursor_ = -1;
    // Grows with every Reset, so a pass whose queue was reset by one of its actions stops.
    uint64_t resets_ = 0;
};

}  // namespace kit
