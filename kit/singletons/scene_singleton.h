// The kit's single-instance bases. Each closed form (one per T) has its own registered instance.
//
//     class WorldManager : public kit::SceneSingleton<WorldManager> {
//         ENGINE_COMPONENT(WorldManager, "Rivulo.WorldManager")
//       protected:
//         void OnAwake() override { ... }            // runs once, on the instance that stays
//     };
//     WorldManager::GetInstance();                   // registered, else searched (with a warning)
//     PlayerAccount::GetOrCreateInstance();          // registered, else made on a new object
//
// SceneSingleton<T>: the first instance to wake registers itself; a later one destroys its own
// object, silently. Waking is the base's Awake: a subclass that overrides Awake itself is not
// registered when it wakes, only by GetInstance's search (or by GetOrCreateInstance, which then
// makes a second one). An instance that OrderDontDestroyOnLoad moves to the root, is kept across
// scene loads and hears every scene-loaded notification from then on in OnSceneLoaded, including
// the one of the scene whose waking made it (see docs/engine.md).
//
// TemplateSingleton<T>: keeps the first instance and warns about later ones, which stay alive.
#pragma once

#include <exception>
#include <string>

#include "engine/core/core.h"

namespace kit {

namespace singleton_text {
inline constexpr const char* kSeekWarning =
    "Instance not initialized! Have to seek it! WARNING! Bad architecture!";
inline constexpr const char* kNotFound = "Not found instance of SINGLETON object!!!";
inline constexpr const char* kShouldNotBeCalled = "Should not be called!";
inline constexpr const char* kDuplicate = "Duplicate singleton!!!";
inline constexpr const char* kTemplateNotFound = "Not found instance of object!!!";
inline constexpr const char* kCreatedPrefix = "(singleton) ";
}  // namespace singleton_text

template <class T>
class SceneSingleton : public engine::Component {
  public:
    static T* GetInstance() {
        if (_instance) return _instance.Get();
        engine::Log::Warning(singleton_text::kSeekWarning);
        _instance = engine::FindFirstObjectOfType<T>();
        if (!_instance) engine::Log::Error(singleton_text::kNotFound);
        return _instance.Get();
    }

    // Never searches: an instance in the scene that has not registered yet gets a twin.
    static T* GetOrCreateInstance() {
        if (!_instance) {
            auto* go = engine::GameObject::Create(singleton_text::kCreatedPrefix + T::StaticType().fullName);
            _instance = go->template AddComponent<T>();  // wakes before AddComponent returns
        }
        return _instance.Get();
    }

    static bool HasInstance() { return static_cast<bool>(_instance); }

    // Unregisters at once, so a replacement made in the same frame registers when it wakes; the
    // object goes at the end of the frame.
    void DestroySingleton() {
        if (_instance.Get() != Self()) {
            engine::Log::Error(singleton_text::kShouldNotBeCalled, this);
            return;
        }
        _instance.Reset();
        engine::Destroy(gameObject());
    }

    virtual bool OrderDontDestroyOnLoad() const { return false; }

  protected:
    SceneSingleton() = default;

    void Awake() override {
        if (!_instance) {
            _instance = Self();
        } else if (_instance.Get() != Self()) {
            try {
                engine::Destroy(gameObject());
            } catch (const std::exception& e) {
                engine::Log::Error(e.what(), this);
            }
            return;
        }
        if (OrderDontDestroyOnLoad()) {
            if (transform()->parent()) transform()->SetParent(nullptr, true);
            engine::DontDestroyOnLoad(gameObject());
            // Bound to this component: skipped once it is destroyed.
            engine::SceneManager::sceneLoaded().Add(
                this,
                [this](engine::Scene* scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
        }
        OnAwake();
    }

    virtual void OnAwake() {}
    virtual void OnSceneLoaded(engine::Scene* /*scene*/, engine::LoadSceneMode /*mode*/) {}

  private:
    T* Self() { return static_cast<T*>(this); }

    static inline engine::Ref<T> _instance;
};

template <class T>
class TemplateSingleton : public engine::Component {
  public:
    static T* GetInstance() {
        if (!_instance) {
            _instance = engine::FindFirstObjectOfType<T>();
            if (!_instance) engine::Log::Error(singleton_text::kTemplateNotFound);
        }
        return _instance.Get();
    }
    static bool HasInstance() { return static_cast<bool>(_instance); }

  protected:
    TemplateSingleton() = default;

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (_instance && _instance.Get() != self) {
            engine::Log::Warning(singleton_text::kDuplicate, this);
            return;
        }
        _instance = self;
        OnAwake();
    }

    virtual void OnAwake() {}

  private:
    static inline engine::Ref<T> _instance;
};

}  // namespace kit
