// The tile-map fuzz target as an ordinary test: every file of its corpus (the shipped maps and the
// reproducers) goes through it under the sanitizer build.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/text_resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

TEST(TileMapFuzzCorpus, EveryInputPassesTheTarget) {
    const auto folder = std::filesystem::path(engine::Resources::DefaultAssetsRoot()).parent_path() /
                        "tests" / "fuzz" / "corpus" / "tile_map";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string s = bytes.str();
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size()), 0);
        ++files;
    }
    EXPECT_GE(files, 10);
    const uint8_t empty = 0;
    EXPECT_EQ(LLVMFuzzerTestOneInput(&empty, 0), 0);
}

}  // namespace
