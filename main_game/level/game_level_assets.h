// The level list: the level texts in play order (position 0 is level 1), read from the data asset
// "GameLevelAssets" at the assets root, where `allLevels` lists resource paths
// ("GameLevels/Level01"), and refreshed from the level folder at every game start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "main_game/flow/singletons.h"
#include "main_game/level/level_records.h"

namespace Lumora::Data {
// A text resource held by a data asset; null when the resource it named is gone.
using TextResource = std::shared_ptr<const engine::TextAsset>;

}  // namespace Lumora::Data

// A text resource in a data asset is written and read as its resource path.
template <>
struct engine::FieldTraits<Lumora::Data::TextResource> {
    static constexpr bool kHasRefs = false;
    static void ToJson(const Lumora::Data::TextResource& v, Json& out, const JsonRefContext&) {
        if (v)
            out = v->path;
        else
            out = nullptr;
    }
    static bool FromJson(Lumora::Data::TextResource& v, const Json& in, const JsonRefContext&);
};

namespace Lumora::Data {

class GameLevelAssets : public Singletons::SingletonAsset<GameLevelAssets> {
  public:
    static constexpr const char* kFullName = "Lumora.Data.GameLevelAssets";

    std::vector<TextResource> allLevels;

    static inline const std::string LevelsFolderDefault = "GameLevels/";
    static inline std::string LevelsFolder = LevelsFolderDefault;

    void Reflect(engine::Reflector& r) { r("allLevels", allLevels); }

    // Refreshes `allLevels` from the folder `LevelsFolder`: the authored order wins for texts still
    // in the folder, new texts follow in loader order, texts that left the folder drop out.
    void UpdateAllLevels();

    // The first text whose record carries this uid, or null.
    TextResource GetByUid(const std::string& uid) const;

    // Number of entries in the list, missing ones included.
    int LevelCount() const { return static_cast<int>(allLevels.size()); }

    // The text of the 1-based level number; null, with the error "No level with idx: " and the
    // number, when the number lies outside the list or its entry is missing.
    TextResource GetLevel(int levelNumber) const;
    // GetLevel, then the text read into `out`; false (logged) when either step fails.
    bool ReadLevel(int levelNumber, Game::GameLevelData& out) const;
};

}  // namespace Lumora::Data
