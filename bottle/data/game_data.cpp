/*
 * Keeps the player's single saved record in memory and stores it as JSON text in Prefs under one
 * key. The first call to Instance loads the record, or builds and saves a fresh one, and later
 * calls share that object. Loading reads each member over its default, so damage to one member
 * costs only that member, and the list of bottle states is then completed to cover the known
 * types. Some changes save at once and others leave that to the caller, so a setter that does not
 * call Save is lost if the record is dropped before the next one.
 */
#include "bottle/data/game_data.h"

#include <climits>
#include <cstdio>
#include <memory>
#include <set>

#include "engine/core/json.h"

namespace Bootle {

namespace {

// A function-local static is built on first use, so the slot is ready even if another static's
// constructor asks for the record.
std::unique_ptr<GameData>& Slot() {
    static std::unique_ptr<GameData> slot;
    return slot;
}

// "2026-12-26T10:53:45.0000000+01:00": the date and time as written; the offset is the clock's.
bool ParseIso(const std::string& text, engine::DateTime& out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    int used = 0;
    // The %n stores how many characters were read and does not count as a match, so six matches
    // mean a full date and time. For "2026-12-26T10:53:45" it gives 19, the index where a fraction
    // may begin.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6)
        return false;
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60)
        return false;
    int64_t frac = 0;
    size_t i = static_cast<size_t>(used);
    if (i < text.size() && text[i] == '.') {
        // Each digit is worth a tenth of the one before: ".25" adds two tenths and then five
        // hundredths of a second, in ticks. When the scale has shrunk to 0, further digits add
        // nothing. Whatever follows the digits is ignored.
        int64_t scale = engine::DateTime::kTicksPerSecond;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            scale /= 10;
            frac += (text[i] - '0') * scale;
        }
    }
    out = engine::DateTime::FromDate(y, mo, d, h, mi, s, true);
    out.ticks += frac;
    return true;
}

// Reads members one by one so that one bad member keeps its default alone; each is logged once.
class Reader {
  public:
    explicit Reader(const engine::Json& j) : j_(j) {}

    template <class T>
    void Int(const char* key, T& field, bool nonNegative = false) {
        // A missing key keeps the default silently, so records written before a member existed
        // still load without warnings.
        auto it = j_.find(key);
        if (it == j_.end()) return;
        const engine::Json& v = *it;
        // The value is read as 64 bits and checked before it is narrowed, because the cast to int
        // below would otherwise turn a large number into a different one.
        if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX) {
            Bad(key, "is not an integer; the default is kept");
            return;
        }
        int value = static_cast<int>(v.get<int64_t>());
        // A negative number becomes 0 here, not the default: a stored -5 is logged and read as 0.
        if (nonNegative && value < 0) {
            Bad(key, "is negative; read as 0");
            value = 0;
        }
        field = static_cast<T>(value);
    }
    void Bool(const char* key, bool& field) {
        auto it = j_.find(key);
        if (it == j_.end()) return;
        if (!it->is_boolean()) return Bad(key, "is not a boolean; the default is kept");
        field = it->get<bool>();
    }
    void Date(const char* key, engine::DateTime& field) {
        auto it = j_.find(key);
        if (it == j_.end()) return;
        engine::DateTime parsed;
        if (!it->is_string() || !ParseIso(it->get<std::string>(), parsed))
            return Bad(key, "is not a date; the default is kept");
        field = parsed;
    }
    template <class E>
    void Enum(const char* key, E& field, bool (*valid)(int)) {
        auto it = j_.find(key);
        if (it == j_.end()) return;
        // The number is checked before the cast, since a cast to an enum accepts numbers that name
        // no enumerator.
        if (!it->is_number_integer() || !valid(static_cast<int>(it->get<int64_t>()))) {
            Bad(key, "is not a known value; the default is kept");
            return;
        }
        field = static_cast<E>(it->get<int64_t>());
    }
    const engine::Json* Find(const char* key) const {
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }
    static void Bad(const std::string& key, const std::string& why) {
        engine::Log::Warning("Saved bottle record: " + key + " " + why);
    }

  private:
    // Only a reference is held, so the JSON value must outlive its Reader.
    const engine::Json& j_;
};

