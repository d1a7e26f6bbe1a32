/*
 * Checks the player record and the small game record next to it, from their values in memory to
 * the bytes on disk. The record is loaded at first access, kept in memory and stored as Base64
 * over JSON. Most setters only mark it as waiting to be saved, while booster changes are written
 * at once. Tests that look at the file therefore either save by hand or use Restart, which drops
 * the copy in memory and makes the next access read the file again.
 */
#include "main_game/data/player_data.h"

#include <nlohmann/json.hpp>

#include "tests/main_game/lumora_fixture.h"

using Lumora::BoosterType;
using Lumora::Data::GameData;
using Lumora::Data::PlayerData;
using lumora_testing::LumoraTest;

namespace {

// The file as any tool sees it: standard Base64, then JSON.
nlohmann::json DecodeFile(const std::string& raw) {
    std::string json;
    // An ASSERT cannot be used in a function that returns a value. After a failed decode the parse
    // below goes on with whatever text there is.
    EXPECT_TRUE(lumora_testing::DecodeStandardBase64(raw, json)) << raw;
    return nlohmann::json::parse(json);
}

}  // namespace

TEST_F(LumoraTest, FreshRecordHasTheDefaults) {
    UseLevels(20);
    // The selected level is kept in the preferences and not in the record's file. It has to be set
    // before the first access, because loading takes the unlocked level from it.
    engine::Prefs::SetInt("levelGlimva21", 4);
    PlayerData& pd = Record();
    EXPECT_TRUE(pd.soundEnabled());
    EXPECT_TRUE(pd.musicEnabled());
    EXPECT_FALSE(pd.vibrateEnabled());
    EXPECT_TRUE(pd.showControlsTutorial());
    EXPECT_EQ(pd.selectedLevelIdx(), 4);
    EXPECT_EQ(pd.unlockedLevelIdx(), 4);  // seeded from the selected level
    EXPECT_FALSE(pd.saveQueued);
    EXPECT_TRUE(log.Contains("No player record at "));
    EXPECT_FALSE(engine::files::Exists(PlayerData::filePath()));  // reading never writes
}

TEST_F(LumoraTest, RecordSurvivesARestart) {
    UseLevels(20);
    {
        PlayerData& pd = Record();
        pd.SetSoundEnabled(false);
        pd.SetVibrateEnabled(true);
        pd.SetSelectedLevelIdx(7);
        // SetHighscore reports through these two whether the score and the stars were improved;
        // this test does not need the answers.
        bool s = false, st = false;
        pd.SetHighscore(3, 420, 2, s, st);
        pd.SetCompletionPercentage(65, 4);
        pd.SetBoosterUnlock(BoosterType::SpringShoes, true);
        pd.AddMandatoryBoosterCharges(BoosterType::SpringShoes, 2);
        pd.game_DampeningX = 0.75f;
        pd.useJumpThroughWalls = true;
        pd.SaveData();
    }
    // The whole record as text, to be compared with the record that is read back after the
    // restart.
    const std::string written = engine::json::Write(Record());
    const std::string raw = ReadFile("/userData.dat");

    // Any tool reads it: standard Base64 of JSON, no line break at the end.
    ASSERT_FALSE(raw.empty());
    EXPECT_NE(raw.back(), '\n');
    nlohmann::json j = DecodeFile(raw);
    // Switches are kept as the numbers 0 and 1 in the table of integer values, not as JSON
    // booleans.
    EXPECT_EQ(j["values"]["SoundEnabled"], 0);
    EXPECT_EQ(j["values"]["VibrateEnabled"], 1);
    EXPECT_EQ(j["levelHighscores"]["3"]["score"], 420);
    EXPECT_EQ(j["completionPercentages"]["4"], 65);
    EXPECT_EQ(j["boosterScores"]["SpringShoes"]["mandatoryCharges"], 2);
    EXPECT_EQ(j["boosterScores"]["SpringShoes"]["isUnlocked"], true);
    // A map that nobody has used is written as null, which differs from an empty one.
    EXPECT_TRUE(j["skins"].is_null());
    EXPECT_EQ(j["selectedLevelIdx"], 7);
    // State that belongs to the running level must stay out of the file.
    EXPECT_FALSE(j.contains("starsCollectedInLevel"));
    EXPECT_FALSE(j.contains("revivePosition"));
    EXPECT_FALSE(j.contains("_level1"));

    Restart();
    log.Clear();
    PlayerData& back = Record();
    EXPECT_EQ(engine::json::Write(back), written);
    EXPECT_FALSE(back.soundEnabled());
    EXPECT_TRUE(back.vibrateEnabled());
    EXPECT_EQ(back.GetLevelHighscore(3)->score, 420);
    EXPECT_EQ(back.GetTotalBoosterAmmount(BoosterType::SpringShoes), 2);
    // Never set directly: selecting level 7 raised the unlocked level along with it.
    EXPECT_EQ(back.unlockedLevelIdx(), 7);
    EXPECT_FALSE(back.saveQueued);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
    EXPECT_EQ(ReadFile("/userData.dat"), raw);  // reading did not rewrite it
}

