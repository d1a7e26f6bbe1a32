// The player record: options and counters in a small int store keyed by an enumeration, best
// results and completion per level, booster charges, a few tuning values edited by the debug
// menu, and transient state of the running level. Saved to "/userData.dat" in the app's data
// folder as Base64 of the indented JSON, and read back from there when the record is first used;
// the selected level lives in the preference store under "levelGlimva21".
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/core.h"
#include "main_game/data/booster_type.h"
#include "main_game/data/file_manager.h"

namespace Lumora::Data {

// Keys of the int store.
enum class PlayerDataIntValues {
    SoundEnabled = 0,
    MusicEnabled = 1,
    VibrateEnabled = 2,
    Game_OrhtographicMax = 3,
    Game_OrhtographicMin = 4,
    Ingame_Points = 5,
    Ingame_JumpCount = 6,
    UnlockedLevelIdx = 7,
    SelectedLevelIdx = 8,
    ShowControlsTutorial = 9,
    ShowLevel10Popup = 10,
};

}  // namespace Lumora::Data

// Keys are written by name.
template <>
struct engine::EnumNames<Lumora::Data::PlayerDataIntValues> {
    static constexpr std::array<const char*, 11> names{
        "SoundEnabled",         "MusicEnabled",         "VibrateEnabled",   "Game_OrhtographicMax",
        "Game_OrhtographicMin", "Ingame_Points",        "Ingame_JumpCount", "UnlockedLevelIdx",
        "SelectedLevelIdx",     "ShowControlsTutorial", "ShowLevel10Popup"};
};

namespace Lumora::Data {

template <class TKey, class TRecord>
class PlayerDataBase {
  public:
    PlayerDataBase() = default;
    PlayerDataBase(const PlayerDataBase&) = default;
    PlayerDataBase(PlayerDataBase&&) noexcept = default;
    PlayerDataBase& operator=(const PlayerDataBase&) = default;
    PlayerDataBase& operator=(PlayerDataBase&&) noexcept = default;
    virtual ~PlayerDataBase() = default;

    // Only keys read or written since the record was made (or read back) are present.
    std::map<TKey, int32_t> values;
    // Raised by every SetValue and by ValueWasUpdated; not part of the file.
    engine::Event<> OnValueChanged;
    bool saveQueued = false;

    static std::string filePath() { return engine::files::DataPath("/userData.dat"); }

    virtual std::unique_ptr<TRecord> GetDefault() const = 0;

    // The stored value; a missing key is inserted with `defaultValue` (no save, no event), so the
    // default of the first read sticks.
    int32_t GetValue(TKey key, int32_t defaultValue) {
        return values.try_emplace(key, defaultValue).first->second;
    }
    // Stores the value, queues a save and raises OnValueChanged, also when nothing changed.
    void SetValue(TKey key, int32_t value) {
        values[key] = value;
        QueueSaveData();
        OnValueChanged.Invoke();
    }

    void QueueSaveData() { saveQueued = true; }
    // Writes the record when a save is waiting and clears the flag once it is written. A failed
    // write (logged) stays queued and is tried again at the next call; false then.
    bool SaveQueued() {
        if (!saveQueued) return true;
        if (!SaveData()) return false;
        saveQueued = false;
        return true;
    }
    // Writes the record now; the waiting flag is left as it is. False when the write failed
    // (logged; the old file is kept).
    virtual bool SaveData() = 0;

    // Lets displays refresh without changing anything.
    void ValueWasUpdated() { OnValueChanged.Invoke(); }
    void RunOnValueChanged() { OnValueChanged.Invoke(); }

    // The record from its file, or the defaults when there is none or it cannot be read (logged).
    // Reading never writes: a damaged file stays as it is until the next save.
    static std::unique_ptr<TRecord> Load() {
        const std::string path = filePath();
        if (!engine::files::Exists(path)) {
            engine::Log::Info("No player record at " + path + "; starting with the defaults");
            return TRecord().GetDefault();
        }
        if (auto loaded = FileManager::LoadFile<TRecord>(path, true)) {
            auto record = std::make_unique<TRecord>(std::move(*loaded));
            record->saveQueued = false;
            return record;
        }
        engine::Log::Warning("Player record at " + path + " could not be read; starting with the defaults");
        return TRecord().GetDefault();
    }
};

class PlayerData : public PlayerDataBase<PlayerDataIntValues, PlayerData> {
  public:
    struct HighscoreData {
        int score = 0;
        int stars = 0;
        void Reflect(engine::Reflector& r) {
            r("score", score);
            r("stars", stars);
        }
    };

    struct BoosterInfo {
        int mandatoryCharges = 0;
        int regularCharges = 0;
        bool isUnlocked = false;
        void Reflect(engine::Reflector& r) {
            r("mandatoryCharges", mandatoryCharges);
            r("regularCharges", regularCharges);
            r("isUnlocked", isUnlocked);
        }
    };

