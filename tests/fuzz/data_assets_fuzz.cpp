// The JSON settings and data assets the app reads at start: the shell's settings, the game's
// settings (whole asset and saved form), its string table, sprite registry and level list.
#include "main_game/data/game_settings.h"
#include "main_game/data/localization.h"
#include "main_game/data/sprite_assets.h"
#include "main_game/level/game_level_assets.h"
#include "shell/shell_config.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    fuzz::ReadsAndRoundTrips<shell::ShellConfig>(text);
    fuzz::ReadsAndRoundTrips<Lumora::Data::LumeqGameSettings>(text);
    fuzz::ReadsAndRoundTrips<Lumora::Data::LumeqGameSettings::SavedSettings>(text);
    fuzz::ReadsAndRoundTrips<Lumora::Data::Localization>(text);
    fuzz::ReadsAndRoundTrips<Lumora::Data::SpriteAssets>(text);
    fuzz::ReadsAndRoundTrips<Lumora::Data::GameLevelAssets>(text);
    Lumora::Data::LumeqGameSettings settings;
    settings.LoadJson(std::string(text));
    return 0;
}
