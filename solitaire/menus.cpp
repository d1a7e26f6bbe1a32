// The scene manager: the stored data and choices, the back chain, the shared show and hide.
#include "solitaire/menus.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/tween/tweens.h"
#include "shell/shell_config.h"
#include "solitaire/card.h"
#include "solitaire/game_control.h"
#include "solitaire/play_screen.h"
#include "solitaire/session.h"
#include "solitaire/shell_calls.h"
#include "solitaire/table.h"

namespace solitaire {

using M = SoluteSceneManager;

// Null when there is no scene manager or it has no play screen, so callers test the result.
PlayGameController* PlayScreen() {
    SoluteSceneManager* m = SceneManager();
    return m ? m->PlayGameController_.Get() : nullptr;
}

SoluteSceneManager* SceneManager() {
    return SoluteSceneManager::instance.Get();
}

// A screen is shown by its alpha, its input flags and its place. The object is never switched on
// or off here, so the component on a hidden screen must test for visibility itself, as
// MapController::Update does.
void ShowScreen(engine::CanvasGroup* group, engine::Vec2 at) {
    if (!group) return;
    group->alpha = 1;
    group->interactable = true;
    group->blocksRaycasts = true;
    group->transform()->SetLocalPosition({at.x, at.y, 0});
}

void HideScreen(engine::CanvasGroup* group, engine::Vec2 away) {
    if (!group) return;
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    group->transform()->SetLocalPosition({away.x, away.y, 0});
}

// The exact comparison works because ShowScreen and HideScreen write exactly 1 and 0; a half-faded
// group counts as hidden.
bool IsVisible(const engine::CanvasGroup* group) {
    return group && group->alpha == 1;
}

// On Android a market address opens in the store app.
std::string StoreSearchAddress() {
    return "market://search?q=pub:" + shell::ShellConfig::Get().companyName;
}

namespace {

// A non-negative decimal integer (the map string holds no other numbers).
bool ReadCount(std::string_view text, int& out) {
    // Nine digits at most, so the largest value, 999999999, fits an int. out is written only after
    // the whole text has passed, so a failed read leaves it alone.
    if (text.empty() || text.size() > 9) return false;
    for (char ch : text)
        if (ch < '0' || ch > '9') return false;
    out = 0;
    for (char ch : text) out = out * 10 + (ch - '0');
    return true;
}

int ChoiceKey(const char* key) {
    // A negative stored choice becomes 0. The upper bound is left to the users of the value, since
    // each has its own list.
    return std::max(0, engine::Prefs::GetInt(key, 0));
}

void SetChoiceKey(const char* key, int v) {
    // A missing key is tested separately, because the value read for it could equal v and the
    // choice would then never be stored.
    if (!engine::Prefs::HasKey(key) || engine::Prefs::GetInt(key) != v) engine::Prefs::SetInt(key, v);
}

}  // namespace

// ---- scene manager --------------------------------------------------------------------

void SoluteSceneManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("HomeController", HomeController);
    r("MainSettingController", MainSettingController_);
    r("CardPackController", CardPackController);
    r("BackGroundController", BackGroundController);
    r("CardFaceController", CardFaceController);
    r("LoadingController", LoadingController_);
    r("PlayGameController", PlayGameController_);
    r("MapController", MapController_);
    r("PopUpRateController", PopUpRateController_);
    r("MapNumber", MapNumber);
    r("LevelPerMap", LevelPerMap);
    r("NumberLevelShowPopUp", NumberLevelShowPopUp);
    r("TimeShowInterstitial", TimeShowInterstitial);
}

void SoluteSceneManager::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnButtonBackNativeClick", &SoluteSceneManager::OnButtonBackNativeClick);
}

// The keys are filled in before anything reads them: LoadUserData needs USER_DATA to exist. The
// call with 10000 creates the score table on the first run and changes nothing later, since no
// stored score is above 10000.
void SoluteSceneManager::Awake() {
    instance = this;
    for (const char* key : {CARD_BACK, CARD_FACE, BACK_GROUND})
        if (!engine::Prefs::HasKey(key)) engine::Prefs::SetInt(key, 0);
    if (!engine::Prefs::HasKey(GAME_MODE)) engine::Prefs::SetInt(GAME_MODE, 1);
    if (!engine::Prefs::HasKey(USER_DATA)) CreateNewDataUser();
    SaveTopScore(10000);
    LoadUserData();
}

void SoluteSceneManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void SoluteSceneManager::Start() {
    if (Table* table = Table::GetInstance()) {
        const int back = GetCardBack();
        // A stored back may lie beyond the prefab's list, and 0 is used then.
        const bool known =
            table->CardPrefab && static_cast<size_t>(back) < table->CardPrefab->CardBacks.size();
        table->ChangeCardBack(known ? back : 0);
    }
    if (SoluteGameControl* control = SoluteGameControl::Instance.Get())
        control->SetBackGround(GetBackGround());
    const std::string deal = engine::Prefs::GetString(DATA_GAME);
    if (!engine::Prefs::HasKey(DATA_GAME)) {
        engine::Prefs::SetString(DATA_GAME, "");
    } else if (!deal.empty() && !LoadDataGame()) {
        engine::Prefs::SetString(DATA_GAME, "");
    }
    // Every screen is put away but the loading overlay, which opens home when its time is up. A
    // game resumed above waits on the table, hidden.
    if (HomeController) HomeController->HideHome();
    if (LoadingController_) LoadingController_->Show();
    if (MainSettingController_) MainSettingController_->HideMainSetting();
    for (auto* p : {CardPackController.Get(), BackGroundController.Get(), CardFaceController.Get()})
        if (p) p->Hide();
    if (PlayGameController_) PlayGameController_->HidePlayGame();
    if (MapController_) MapController_->HideMap();
    if (PopUpRateController_) PopUpRateController_->Hide();
}

void SoluteSceneManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnButtonBackNativeClick();
    if (engine::Input::GetKeyDown(engine::KeyCode::C) && PlayGameController_) PlayGameController_->ShowLose();
    // The time runs only while the flag is down. Once it is raised, counting stops until the flag
    // is cleared elsewhere.
    if (!isShowInterstitial) {
        _preTimeShowAds += engine::Time::deltaTime();
        if (_preTimeShowAds >= TimeShowInterstitial) {
            _preTimeShowAds = 0;
            isShowInterstitial = true;
        }
    }
}

void SoluteSceneManager::OnApplicationPause(bool paused) {
    // Coming back to the app raises the flag at once, without waiting for the timer.
    if (!paused) isShowInterstitial = true;
}

// Closes the topmost screen, and the order of the tests sets which one that is: home, map, the
// three pickers, settings, then the table. Each branch returns, so one press goes back one step.
void SoluteSceneManager::OnButtonBackNativeClick() {
    SoluteHomeController* home = HomeController.Get();
    MainSettingController* settings = MainSettingController_.Get();
    if (home && home->visible()) {
        engine::Application::Quit();
        return;
    }
    if (MapController_ && MapController_->visible()) {
        MapController_->HideMap();
        if (home) home->ShowHome(home->fromPlay);
        return;
    }
    for (auto* p : {CardPackController.Get(), BackGroundController.Get(), CardFaceController.Get()}) {
        if (p && p->visible()) {
            // All three pickers are hidden together, then settings opens with the value it had, so
            // its own way back is kept.
            for (auto* q : {CardPackController.Get(), BackGroundController.Get(), CardFaceController.Get()})
                if (q) q->Hide();
            if (settings) settings->ShowMainSetting(settings->fromPlay);
            return;
        }
    }
    if (!settings || !settings->visible()) {
        if (PlayGameController_) PlayGameController_->HidePlayGame();
        // No other screen was visible, so the player was at the table; true tells home that it was
        // opened from a game.
        if (home) home->ShowHome(true);
        return;
    }
    settings->HideMainSetting();
    if (settings->fromPlay && PlayGameController_)
        PlayGameController_->ShowPlayGame();
    else if (home)
        home->ShowHome(home->fromPlay);
}

