// The headless runner's script: one command a line, '#' starts a comment. Parsing needs no engine.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app::script {

enum class Verb { Wait, Frames, Tap, Touch, Mouse, Key, Click, Load, ExpectScene, Log, TimeScale };

struct Command {
    int line = 0;
    Verb verb = Verb::Log;
    // touch: "down" | "move" | "up"; mouse: "down" | "up" | "move"; key: "down" | "up" | "press".
    std::string action;
    // key: the key's name; click: the object path; load, expect-scene: the scene; log: the text.
    std::string text;
    // The command's numbers, checked finite and in range: wait seconds; frames count; x and y of a
    // tap, touch or mouse move (then the finger); the mouse button; the time scale.
    std::vector<double> numbers;
};

struct Parsed {
    std::vector<Command> commands;
    // The first bad line (0 when every line is good) and what is wrong with it.
    int errorLine = 0;
    std::string error;
    bool isOk() const { return errorLine == 0; }
};

// Parses a whole script. `sceneExists` checks the scene of `load` (no check when empty).
Parsed Parse(std::string_view text, const std::function<bool(std::string_view)>& sceneExists = {});

// Every command with its arguments and ranges, one a line, for --help.
const char* Help();

// Limits of the numbers.
inline constexpr double kMaxWaitSeconds = 86400;
inline constexpr double kMaxFrames = 10'000'000;
inline constexpr double kMaxCoordinate = 100'000;
inline constexpr int kMaxFinger = 9;
inline constexpr int kMaxMouseButton = 2;
inline constexpr double kMaxTimeScale = 100;

}  // namespace app::script
