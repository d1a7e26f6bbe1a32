// The window hooks of the runner.
#include "app/app_runner.h"
#include "engine/backend/window.h"

namespace app {

std::string WindowProblem() {
    return engine::backend::DisplayProblem();
}

int RunWindow(const std::string& screenshot, const std::function<bool()>& beforeFrame) {
    engine::backend::WindowOptions o;
    if (!screenshot.empty()) {
        // A picture for tests and documents: the same frames on every machine, silent, no
        // browser windows. It ends with the run (--frames, --seconds, the script's end) or when
        // the window closes.
        o.screenshot = screenshot;
        o.fixedStep = true;
        o.sound = false;
        o.openLinks = false;
    }
    return engine::backend::RunWindow(o, beforeFrame);
}

}  // namespace app