bool ValidGroup(int v) {
    return v >= 0 && v <= 2;
}

}  // namespace

// Returns the first entry of that type, or null if there is none. The pointer goes into bottleList
// and holds only while that list is unchanged.
const BottleData* BottlesSettings::GetBottleData(EBottleType type) const {
    for (const BottleData& d : bottleList)
        if (d.bottleType == type) return &d;
    return nullptr;
}

bool GameData::IsKnownType(int v) {
    return v >= 0 && v < kBottleTypeCount;
}

GameData& GameData::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<GameData>(LoadOrCreate());
    return *slot;
}

// Drops the object without saving it, so unsaved changes are lost and references from Instance
// dangle. The next Instance call reads Prefs again.
void GameData::ForgetInstance() {
    Slot().reset();
}

// The field is set before the event so that handlers read the new value. Nothing is saved here,
// and the event fires even if the value did not change.
void GameData::SetSoundIsOn(bool on) {
    soundIsOn_ = on;
    OnSoundStateChanged.InvokeGuarded();
}

void GameData::SetCurrentBottle(EBottleType type) {
    currentBottle_ = type;
    OnCurrentBottleChanged.InvokeGuarded();
}

// The keys must match those in FromJson letter for letter, because a key that is not found there
// is skipped without a warning.
std::string GameData::ToJson() const {
    engine::Json j = engine::Json::object();
    j["Gems"] = Gems;
    j["CurrentLevel"] = CurrentLevel;
    j["GamesPlayed"] = GamesPlayed;
    j["LastDailyActivity"] = LastDailyActivity.ToIso8601();
    j["isDailyUpdateNeeded"] = isDailyUpdateNeeded;
    j["OfflineLevel"] = OfflineLevel;
    j["LastMaxReward"] = LastMaxReward;
    j["ConsentDialogShown"] = ConsentDialogShown;
    j["AnalyticsConsent"] = AnalyticsConsent;
    j["AdvertisingConsent"] = AdvertisingConsent;
    j["TestGroup"] = static_cast<int>(TestGroup);
    j["vibroIsOn"] = vibroIsOn;
    engine::Json states = engine::Json::array();
    for (const BottleStateData& s : bottlesStates) {
        engine::Json o = engine::Json::object();
        o["bottleType"] = static_cast<int>(s.bottleType);
        o["isUnlocked"] = s.isUnlocked;
        o["adsShowed"] = s.adsShowed;
        states.push_back(std::move(o));
    }
    j["bottlesStates"] = std::move(states);
    j["SoundIsOn"] = soundIsOn_;
    j["CurrentBottle"] = static_cast<int>(currentBottle_);
    return j.dump();
}

