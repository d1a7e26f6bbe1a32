// The window and UI hooks of the runner; they grow with the window backend and the UI.
#include "app/app_runner.h"

#include "engine/core/log.h"
#include "engine/ui/automation.h"

namespace app {

bool WindowAvailable() { return false; }

int RunWindow(const std::string&, long, const std::function<bool()>&) {
    engine::Log::Error("This build has no window backend");
    return 2;
}

bool ClickByPath(std::string_view path) { return engine::ClickButtonByPath(path); }

}  // namespace app
