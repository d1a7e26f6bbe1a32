/*
 * Holds two process-wide stores: template recipes by path and a cache of loaded data records.
 * Registering only stores a recipe; the first load of a path runs it and keeps the built object
 * with the running engine, so the next engine run builds anew from the same recipes. Cached
 * records are type-erased, and the header's Load template makes their keys and casts them back.
 */
#include "engine/core/assets.h"

#include <unordered_map>
#include <vector>

#include "engine/core/engine_impl.h"

namespace engine {

namespace {
struct Registered {
    std::string path;
    Prefabs::Builder builder;
    std::function<GameObject*(std::string)> makeRoot;  // empty: a plain transform
};
// Created on first use, so registrations made during static initialisation find it ready.
std::vector<Registered>& Registry() {
    static std::vector<Registered> r;
    return r;
}
std::unordered_map<std::string, std::shared_ptr<void>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<void>> c;
    return c;
}
}  // namespace

void Prefabs::Register(std::string path, Builder builder) {
    RegisterWithRoot(std::move(path), std::move(builder), {});
}

void Prefabs::RegisterWithRoot(std::string path, Builder builder, RootMaker makeRoot) {
    for (auto& r : Registry()) {
        // A repeated path swaps the recipe in place. Load still returns a template built from the
        // old recipe while that object lives.
        if (r.path == path) {
            r.builder = std::move(builder);
            r.makeRoot = std::move(makeRoot);
            return;
        }
    }
    Registry().push_back({std::move(path), std::move(builder), std::move(makeRoot)});
}

bool Prefabs::Exists(std::string_view path) {
    for (auto& r : Registry()) {
        if (r.path == path) return true;
    }
    return false;
}

GameObject* Prefabs::Load(std::string_view path) {
    Engine::Impl& im = detail::Impl();
    std::string key(path);
    if (auto it = im.prefabs.find(key); it != im.prefabs.end()) {
        if (GameObject* alive = it->second.Get()) return alive;
        im.prefabs.erase(it);  // destroyed by game code: built again
    }
    for (auto& [p, builder, makeRoot] : Registry()) {
        if (p != path) continue;
        auto slash = p.rfind('/');
        // "ui/Panel" gives "Panel"; a path without a slash is the name itself.
        std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
        GameObject* root = nullptr;
        if (makeRoot) {
            ++im.buildingTemplate;
            root = makeRoot(std::move(name));
            --im.buildingTemplate;
        } else {
            root = Engine::Get().CreateTemplateRoot(std::move(name));
        }
        // A count, not a flag: a builder may load another template, and ending that one must not
        // end this one.
        ++im.buildingTemplate;
        try {
            builder(*root);
        } catch (const std::exception& e) {
            // Catching here lets the count drop again. The root is still cached, with whatever the
            // builder added before it threw.
            Log::Error("Building template " + p + " failed: " + e.what());
        }
        --im.buildingTemplate;
        im.prefabs[key] = root;
        return root;
    }
    return nullptr;
}

void DataAssets::ClearCache() {
    Cache().clear();
}
std::shared_ptr<void> DataAssets::Find(const std::string& key) {
    auto it = Cache().find(key);
    return it == Cache().end() ? nullptr : it->second;
}
void DataAssets::Store(const std::string& key, std::shared_ptr<void> value) {
    Cache()[key] = std::move(value);
}

}  // namespace engine
