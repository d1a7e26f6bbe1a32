// Text resources shipped with the app: level texts, string tables, tile maps, settings.
// A resource is named by its path below the assets folder without the extension
// ("GameLevels/Level1"); the file may be .txt, .json, .xml, .tmx, .csv or .bytes, tried in that
// order. Paths never leave the assets folder: an absolute path, a ".." part, a backslash or a NUL
// is refused with the error "Bad resource path: <path>" and loads nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextAsset {
    std::string name;  // file name without extension: "Level1"
    std::string path;  // resource path without extension: "GameLevels/Level1"
    std::string file;  // the file that was read
    std::string text;  // the content; a UTF-8 byte order mark is dropped (except for .bytes)

    std::span<const uint8_t> bytes() const {
        return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    }
};

namespace Resources {

// The assets folder; by default the source tree's "assets".
void SetAssetsRoot(std::string_view path);
std::string AssetsRoot();
// The assets folder of the source tree the engine was built from.
std::string DefaultAssetsRoot();

// The first file found for the path, or nothing (a missing resource is not logged).
std::optional<TextAsset> LoadText(std::string_view path);
// Every text resource directly in the folder ("" is the assets folder itself; not recursive),
// in byte-wise order of name ("Level10" before "Level2"); the same name with two extensions
// gives two assets, in the extension order above.
std::vector<TextAsset> LoadAllText(std::string_view folder);

// Whether a resource path stays inside the assets folder (no logging).
bool IsSafePath(std::string_view path);

}  // namespace Resources
}  // namespace engine
