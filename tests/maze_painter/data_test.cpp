// Level choice, colour schemes, themes, the rate levels and the stored values.
#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "maze_painter/data/data_manager.h"
#include "maze_painter/data/game_config.h"
#include "maze_painter/data/player_account.h"
#include "maze_painter/grid/rivlo_grid.h"
#include "maze_painter/play/player.h"
#include "maze_painter/play/world_manager.h"
#include "maze_painter/themes/theme_materials.h"
#include "tests/maze_painter/maze_fixture.h"

namespace maze_tests {
namespace {

using namespace Rivulo;

// Gives access to the level data of a loaded game and makes named, empty level assets. The tests
// overwrite the lists in the DataManager, so a choice can be recognised by the asset's name
// without parsing a field.
class LevelChoiceTest : public MazeTest {
  protected:
    DataManager* Data() {
        // The manager exists only once a game is loaded, so the first call loads one and later
        // calls reuse it.
        if (!DataManager::HasInstance()) LoadGame();
        return DataManager::GetInstance();
    }
    static std::vector<TextAssetPtr> Assets(const std::string& prefix, int n) {
        std::vector<TextAssetPtr> out;
        for (int i = 0; i < n; ++i) out.push_back(TextAsset(prefix + std::to_string(i), ""));
        return out;
    }
};

TEST_F(LevelChoiceTest, FirstPinnedAndLoopLevelsWithTheFourPassCycle) {
    DataManager* data = Data();
    data->firstLevels = Assets("First", 20);
    data->loopLevels = Assets("Loop", 50);
    // The keys count from one: 5 pins index 4 and 300 pins index 299. Of two entries with the same
    // key the first wins, so PinnedB is not expected anywhere.
    data->predefinedLevels = {
        {5, TextAsset("PinnedA", "")}, {5, TextAsset("PinnedB", "")}, {300, TextAsset("Late", "")}};
    struct Case {
        int index;
        const char* name;
        // Past the 20 first levels the list position is (index - 20) % 50 and the pass is (index -
        // 20) / 50. Index 120 is position 0 of pass 2, hence _270; index 220 is pass 4, which
        // starts the cycle again at _90. Pinned and first levels stay at _360.
        EFieldRotation rotation;
    } cases[] = {{0, "First0", EFieldRotation::_360},   {4, "PinnedA", EFieldRotation::_360},
                 {19, "First19", EFieldRotation::_360}, {20, "Loop0", EFieldRotation::_90},
                 {69, "Loop49", EFieldRotation::_90},   {70, "Loop0", EFieldRotation::_180},
                 {120, "Loop0", EFieldRotation::_270},  {170, "Loop0", EFieldRotation::_360},
                 {220, "Loop0", EFieldRotation::_90},   {299, "Late", EFieldRotation::_360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The rotation is an output of GetTMX. Starting from _180 shows that the call writes _360,
        // _90 and _270 itself instead of leaving the argument alone.
        EFieldRotation rotation = EFieldRotation::_180;
        TextAssetPtr asset = data->GetTMX(c.index, rotation);
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset->name, c.name);
        EXPECT_EQ(rotation, c.rotation);
        RivuloLevelInfo info = data->GetLevelInfo(c.index);
        EXPECT_EQ(info.NumHuman(), c.index + 1);
        EXPECT_EQ(info.TargetTMX, asset);
    }
}

TEST_F(LevelChoiceTest, WithoutLoopLevelsTheGeneratorBuildsEveryLaterLevel) {
    DataManager* data = Data();
    data->predefinedLevels.clear();
    data->firstLevels = Assets("First", 2);
    data->loopLevels.clear();
    // Starts at a value other than the expected _360, so the check shows that the rotation is also
    // written when no asset is returned.
    EFieldRotation rotation = EFieldRotation::_90;
    // With two first levels, index 2 is the earliest one that has no asset.
    EXPECT_FALSE(data->GetTMX(2, rotation));
    EXPECT_EQ(rotation, EFieldRotation::_360);
    EXPECT_FALSE(data->GetTMX(1000, rotation));
    // And the level plays: a generated field.
    Account()->CurrentLevel().SetValue(7);
    Reload();
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
    // name is left open.
    EXPECT_EQ(Grid()->gameObject()->name().rfind("Grid generated ", 0), 0u);
    EXPECT_GT(FreeCount(), 0);
    EXPECT_TRUE(Ball()->CurrentTile());
}

TEST_F(LevelChoiceTest, ColourSchemesBySeededIndexAndTheBuiltInFallback) {
    DataManager* data = Data();
    ColorSchemeManager* schemes = data->CurrentTheme()->colorSchemeManager();
    ASSERT_GE(schemes->firstColorSchemes.size(), 1u);
    EXPECT_EQ(schemes->GetColorScheme(0), schemes->firstColorSchemes[0].Get());
    // Past the first schemes: the subtractive generator seeded with the index, first draw.
    const int n = static_cast<int>(schemes->loopColorSchemes.size());
    for (int index : {5, 6, 77, 4000}) {
        // A new generator is made for each index, because the scheme is the first draw of a
        // sequence seeded with that index. Sharing one generator would make the result depend on
        // the order of the calls.
        engine::SubtractiveRandom r(index);
        EXPECT_EQ(schemes->GetColorScheme(index),
                  schemes->loopColorSchemes[static_cast<size_t>(r.Next(n))].Get());
        // Asking twice must give the same scheme, so a level keeps its colours when it is played
        // again.
        EXPECT_EQ(schemes->GetColorScheme(index), schemes->GetColorScheme(index));
    }
    // No loop schemes: logged, and the built-in one.
    auto saved = schemes->loopColorSchemes;
    schemes->loopColorSchemes.clear();
    EXPECT_EQ(schemes->GetColorScheme(50), ColorSchemeManager::BuiltInScheme());
    EXPECT_TRUE(log.Contains(ColorSchemeManager::kNoLoopSchemes));
    EXPECT_FALSE(ColorSchemeManager::BuiltInScheme()->paintedColors.empty());
    schemes->loopColorSchemes = saved;
}

TEST_F(LevelChoiceTest, ThemesByStoredIdAndPlayerAge) {
    struct Case {
        const char* stored;
        int level;
        const char* theme;
        const char* storedAfter;
        const char* logged;
    } cases[] = {
        {"", 0, "disco", "disco", nullptr},      // a new player gets the new default
        {"", 3, "default", "default", nullptr},  // a player past level 1 keeps the original
        {"worm", 0, "worm", "worm", nullptr},
        {"Worm", 0, "default", "Worm", DataManager::kMissingTheme},  // ids are case-sensitive
        {"gone", 5, "default", "gone", DataManager::kMissingTheme},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Cleared for each case, so a missing-theme line from an earlier case cannot satisfy the
        // check below.
        log.Clear();
        LoadGame(c.level, "", 1);
        Account()->StoredThemeId().SetValue(c.stored);
        // The id is stored after the first load, so a second load is needed for the theme to be
        // chosen from it.
        Reload(1);
        EXPECT_EQ(DataManager::GetInstance()->CurrentTheme()->id, c.theme);
        // An unknown id falls back to the default theme only for display; the stored text stays as
        // it was. An empty one is replaced by the theme that was given.
        EXPECT_EQ(Account()->StoredThemeId().Value(), c.storedAfter);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(std::string(c.logged) + c.stored));
        }
    }
    // An empty id with no theme to give logs the default-theme line and takes the first theme.
    DataManager* data = DataManager::GetInstance();
    EXPECT_EQ(data->GetThemeData("")->id, data->themes.front()->id);
    EXPECT_TRUE(log.Contains(DataManager::kDefaultThemeLog));
}