    std::string _level1 = "levelGlimva21";
    // The maps stay absent (written as null) until first touched.
    std::optional<std::map<int, HighscoreData>> levelHighscores;
    std::optional<std::map<int, int>> completionPercentages;  // keyed by the 1-based level number
    std::optional<std::map<BoosterType, BoosterInfo>> boosterScores;
    std::optional<std::map<std::string, bool>> skins;
    float game_OrthographicMax = 15;
    float game_OrthographicMin = 25;
    float game_OrthographicZoomSpeed = 4;
    float game_OrthographicZoomChangeDirectionSpeed = 20;
    float game_DampeningX = 0.5f;
    float game_DampeningY = 0.5f;
    bool autoZoomToShow = true;
    bool wonLastGame = false;
    bool useStraightJumping = false;
    bool usePlayerCenterJumping = false;
    bool useJumpThroughWalls = false;
    // Not written.
    int starsCollectedInLevel = 0;
    engine::Vec3 revivePosition;

    void Reflect(engine::Reflector& r);
    std::unique_ptr<PlayerData> GetDefault() const override { return std::make_unique<PlayerData>(); }
    bool SaveData() override;

    // ---- int store ----
    bool soundEnabled();
    void SetSoundEnabled(bool on);
    bool musicEnabled();
    void SetMusicEnabled(bool on);
    bool vibrateEnabled();
    void SetVibrateEnabled(bool on);
    int ingamePoints();
    void SetIngamePoints(int points);
    int jumpCount();
    void SetJumpCount(int count);
    bool showControlsTutorial();
    void SetShowControlsTutorial(bool on);
    bool showLevel10Popup();
    void SetShowLevel10Popup(bool on);

    // ---- levels (0-based indices) ----
    // The preference "levelGlimva21", default 0.
    int selectedLevelIdx() const;
    // Clamped to the level list; raises the unlocked level when it reaches it.
    void SetSelectedLevelIdx(int level);
    // Defaults to the selected level on first read.
    int unlockedLevelIdx();
    // Only with a level list of more than one level; clamped to it.
    void SetUnlockedLevelIdx(int level);

    std::map<int, HighscoreData>& LevelHighscores();
    std::map<int, int>& CompletionPercentages();
    std::map<BoosterType, BoosterInfo>& BoosterScores();

    const HighscoreData* GetLevelHighscore(int level);
    void SetHighscore(int level, int score, int stars, bool& newScore, bool& newStars);
    int GetHighestHighscore();
    int TotalStarsAllLevels();
    int GetCompletionPercentage(int level);
    void SetCompletionPercentage(int percentage, int level);
    void UnlockAllLevels();
    // Highest h such that levels 0..h all have a highscore; -1 when level 0 has none.
    int GetHighestLevelIndexWithHighscore();
    void RefreshUnlockedLevel();

    // ---- boosters: every change is written at once ----
    bool IsBoosterUnlocked(BoosterType type);
    void SetBoosterUnlock(BoosterType type, bool unlocked);
    void AddMandatoryBoosterCharges(BoosterType type, int n);
    void AddRegularBoosterCharges(BoosterType type, int n);
    void SetBoosterCharges(BoosterType type, int n);
    int GetTotalBoosterAmmount(BoosterType type);
    int GetMandatoryBoosterAmmount(BoosterType type);
    int GetRegularBoosterAmmount(BoosterType type);
    // Spends mandatory charges first (the whole amount from one pool).
    bool ConsumeBooster(BoosterType type, int amount);

    // Number of entries of the level list (0 without one).
    static int LevelCount();

  private:
    bool GetBool(PlayerDataIntValues key, int defaultValue);
    void SetBool(PlayerDataIntValues key, bool on);
    void WriteBoosters();

    // Snapshot of the preference written with the record; reading it back changes nothing.
    int selectedLevelIdxInFile_ = 0;
};

// The one player record, and its access point.
class GameDataBase {
  public:
    // Made on first access from the file (or the defaults).
    static Data::PlayerData& PlayerData();
    // Forgets the record, as an app restart would; the next access reads the file again.
    static void DropPlayerData();

  protected:
    static inline std::unique_ptr<Data::PlayerData> _playerData;
};

// The game record: empty, written to "/gameData.dat".
class GameData : public GameDataBase {
  public:
    struct SaveData {
        void Reflect(engine::Reflector&) {}
    };

    static std::string savedBuildingsFilePath() { return engine::files::DataPath("/gameData.dat"); }
    static inline bool saveQueued = false;

    static bool SaveGameData();
    // Writes when a save is waiting; a failed write stays queued (false).
    static bool SaveQueued();
    // The record from its file; a new empty one when there is none or it cannot be read (logged).
    static SaveData TryLoadData();
};

}  // namespace Lumora::Data
