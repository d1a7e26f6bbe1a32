// An engine test with the block-lighting game's process-wide state back at a fresh app start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "main_game/data/player_data.h"
#include "main_game/level/game_level_assets.h"
#include "tests/support/engine_fixture.h"

namespace lumora_testing {

class LumoraTest : public testing_support::EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A level list of `count` small texts ("L1" ... "Ln"), registered as the list asset.
    Lumora::Data::GameLevelAssets& UseLevels(int count);
    // The app restarts: the record is forgotten and read again from its file on next use.
    static void Restart() { Lumora::Data::GameDataBase::DropPlayerData(); }
    static Lumora::Data::PlayerData& Record() { return Lumora::Data::GameDataBase::PlayerData(); }
    // The raw text of a file of the data folder.
    std::string ReadFile(const std::string& name) const;
    void WriteFile(const std::string& name, const std::string& text) const;
};

// Standard Base64 decoding written independently of the engine, to check the files as any tool
// would read them. False on anything that is not canonical Base64.
bool DecodeStandardBase64(const std::string& text, std::string& out);

}  // namespace lumora_testing
