// Shared set-up of the shell tests: a fresh engine with the shell's statics reset, the app's
// registrations made, and settings that reach no outside host.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/analytics.h"
#include "engine/platform/services.h"
#include "shell/shell_config.h"
#include "tests/support/engine_fixture.h"

namespace shell_tests {

class ShellTest : public testing_support::EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Settings for this test (applied in SetUp; change and call ApplyConfig again).
    shell::ShellConfig config;
    void ApplyConfig() { shell::ShellConfig::Set(config); }

    // Analytics events of this run with that name and value ("" for any value).
    static int Events(std::string_view name, std::string_view param, std::string_view value = {});
    // Runs frames until `done` holds (real transfers are waited for between frames).
    static bool Until(const std::function<bool()>& done, double seconds = 10);
};

}  // namespace shell_tests
