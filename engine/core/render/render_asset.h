// Shared drawing assets (textures, sprites, materials, meshes, fonts, shaders): plain objects held
// through std::shared_ptr, never scene objects. A set-up field of such a type is copied by
// Instantiate as the same shared asset and written to JSON by the asset's name; reading JSON
// looks the name up in the type's library, where games register their named assets.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/reflect.h"

namespace engine {

class RenderAsset {
  public:
    virtual ~RenderAsset() = default;
    std::string name;
};

// Named assets of one type, for scene data that refers to them by name. Lives for the process.
template <class T>
class AssetLibrary {
  public:
    static void Add(std::shared_ptr<T> asset) {
        if (asset) Map()[asset->name] = std::move(asset);
    }
    static std::shared_ptr<T> Find(std::string_view name) {
        auto it = Map().find(std::string(name));
        return it == Map().end() ? nullptr : it->second;
    }
    static void Remove(std::string_view name) { Map().erase(std::string(name)); }
    static void Clear() { Map().clear(); }

  private:
    static std::unordered_map<std::string, std::shared_ptr<T>>& Map() {
        static std::unordered_map<std::string, std::shared_ptr<T>> m;
        return m;
    }
};

template <class T>
requires std::is_base_of_v<RenderAsset, T>
struct FieldTraits<std::shared_ptr<T>> {
    static constexpr bool kHasRefs = false;
    static void ToJson(const std::shared_ptr<T>& v, Json& out, const JsonRefContext&) {
        if (v)
            out = v->name;
        else
            out = nullptr;
    }
    static bool FromJson(std::shared_ptr<T>& v, const Json& in, const JsonRefContext&) {
        if (in.is_null()) {
            v.reset();
            return true;
        }
        if (!in.is_string()) return false;
        v = AssetLibrary<T>::Find(in.get<std::string>());
        return true;
    }
};

}  // namespace engine
