// Shared by the fuzz targets: each target is one file defining LLVMFuzzerTestOneInput (and, when
// it needs set-up, LLVMFuzzerInitialize). Built with clang it links libFuzzer (tools/fuzz);
// built with the project's compiler it links replay_main.cpp instead, an ordinary test that runs
// the target once on every seed and reproducer it is given.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"

// Aborts (a finding for the fuzzer, a failure for the replay) when a property does not hold.
#define FUZZ_CHECK(cond)                                                                       \
    do {                                                                                       \
        if (!(cond)) {                                                                         \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Log lines go nowhere (writing them would be most of the time spent per input), and the data
// folder is a temporary one of this process, never the user's.
inline void Setup() {
    engine::Log::SetConsole(false);
    // In memory where the system has it: the store's target syncs its file on every save.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    static const std::string folder = (base / ("games-fuzz-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    engine::files::SetDataFolder(folder);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
}

// A record that reads from the text writes a text that reads back to the same record.
template <class T>
bool ReadsAndRoundTrips(std::string_view text) {
    T first{};
    if (!engine::json::Read(text, first)) return false;
    const std::string written = engine::json::Write(first);
    T second{};
    FUZZ_CHECK(engine::json::Read(written, second));
    FUZZ_CHECK(engine::json::Write(second) == written);
    return true;
}

}  // namespace fuzz
