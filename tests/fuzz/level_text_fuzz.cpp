// A level text of the block-lighting game.
#include "main_game/level/level_records.h"
#include "tests/fuzz/fuzz_support.h"

// Reads arbitrary text as a level and checks that an accepted level survives being written and
// read again.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Lumora::Game::GameLevelData level;
    if (!Lumora::Game::GameLevelData::FromText(fuzz::Text(data, size), "fuzz", level)) return 0;
    Lumora::Game::GameLevelData again;
    // Whatever the reader accepts must be accepted again once written, under the same name.
    FUZZ_CHECK(Lumora::Game::GameLevelData::FromText(engine::json::Write(level), "fuzz", again));
    FUZZ_CHECK(again.IsEqual(level));
    return 0;
}
