/*
 * Puts the game's process-wide state back to a fresh start around each test, and gives tests small
 * level lists, raw access to data files and a separate Base64 decoder. SetUp brings the engine up
 * first and then drops the player record, the switches, the registered assets and the asset cache.
 * TearDown drops game state before the engine goes down.
 */
#include "tests/main_game/lumora_fixture.h"

#include <fstream>
#include <sstream>

#include "main_game/data/game_settings.h"
#include "main_game/data/localization.h"
#include "main_game/flow/ab_test_config.h"

namespace lumora_testing {

void LumoraTest::SetUp() {
    EngineTest::SetUp();
    Lumora::Data::GameDataBase::DropPlayerData();
    Lumora::Data::GameData::saveQueued = false;
    Lumora::Game::ResetSwitches();
    Lumora::Data::GameLevelAssets::SetInstance(nullptr);
    Lumora::Data::GameLevelAssets::LevelsFolder = Lumora::Data::GameLevelAssets::LevelsFolderDefault;
    Lumora::Data::LumeqGameSettings::SetInstance(nullptr);
    Lumora::Data::Localization::SetInstance(nullptr);
    // With the instances gone and the cache empty, the next use of an asset loads it anew.
    engine::DataAssets::ClearCache();
}

void LumoraTest::TearDown() {
    Lumora::Data::GameDataBase::DropPlayerData();
    Lumora::Data::GameLevelAssets::SetInstance(nullptr);
    Lumora::Data::LumeqGameSettings::SetInstance(nullptr);
    Lumora::Data::Localization::SetInstance(nullptr);
    engine::DataAssets::ClearCache();
    EngineTest::TearDown();
}

Lumora::Data::GameLevelAssets& LumoraTest::UseLevels(int count) {
    auto levels = std::make_shared<Lumora::Data::GameLevelAssets>();
    for (int i = 1; i <= count; ++i) {
        engine::TextAsset t;
        t.name = "L" + std::to_string(i);
        t.path = "Test/" + t.name;
        t.file = t.path + ".json";
        // The uid equals the name, so tests can tell from a parsed record which level it came
        // from. The text lives only in memory; no file is written.
        t.text = R"({"uid":")" + t.name + R"(","blockData":[],"wallData":[]})";
        levels->allLevels.push_back(std::make_shared<const engine::TextAsset>(t));
    }
    Lumora::Data::GameLevelAssets::SetInstance(levels);
    return *levels;
}

std::string LumoraTest::ReadFile(const std::string& name) const {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string.
    std::ifstream in(engine::files::DataPath(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void LumoraTest::WriteFile(const std::string& name, const std::string& text) const {
    std::ofstream out(engine::files::DataPath(name), std::ios::binary | std::ios::trunc);
    out << text;
}

bool DecodeStandardBase64(const std::string& text, std::string& out) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Empty text passes this check and decodes to empty output.
    if (text.size() % 4 != 0) return false;
    out.clear();
    for (size_t i = 0; i < text.size(); i += 4) {
        unsigned v = 0;
        int pad = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            unsigned d = 0;
            if (c == '=') {
                // Padding is allowed only in the last group, and there only in its third or fourth
                // place.
                if (i + 4 != text.size() || k < 2) return false;
                ++pad;
            } else {
                if (pad) return false;
                auto pos = alphabet.find(c);
                if (pos == std::string::npos) return false;
                d = static_cast<unsigned>(pos);
            }
            // A pad adds six zero bits, so each group fills 24 bits. "TWE=" gives 19, 22, 4 and 0,
            // whose first two bytes are 77 and 97, "Ma"; the third is left out below.
            v = (v << 6) | d;
        }
        out.push_back(static_cast<char>((v >> 16) & 0xFF));
        if (pad < 2) out.push_back(static_cast<char>((v >> 8) & 0xFF));
        if (pad < 1) out.push_back(static_cast<char>(v & 0xFF));
    }
    return true;
}

}  // namespace lumora_testing
