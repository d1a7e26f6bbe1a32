// The maze painter's typed settings over the preference store: one key per value, read once when
// the value is made, answered from memory, written on every effective change (with a change event).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/event.h"
#include "engine/core/prefs.h"

namespace Rivulo {

// Typed access to the preference store, without a key prefix.
class DataStorage {
  public:
    std::string GetValue(std::string_view key, std::string_view def) const {
        return engine::Prefs::GetString(key, def);
    }
    std::string GetValue(std::string_view key, const char* def) const {
        return GetValue(key, std::string_view(def));
    }
    int GetValue(std::string_view key, int def) const { return engine::Prefs::GetInt(key, def); }
    float GetValue(std::string_view key, float def) const { return engine::Prefs::GetFloat(key, def); }
    bool GetValue(std::string_view key, bool def) const {
        return engine::Prefs::GetInt(key, def ? 1 : 0) == 1;
    }
    void SetValue(std::string_view key, std::string_view v) const { engine::Prefs::SetString(key, v); }
    void SetValue(std::string_view key, const char* v) const { SetValue(key, std::string_view(v)); }
    void SetValue(std::string_view key, int v) const { engine::Prefs::SetInt(key, v); }
    void SetValue(std::string_view key, float v) const { engine::Prefs::SetFloat(key, v); }
    void SetValue(std::string_view key, bool v) const { engine::Prefs::SetInt(key, v ? 1 : 0); }
    // Flushes the store to disk.
    void SaveData() const { engine::Prefs::Save(); }
};

template <class T>
class StoredValue {
  public:
    virtual ~StoredValue() = default;
    StoredValue(const StoredValue&) = delete;
    StoredValue& operator=(const StoredValue&) = delete;

    const T& Value() const { return _valueHashed; }
    // Equal to the cached value: nothing; otherwise cache, write, then raise the change event.
    void SetValue(const T& v) {
        if (v == _valueHashed) return;
        _valueHashed = v;
        Store(_id, _valueHashed);
        OnValueChangedEvent.Invoke();
    }
    void Reset() { SetValue(_defaultValue); }
    const std::string& id() const { return _id; }

    engine::Event<> OnValueChangedEvent;

  protected:
    StoredValue(std::string id, const DataStorage* storage, T def)
        : _dataStorage(storage), _id(std::move(id)), _defaultValue(std::move(def)) {}
    // The typed subclass reads the store once, from its own constructor (a base constructor cannot
    // reach the subclass's Read).
    void Load() { _valueHashed = Read(_id, _defaultValue); }

    virtual void Store(const std::string& key, const T& value) = 0;
    virtual T Read(const std::string& key, const T& def) = 0;

    const DataStorage* _dataStorage;

  private:
    std::string _id;
    T _defaultValue;
    T _valueHashed{};
};

// The typed values: each reads its key when made.
template <class T>
class StoredPlainValue : public StoredValue<T> {
  public:
    StoredPlainValue(std::string id, const DataStorage* storage, T def)
        : StoredValue<T>(std::move(id), storage, std::move(def)) {
        this->Load();
    }

  protected:
    void Store(const std::string& key, const T& value) override { this->_dataStorage->SetValue(key, value); }
    T Read(const std::string& key, const T& def) override { return this->_dataStorage->GetValue(key, def); }
};

using StoredBoolValue = StoredPlainValue<bool>;
using StoredIntValue = StoredPlainValue<int>;
using StoredFloatValue = StoredPlainValue<float>;
using StoredStringValue = StoredPlainValue<std::string>;

// A constant in the shape of a stored bool; setting it does nothing.
class HardcodedBoolValue {
  public:
    explicit HardcodedBoolValue(bool v) : _val(v) {}
    bool Value() const { return _val; }
    void SetValue(bool) {}

  private:
    bool _val;
};

}  // namespace Rivulo

#include "engine/core/application.h"

namespace Rivulo {

// A date and time stored as text in the invariant culture's general format ("MM/dd/yyyy HH:mm:ss");
// text that does not parse reads as the default.
class StoredDateTimeValue : public StoredValue<engine::DateTime> {
  public:
    StoredDateTimeValue(std::string id, const DataStorage* storage, engine::DateTime def)
        : StoredValue(std::move(id), storage, def) {
        Load();
    }
    static std::string Format(const engine::DateTime& v);
    static bool TryParse(std::string_view text, engine::DateTime& out);

  protected:
    void Store(const std::string& key, const engine::DateTime& value) override {
        _dataStorage->SetValue(key, Format(value));
    }
    engine::DateTime Read(const std::string& key, const engine::DateTime& def) override {
        engine::DateTime v;
        return TryParse(_dataStorage->GetValue(key, Format(def)), v) ? v : def;
    }
};

}  // namespace Rivulo
