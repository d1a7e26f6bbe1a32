// The player record's file as it lies on disk: Base64 of the record's JSON.
#include "engine/core/text.h"
#include "main_game/data/file_manager.h"
#include "main_game/data/player_data.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text =
        Lumora::Data::FileManager::DecryptString(engine::text::Trim(fuzz::Text(data, size)));
    for (char c : text) FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80);  // ASCII only, as written
    fuzz::ReadsAndRoundTrips<Lumora::Data::PlayerData>(text);
    return 0;
}
