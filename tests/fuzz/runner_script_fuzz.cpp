// A headless runner script (--script FILE): the parse either takes every line, with numbers finite
// and within the runner's limits, or names the first bad one.
#include <algorithm>
#include <cmath>

#include "app/script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const auto scenes = [](std::string_view scene) { return scene == "MainMenu" || scene == "SampleScene"; };
    const app::script::Parsed parsed = app::script::Parse(text, scenes);
    int lines = 1;
    for (char c : text) lines += c == '\n';
    if (parsed.isOk()) {
        int previous = 0;
        for (const auto& command : parsed.commands) {
            FUZZ_CHECK(command.line > previous && command.line <= lines);
            previous = command.line;
            const double limit = std::max({app::script::kMaxWaitSeconds, app::script::kMaxFrames,
                                           app::script::kMaxCoordinate, app::script::kMaxTimeScale});
            for (double n : command.numbers) FUZZ_CHECK(std::isfinite(n) && std::fabs(n) <= limit);
        }
    } else {
        FUZZ_CHECK(parsed.errorLine >= 1 && parsed.errorLine <= lines && !parsed.error.empty());
        FUZZ_CHECK(parsed.commands.empty());
    }
    return 0;
}