// Returns false with out untouched when the text cannot be parsed, is null or is not an object;
// isNull, if given, singles out the null case. States are appended to out, so pass a record whose
// list is empty.
bool GameData::FromJson(std::string_view text, GameData& out, bool* isNull) {
    engine::Json j;
    std::string error;
    if (isNull) *isNull = false;
    if (!engine::Json::Parse(text, j, &error)) {
        engine::Log::Error("Saved bottle record is unreadable: " + error);
        return false;
    }
    if (j.is_null()) {
        if (isNull) *isNull = true;
        return false;
    }
    if (!j.is_object()) {
        engine::Log::Error("Saved bottle record is unreadable: not a JSON object");
        return false;
    }
    Reader r(j);
    r.Int("Gems", out.Gems, true);
    r.Int("CurrentLevel", out.CurrentLevel, true);
    r.Int("GamesPlayed", out.GamesPlayed);
    r.Date("LastDailyActivity", out.LastDailyActivity);
    r.Bool("isDailyUpdateNeeded", out.isDailyUpdateNeeded);
    r.Int("OfflineLevel", out.OfflineLevel);
    r.Int("LastMaxReward", out.LastMaxReward);
    r.Bool("ConsentDialogShown", out.ConsentDialogShown);
    r.Bool("AnalyticsConsent", out.AnalyticsConsent);
    r.Bool("AdvertisingConsent", out.AdvertisingConsent);
    r.Enum("TestGroup", out.TestGroup, &ValidGroup);
    r.Bool("vibroIsOn", out.vibroIsOn);
    r.Bool("SoundIsOn", out.soundIsOn_);
    r.Enum("CurrentBottle", out.currentBottle_, &GameData::IsKnownType);
    if (const engine::Json* states = r.Find("bottlesStates")) {
        if (!states->is_array()) {
            Reader::Bad("bottlesStates", "is not a list; the states are built anew");
        } else {
            // One flag for each kind of fault keeps a badly damaged list from flooding the log.
            // For types 0, 0 and -1, the first 0 is kept, and the second 0 and the -1 are dropped
            // with one warning each.
            std::set<int> seen;
            bool unknownLogged = false, duplicateLogged = false, badLogged = false;
            for (size_t i = 0; i < states->size(); ++i) {
                const engine::Json& s = states->at(i);
                if (!s.is_object()) {
                    if (!badLogged)
                        Reader::Bad("bottlesStates", "holds a state that is not an object; dropped");
                    badLogged = true;
                    continue;
                }
                BottleStateData state;
                auto type = s.find("bottleType");
                if (type == s.end() || !type->is_number_integer() ||
                    !IsKnownType(static_cast<int>(type->get<int64_t>()))) {
                    if (!unknownLogged)
                        Reader::Bad("bottlesStates", "holds a state of an unknown type; dropped");
                    unknownLogged = true;
                    continue;
                }
                state.bottleType = static_cast<EBottleType>(type->get<int64_t>());
                if (!seen.insert(static_cast<int>(state.bottleType)).second) {
                    if (!duplicateLogged)
                        Reader::Bad("bottlesStates", "holds a type twice; the first is kept");
                    duplicateLogged = true;
                    continue;
                }
                Reader sr(s);
                sr.Bool("isUnlocked", state.isUnlocked);
                sr.Int("adsShowed", state.adsShowed, true);
                out.bottlesStates.push_back(state);
            }
        }
    }
    return true;
}

// A missing key or unreadable text gives the defaults plus built states, while a stored null goes
// through Init; these fresh records are saved at once, replacing the old text. A readable record
// is completed in memory only and reaches Prefs with the next Save.
GameData GameData::LoadOrCreate() {
    if (!engine::Prefs::HasKey(kKey)) {
        GameData d;
        d.BuildBottleStates();
        d.Save();
        return d;
    }
    const std::string text = engine::Prefs::GetString(kKey);
    GameData d;
    bool isNull = false;
    if (!FromJson(text, d, &isNull)) {
        GameData fresh;
        if (isNull) {
            fresh.Init();
        } else {
            fresh.BuildBottleStates();
        }
        fresh.Save();
        return fresh;
    }
    // The list is empty when it was missing, was not a list, or had every entry dropped.
    if (d.bottlesStates.empty()) {
        d.BuildBottleStates();
    } else {
        d.CheckBottleStates();
    }
    return d;
}

// Sets only these members and leaves the others as they are, which is why it is called on newly
// built records.
void GameData::Init() {
    Gems = 0;
    LastDailyActivity = engine::Clock::Now();
    isDailyUpdateNeeded = true;
    OfflineLevel = 1;
    BuildBottleStates();
}

// Makes one state per type in numeric order, with only type 0 unlocked and no ads counted.
void GameData::BuildBottleStates() {
    bottlesStates.clear();
    for (int t = 0; t < kBottleTypeCount; ++t)
        bottlesStates.push_back({static_cast<EBottleType>(t), t == 0, 0});
}

// Missing types go at the end, so the order may differ from the type numbers: with three types, a
// saved 0, 2 becomes 0, 2, 1. Look states up by type, not by index.
void GameData::CheckBottleStates() {
    for (int t = 0; t < kBottleTypeCount; ++t) {
        if (!GetBottleStateData(static_cast<EBottleType>(t)))
            bottlesStates.push_back({static_cast<EBottleType>(t), t == 0, 0});
    }
}

