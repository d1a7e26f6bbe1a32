/*
 * Hands the shell's three event strings, unchanged, to the engine's analytics.
 */
#include "shell/analytics.h"

#include "engine/platform/analytics.h"

namespace shell {

void LogAnalyticsEvent(std::string_view name, std::string_view param, std::string_view value) {
    engine::analytics::Analytics::LogEvent(name, param, value);
}

}  // namespace shell
