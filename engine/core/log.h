// The engine's logger: info, warning, error lines with an optional context object.
// A global switch silences the console; taps still receive every line (tests, log files).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string context;  // "Name (Namespace.Type)" of the context object, or empty
    int64_t frame = 0;
};

class Log {
  public:
    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

    // The console switch; the shell turns it off at start. Taps are not affected.
    static void SetEnabled(bool on);
    static bool Enabled();

    // A tap receives every line, whether the console switch is on or off.
    using Tap = std::function<void(const LogLine&)>;
    static int AddTap(Tap tap);
    static void RemoveTap(int id);

    // Whether lines reach stderr when enabled (the headless runner and tests keep it quiet).
    static void SetConsole(bool on);
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
