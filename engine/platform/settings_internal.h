// Settings sections of the stand-ins, applied by platform::ApplySettingsJson.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine::platform::detail {

bool ApplyAnalyticsSettings(const nlohmann::json& section, std::string& error);
bool ApplyCrashSettings(const nlohmann::json& section, std::string& error);
bool ApplyAttributionSettings(const nlohmann::json& section, std::string& error);
bool ApplyAndroidSettings(const nlohmann::json& section, std::string& error);

// The section of assets "Config/platform_services" for one stand-in, if the file has it.
std::optional<nlohmann::json> ConfigSection(const char* name);
void LogConfigError(const char* section, const std::string& error);

// Reads `key` into `out` when present; false with `error` set on a wrong type.
template <class T>
bool ReadMember(const nlohmann::json& o, const char* key, T& out, std::string& error) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    try {
        out = it->get<T>();
        return true;
    } catch (const std::exception& e) {
        error = std::string(key) + ": " + e.what();
        return false;
    }
}

}  // namespace engine::platform::detail