// Restores a stored deal and the session fields around it. Without a deal or a table, or when the
// table refuses the text, it returns false and leaves the session fields unchanged.
bool SoluteSceneManager::LoadDataGame() {
    const std::string deal = engine::Prefs::GetString(DATA_GAME);
    Table* table = Table::GetInstance();
    if (deal.empty() || !table || !table->LoadDeal(deal)) return false;
    int level = -1;
    // The text before the first star is the level. ReadCount takes digits only, so "-1" fails and
    // gives -1, a classic game.
    if (!ReadCount(engine::text::Split(deal, '*')[0], level)) level = -1;
    CurrentLevel = level;
    isPlayGame = true;
    if (level >= 0) {
        m_GameMode = GameMode::Arcade;
        CurrentMap = MapOfLevel(level);
        // The resumed game's result lands in its own level's record, on any map.
        MapData* record = RecordOfLevel(level);
        // When no record is found, an open one is made up with the level's place in its map: level
        // 13 with 10 levels a map becomes number 4.
        CurrentMapData = record ? *record : MapData(level % LevelPerMap + 1, 1, 1, 1);
    } else {
        m_GameMode = GameMode::Classis;
    }
    if (PlayGameController_) PlayGameController_->LoadLevelText();
    return true;
}

// level counts from 0, so with 10 levels a map, 13 is place 3 of map 2. The pointer leads into
// AllMapData and must not be kept over LoadUserData, which clears it.
MapData* SoluteSceneManager::RecordOfLevel(int level) {
    if (level < 0) return nullptr;
    auto it = AllMapData.find(MapOfLevel(level));
    if (it == AllMapData.end()) return nullptr;
    const size_t place = static_cast<size_t>(level % LevelPerMap);
    return place < it->second.size() ? &it->second[place] : nullptr;
}

// Each map starts with a star, each level with a plus, and a level's open flag, stars and score
// are parted by a minus. "*+1-2-350+0-0-0" is one map with an open level of 2 stars and score 350,
// then a locked one. One bad number drops everything read; the second attempt reads the new map
// just written.
void SoluteSceneManager::LoadUserData() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        AllMapData.clear();
        bool ok = true;
        const auto maps = engine::text::Split(engine::Prefs::GetString(USER_DATA), '*');
        // Starts at 1 because the text before the first separator is empty; this also numbers the
        // maps from 1.
        for (size_t k = 1; k < maps.size() && ok; ++k) {
            std::vector<MapData> list;
            const auto levels = engine::text::Split(maps[k], '+');
            for (size_t j = 1; j < levels.size() && ok; ++j) {
                const auto parts = engine::text::Split(levels[j], '-');
                int u = 0, star = 0, score = 0;
                ok = parts.size() == 3 && ReadCount(parts[0], u) && ReadCount(parts[1], star) &&
                     ReadCount(parts[2], score);
                if (ok) list.emplace_back(static_cast<int>(j), u, star, score);
            }
            AllMapData[static_cast<int>(k)] = std::move(list);
        }
        if (ok) return;
        engine::Log::Warning("The stored arcade map is unreadable; a new one is written", this);
        CreateNewDataUser();
    }
}

// Writes the form that LoadUserData reads. Map and level numbers are not stored but follow from
// position, so the order must be kept.
void SoluteSceneManager::SaveData() {
    std::string out;
    for (const auto& [map, list] : AllMapData) {
        out += "*";
        for (const MapData& d : list)
            out += "+" + std::string(d.IsLock ? "0" : "1") + "-" + std::to_string(d.Star) + "-" +
                   std::to_string(d.Score);
    }
    engine::Prefs::SetString(USER_DATA, out);
}

// Only the very first level is open. This changes the stored text alone; AllMapData follows when
// LoadUserData reads it.
void SoluteSceneManager::CreateNewDataUser() {
    std::string out;
    for (int map = 1; map <= MapNumber; ++map) {
        out += "*";
        for (int level = 1; level <= LevelPerMap; ++level)
            out += map == 1 && level == 1 ? "+1-0-0" : "+0-0-0";
    }
    engine::Prefs::SetString(USER_DATA, out);
}

