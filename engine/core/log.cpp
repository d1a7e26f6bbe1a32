/*
 * Turns each message into a LogLine, prints it to stderr if both switches allow, then hands it to
 * the registered taps. The three level helpers all funnel into Write. The switches and the tap
 * list share one mutex-guarded state, which Write holds only long enough to take a snapshot.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool console = true;
    int nextTap = 1;
    std::vector<std::pair<int, Log::Tap>> taps;
};
// Built on first use, so logging during another file's static initialisation still finds a
// constructed state.
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Info";
}

void Log::Info(std::string_view text, const Object* context) {
    Write(LogLevel::Info, text, context);
}
void Log::Warning(std::string_view text, const Object* context) {
    Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) {
    Write(LogLevel::Error, text, context);
}

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    LogLine line;
    line.level = level;
    line.text = std::string(text);
    // Objects belong to the main thread: a line from another thread (an SDK callback) keeps its
    // text but not its context, whose lookup would race with objects being made and freed.
    bool mainThread = MainThread::isMainThread();
    if (context && mainThread && detail::SlotAlive(context->Id())) line.context = context->DescribeForLog();
    // Otherwise the frame stays 0.
    if (mainThread && Engine::isRunning()) line.frame = Engine::Get().time().frameCount;

    // Tap copies are called after the lock is released: the mutex is not recursive, so a tap that
    // logs or calls RemoveTap would deadlock under it. A tap removed meanwhile can still receive
    // this line.
    std::vector<Tap> taps;
    bool toConsole;
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        toConsole = s.enabled && s.console;
        taps.reserve(s.taps.size());
        for (auto& [id, tap] : s.taps) taps.push_back(tap);
    }
    if (toConsole) {
        if (line.context.empty())
            std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.text.c_str());
        else
            std::fprintf(stderr, "[%s] %s (%s)\n", LogLevelName(level), line.text.c_str(),
                         line.context.c_str());
    }
    for (auto& tap : taps) tap(line);
}

void Log::SetEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().enabled = on;
}

bool Log::Enabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

int Log::AddTap(Tap tap) {
    std::lock_guard lock(State().mutex);
    // Ids run 1, 2, 3 and are not reused after removal, so an old id cannot remove a newer tap.
    int id = State().nextTap++;
    State().taps.emplace_back(id, std::move(tap));
    return id;
}

// An unknown id erases nothing.
void Log::RemoveTap(int id) {
    std::lock_guard lock(State().mutex);
    std::erase_if(State().taps, [id](const auto& p) { return p.first == id; });
}

void Log::SetConsole(bool on) {
    std::lock_guard lock(State().mutex);
    State().console = on;
}

}  // namespace engine