TEST_F(LumoraTest, DamagedRecordFallsBackWithoutBeingClobbered) {
    struct Case {
        const char* name;
        std::string content;
        // How the log entry starts tells which stage failed: decoding the Base64, or reading the
        // JSON inside it.
        const char* logPrefix;
    };
    const std::string fullJson = R"({"values":{"SoundEnabled":0},"wonLastGame":true})";
    // Base64 comes in groups of four characters, so cutting three off the end leaves an incomplete
    // group. The "cut JSON" case is encoded after the cut, so it decodes well and fails only in
    // the JSON.
    std::string encoded = engine::text::Base64Encode(fullJson);
    const std::vector<Case> cases = {
        {"not base64", "%%% this is not base64 %%%", "Could not decrypt: "},
        {"cut mid-quartet", encoded.substr(0, encoded.size() - 3), "Could not decrypt: "},
        {"cut JSON", engine::text::Base64Encode(fullJson.substr(0, 20)), "Could not read "},
        {"empty", "", "Could not read "},
        {"not an object", engine::text::Base64Encode("[1,2,3]"), "Could not read "},
        {"number past a double", engine::text::Base64Encode(R"({"values":{"SoundEnabled":1e400}})"),
         "Could not read "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the record of the case before, so that the next access reads this case's content.
        Restart();
        log.Clear();
        WriteFile("/userData.dat", c.content);
        PlayerData& pd = Record();
        EXPECT_TRUE(log.Contains(c.logPrefix)) << log.Dump();
        EXPECT_TRUE(log.Contains("Player record at ")) << log.Dump();
        EXPECT_TRUE(pd.soundEnabled());  // defaults
        EXPECT_FALSE(pd.wonLastGame);
        pd.SetMusicEnabled(true);  // a change only queues
        // The damaged file must survive loading and even a change, so it can still be examined
        // until the next save.
        EXPECT_EQ(ReadFile("/userData.dat"), c.content);
        pd.SaveQueued();  // the next save replaces it with a readable record
        EXPECT_EQ(DecodeFile(ReadFile("/userData.dat"))["values"]["MusicEnabled"], 1);
    }
}

TEST_F(LumoraTest, TrailingLineBreakIsTolerated) {
    WriteFile("/userData.dat", engine::text::Base64Encode(R"({"values":{"MusicEnabled":0}})") + "\n");
    // Editors and command line tools often add the line break, which is not a Base64 character.
    EXPECT_FALSE(Record().musicEnabled());
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(LumoraTest, WrongTypedMemberIsSkippedOthersKept) {
    WriteFile("/userData.dat",
              engine::text::Base64Encode(
                  R"({"values":{"SoundEnabled":0},"wonLastGame":"yes","game_DampeningY":0.25})"));
    PlayerData& pd = Record();
    EXPECT_FALSE(pd.soundEnabled());
    // "yes" is not a boolean, so the member keeps its default. The member after it is still read,
    // so one bad value does not cost the rest of the record.
    EXPECT_FALSE(pd.wonLastGame);
    EXPECT_FLOAT_EQ(pd.game_DampeningY, 0.25f);
    EXPECT_TRUE(log.Contains("JSON member 'wonLastGame'")) << log.Dump();
}

TEST_F(LumoraTest, GetValueDefaultSticksAndSetValueQueuesAndRaises) {
    PlayerData& pd = Record();
    using K = Lumora::Data::PlayerDataIntValues;
    EXPECT_EQ(pd.GetValue(K::Ingame_Points, 5), 5);
    // The first default was stored as the value, so a different default no longer has an effect.
    // Storing it does not ask for a save.
    EXPECT_EQ(pd.GetValue(K::Ingame_Points, 9), 5);
    EXPECT_FALSE(pd.saveQueued);
    int raised = 0;
    pd.OnValueChanged.Add([&] { ++raised; });
    pd.SetValue(K::Ingame_Points, 5);  // same value still raises
    pd.ValueWasUpdated();
    // One call from SetValue and one from ValueWasUpdated. Listeners cannot take the event as
    // proof that a value changed.
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(pd.saveQueued);
    pd.SaveQueued();
    EXPECT_FALSE(pd.saveQueued);
    // A bool reads true only for exactly 1.
    pd.SetValue(K::SoundEnabled, 2);
    EXPECT_FALSE(pd.soundEnabled());
}

TEST_F(LumoraTest, SelectedAndUnlockedLevelClamping) {
    UseLevels(20);
    PlayerData& pd = Record();
    pd.SetSelectedLevelIdx(25);
    // With 20 levels the last index is 19. The preference receives the clamped number, not the 25
    // that was asked for.
    EXPECT_EQ(engine::Prefs::GetInt("levelGlimva21"), 19);
    EXPECT_EQ(pd.unlockedLevelIdx(), 19);
    pd.SetSelectedLevelIdx(-3);
    EXPECT_EQ(pd.selectedLevelIdx(), 0);
    EXPECT_EQ(pd.unlockedLevelIdx(), 19);  // never lowered by a selection
    pd.SetUnlockedLevelIdx(40);
    EXPECT_EQ(pd.unlockedLevelIdx(), 19);

    UseLevels(1);
    pd.SetUnlockedLevelIdx(0);
    // The earlier 19 stays although it now lies far beyond the single level.
    EXPECT_EQ(pd.unlockedLevelIdx(), 19);  // one level: nothing changes

    Lumora::Data::GameLevelAssets::SetInstance(std::make_shared<Lumora::Data::GameLevelAssets>());
    pd.SetSelectedLevelIdx(5);
    // Clamping to the last index of an empty list would give -1.
    EXPECT_EQ(pd.selectedLevelIdx(), 0);  // an empty list never gives a negative index
}

TEST_F(LumoraTest, HighscoreRules) {
    struct Case {
        const char* name;
        bool hasEntry;
        int oldScore, oldStars, score, stars;
        // Score and stars are kept apart, each at its best. A result of 150 points with 1 star
        // over 100 points with 3 stars therefore ends as 150 with 3, a combination that was never
        // played.
        int wantScore, wantStars;
        bool newScore, newStars;
    };
    const Case cases[] = {
        {"first entry", false, 0, 0, 100, 1, 100, 1, true, true},
        {"better score, fewer stars", true, 100, 3, 150, 1, 150, 3, true, false},
        {"lower score, more stars", true, 100, 1, 50, 3, 100, 3, false, true},
        {"both better", true, 100, 1, 200, 2, 200, 2, true, true},
        {"equal", true, 100, 2, 100, 2, 100, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The file of the case before must go before the first access, or its scores would be
        // loaded.
        engine::files::Delete(PlayerData::filePath());
        PlayerData& pd = Record();
        bool s = false, st = false;
        if (c.hasEntry) pd.SetHighscore(2, c.oldScore, c.oldStars, s, st);
        // Clears the mark left by the setup, so the mark checked at the end comes from the call
        // under test. It is set even when nothing was improved.
        pd.SaveQueued();
        pd.SetHighscore(2, c.score, c.stars, s, st);
        EXPECT_EQ(pd.GetLevelHighscore(2)->score, c.wantScore);
        EXPECT_EQ(pd.GetLevelHighscore(2)->stars, c.wantStars);
        EXPECT_EQ(s, c.newScore);
        EXPECT_EQ(st, c.newStars);
        EXPECT_TRUE(pd.saveQueued);
    }
}

TEST_F(LumoraTest, HighscoreSummariesAndUnlocking) {
    UseLevels(6);
    PlayerData& pd = Record();
    EXPECT_EQ(pd.GetHighestHighscore(), 0);
    EXPECT_EQ(pd.GetHighestLevelIndexWithHighscore(), -1);
    bool s = false, st = false;
    pd.SetHighscore(0, 30, 1, s, st);
    pd.SetHighscore(1, 90, 3, s, st);
    pd.SetHighscore(3, 60, 2, s, st);  // level 2 missing: a gap
    EXPECT_EQ(pd.GetHighestHighscore(), 90);
    // 1 + 3 + 2 stars; the gap at level 2 does not matter for the sum.
    EXPECT_EQ(pd.TotalStarsAllLevels(), 6);
    // Counts only the unbroken run from level 0, so the score at level 3 is not considered.
    EXPECT_EQ(pd.GetHighestLevelIndexWithHighscore(), 1);
    pd.RefreshUnlockedLevel();
    // The level after the unbroken run: 1 + 1 = 2.
    EXPECT_EQ(pd.selectedLevelIdx(), 2);
    EXPECT_EQ(pd.unlockedLevelIdx(), 2);
    // The highscores above had left a save waiting, and none is waiting after the refresh.
    EXPECT_FALSE(pd.saveQueued);

    pd.UnlockAllLevels();
    EXPECT_EQ(pd.selectedLevelIdx(), 5);
    EXPECT_EQ(pd.unlockedLevelIdx(), 5);
    // Levels without a result are given a score of 10. Level 1 keeps its 90 because a lower score
    // does not replace a higher one.
    EXPECT_EQ(pd.GetLevelHighscore(4)->score, 10);
    EXPECT_EQ(pd.GetLevelHighscore(1)->score, 90);  // better results stay
    EXPECT_TRUE(engine::files::Exists(PlayerData::filePath()));
}

TEST_F(LumoraTest, CompletionPercentageRules) {
    PlayerData& pd = Record();
    EXPECT_EQ(pd.GetCompletionPercentage(3), 0);
    // The percentage only rises: 30 after 40 is ignored, and 75 is taken.
    const struct { int set, want; } steps[] = {{40, 40}, {30, 40}, {40, 40}, {75, 75}};
    for (auto step : steps) {
        // Reset by hand, so that each step has to set the mark itself.
        pd.saveQueued = false;
        pd.SetCompletionPercentage(step.set, 3);
        EXPECT_EQ(pd.GetCompletionPercentage(3), step.want);
        EXPECT_TRUE(pd.saveQueued);  // queued whether or not it changed
    }
}

TEST_F(LumoraTest, BoosterRules) {
    struct Case {
        const char* name;
        bool unlocked;
        bool exists;
        // The charges before the call and the amount to spend. Mandatory charges go first and
        // regular ones cover the rest: spending 2 from 1 and 1 takes one of each and leaves 0 and
        // 0.
        int mandatory, regular, amount;
        bool ok;
        int wantMandatory, wantRegular;
    };
    const Case cases[] = {
        {"mandatory first", true, true, 1, 3, 1, true, 0, 3},
        {"then regular", true, true, 0, 3, 1, true, 0, 2},
        {"empty", true, true, 0, 0, 1, false, 0, 0},
        {"locked", false, true, 2, 2, 1, false, 2, 2},
        {"no entry", false, false, 0, 0, 1, false, 0, 0},
        {"split never goes negative", true, true, 1, 1, 2, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        engine::files::Delete(PlayerData::filePath());
        PlayerData& pd = Record();
        if (c.exists) {
            // Adding mandatory charges creates the entry. It has to come before the regular
            // charges, which are ignored for a booster without an entry.
            pd.AddMandatoryBoosterCharges(BoosterType::MetalBoots, c.mandatory);
            pd.SetBoosterUnlock(BoosterType::MetalBoots, c.unlocked);
            pd.AddRegularBoosterCharges(BoosterType::MetalBoots, c.regular);
        }
        // The setup itself wrote the file. With it gone, a file that exists after the call can
        // only come from ConsumeBooster.
        engine::files::Delete(PlayerData::filePath());
        EXPECT_EQ(pd.ConsumeBooster(BoosterType::MetalBoots, c.amount), c.ok);
        EXPECT_EQ(pd.GetMandatoryBoosterAmmount(BoosterType::MetalBoots), c.wantMandatory);
        EXPECT_EQ(pd.GetRegularBoosterAmmount(BoosterType::MetalBoots), c.wantRegular);
        // Only a change is written, and at once.
        EXPECT_EQ(engine::files::Exists(PlayerData::filePath()), c.ok);
    }
}

TEST_F(LumoraTest, BoosterEntriesAndNullMaps) {
    PlayerData& pd = Record();
    pd.SaveData();
    nlohmann::json j = DecodeFile(ReadFile("/userData.dat"));
    EXPECT_TRUE(j["boosterScores"].is_null());
    EXPECT_TRUE(j["levelHighscores"].is_null());
    EXPECT_TRUE(j["completionPercentages"].is_null());
    EXPECT_TRUE(j["values"].is_object());

    // Asking about a booster turns the null map into an empty one, so the next save writes an
    // object in its place, still without an entry.
    EXPECT_FALSE(pd.IsBoosterUnlocked(BoosterType::MagicHat));  // a query makes the map
    pd.AddRegularBoosterCharges(BoosterType::MagicHat, 3);      // no entry: nothing
    // Setting charges needs an existing entry just as adding does, which is why the map is still
    // empty below.
    pd.SetBoosterCharges(BoosterType::MagicHat, 3);
    pd.SaveData();
    j = DecodeFile(ReadFile("/userData.dat"));
    EXPECT_TRUE(j["boosterScores"].is_object());
    EXPECT_TRUE(j["boosterScores"].empty());

    pd.SetBoosterUnlock(BoosterType::MagicHat, true);
    pd.SetBoosterCharges(BoosterType::MagicHat, 4);
    pd.AddRegularBoosterCharges(BoosterType::MagicHat, 1);
    EXPECT_TRUE(pd.IsBoosterUnlocked(BoosterType::MagicHat));
    EXPECT_EQ(pd.GetTotalBoosterAmmount(BoosterType::MagicHat), 5);
    // There is no save call after the changes: adding charges writes the file itself. The total is
    // 4 set + 1 added = 5.
    EXPECT_EQ(DecodeFile(ReadFile("/userData.dat"))["boosterScores"]["MagicHat"]["regularCharges"], 5);
}

TEST_F(LumoraTest, GameRecordIsTheEmptyObject) {
    GameData::SaveGameData();
    EXPECT_EQ(ReadFile("/gameData.dat"), "e30=");
    GameData::saveQueued = true;
    // The first save left a file with the same content, so it is removed to prove that the queued
    // save writes one.
    engine::files::Delete(GameData::savedBuildingsFilePath());
    GameData::SaveQueued();
    EXPECT_FALSE(GameData::saveQueued);
    EXPECT_EQ(ReadFile("/gameData.dat"), "e30=");
    (void)GameData::TryLoadData();
    EXPECT_EQ(log.Errors(), 0);
    // Without its padding the text is three characters long, and the decoder accepts only complete
    // groups of four.
    WriteFile("/gameData.dat", "e30");
    (void)GameData::TryLoadData();
    EXPECT_TRUE(log.Contains("Could not decrypt: "));
}

TEST_F(LumoraTest, NonAsciiBecomesQuestionMark) {
    PlayerData& pd = Record();
    // The map starts out absent and must be created before a key can be stored.
    pd.skins.emplace();
    (*pd.skins)["Sk\xC3\xA9"] = true;  // "Ské"
    pd.SaveData();
    nlohmann::json j = DecodeFile(ReadFile("/userData.dat"));
    // The accented letter takes two bytes in UTF-8 but becomes a single question mark, so
    // characters are replaced and not bytes.
    EXPECT_TRUE(j["skins"].contains("Sk?"));
}

TEST_F(LumoraTest, SumsNearIntRangeSaturate) {
    // The numbers are the largest a 32-bit signed integer can hold, so adding anything positive to
    // one of them would overflow.
    WriteFile("/userData.dat", engine::text::Base64Encode(R"({
        "levelHighscores": {"0": {"score": 1, "stars": 2147483647}, "1": {"score": 1, "stars": 2147483647}},
        "boosterScores": {"MagicHat": {"mandatoryCharges": 2147483647, "regularCharges": 2147483647,
                                       "isUnlocked": true}}})"));
    PlayerData& pd = Record();
    // Sums stop at the limit. Wrapping around would turn a very large total into a negative one.
    EXPECT_EQ(pd.TotalStarsAllLevels(), INT32_MAX);
    EXPECT_EQ(pd.GetTotalBoosterAmmount(BoosterType::MagicHat), INT32_MAX);
    pd.AddMandatoryBoosterCharges(BoosterType::MagicHat, 5);
    pd.AddRegularBoosterCharges(BoosterType::MagicHat, 5);
    EXPECT_EQ(pd.GetMandatoryBoosterAmmount(BoosterType::MagicHat), INT32_MAX);
    EXPECT_EQ(pd.GetRegularBoosterAmmount(BoosterType::MagicHat), INT32_MAX);
    EXPECT_TRUE(pd.ConsumeBooster(BoosterType::MagicHat, 1));
    // The spent charge comes off the mandatory ones, which shows that a value held at the limit
    // can still go down.
    EXPECT_EQ(pd.GetMandatoryBoosterAmmount(BoosterType::MagicHat), INT32_MAX - 1);
}

TEST_F(LumoraTest, AFailedSaveStaysQueuedAndIsRetried) {
    PlayerData& pd = Record();
    pd.SaveData();
    // The file as it was before the change, to prove that a failed save leaves it alone.
    const std::string before = ReadFile("/userData.dat");
    pd.SetMusicEnabled(false);
    ASSERT_TRUE(pd.saveQueued);
    GameData::saveQueued = true;
    // Every write fails (a full disk), keeping the old files.
    engine::files::SetBeforeRenameHookForTests([](const std::string&) { return false; });
    log.Clear();
    EXPECT_FALSE(pd.SaveQueued());
    EXPECT_FALSE(GameData::SaveQueued());
    // The hook is shared by all file writes, so it is removed before the retry below.
    engine::files::SetBeforeRenameHookForTests(nullptr);
    EXPECT_TRUE(pd.saveQueued);  // still waiting: the change is not lost at quit
    EXPECT_TRUE(GameData::saveQueued);
    // One entry for each of the two records.
    EXPECT_EQ(log.Count("Cannot write file "), 2) << log.Dump();
    EXPECT_EQ(ReadFile("/userData.dat"), before);

    // The change was still marked as waiting, so a plain second call is enough and the value need
    // not be set again.
    EXPECT_TRUE(pd.SaveQueued());  // the next trigger writes it
    EXPECT_TRUE(GameData::SaveQueued());
    EXPECT_FALSE(pd.saveQueued);
    EXPECT_FALSE(GameData::saveQueued);
    EXPECT_EQ(DecodeFile(ReadFile("/userData.dat"))["values"]["MusicEnabled"], 0);
}
