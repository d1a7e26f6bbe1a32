/*
 * Resolves extensionless resource paths to files below one root folder and reads each whole into a
 * TextAsset that owns its text. Both loaders vet the path before joining it to the root, then hand
 * the chosen file to ReadAsset. LoadText probes the known extensions in order, while LoadAllText
 * lists a folder and sorts what it finds. The root string is the shared state, so changing it
 * affects later loads only.
 */
#include "engine/core/text_resources.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

#ifndef GAMES_SOURCE_DIR
#define GAMES_SOURCE_DIR "."
#endif

namespace engine::Resources {

namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 6> kExtensions = {"txt", "json", "xml", "tmx", "csv", "bytes"};

// A function-local static is built on first use, so the root can be set or read even while other
// globals are still being initialised.
std::string& RootSetting() {
    static std::string root = DefaultAssetsRoot();
    return root;
}

bool CheckPath(std::string_view path) {
    if (IsSafePath(path)) return true;
    // The explicit length 1 matters: measured as a C string, the NUL literal would be empty and
    // nothing would be replaced.
    Log::Error("Bad resource path: " + text::ReplaceAll(path, std::string_view("\0", 1), "\\0"));
    return false;
}

std::string Join(std::string_view a, std::string_view b) {
    std::string out(a);
    if (b.empty()) return out;
    if (!out.empty() && out.back() != '/') out += '/';
    out += b;
    return out;
}

std::string_view TrimSlashes(std::string_view s) {
    while (!s.empty() && s.back() == '/') s.remove_suffix(1);
    return s;
}

std::optional<TextAsset> ReadAsset(const std::string& file, std::string name, std::string path,
                                   std::string_view ext) {
    TextAsset asset;
    if (!files::ReadAllText(file, asset.text)) return std::nullopt;
    // The three bytes are the UTF-8 byte order mark; a .bytes asset keeps them because its content
    // must stay exact.
    if (ext != "bytes" && asset.text.starts_with("\xEF\xBB\xBF")) asset.text.erase(0, 3);
    asset.name = std::move(name);
    asset.path = std::move(path);
    asset.file = file;
    return asset;
}

bool IsRegularFile(const std::string& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

}  // namespace

std::string DefaultAssetsRoot() {
    return GAMES_SOURCE_DIR "/assets";
}

void SetAssetsRoot(std::string_view path) {
    RootSetting() = std::string(TrimSlashes(path));
}

std::string AssetsRoot() {
    return RootSetting();
}

bool IsSafePath(std::string_view path) {
    if (path.starts_with('/')) return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
    for (const std::string& part : text::Split(path, '/'))
        if (part == "..") return false;
    return true;
}

std::optional<TextAsset> LoadText(std::string_view path) {
    // IsSafePath accepts an empty path, which LoadAllText needs for the root folder itself, so it
    // is turned away here.
    if (path.empty()) {
        Log::Error("Bad resource path: ");
        return std::nullopt;
    }
    if (!CheckPath(path)) return std::nullopt;
    std::string base = Join(RootSetting(), path);
    size_t slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    for (std::string_view ext : kExtensions) {
        std::string file = base + "." + std::string(ext);
        if (!IsRegularFile(file)) continue;
        // The first existing file decides: if reading it fails, the result is empty and later
        // extensions are not tried.
        return ReadAsset(file, name, std::string(path), ext);
    }
    return std::nullopt;
}

std::vector<TextAsset> LoadAllText(std::string_view folder) {
    std::vector<TextAsset> out;
    if (!CheckPath(folder)) return out;
    std::string_view clean = TrimSlashes(folder);
    std::string dir = Join(RootSetting(), clean);

    struct Found {
        std::string name;
        size_t extIndex;
        std::string file;
    };
    std::vector<Found> found;
    std::error_code ec;
    // A folder that cannot be opened ends the loop at once and gives an empty list; an error
    // midway keeps the files found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::string fileName = it->path().filename().string();
        if (fileName.starts_with('.')) continue;
        // Only the last dot splits the name, so "a.b.json" becomes "a.b" with extension "json".
        size_t dot = fileName.rfind('.');
        if (dot == std::string::npos) continue;
        std::string_view ext = std::string_view(fileName).substr(dot + 1);
        auto pos = std::find(kExtensions.begin(), kExtensions.end(), ext);
        if (pos == kExtensions.end()) continue;
        found.push_back(
            {fileName.substr(0, dot), static_cast<size_t>(pos - kExtensions.begin()), it->path().string()});
    }
    // Directory iteration has no specified order, so sorting makes the result repeatable.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.name != b.name) return a.name < b.name;  // std::string compares bytes as unsigned
        return a.extIndex < b.extIndex;
    });
    for (Found& f : found) {
        std::string path = clean.empty() ? f.name : std::string(clean) + "/" + f.name;
        if (auto asset = ReadAsset(f.file, f.name, std::move(path), kExtensions[f.extIndex]))
            out.push_back(std::move(*asset));
    }
    return out;
}

}  // namespace engine::Resources
