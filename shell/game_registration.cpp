/*
 * Stores what the folders register in one process-wide registry and answers lookups against it. A
 * scene is recorded here with its folder and then passed to the scene manager; preference keys and
 * key prefixes stay here for IsRegisteredStoredKey.
 */
#include "shell/game_registration.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace shell {

namespace {

struct Registry {
    std::vector<std::string> keys;
    std::vector<std::string> families;
    std::map<std::string, std::string, std::less<>> sceneFolders;
};

Registry& Get() {
    static Registry registry;
    return registry;
}

// Skipping empty values matters for families: an empty prefix would make IsRegisteredStoredKey
// match every key.
void AddOnce(std::vector<std::string>& list, std::string_view value) {
    if (value.empty()) return;
    if (std::find(list.begin(), list.end(), value) == list.end()) list.emplace_back(value);
}

}  // namespace

void GameRegistration::BuildScene(const std::string& name, int buildIndex, engine::SceneBuilder build) {
    auto& folders = Get().sceneFolders;
    auto it = folders.find(name);
    // A folder may repeat its own scene name; another folder's claim stops here, before the scene
    // manager sees it.
    if (it != folders.end() && it->second != folder_) {
        engine::Log::Error("Scene '" + name + "' of " + folder_ + " is already registered by " + it->second);
        return;
    }
    folders[name] = folder_;
    engine::SceneManager::Register(name, buildIndex, std::move(build));
}

void GameRegistration::StoredKeys(std::initializer_list<std::string_view> keys) {
    for (std::string_view k : keys) AddOnce(Get().keys, k);
}

void GameRegistration::StoredKeyFamilies(std::initializer_list<std::string_view> prefixes) {
    for (std::string_view p : prefixes) AddOnce(Get().families, p);
}

bool IsRegisteredStoredKey(std::string_view key) {
    const Registry& r = Get();
    for (const std::string& k : r.keys) {
        if (engine::text::EqualsIgnoreCase(key, k)) return true;
    }
    for (const std::string& p : r.families) {
        // The size test comes first: against "skin_", "skin_3" compares its first five characters
        // and matches, while "skin" is too short.
        if (key.size() >= p.size() && engine::text::EqualsIgnoreCase(key.substr(0, p.size()), p)) return true;
    }
    return false;
}

std::string FolderOfScene(std::string_view scene) {
    const auto& folders = Get().sceneFolders;
    auto it = folders.find(scene);
    return it == folders.end() ? std::string() : it->second;
}

}  // namespace shell
