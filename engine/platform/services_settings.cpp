#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/text_resources.h"
#include "engine/platform/ads.h"
#include "engine/platform/services.h"
#include "engine/platform/settings_internal.h"

namespace engine::platform {

namespace detail {

// A missing asset or section is normal and gives nullopt silently; only an asset that is not a
// JSON object is logged. The asset is loaded and parsed again on each call.
std::optional<nlohmann::json> ConfigSection(const char* name) {
    auto cfg = Resources::LoadText("Config/platform_services");
    if (!cfg) return std::nullopt;
    // With exceptions switched off, bad text yields a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(cfg->text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        LogConfigError(name, "Config/platform_services is not a JSON object");
        return std::nullopt;
    }
    auto it = doc.find(name);
    if (it == doc.end()) return std::nullopt;
    return *it;
}

void LogConfigError(const char* section, const std::string& error) {
    Log::Error(std::string("Platform services: bad settings ") + section + ": " + error);
}

}  // namespace detail

bool ApplySettingsJson(std::string_view json) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Platform services: settings are not a JSON object");
        return false;
    }
    using Apply = bool (*)(const nlohmann::json&, std::string&);
    // This order, not the document's, decides what is in effect after a failure: with a bad
    // "attribution", analytics and crashReporting are already applied and android is not reached.
    const std::pair<const char*, Apply> sections[] = {{"analytics", &detail::ApplyAnalyticsSettings},
                                                      {"crashReporting", &detail::ApplyCrashSettings},
                                                      {"attribution", &detail::ApplyAttributionSettings},
                                                      {"android", &detail::ApplyAndroidSettings}};
    if (auto it = doc.find("ads"); it != doc.end()) {
        if (!ads::ApplySettingsJson(it->dump())) return false;
    }
    for (const auto& [name, apply] : sections) {
        auto it = doc.find(name);
        if (it == doc.end()) continue;
        // Logged as it stands when the section is not an object, since apply is then skipped.
        std::string error = "not an object";
        if (!it->is_object() || !apply(*it, error)) {
            detail::LogConfigError(name, error);
            return false;
        }
    }
    return true;
}

}  // namespace engine::platform
