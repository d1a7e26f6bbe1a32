// The player and game records as decoded JSON (a record file whose Base64 was edited by hand or
// cut short reaches the same reader).
#include "main_game/data/player_data.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    if (fuzz::ReadsAndRoundTrips<Lumora::Data::PlayerData>(text)) {
        // What the game computes from a record read back stays in range.
        Lumora::Data::PlayerData record;
        engine::json::Read(text, record);
        (void)record.TotalStarsAllLevels();
        (void)record.GetHighestHighscore();
        for (auto type : {Lumora::BoosterType::MagicHat, Lumora::BoosterType::SpringShoes,
                          Lumora::BoosterType::MetalBoots}) {
            (void)record.GetTotalBoosterAmmount(type);
        }
    }
    fuzz::ReadsAndRoundTrips<Lumora::Data::GameData::SaveData>(text);
    return 0;
}