// Stores the result of the level just played, opens the next and moves CurrentLevel on to it. With
// 3 maps of 10, finishing level 9 fills the last place of map 1, opens the first of map 2 and
// makes 10 current. After level 29 the current level stays 29.
void SoluteSceneManager::SavePoint() {
    const int l = std::max(0, CurrentLevel);
    const int map = MapOfLevel(l);
    const int last = MapNumber * LevelPerMap - 1;
    CurrentLevel = std::min(l + 1, last);
    CurrentMap = MapOfLevel(CurrentLevel);
    auto it = AllMapData.find(map);
    if (it != AllMapData.end()) {
        auto& list = it->second;
        const size_t place = static_cast<size_t>(l % LevelPerMap);
        if (place < list.size()) {
            MapData result = CurrentMapData;
            // Number and lock are set afresh, whatever CurrentMapData carried, so the record fits
            // its place and stays open.
            result.Level = static_cast<int>(place) + 1;
            result.IsLock = false;
            list[place] = result;
            if (place + 1 < list.size()) {
                list[place + 1].IsLock = false;
            } else if (map <= MapNumber - 1) {
                auto next = AllMapData.find(map + 1);
                if (next != AllMapData.end() && !next->second.empty()) next->second.front().IsLock = false;
            }
        }
    }
    SaveData();
    // CurrentLevel has already moved on, so this keeps the highest level reached; replaying an
    // early one does not lower it.
    if (engine::Prefs::GetInt(LEVEL_MAX, 0) < CurrentLevel) engine::Prefs::SetInt(LEVEL_MAX, CurrentLevel);
}

// Keeps the three lowest scores, lowest first: 150 put into 100, 200, 300 gives 100, 150, 200. A
// score equal to the first goes in as second. The call that creates the table does not store t,
// which is why Awake makes it with 10000.
void SoluteSceneManager::SaveTopScore(int t) {
    const std::string k1 = std::string(TOP_SCORE) + "1", k2 = std::string(TOP_SCORE) + "2",
                      k3 = std::string(TOP_SCORE) + "3";
    if (!engine::Prefs::HasKey(k1)) {
        for (const auto& k : {k1, k2, k3}) engine::Prefs::SetInt(k, 10000);
        return;
    }
    auto [t1, t2, t3] = GetTopScore();
    if (t < t1) {
        // Shifted from the bottom up, so each old score is moved before it is overwritten.
        t3 = t2, t2 = t1, t1 = t;
    } else if (t < t2) {
        t3 = t2, t2 = t;
    } else if (t < t3) {
        t3 = t;
    } else {
        return;
    }
    engine::Prefs::SetInt(k1, t1);
    engine::Prefs::SetInt(k2, t2);
    engine::Prefs::SetInt(k3, t3);
}

std::array<int, 3> SoluteSceneManager::GetTopScore() {
    std::array<int, 3> out{};
    for (int i = 0; i < 3; ++i)
        out[i] = engine::Prefs::GetInt(std::string(TOP_SCORE) + std::to_string(i + 1), 10000);
    return out;
}

int SoluteSceneManager::GetCardBack() {
    return ChoiceKey(CARD_BACK);
}
void SoluteSceneManager::SetCardBack(int v) {
    SetChoiceKey(CARD_BACK, v);
}
int SoluteSceneManager::GetCardFace() {
    return ChoiceKey(CARD_FACE);
}
void SoluteSceneManager::SetCardFace(int v) {
    SetChoiceKey(CARD_FACE, v);
}
int SoluteSceneManager::GetBackGround() {
    return ChoiceKey(BACK_GROUND);
}
void SoluteSceneManager::SetBackGround(int v) {
    SetChoiceKey(BACK_GROUND, v);
}
int SoluteSceneManager::GetGameMode() {
    // A missing key reads as 1, the same value Awake stores.
    return engine::Prefs::GetInt(GAME_MODE, 1);
}
void SoluteSceneManager::SetGameMode(int v) {
    SetChoiceKey(GAME_MODE, v);
}
// Removes only the stored text; the maps in memory stay, and a later SaveData writes them back.
void SoluteSceneManager::ClearData() {
    engine::Prefs::DeleteKey(USER_DATA);
}
void SoluteSceneManager::ClearDataGame() {
    engine::Prefs::DeleteKey(DATA_GAME);
}

// Gives the number of levels held for CurrentMap, not the level being played, and 0 for an unknown
// map.
int SoluteSceneManager::GetCurrentLevel() const {
    auto it = AllMapData.find(CurrentMap);
    return it == AllMapData.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace solitaire
