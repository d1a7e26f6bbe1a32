#include "tests/shell/shell_fixture.h"

#include "app/scenes/scenes.h"
#include "engine/web/web.h"
#include "shell/ad_adapters.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "shell/my_ads.h"
#include "tests/support/http_server.h"

namespace shell_tests {

void ShellTest::SetUp() {
    EngineTest::SetUp();
    shell::MainAll::_indexGame = 0;
    shell::GameHooks::ClearAll();
    // The app's registrations: its scenes, the games' hooks and the keys they store.
    app::RegisterScenes();
    config = shell::ShellConfig{};
    config.cannedWebRoutes.clear();
    // Nothing reaches the outside: a test that wants a feed serves one itself.
    config.feedUrl = "http://127.0.0.1:9/Dashmere.txt";
    ApplyConfig();
    shell::DataGame::Load();
    engine::web::SetCannedOnly(true);
}

void ShellTest::TearDown() {
    shell::GameHooks::ClearAll();
    EngineTest::TearDown();
}

int ShellTest::Events(std::string_view name, std::string_view param, std::string_view value) {
    int n = 0;
    for (const auto& e : engine::analytics::Analytics::Logged()) {
        if (e.name == name && e.param == param && (value.empty() || e.value == value)) ++n;
    }
    return n;
}

bool ShellTest::Until(const std::function<bool()>& done, double seconds) {
    return testing_support::RunFramesUntil(done, seconds);
}

}  // namespace shell_tests