TEST_F(LevelChoiceTest, LoadingAThemeStoresItAndReloadsTheSameLevel) {
    LoadGame(4, "default");
    DataManager* data = DataManager::GetInstance();
    ThemeData* seen = nullptr;
    // The listener keeps the theme it is handed, which shows that the event carries the new theme
    // and not the one being left.
    data->onUserLoadedNewThemeEvent.AddListener([&](ThemeData* t) { seen = t; });
    data->LoadTheme(data->GetThemeData("worm"));
    EXPECT_EQ(seen->id, "worm");
    EXPECT_EQ(engine::Prefs::GetString("StoredThemeId"), "worm");
    // The theme is stored at once, but the level comes back through a scene load, so frames have
    // to pass before the new scene is looked at.
    Frames(2);
    EXPECT_EQ(World()->CurrentLevel(), 4);
    EXPECT_TRUE(engine::FindFirstObjectOfType<WormThemeMaterials>());
}

// A level asks when its distance from the start is a multiple of the step: 70 - 10 = 60 = 2 x 30.
// Neither the sign of the step nor a level below the start matters, as 0 - 5 = -5 and -20 - 10 =
// -30 show. A step of 0 leaves only the start level itself, a case that must not reach a division.
TEST(RatePopupLevels, ByStartAndStep) {
    GameConfig config;
    struct Case {
        int start, step, level;
        bool asks;
    } cases[] = {{10, 30, 10, true},  {10, 30, 40, true},  {10, 30, 70, true}, {10, 30, 9, false},
                 {10, 30, 11, false}, {10, 30, 20, false}, {10, 30, 1, false}, {10, 0, 10, true},
                 {10, 0, 11, false},  {10, 0, 0, false},   {5, -5, 0, true},   {10, 30, -20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        config.ReviewRequestStart = c.start;
        config.ReviewRequestStep = c.step;
        EXPECT_EQ(config.IsRatePopupLevel(c.level), c.asks);
    }
}

class StoredValueTest : public MazeTest {};

TEST_F(StoredValueTest, AFirstRunReadsDefaultsAndWritesOnlyChanges) {
    // Empties the store before the account is read, since a value that has been read is kept in
    // its cache.
    engine::Prefs::DeleteAll();
    PlayerAccount* account = Account();
    EXPECT_EQ(account->CurrentLevel().Value(), 0);
    EXPECT_TRUE(account->IsVibroOn().Value());
    EXPECT_FALSE(account->IsSfxOn().Value());
    EXPECT_EQ(account->StoredThemeId().Value(), "");
    EXPECT_TRUE(account->ThemesAttentionMarkerDisplay().Value());
    // Reading a default must not write it, and setting the value it already has neither raises the
    // event nor creates the key.
    EXPECT_FALSE(engine::Prefs::HasKey("IsDarkModeOn"));
    int events = 0;
    account->IsDarkModeOn().OnValueChangedEvent.Add([&] { ++events; });
    account->IsDarkModeOn().SetValue(false);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(engine::Prefs::HasKey("IsDarkModeOn"));
    account->IsDarkModeOn().SetValue(true);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(engine::Prefs::GetInt("IsDarkModeOn"), 1);
    // Reads come from the cache: a write behind the account's back is not seen.
    engine::Prefs::SetInt("CurrentLevel", 41);
    EXPECT_EQ(account->CurrentLevel().Value(), 0);
}

TEST_F(StoredValueTest, BoolsAreOneAndEverythingElseIsFalse) {
    // These are written before the account reads them, so they reach its cache. Only 1 counts as
    // true, which makes the stored 2 read as false.
    engine::Prefs::SetInt("IsVibroOn", 2);
    engine::Prefs::SetInt("IsSfxOn", 1);
    engine::Prefs::SetInt("CurrentLevel", 41);
    PlayerAccount* account = Account();
    EXPECT_FALSE(account->IsVibroOn().Value());
    EXPECT_TRUE(account->IsSfxOn().Value());
    EXPECT_EQ(account->CurrentLevelNumHuman(), 42);
}

TEST_F(StoredValueTest, ResetKeepsTheThemesMarker) {
    PlayerAccount* account = Account();
    account->ThemesAttentionMarkerDisplay().SetValue(false);
    account->CurrentLevel().SetValue(9);
    account->StoredThemeId().SetValue("worm");
    account->IsVibroOn().SetValue(false);
    account->Reset();
    EXPECT_FALSE(account->ThemesAttentionMarkerDisplay().Value());
    // The fallback of 1 differs from the expected 0, so a key removed by Reset would be noticed.
    EXPECT_EQ(engine::Prefs::GetInt("ThemesAttentionMarkerDisplayed", 1), 0);
    EXPECT_EQ(account->CurrentLevel().Value(), 0);
    EXPECT_EQ(account->StoredThemeId().Value(), "");
    EXPECT_TRUE(account->IsVibroOn().Value());
}

TEST_F(StoredValueTest, DateTimesRoundTripAndBadTextReadsTheDefault) {
    Rivulo::DataStorage storage;
    const engine::DateTime when = engine::DateTime::FromDate(2026, 12, 29, 7, 5, 9);
    EXPECT_EQ(StoredDateTimeValue::Format(when), "12/29/2026 07:05:09");
    {
        // The inner scope ends this value's life, so the next one has to read the text back from
        // the store and cannot answer from the first one's cache.
        StoredDateTimeValue v("When", &storage, engine::DateTime::FromDate(2000, 1, 1));
        v.SetValue(when);
    }
    StoredDateTimeValue again("When", &storage, engine::DateTime::FromDate(2000, 1, 1));
    EXPECT_EQ(again.Value(), when);
    // Day first, with dots and no seconds, does not fit the stored format, so the value falls back
    // to its default instead of failing.
    engine::Prefs::SetString("When", "31.12.2026 10:00");
    StoredDateTimeValue bad("When", &storage, engine::DateTime::FromDate(2000, 1, 1));
    EXPECT_EQ(bad.Value(), engine::DateTime::FromDate(2000, 1, 1));
    HardcodedBoolValue constant(true);
    // A hardcoded value accepts the call and ignores it.
    constant.SetValue(false);
    EXPECT_TRUE(constant.Value());
}

TEST_F(StoredValueTest, EveryLaterSceneLoadFlushesTheStoreInAnyGame) {
    const std::string path = dataDir() + "/maze_prefs.sqlite";
    // The store is moved to a file, because it has to outlast the close and the reopening below.
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open(path));
    LoadGame(0, "default");
    World()->WinGame();
    EXPECT_EQ(Account()->CurrentLevel().Value(), 1);
    // Another game's scene: the kept account still flushes at its load.
    engine::SceneManager::LoadScene("MainMenu");
    Frames(1);
    // Zero pending changes before the abrupt close shows that the scene load did the saving; the
    // close itself would drop anything still waiting.
    EXPECT_EQ(engine::Prefs::PendingChanges(), 0u);
    // The process dies here: nothing is saved on the way out, yet the reopened store has the level.
    engine::Prefs::CloseWithoutSave();
    ASSERT_TRUE(engine::Prefs::Open(path));
    EXPECT_EQ(engine::Prefs::GetInt("CurrentLevel"), 1);
    engine::Prefs::Close();
}

}  // namespace
}  // namespace maze_tests
