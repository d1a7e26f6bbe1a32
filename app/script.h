// The headless runner's script: one command a line, '#' starts a comment. Parsing needs no engine
// run, so it is a plain function (the runner's fuzz target calls it).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app::script {

struct Command {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

struct Parsed {
    std::vector<Command> commands;
    // The first bad line (0 when every line is good) and what is wrong with it.
    int errorLine = 0;
    std::string error;
    bool ok() const { return errorLine == 0; }
};

// Parses a whole script. `sceneExists` checks the scene of `load` (no check when empty).
Parsed Parse(std::string_view text, const std::function<bool(std::string_view)>& sceneExists = {});

// A number argument the parse accepted, as the runner uses it.
float Num(const std::string& s);

}  // namespace app::script
