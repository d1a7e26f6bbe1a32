// Analytics stand-in: events of three strings (name, parameter name, parameter value). Each one
// goes to the diagnostic log as "Analytics: <name> <param>=<value>" and as one JSON line to
// "analytics.jsonl" in the data folder: {"name", "param", "value", "frame", "time"}. Any thread;
// off the main loop the log line is posted to the main loop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::analytics {

struct LoggedEvent {
    std::string name;
    std::string param;
    std::string value;
};

class Analytics {
  public:
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view param, std::string_view value);
    static void LogEvent(std::string_view name, std::string_view param, int64_t value);
    static void LogEvent(std::string_view name, std::string_view param, double value);

    // This run's events, in order.
    static std::vector<LoggedEvent> Logged();
    // The JSON-lines file (default "analytics.jsonl" in the data folder; settings key "file").
    static std::string FilePath();
};

}  // namespace engine::analytics
