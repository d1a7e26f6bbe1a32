// The window and UI hooks of the runner.
#include "app/app_runner.h"
#include "engine/backend/window.h"
#include "engine/core/log.h"
#include "engine/ui/automation.h"

namespace app {

bool WindowAvailable() {
    return engine::backend::DisplayAvailable();
}

int RunWindow(const std::string& screenshot, long frames, const std::function<bool()>& beforeFrame) {
    engine::backend::WindowOptions o;
    o.frames = frames;
    if (!screenshot.empty()) {
        // A picture for tests and documents: the same frames on every machine, silent, no
        // browser windows. It ends after --frames, at the end of the script, or when closed.
        o.screenshot = screenshot;
        o.fixedStep = true;
        o.sound = false;
        o.openLinks = false;
    }
    return engine::backend::RunWindow(o, beforeFrame);
}

bool ClickByPath(std::string_view path) {
    return engine::ClickButtonByPath(path);
}

}  // namespace app
