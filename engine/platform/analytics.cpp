/*
 * Turns analytics events into an in-memory list, a log line and one line of a JSON-lines file. The
 * LogEvent overloads convert their value to text and meet in Log3, which records the call at once
 * and then brings the event to the main loop, where Write does the rest. The list and the file
 * name sit in one module reached through the platform services and are guarded by its mutex.
 * Without running services, events are dropped and the getters return empty results.
 */
#include "engine/platform/analytics.h"

#include <mutex>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/platform/services.h"
#include "engine/platform/settings_internal.h"

namespace engine::analytics {

namespace {

struct AnalyticsModule final : platform::ServiceModule {
    std::mutex m;
    std::vector<LoggedEvent> events;
    std::string file = "analytics.jsonl";

    AnalyticsModule() {
        std::string error;
        if (auto section = platform::detail::ConfigSection("analytics"); section && !Apply(*section, error))
            platform::detail::LogConfigError("analytics", error);
    }

    bool Apply(const nlohmann::json& section, std::string& error) {
        std::string name;
        if (!platform::detail::ReadMember(section, "file", name, error)) return false;
        // An empty name keeps the current file and still counts as success.
        if (name.empty()) return true;
        // Separators and dot names are refused so that the file stays directly in the data folder:
        // "a.jsonl" passes, "logs/a.jsonl" fails.
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." ||
            name == "..") {
            error = "file: a plain file name in the data folder";
            return false;
        }
        std::lock_guard lock(m);
        file = name;
        return true;
    }
};

AnalyticsModule* Module() {
    auto* s = platform::Services::Get();
    return s ? &s->Module<AnalyticsModule>() : nullptr;
}

void Write(LoggedEvent e) {
    AnalyticsModule* mod = Module();
    if (!mod) return;
    std::string path;
    {
        std::lock_guard lock(mod->m);
        mod->events.push_back(e);
        // The path is built under the lock, so the file work below runs without it and a settings
        // change in between cannot alter this event's target.
        path = files::DataPath(mod->file);
    }
    Log::Info("Analytics: " + e.name + (e.param.empty() ? "" : " " + e.param + "=" + e.value));
    // Frame and time are read here on the main loop, so a posted event carries the moment it is
    // written, not the moment of the call.
    nlohmann::json line = {{"name", e.name},
                           {"param", e.param},
                           {"value", e.value},
                           {"frame", Engine::Get().time().frameCount},
                           {"time", Clock::Now().ToIso8601()}};
    files::CreateDirectories(files::DataFolder());
    // Values may come from outside (a feed's package name): bad UTF-8 is replaced, not thrown.
    if (!files::AppendLine(path, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
        Log::Error("Analytics: cannot write " + path);
}

void Log3(std::string_view name, std::string_view param, std::string value) {
    // This must come before value is moved into the event below.
    platform::Record("analytics", "LogEvent", platform::ArgsText({name, param, value}));
    // The event owns its strings because the caller's views may be gone by the time a posted task
    // runs.
    LoggedEvent e{std::string(name), std::string(param), std::move(value)};
    // The file, the log and the list are written on the main loop only.
    if (MainThread::isMainThread())
        Write(std::move(e));
    else if (platform::Services::Get())
        MainThread::Post([e = std::move(e)]() mutable { Write(std::move(e)); });
}

}  // namespace

void Analytics::LogEvent(std::string_view name) {
    Log3(name, "", "");
}

void Analytics::LogEvent(std::string_view name, std::string_view param, std::string_view value) {
    Log3(name, param, std::string(value));
}

void Analytics::LogEvent(std::string_view name, std::string_view param, int64_t value) {
    Log3(name, param, std::to_string(value));
}

void Analytics::LogEvent(std::string_view name, std::string_view param, double value) {
    Log3(name, param, text::ToString(value));
}

std::vector<LoggedEvent> Analytics::Logged() {
    AnalyticsModule* mod = Module();
    if (!mod) return {};
    std::lock_guard lock(mod->m);
    return mod->events;
}

std::string Analytics::FilePath() {
    AnalyticsModule* mod = Module();
    if (!mod) return {};
    std::lock_guard lock(mod->m);
    return files::DataPath(mod->file);
}

}  // namespace engine::analytics

namespace engine::platform::detail {

bool ApplyAnalyticsSettings(const nlohmann::json& section, std::string& error) {
    auto* s = Services::Get();
    return s && s->Module<analytics::AnalyticsModule>().Apply(section, error);
}

}  // namespace engine::platform::detail
