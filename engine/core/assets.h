// Templates (prefabs) by path, and data assets: records read from JSON text resources.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/text_resources.h"

namespace engine {

class Prefabs {
  public:
    // The builder fills the template root (named after the path's last part); it never wakes.
    using Builder = std::function<void(GameObject& root)>;
    static void Register(std::string path, Builder builder);
    // The same with a root of a derived transform kind: UI templates take a RectTransform root,
    // so that their stretched children size to the parent they are instantiated under.
    template <class TTransform>
    static void RegisterWith(std::string path, Builder builder) {
        RegisterWithRoot(std::move(path), std::move(builder), [](std::string name) {
            return GameObject::CreateWith<TTransform>(std::move(name));
        });
    }
    static bool Exists(std::string_view path);
    // The template, built on first request for this engine run; null when unknown.
    static GameObject* Load(std::string_view path);
    template <class T>
    static T* Load(std::string_view path) {
        GameObject* go = Load(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

  private:
    using RootMaker = std::function<GameObject*(std::string name)>;
    static void RegisterWithRoot(std::string path, Builder builder, RootMaker makeRoot);
};

class DataAssets {
  public:
    // A record read from the JSON text resource at `path`, cached per path and type.
    // Null when the resource is missing or not valid JSON (logged). A record type that declares
    // `void Sanitize(std::string_view source)` has it called once after reading, to refuse values
    // that parse but cannot be used.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        auto key = std::string(path) + "|" + typeid(T).name();
        if (auto cached = Find(key)) return std::static_pointer_cast<T>(cached);
        auto asset = Resources::LoadText(path);
        if (!asset) return nullptr;
        auto record = std::make_shared<T>();
        std::string error;
        if (!json::Read(asset->text, *record, &error)) {
            Log::Error("Data asset " + std::string(path) + " is not valid: " + error);
            return nullptr;
        }
        if constexpr (requires { record->Sanitize(path); }) record->Sanitize(path);
        Store(key, record);
        return record;
    }
    static void ClearCache();

  private:
    static std::shared_ptr<void> Find(const std::string& key);
    static void Store(const std::string& key, std::shared_ptr<void> value);
};

}  // namespace engine
