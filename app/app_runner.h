// The app's entry and the pieces it plugs together.
#pragma once

#include <functional>
#include <string>

namespace app {

int Run(int argc, char** argv);

// --pin-clocks: the wall clocks (date, time of day, tick count) keep their current values and
// from now on advance with the engine's real-time clock (1/60 s a headless frame).
void PinWallClocks();

// Why no window can be opened here (no display, or the display failed); empty when one can.
std::string WindowProblem();
// Runs the frame loop in a window until quit, or until `beforeFrame` returns false. With a
// screenshot path, writes the last frame as PNG and exits. 0 on success, 1 when the screenshot
// could not be written, 2 when no window could be opened.
int RunWindow(const std::string& screenshot, const std::function<bool()>& beforeFrame);

}  // namespace app
