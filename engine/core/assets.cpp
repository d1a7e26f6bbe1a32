#include "engine/core/assets.h"

#include <unordered_map>
#include <vector>

#include "engine/core/engine_impl.h"

namespace engine {

namespace {
std::vector<std::pair<std::string, Prefabs::Builder>>& Registry() {
    static std::vector<std::pair<std::string, Prefabs::Builder>> r;
    return r;
}
std::unordered_map<std::string, std::shared_ptr<void>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<void>> c;
    return c;
}
}  // namespace

void Prefabs::Register(std::string path, Builder builder) {
    for (auto& [p, b] : Registry()) {
        if (p == path) {
            b = std::move(builder);
            return;
        }
    }
    Registry().emplace_back(std::move(path), std::move(builder));
}

bool Prefabs::Exists(std::string_view path) {
    for (auto& [p, b] : Registry()) {
        if (p == path) return true;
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
    for (auto& [p, builder] : Registry()) {
        if (p != path) continue;
        auto slash = p.rfind('/');
        GameObject* root =
            Engine::Get().CreateTemplateRoot(slash == std::string::npos ? p : p.substr(slash + 1));
        ++im.buildingTemplate;
        try {
            builder(*root);
        } catch (const std::exception& e) {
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
