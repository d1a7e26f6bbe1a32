/*
 * Holds one set of shell settings for the whole process, and builds and opens the store and web
 * links that depend on it. The first read loads the asset; Set and Reload overwrite the same
 * stored object. A failed load is logged and leaves the defaults in use. Links are checked for
 * scheme and characters before they go to the platform.
 */
#include "shell/shell_config.h"

#include <optional>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/text_resources.h"
#include "engine/web/web.h"
#include "shell/ad_adapters.h"

namespace shell {

namespace {

std::optional<ShellConfig>& Current() {
    static std::optional<ShellConfig> config;
    return config;
}

ShellConfig ReadFile() {
    ShellConfig c;
    auto asset = engine::Resources::LoadText(ShellConfig::kResourcePath);
    if (!asset) {
        engine::Log::Error(std::string("Shell settings not found: ") + ShellConfig::kResourcePath);
        return c;
    }
    std::string error;
    if (!engine::json::Read(asset->text, c, &error)) {
        engine::Log::Error(std::string("Shell settings are not valid: ") + asset->file + ": " + error);
        // A failed read may already have filled some fields of c, so a fresh object is returned to
        // keep file values and defaults from mixing.
        return ShellConfig{};
    }
    return c;
}

}  // namespace

const ShellConfig& ShellConfig::Get() {
    if (!Current()) Current() = ReadFile();
    // The reference points at the shared object, so a caller that keeps it sees the values change
    // after Set or Reload.
    return *Current();
}

void ShellConfig::Set(const ShellConfig& config) {
    Current() = config;
}

void ShellConfig::Reload() {
    Current() = ReadFile();
}

void ShellConfig::ApplyToApplication() {
    const ShellConfig& c = Get();
    engine::Application::SetIdentity(c.packageIdentifier, c.version, c.companyName, c.productName);
    DataGame::Load();
    // An empty route name is a valid setting and ends here without an error.
    if (c.cannedWebRoutes.empty()) return;
    auto routes = engine::Resources::LoadText(c.cannedWebRoutes);
    if (!routes) {
        engine::Log::Error("Canned web answers not found: " + c.cannedWebRoutes);
        return;
    }
    engine::web::ApplyCannedJson(routes->text);
}

namespace links {

std::string OwnStorePage() {
    const ShellConfig& c = ShellConfig::Get();
    return c.storeAppDetailsUrl + "?id=" + c.packageIdentifier;
}

std::string DeveloperPage() {
    const ShellConfig& c = ShellConfig::Get();
    return c.storeDeveloperUrl + "?id=" + c.developerPageId;
}

bool HasSchemeAndNoControls(std::string_view url, std::initializer_list<std::string_view> schemes) {
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the <= 0x20 test,
        // so UTF-8 text would be refused.
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7f) return false;
    }
    for (std::string_view scheme : schemes) {
        if (url.size() > scheme.size() &&
            engine::text::EqualsIgnoreCase(url.substr(0, scheme.size()), scheme))
            return true;
    }
    return false;
}

bool IsOpenable(std::string_view url) {
    return HasSchemeAndNoControls(engine::text::Trim(url),
                                  {"http://", "https://", "market://", "itms-apps://"});
}

bool Open(std::string_view url) {
    if (!IsOpenable(url)) {
        engine::Log::Warning("Link not opened (only http, https and store links are): " + std::string(url));
        return false;
    }
    engine::Application::OpenURL(engine::text::Trim(url));
    return true;
}

}  // namespace links

}  // namespace shell
