/*
 * Keeps the ordered list of level texts in step with the level folder and finds a text by number
 * or uid. UpdateAllLevels merges the folder into the list, and ReadLevel builds on GetLevel.
 * Entries may be null, so lookups test them first.
 */
#include "main_game/level/game_level_assets.h"

#include <algorithm>

bool engine::FieldTraits<Lumora::Data::TextResource>::FromJson(Lumora::Data::TextResource& v, const Json& in,
                                                               const JsonRefContext&) {
    if (in.is_null()) {
        v.reset();
        return true;
    }
    if (!in.is_string()) return false;
    auto path = in.get<std::string>();
    // A path that no longer loads gives a null entry and still counts as success, so one lost file
    // does not fail the asset and later entries keep their positions.
    if (auto asset = Resources::LoadText(path)) {
        v = std::make_shared<const TextAsset>(std::move(*asset));
    } else {
        Log::Warning("Text resource not found: " + path);
        v.reset();
    }
    return true;
}

namespace Lumora::Data {

namespace {
// Two entries name the same resource when they were read from the same file.
bool SameText(const TextResource& a, const TextResource& b) {
    // Compares files, not pointers, because each load makes new TextAsset objects. Null matches
    // nothing, not even null.
    return a && b && a->file == b->file;
}

bool ContainsText(const std::vector<TextResource>& list, const TextResource& t) {
    return std::any_of(list.begin(), list.end(), [&](const TextResource& e) { return SameText(e, t); });
}
}  // namespace

void GameLevelAssets::UpdateAllLevels() {
    std::erase_if(allLevels, [](const TextResource& t) { return !t; });

    std::vector<TextResource> loaded;
    for (auto& asset : engine::Resources::LoadAllText(LevelsFolder))
        loaded.push_back(std::make_shared<const engine::TextAsset>(std::move(asset)));

    // With the list C, A, X and the folder A, B, C, this drops X, the next line leaves only B in
    // loaded, and the append gives C, A, B.
    std::erase_if(allLevels, [&](const TextResource& t) { return !ContainsText(loaded, t); });
    std::erase_if(loaded, [&](const TextResource& t) { return ContainsText(allLevels, t); });
    allLevels.insert(allLevels.end(), loaded.begin(), loaded.end());

    // Removes repeats already in the list, keeping the first of each.
    std::vector<TextResource> unique;
    for (auto& t : allLevels) {
        if (!ContainsText(unique, t)) unique.push_back(t);
    }
    allLevels = std::move(unique);
}

TextResource GameLevelAssets::GetByUid(const std::string& uid) const {
    for (const auto& t : allLevels) {
        if (!t) continue;
        Game::GameLevelData record;
        std::string error;
        // Parses the texts one after another until one matches; unreadable ones are passed over
        // without a log entry.
        if (engine::json::Read(t->text, record, &error) && record.uid == uid) return t;
    }
    return nullptr;
}

TextResource GameLevelAssets::GetLevel(int levelNumber) const {
    if (levelNumber >= 1 && levelNumber <= LevelCount()) {
        if (const auto& t = allLevels[static_cast<size_t>(levelNumber - 1)]) return t;
    }
    engine::Log::Error("No level with idx: " + std::to_string(levelNumber));
    return nullptr;
}

bool GameLevelAssets::ReadLevel(int levelNumber, Game::GameLevelData& out) const {
    TextResource text = GetLevel(levelNumber);
    if (!text) return false;
    return Game::GameLevelData::FromText(*text, out);
}

}  // namespace Lumora::Data
