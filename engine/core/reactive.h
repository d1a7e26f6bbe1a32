// Reactive values: a subject that hands each published value to its subscribers at once, and a
// float property that publishes its changes. Both are synchronous and re-entrant: a subscriber may
// publish again, subscribe or unsubscribe while a value goes out (the pass runs over a snapshot).
// Subscriptions made with an owner end with it.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/event.h"

namespace engine {

template <class T>
class Subject {
  public:
    using Fn = std::function<void(const T&)>;

    EventToken Subscribe(const Object* owner, Fn fn) { return event_.Add(owner, std::move(fn)); }
    EventToken Subscribe(Fn fn) { return event_.Add(std::move(fn)); }
    bool Unsubscribe(EventToken token) { return event_.Remove(token); }
    void UnsubscribeAll(const Object* owner) { event_.RemoveAllOf(owner); }
    // A subscriber that throws is logged; the others still get the value.
    void OnNext(const T& value) const { event_.InvokeGuarded(value); }
    size_t subscriberCount() const { return event_.Count(); }

  private:
    Event<const T&> event_;
};

// A float that publishes every change of its value (not a write of the same value). A new
// subscriber gets the current value at once.
class ReactiveFloat {
  public:
    using Fn = std::function<void(float)>;

    explicit ReactiveFloat(float initial = 0.0f) : value_(initial) {}
    float value() const { return value_; }
    void SetValue(float v) {
        if (v == value_) return;
        value_ = v;
        changed_.OnNext(v);
    }
    EventToken Subscribe(const Object* owner, Fn fn) {
        fn(value_);
        return changed_.Subscribe(owner, [f = std::move(fn)](const float& v) { f(v); });
    }
    bool Unsubscribe(EventToken token) { return changed_.Unsubscribe(token); }

  private:
    float value_;
    Subject<float> changed_;
};

}  // namespace engine
