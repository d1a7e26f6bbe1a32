#include "app/app_runner.h"

#include "engine/core/core.h"

namespace app {
int Run(int, char**) {
    engine::Engine::Init();
    engine::Engine::Get().RunFrames(60);
    engine::Engine::Shutdown();
    return 0;
}
}  // namespace app