void GameData::Save() const {
    engine::Prefs::SetString(kKey, ToJson());
}

// Zero or negative amounts do nothing. The total is saved before the events, so handlers see
// stored and current values agree: adding 5 to 10 sends 5 to OnAddGems, then 15 to OnChangeGems.
void GameData::AddGems(int n) {
    if (n <= 0) return;
    Gems += n;
    Save();
    OnAddGems.InvokeGuarded(n);
    OnChangeGems.InvokeGuarded(Gems);
}

bool GameData::DeductGems(int n) {
    // Too few gems refuses the purchase before anything changes or fires; spending exactly what is
    // held is allowed and leaves 0.
    if (Gems < n) return false;
    Gems -= n;
    Save();
    OnDeductGems.InvokeGuarded(n);
    OnChangeGems.InvokeGuarded(Gems);
    return true;
}

// The pointer goes into the vector, so adding a state or rebuilding the list can invalidate it.
// Use it at once and do not store it.
BottleStateData* GameData::GetBottleStateData(EBottleType type) {
    for (BottleStateData& s : bottlesStates)
        if (s.bottleType == type) return &s;
    return nullptr;
}

bool GameData::IsBottleUnlocked(EBottleType type) {
    const BottleStateData* s = GetBottleStateData(type);
    return s && s->isUnlocked;
}

// When the type has no state yet, one is appended, and the default bottle then starts unlocked
// whatever was passed. The caller must save.
void GameData::SetIsUnlockedBottle(EBottleType type, bool unlocked) {
    if (BottleStateData* s = GetBottleStateData(type)) {
        s->isUnlocked = unlocked;
        return;
    }
    bottlesStates.push_back({type, type == EBottleType::BottleDefault ? true : unlocked, 0});
}

void GameData::AllUnlockedBottle(bool unlocked) {
    for (BottleStateData& s : bottlesStates) s.isUnlocked = unlocked;
}

// Returns the count after the increase, so 2 becomes 3 and 3 is returned; a type without a state
// gives 0. The caller must save.
int GameData::IncreaseShowedAdsBottle(EBottleType type) {
    BottleStateData* s = GetBottleStateData(type);
    if (!s) return 0;
    return ++s->adsShowed;
}

// The date moves only while the flag is set, and the flag is then cleared, so repeated calls keep
// the first time until IsDailyUpdateNeeded(true) sets it again. The save happens either way.
void GameData::UpdateLastActivityTime() {
    if (isDailyUpdateNeeded) {
        LastDailyActivity = engine::Clock::Now();
        isDailyUpdateNeeded = false;
    }
    Save();
}

// Sets the flag and saves; it does not answer a question.
void GameData::IsDailyUpdateNeeded(bool needed) {
    isDailyUpdateNeeded = needed;
    Save();
}

// Init runs on a separate new record so that members it skips also return to their defaults. Each
// value is then copied by hand, so a new saved member must be added here as well as in ToJson and
// FromJson. No change event fires.
void GameData::Reset() {
    // The events keep their subscribers: holders of the record share the same object.
    GameData fresh;
    fresh.Init();
    Gems = fresh.Gems;
    CurrentLevel = fresh.CurrentLevel;
    GamesPlayed = fresh.GamesPlayed;
    LastDailyActivity = fresh.LastDailyActivity;
    isDailyUpdateNeeded = fresh.isDailyUpdateNeeded;
    OfflineLevel = fresh.OfflineLevel;
    LastMaxReward = fresh.LastMaxReward;
    ConsentDialogShown = fresh.ConsentDialogShown;
    AnalyticsConsent = fresh.AnalyticsConsent;
    AdvertisingConsent = fresh.AdvertisingConsent;
    TestGroup = fresh.TestGroup;
    vibroIsOn = fresh.vibroIsOn;
    bottlesStates = fresh.bottlesStates;
    soundIsOn_ = fresh.soundIsOn_;
    currentBottle_ = fresh.currentBottle_;
    Save();
}

}  // namespace Bootle
