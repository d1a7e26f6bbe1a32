// An observable value in memory: setting a different value stores it, then raises the event.
#pragma once

#include <utility>

#include "engine/core/event.h"

namespace kit {

template <class T>
class HashedValue {
  public:
    explicit HashedValue(T initial = T()) : _valueHashed(std::move(initial)) {}

    const T& Value() const { return _valueHashed; }
    // An equal value (by ==) changes nothing; listeners read Value() for the new one.
    void SetValue(T value) {
        if (value == _valueHashed) return;
        _valueHashed = std::move(value);
        OnValueChangedEvent.Invoke();
    }

    engine::SceneEvent<> OnValueChangedEvent;

  private:
    T _valueHashed;
};

}  // namespace kit
