// The bottle game's saved record: gems, level, games played, switches, the chosen skin and every
// skin's unlock state, one JSON string in the preference store, shared by the whole run; and the
// settings asset of the skins.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"

namespace Bootle {

enum class EBottleType {
    BottleDefault = 0,
    Bottle1,
    Bottle2,
    Bottle3,
    Bottle4,
    Bottle5,
    Bottle6,
    Bottle7,
    Bottle8,
    Bottle9,
    Bottle10,
    Bottle11,
    Bottle12,
    Bottle13,
    Bottle14,
    Bottle15,
    Bottle16,
    Bottle17,
    Bottle18,
    Bottle19,
    Bottle20,
    Bottle21,
    // 22 to 24: skins outside this game's unlock rules.
    Bottle22 = 25,
    Bottle23 = 26,
};
inline constexpr int kBottleTypeCount = 27;

enum class EBottleGroupType { Unknown = 0, ForCurrency = 1, ForAds = 2, Outside = 3 };

struct BottleStateData {
    EBottleType bottleType = EBottleType::BottleDefault;
    bool isUnlocked = false;
    int adsShowed = 0;
};

// One skin of the settings asset.
struct BottleData {
    EBottleType bottleType = EBottleType::BottleDefault;
    engine::Ref<engine::GameObject> bottlePrefab;
    EBottleGroupType groupType = EBottleGroupType::Unknown;
    bool isSocial = false;
};

class BottlesSettings {
  public:
    std::vector<BottleData> bottleList;
    // The first skin of that type, or null.
    const BottleData* GetBottleData(EBottleType type) const;
};

class GameData {
  public:
    enum class TestGroupDimension { NoGroup = 0, TestGroupA = 1, TestGroupB = 2 };

    static constexpr const char* kKey = "GameData_save_v001";

    // The record of the run, loaded (or created) on first use.
    static GameData& Instance();
    // Drops the record of the run (tests): the next Instance() reads the store again.
    static void ForgetInstance();

    int Gems = 0;
    int CurrentLevel = 0;
    int GamesPlayed = 0;
    engine::DateTime LastDailyActivity = engine::Clock::Now();
    bool isDailyUpdateNeeded = true;
    int OfflineLevel = 1;
    int LastMaxReward = 0;
    bool ConsentDialogShown = false;
    bool AnalyticsConsent = false;
    bool AdvertisingConsent = false;
    TestGroupDimension TestGroup = TestGroupDimension::NoGroup;
    bool vibroIsOn = true;
    std::vector<BottleStateData> bottlesStates;

    bool SoundIsOn() const { return soundIsOn_; }
    void SetSoundIsOn(bool on);
    EBottleType CurrentBottle() const { return currentBottle_; }
    void SetCurrentBottle(EBottleType type);

    engine::Event<> OnSoundStateChanged;
    engine::Event<> OnCurrentBottleChanged;
    engine::Event<int> OnAddGems;
    engine::Event<int> OnDeductGems;
    engine::Event<int> OnChangeGems;

    void Save() const;
    void AddGems(int n);
    bool DeductGems(int n);
    BottleStateData* GetBottleStateData(EBottleType type);
    bool IsBottleUnlocked(EBottleType type);
    void SetIsUnlockedBottle(EBottleType type, bool unlocked);
    void AllUnlockedBottle(bool unlocked);
    int IncreaseShowedAdsBottle(EBottleType type);
    void UpdateLastActivityTime();
    void IsDailyUpdateNeeded(bool needed);
    void Reset();

    // The compact JSON text that Save stores.
    std::string ToJson() const;
    // Reads stored text into a record; false when the text is not a JSON object (or null, which
    // sets `isNull`). Members of the wrong type, out-of-range values and bad states are logged and
    // mended.
    static bool FromJson(std::string_view text, GameData& out, bool* isNull = nullptr);
    static GameData LoadOrCreate();

    static bool IsKnownType(int value);

  private:
    void Init();
    void BuildBottleStates();
    void CheckBottleStates();

    bool soundIsOn_ = true;
    EBottleType currentBottle_ = EBottleType::BottleDefault;
};

}  // namespace Bootle
