/*
 * Keeps the player's progress and options: simple values in an int store, and optional maps for
 * highscores, completion percentages and boosters. Highscore and completion changes only queue a
 * save, while booster changes are also flushed at once through WriteBoosters. The selected level
 * lives in the preferences, and SaveData copies it into the file. The last part loads the player
 * record on first use and handles the separately saved SaveData record.
 */
#include "main_game/data/player_data.h"

#include <algorithm>

#include "main_game/level/game_level_assets.h"

namespace Lumora::Data {

using Key = PlayerDataIntValues;

namespace {
// Counts read back from a file may sit anywhere in int's range: sums saturate instead of
// overflowing.
int Saturate(int64_t v) {
    // Clamping happens before the cast, so 2147483648 becomes 2147483647 instead of wrapping to a
    // negative number.
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
int SaturatingAdd(int a, int b) {
    return Saturate(int64_t{a} + b);
}
}  // namespace

void PlayerData::Reflect(engine::Reflector& r) {
    r("values", values);
    r("levelHighscores", levelHighscores);
    r("completionPercentages", completionPercentages);
    r("boosterScores", boosterScores);
    r("skins", skins);
    r("game_OrthographicMax", game_OrthographicMax);
    r("game_OrthographicMin", game_OrthographicMin);
    r("game_OrthographicZoomSpeed", game_OrthographicZoomSpeed);
    r("game_OrthographicZoomChangeDirectionSpeed", game_OrthographicZoomChangeDirectionSpeed);
    r("game_DampeningX", game_DampeningX);
    r("game_DampeningY", game_DampeningY);
    r("autoZoomToShow", autoZoomToShow);
    r("wonLastGame", wonLastGame);
    r("useStraightJumping", useStraightJumping);
    r("usePlayerCenterJumping", usePlayerCenterJumping);
    r("useJumpThroughWalls", useJumpThroughWalls);
    r("selectedLevelIdx", selectedLevelIdxInFile_);
}

bool PlayerData::SaveData() {
    // Reflect writes the field, not the preference, so the field must be refreshed before SaveFile
    // runs.
    selectedLevelIdxInFile_ = selectedLevelIdx();
    return FileManager::SaveFile(filePath(), *this, true);
}

// ---- int store ----------------------------------------------------------------------------------

bool PlayerData::GetBool(Key key, int defaultValue) {
    // Only exactly 1 counts as true; a stored 2 reads as false.
    return GetValue(key, defaultValue) == 1;
}
void PlayerData::SetBool(Key key, bool on) {
    SetValue(key, on ? 1 : 0);
}

bool PlayerData::soundEnabled() {
    return GetBool(Key::SoundEnabled, 1);
}
void PlayerData::SetSoundEnabled(bool on) {
    SetBool(Key::SoundEnabled, on);
}
bool PlayerData::musicEnabled() {
    return GetBool(Key::MusicEnabled, 1);
}
void PlayerData::SetMusicEnabled(bool on) {
    SetBool(Key::MusicEnabled, on);
}
bool PlayerData::vibrateEnabled() {
    return GetBool(Key::VibrateEnabled, 0);
}
void PlayerData::SetVibrateEnabled(bool on) {
    SetBool(Key::VibrateEnabled, on);
}
int PlayerData::ingamePoints() {
    return GetValue(Key::Ingame_Points, 0);
}
void PlayerData::SetIngamePoints(int points) {
    SetValue(Key::Ingame_Points, points);
}
int PlayerData::jumpCount() {
    return GetValue(Key::Ingame_JumpCount, 0);
}
void PlayerData::SetJumpCount(int count) {
    SetValue(Key::Ingame_JumpCount, count);
}
bool PlayerData::showControlsTutorial() {
    return GetBool(Key::ShowControlsTutorial, 1);
}
void PlayerData::SetShowControlsTutorial(bool on) {
    SetBool(Key::ShowControlsTutorial, on);
}
bool PlayerData::showLevel10Popup() {
    return GetBool(Key::ShowLevel10Popup, 1);
}
void PlayerData::SetShowLevel10Popup(bool on) {
    SetBool(Key::ShowLevel10Popup, on);
}

// ---- levels -------------------------------------------------------------------------------------

int PlayerData::LevelCount() {
    GameLevelAssets* levels = GameLevelAssets::Instance();
    return levels ? levels->LevelCount() : 0;
}

int PlayerData::selectedLevelIdx() const {
    return engine::Prefs::GetInt(_level1, 0);
}

void PlayerData::SetSelectedLevelIdx(int level) {
    // Without a level list the index stays at 0 rather than going negative.
    int clamped = std::clamp(level, 0, std::max(0, LevelCount() - 1));
    // The preference is written first because unlockedLevelIdx falls back to it. With no unlock
    // stored yet both values are then equal, and >= still stores the unlock. With 20 levels, a
    // request for 25 selects 19 and unlocks up to 19.
    engine::Prefs::SetInt(_level1, clamped);
    if (clamped >= unlockedLevelIdx()) SetUnlockedLevelIdx(clamped);
}

int PlayerData::unlockedLevelIdx() {
    return GetValue(Key::UnlockedLevelIdx, selectedLevelIdx());
}

void PlayerData::SetUnlockedLevelIdx(int level) {
    int count = LevelCount();
    // Besides skipping a single level, this keeps the upper bound below from being under the lower
    // one, which std::clamp does not allow. The index is set as given, so it can also go down.
    if (count <= 1) return;
    SetValue(Key::UnlockedLevelIdx, std::clamp(level, 0, count - 1));
}

std::map<int, PlayerData::HighscoreData>& PlayerData::LevelHighscores() {
    // The maps are optional and may be absent after loading; each accessor creates an empty one on
    // first use, so callers can search without a test.
    if (!levelHighscores) levelHighscores.emplace();
    return *levelHighscores;
}

std::map<int, int>& PlayerData::CompletionPercentages() {
    if (!completionPercentages) completionPercentages.emplace();
    return *completionPercentages;
}

std::map<BoosterType, PlayerData::BoosterInfo>& PlayerData::BoosterScores() {
    if (!boosterScores) boosterScores.emplace();
    return *boosterScores;
}

// Null when the level has no record. The pointer refers to the map's own entry, which later
// inserts do not move.
const PlayerData::HighscoreData* PlayerData::GetLevelHighscore(int level) {
    auto& map = LevelHighscores();
    auto it = map.find(level);
    return it == map.end() ? nullptr : &it->second;
}

// Score and stars are raised independently, so the stored pair can come from different runs: 50
// points with 2 stars followed by 40 with 3 becomes 50 with 3, and only newStars is set. A first
// result sets both flags, even with zeros.
void PlayerData::SetHighscore(int level, int score, int stars, bool& newScore, bool& newStars) {
    newScore = false;
    newStars = false;
    auto& map = LevelHighscores();
    auto it = map.find(level);
    if (it == map.end()) {
        map.emplace(level, HighscoreData{score, stars});
        newScore = true;
        newStars = true;
    } else {
        if (score > it->second.score) {
            it->second.score = score;
            newScore = true;
        }
        if (stars > it->second.stars) {
            it->second.stars = stars;
            newStars = true;
        }
    }
    QueueSaveData();
}

int PlayerData::GetHighestHighscore() {
    int best = 0;
    for (const auto& [level, h] : LevelHighscores()) best = std::max(best, h.score);
    return best;
}

int PlayerData::TotalStarsAllLevels() {
    int64_t total = 0;
    for (const auto& [level, h] : LevelHighscores()) total += h.stars;
    return Saturate(total);
}

int PlayerData::GetCompletionPercentage(int level) {
    auto& map = CompletionPercentages();
    auto it = map.find(level);
    return it == map.end() ? 0 : it->second;
}

// The percentage comes before the level here, the reverse of SetHighscore. The value only grows:
// 60 followed by 40 stays 60.
void PlayerData::SetCompletionPercentage(int percentage, int level) {
    auto& map = CompletionPercentages();
    auto it = map.find(level);
    if (it == map.end())
        map.emplace(level, percentage);
    else if (percentage > it->second)
        it->second = percentage;
    QueueSaveData();
}

void PlayerData::UnlockAllLevels() {
    int count = LevelCount();
    bool newScore = false, newStars = false;
    // SetHighscore keeps better results, so this only raises levels that are below 10 points or 1
    // star.
    for (int i = 0; i < count; ++i) SetHighscore(i, 10, 1, newScore, newStars);
    SetSelectedLevelIdx(count - 1);
    SetUnlockedLevelIdx(count - 1);
    SaveQueued();
}

int PlayerData::GetHighestLevelIndexWithHighscore() {
    auto& map = LevelHighscores();
    // Starts at -1 and counts upward while the next level has a record, so it stops at the first
    // gap: records for 0, 1, 2 and 5 give 2.
    int h = -1;
    while (map.contains(h + 1)) ++h;
    return h;
}

void PlayerData::RefreshUnlockedLevel() {
    int h = GetHighestLevelIndexWithHighscore();
    if (h == -1) return;
    // The level after the unbroken run, held to the last one: with 20 levels, h = 2 gives 3 and h
    // = 19 gives 19.
    int level = std::min(h + 1, LevelCount() - 1);
    SetUnlockedLevelIdx(level);
    SetSelectedLevelIdx(level);
    SaveQueued();
}

// ---- boosters -----------------------------------------------------------------------------------

void PlayerData::WriteBoosters() {
    QueueSaveData();
    SaveQueued();
}

bool PlayerData::IsBoosterUnlocked(BoosterType type) {
    auto& map = BoosterScores();
    auto it = map.find(type);
    return it != map.end() && it->second.isUnlocked;
}

void PlayerData::SetBoosterUnlock(BoosterType type, bool unlocked) {
    auto& map = BoosterScores();
    auto it = map.find(type);
    if (it == map.end())
        map.emplace(type, BoosterInfo{0, 0, unlocked});
    else
        it->second.isUnlocked = unlocked;
    WriteBoosters();
}

// Creates a missing entry as still locked, so its charges cannot be consumed until
// SetBoosterUnlock unlocks it.
void PlayerData::AddMandatoryBoosterCharges(BoosterType type, int n) {
    auto& map = BoosterScores();
    auto it = map.find(type);
    if (it == map.end())
        map.emplace(type, BoosterInfo{n, 0, false});
    else
        it->second.mandatoryCharges = SaturatingAdd(it->second.mandatoryCharges, n);
    WriteBoosters();
}

void PlayerData::AddRegularBoosterCharges(BoosterType type, int n) {
    auto& map = BoosterScores();
    auto it = map.find(type);
    // Unlike the mandatory charges, regular ones need an existing entry; otherwise nothing is
    // added or saved.
    if (it == map.end()) return;
    it->second.regularCharges = SaturatingAdd(it->second.regularCharges, n);
    WriteBoosters();
}

void PlayerData::SetBoosterCharges(BoosterType type, int n) {
    auto& map = BoosterScores();
    auto it = map.find(type);
    if (it == map.end()) return;
    it->second.regularCharges = n;
    WriteBoosters();
}

int PlayerData::GetTotalBoosterAmmount(BoosterType type) {
    return SaturatingAdd(GetMandatoryBoosterAmmount(type), GetRegularBoosterAmmount(type));
}

int PlayerData::GetMandatoryBoosterAmmount(BoosterType type) {
    auto& map = BoosterScores();
    auto it = map.find(type);
    return it == map.end() ? 0 : it->second.mandatoryCharges;
}

int PlayerData::GetRegularBoosterAmmount(BoosterType type) {
    auto& map = BoosterScores();
    auto it = map.find(type);
    return it == map.end() ? 0 : it->second.regularCharges;
}

// Takes the amount from a single pool where possible, mandatory first. With 2 mandatory and 5
// regular, an amount of 3 leaves 2 and 2, while 6 leaves 0 and 1. A locked or unknown booster is
// refused whatever it holds.
bool PlayerData::ConsumeBooster(BoosterType type, int amount) {
    auto& map = BoosterScores();
    auto it = map.find(type);
    if (it == map.end() || !it->second.isUnlocked) return false;
    BoosterInfo& info = it->second;
    if (int64_t{info.regularCharges} + info.mandatoryCharges < amount) return false;
    if (info.mandatoryCharges >= amount) {
        info.mandatoryCharges = Saturate(int64_t{info.mandatoryCharges} - amount);
    } else if (info.regularCharges >= amount) {
        info.regularCharges = Saturate(int64_t{info.regularCharges} - amount);
    } else {
        // Neither pool holds the whole amount: empty the mandatory one first, so no pool goes
        // negative.
        info.regularCharges =
            Saturate(int64_t{info.regularCharges} - (int64_t{amount} - info.mandatoryCharges));
        info.mandatoryCharges = 0;
    }
    WriteBoosters();
    return true;
}

// ---- records ------------------------------------------------------------------------------------

Data::PlayerData& GameDataBase::PlayerData() {
    if (!_playerData) _playerData = Data::PlayerData::Load();
    return *_playerData;
}

void GameDataBase::DropPlayerData() {
    // The next PlayerData call loads a new record, so references obtained earlier must not be used
    // after this.
    _playerData.reset();
}

bool GameData::SaveGameData() {
    return FileManager::SaveFile(savedBuildingsFilePath(), SaveData{}, true);
}

bool GameData::SaveQueued() {
    if (!saveQueued) return true;
    if (!SaveGameData()) return false;
    // Cleared only after a successful write, so a failed save stays queued for the next call.
    saveQueued = false;
    return true;
}

GameData::SaveData GameData::TryLoadData() {
    // A missing file and an unreadable one both end in a default record; only the log tells them
    // apart.
    if (auto loaded = FileManager::LoadFile<SaveData>(savedBuildingsFilePath(), true)) return *loaded;
    return SaveData{};
}

}  // namespace Lumora::Data
