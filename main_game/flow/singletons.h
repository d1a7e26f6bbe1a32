// The four single-instance kinds every manager, registry and settings asset of the game uses.
// They differ only in where the instance comes from when nobody registered one yet:
//   SingletonCreate<T>  found in the scene, else made on a new object
//   SingletonLoad<T>    found in the scene, else copied from the template "Singletons/<Class>"
//   SingletonAsset<T>   a data asset read from the resource "<Class>" at the assets root
//   SingletonScene<T>   found in the scene only
// Each closed form (one per T) has its own statics, so registrations never interfere.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace Lumora::Singletons {

namespace detail {
// "Lumora.Data.ObjectPool" -> "ObjectPool".
std::string WithoutNamespace(const std::string& fullName);
bool Verbose();
// Collects the active T components of every loaded scene; when several exist keeps the first,
// destroys the objects of the others and logs `error` + `name` once.
template <class T>
T* FindSingle(const std::string& error, const std::string& name) {
    std::vector<T*> found = engine::FindObjectsOfType<T>();
    if (found.empty()) return nullptr;
    if (found.size() > 1) {
        for (size_t i = 1; i < found.size(); ++i) engine::Destroy(found[i]->gameObject());
        engine::Log::Error(error + name);
    }
    return found.front();
}
}  // namespace detail

// Shared by the three component kinds: the waking hook that registers or removes a duplicate.
template <class T>
class SingletonComponent : public engine::Component {
  public:
    static inline engine::Ref<T> instance;
    static inline std::string errorMessage = "More than 1 singleton exists: ";

    static bool Verbose() { return detail::Verbose(); }
    static std::string classnameWithoutNamespace() { return detail::WithoutNamespace(FullName()); }

  protected:
    static std::string FullName() { return T::StaticType().fullName; }

    void Awake() override {
        T* self = GetComponent<T>();
        if (instance && instance.Get() != self) {
            engine::Log::Error(errorMessage + FullName(), this);
            engine::Destroy(gameObject());
            return;
        }
        instance = self;
    }
};

template <class T>
class SingletonCreate : public SingletonComponent<T> {
    using Base = SingletonComponent<T>;

  public:
    static T* Instance() {
        if (Base::instance) return Base::instance.Get();
        if (T* found = detail::FindSingle<T>(Base::errorMessage, Base::FullName())) {
            Base::instance = found;
            return found;
        }
        std::string name = Base::classnameWithoutNamespace();
        if (Base::Verbose()) engine::Log::Info("SingletonCreate: Create " + name);
        auto* go = engine::GameObject::Create(name);
        Base::instance = go->AddComponent<T>();
        return Base::instance.Get();
    }

    // The live instance, registered or found in the scene, never made: callers from outside the
    // game (a rewarded payout after the player left it) must not bring a manager back to life.
    static T* Existing() {
        if (Base::instance) return Base::instance.Get();
        if (T* found = detail::FindSingle<T>(Base::errorMessage, Base::FullName())) Base::instance = found;
        return Base::instance.Get();
    }
};

template <class T>
class SingletonLoad : public SingletonComponent<T> {
    using Base = SingletonComponent<T>;

  public:
    static T* Instance() {
        if (Base::instance) return Base::instance.Get();
        std::string name = Base::classnameWithoutNamespace();
        if (T* found = detail::FindSingle<T>(Base::errorMessage, name)) {
            Base::instance = found;
            return found;
        }
        std::string path = "Singletons/" + name;
        if (Base::Verbose()) engine::Log::Info("SingletonLoad: Load " + path);
        if (engine::GameObject* tmpl = engine::Prefabs::Load(path)) {
            engine::GameObject* copy = engine::Instantiate(tmpl);
            if (T* c = copy ? copy->GetComponent<T>() : nullptr) {
                Base::instance = c;
                copy->SetName(name);
            }
        }
        if (!Base::instance) engine::Log::Error("SingletonLoad: no singleton template at " + path);
        return Base::instance.Get();
    }
};

template <class T>
class SingletonScene : public SingletonComponent<T> {
    using Base = SingletonComponent<T>;

  public:
    static T* Instance() {
        if (Base::instance) return Base::instance.Get();
        if (T* found = detail::FindSingle<T>(Base::errorMessage, Base::FullName())) {
            if (Base::Verbose())
                engine::Log::Info("SingletonScene: Found " + Base::FullName() + " in the scene");
            Base::instance = found;
            return found;
        }
        engine::Log::Error("Could not find singleton of type: " + Base::FullName());
        return nullptr;
    }
};

// A data asset: T is a plain record with a Reflect of its fields and a static
// `static constexpr const char* kFullName` ("Lumora.Data.Localization"). No waking hook and no
// duplicate handling: the asset is read once and shared.
template <class T>
class SingletonAsset {
  public:
    static inline std::shared_ptr<T> instance;

    static bool Verbose() { return detail::Verbose(); }
    static std::string classnameWithoutNamespace() { return detail::WithoutNamespace(T::kFullName); }

    static T* Instance() {
        if (!instance) {
            std::string name = classnameWithoutNamespace();
            if (engine::Application::isPlaying() && Verbose())
                engine::Log::Info("SingletonAsset: Load " + name);
            instance = engine::DataAssets::Load<T>(name);
            if (!instance) engine::Log::Error("Could not find singleton asset " + name);
        }
        return instance.get();
    }
    // Replaces the registered asset (authoring tools and tests); null makes the next Instance read
    // the resource again.
    static void SetInstance(std::shared_ptr<T> asset) { instance = std::move(asset); }
};

}  // namespace Lumora::Singletons
