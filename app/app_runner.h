// The app's entry and the pieces it plugs together.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace app {

int Run(int argc, char** argv);

// Whether a window can be opened here (a display, and the window backend built in).
bool WindowAvailable();
// Runs the frame loop in a window until quit (or `frames` frames, when 0 or more); `beforeFrame`
// feeds the script. With a screenshot path, writes the last frame as PNG and exits.
int RunWindow(const std::string& screenshot, long frames, const std::function<bool()>& beforeFrame);
// The script's "click": presses the UI button at that object path.
bool ClickByPath(std::string_view path);

}  // namespace app
