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

PlayGameController* PlayScreen() {
    SoluteSceneManager* m = SceneManager();
    return m ? m->PlayGameController_.Get() : nullptr;
}

SoluteSceneManager* SceneManager() {
    return SoluteSceneManager::instance.Get();
}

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

bool IsVisible(const engine::CanvasGroup* group) {
    return group && group->alpha == 1;
}

std::string StoreSearchAddress() {
    return "market://search?q=pub:" + shell::ShellConfig::Get().companyName;
}

namespace {

// A non-negative decimal integer (the map string holds no other numbers).
bool ReadCount(std::string_view text, int& out) {
    if (text.empty() || text.size() > 9) return false;
    for (char ch : text)
        if (ch < '0' || ch > '9') return false;
    out = 0;
    for (char ch : text) out = out * 10 + (ch - '0');
    return true;
}

int ChoiceKey(const char* key) {
    return std::max(0, engine::Prefs::GetInt(key, 0));
}

void SetChoiceKey(const char* key, int v) {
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
    if (!isShowInterstitial) {
        _preTimeShowAds += engine::Time::deltaTime();
        if (_preTimeShowAds >= TimeShowInterstitial) {
            _preTimeShowAds = 0;
            isShowInterstitial = true;
        }
    }
}

void SoluteSceneManager::OnApplicationPause(bool paused) {
    if (!paused) isShowInterstitial = true;
}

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
            for (auto* q : {CardPackController.Get(), BackGroundController.Get(), CardFaceController.Get()})
                if (q) q->Hide();
            if (settings) settings->ShowMainSetting(settings->fromPlay);
            return;
        }
    }
    if (!settings || !settings->visible()) {
        if (PlayGameController_) PlayGameController_->HidePlayGame();
        if (home) home->ShowHome(true);
        return;
    }
    settings->HideMainSetting();
    if (settings->fromPlay && PlayGameController_)
        PlayGameController_->ShowPlayGame();
    else if (home)
        home->ShowHome(home->fromPlay);
}

bool SoluteSceneManager::LoadDataGame() {
    const std::string deal = engine::Prefs::GetString(DATA_GAME);
    Table* table = Table::GetInstance();
    if (deal.empty() || !table || !table->LoadDeal(deal)) return false;
    int level = -1;
    if (!ReadCount(engine::text::Split(deal, '*')[0], level)) level = -1;
    CurrentLevel = level;
    isPlayGame = true;
    if (level >= 0) {
        m_GameMode = GameMode::Arcade;
        CurrentMap = MapOfLevel(level);
        // The resumed game's result lands in its own level's record, on any map.
        MapData* record = RecordOfLevel(level);
        CurrentMapData = record ? *record : MapData(level % LevelPerMap + 1, 1, 1, 1);
    } else {
        m_GameMode = GameMode::Classis;
    }
    if (PlayGameController_) PlayGameController_->LoadLevelText();
    return true;
}

MapData* SoluteSceneManager::RecordOfLevel(int level) {
    if (level < 0) return nullptr;
    auto it = AllMapData.find(MapOfLevel(level));
    if (it == AllMapData.end()) return nullptr;
    const size_t place = static_cast<size_t>(level % LevelPerMap);
    return place < it->second.size() ? &it->second[place] : nullptr;
}

void SoluteSceneManager::LoadUserData() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        AllMapData.clear();
        bool ok = true;
        const auto maps = engine::text::Split(engine::Prefs::GetString(USER_DATA), '*');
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

void SoluteSceneManager::CreateNewDataUser() {
    std::string out;
    for (int map = 1; map <= MapNumber; ++map) {
        out += "*";
        for (int level = 1; level <= LevelPerMap; ++level)
            out += map == 1 && level == 1 ? "+1-0-0" : "+0-0-0";
    }
    engine::Prefs::SetString(USER_DATA, out);
}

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
    if (engine::Prefs::GetInt(LEVEL_MAX, 0) < CurrentLevel) engine::Prefs::SetInt(LEVEL_MAX, CurrentLevel);
}

void SoluteSceneManager::SaveTopScore(int t) {
    const std::string k1 = std::string(TOP_SCORE) + "1", k2 = std::string(TOP_SCORE) + "2",
                      k3 = std::string(TOP_SCORE) + "3";
    if (!engine::Prefs::HasKey(k1)) {
        for (const auto& k : {k1, k2, k3}) engine::Prefs::SetInt(k, 10000);
        return;
    }
    auto [t1, t2, t3] = GetTopScore();
    if (t < t1) {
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
    return engine::Prefs::GetInt(GAME_MODE, 1);
}
void SoluteSceneManager::SetGameMode(int v) {
    SetChoiceKey(GAME_MODE, v);
}
void SoluteSceneManager::ClearData() {
    engine::Prefs::DeleteKey(USER_DATA);
}
void SoluteSceneManager::ClearDataGame() {
    engine::Prefs::DeleteKey(DATA_GAME);
}

int SoluteSceneManager::GetCurrentLevel() const {
    auto it = AllMapData.find(CurrentMap);
    return it == AllMapData.end() ? 0 : static_cast<int>(it->second.size());
}

// ---- home -----------------------------------------------------------------------------

void SoluteHomeController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("group", group);
}

void SoluteHomeController::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnArcadeClick", &SoluteHomeController::OnArcadeClick);
    m.Add("OnClassicClick", &SoluteHomeController::OnClassicClick);
    m.Add("OnMoreClick", &SoluteHomeController::OnMoreClick);
    m.Add("OnSettingsClick", &SoluteHomeController::OnSettingsClick);
    m.Add("OnHomeClick", &SoluteHomeController::OnHomeClick);
    m.Add("OnBackClick", &SoluteHomeController::OnBackClick);
}

void SoluteHomeController::Awake() {
    instance = this;
    if (!group) group = GetComponent<engine::CanvasGroup>();
}

void SoluteHomeController::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void SoluteHomeController::Start() {
    if (SoluteSceneManager* m = SceneManager()) MoreGameURL = m->MoreGameURL;
}

void SoluteHomeController::ShowHome(bool isFromPlay) {
    fromPlay = isFromPlay;
    ShowScreen(group.Get());
}

void SoluteHomeController::HideHome() {
    HideScreen(group.Get());
}

void SoluteHomeController::OnArcadeClick() {
    sound::Button();
    if (SoluteSceneManager* m = SceneManager()) {
        m->m_GameMode = M::GameMode::Arcade;
        HideHome();
        if (m->MapController_) m->MapController_->ShowMap();
    }
}

void SoluteHomeController::OnClassicClick() {
    shell_calls::HideIcons();
    sound::Button();
    SoluteSceneManager* m = SceneManager();
    PlayGameController* play = PlayScreen();
    if (!m || !play) return;
    m->CurrentLevel = -1;
    HideHome();
    play->ShowPlayGame();
    // Classic again with a game on the table: that game goes on.
    if (m->m_GameMode == M::GameMode::Classis && m->isPlayGame) return;
    m->m_GameMode = M::GameMode::Classis;
    m->isPlayGame = true;
    play->NewGame();
}

void SoluteHomeController::OnMoreClick() {
    sound::Button();
    shell::links::Open(StoreSearchAddress());
}

void SoluteHomeController::OnSettingsClick() {
    sound::Button();
    HideHome();
    if (MainSettingController* s = MainSettingController::Instance.Get()) s->ShowMainSetting(false);
}

void SoluteHomeController::OnHomeClick() {
    sound::Button();
    engine::SceneManager::LoadScene(0);
}

void SoluteHomeController::OnBackClick() {
    sound::Button();
    engine::Application::Quit();
}

void LoadingController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("Loading", Loading);
    r("LoadingBar", LoadingBar);
}

void LoadingController::Show() {
    ShowScreen(Loading.Get());
    // A value tween of its own: the deal's tween cancellations never reach the overlay first.
    engine::Ref<LoadingController> self = this;
    engine::tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetTarget(this).OnComplete([self] {
        if (!self) return;
        self->Hide();
        if (SoluteHomeController* home = SoluteHomeController::instance.Get()) home->ShowHome(false);
    });
}

void LoadingController::Hide() {
    HideScreen(Loading.Get());
}

// ---- map ------------------------------------------------------------------------------

void LevelController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("LevelText", LevelText);
    r("StarList", StarList);
    r("Block", Block);
}

void LevelController::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnClick", &LevelController::OnClick);
}

void LevelController::InitData(const MapData& record, int level) {
    mapData = record;
    Level = level;
    IsLock = record.IsLock;
    Star = record.Star;
    if (LevelText) LevelText->text = std::to_string(level + 1);
    for (int i = 0; i < 3; ++i)
        if (StarList[i]) StarList[i]->color.a = i < record.Star ? 1.0f : 0.0f;
    if (Block)
        Block->color =
            IsLock ? engine::Color(137 / 255.0f, 137 / 255.0f, 137 / 255.0f, 1) : engine::Color(1, 1, 1, 0);
}

void LevelController::OnClick() {
    sound::Button();
    SoluteSceneManager* m = SceneManager();
    PlayGameController* play = PlayScreen();
    if (IsLock || !m || !play) return;
    if (m->MapController_) m->MapController_->HideMap();
    play->ShowPlayGame();
    // A level other than the one on the table, or no game yet, deals anew.
    if (m->CurrentLevel != Level || !m->isPlayGame) {
        m->CurrentLevel = Level;
        m->CurrentMapData = mapData;
        m->isPlayGame = true;
        play->NewGame();
    }
    m->CurrentMapData = mapData;
}

void LevelController::InitOnNextLevel() {
    if (SoluteSceneManager* m = SceneManager()) m->CurrentMapData = mapData;
}

void MapBoxController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("Template", Template);
    r("Level", Level);
}

void MapBoxController::MakeButtons() {
    if (!CurrentLevelList.empty() || !Template) return;
    const SoluteSceneManager* m = SceneManager();
    const int count = m ? m->LevelPerMap : 10;
    CurrentLevelList.push_back(Template);
    for (int i = 1; i < count; ++i) {
        LevelController* copy = engine::Instantiate(Template.Get(), Template->transform()->parent(), false);
        copy->gameObject()->SetName("Level" + std::to_string(i + 1));
        CurrentLevelList.push_back(copy);
    }
    // Two rows of five.
    for (size_t i = 0; i < CurrentLevelList.size(); ++i)
        if (auto* rt = dynamic_cast<engine::RectTransform*>(CurrentLevelList[i]->transform()))
            rt->SetAnchoredPosition(
                {(static_cast<float>(i % 5) - 2) * 150, 120 - static_cast<float>(i / 5) * 240});
}

void MapBoxController::InitData(int map, const std::vector<MapData>& records) {
    MakeButtons();
    const SoluteSceneManager* m = SceneManager();
    const int perMap = m ? m->LevelPerMap : 10;
    CurrentLevel = map;
    if (Level) Level->text = std::to_string(map);
    for (size_t i = 0; i < CurrentLevelList.size(); ++i) {
        LevelController* button = CurrentLevelList[i].Get();
        if (!button) continue;
        const bool used = i < records.size();
        button->gameObject()->SetActive(used);
        if (used) button->InitData(records[i], static_cast<int>(i) + perMap * (map - 1));
    }
}

void MapController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("Map", Map);
    r("MapBox1", MapBox1);
    r("MapBox2", MapBox2);
    r("MiniMap", MiniMap);
    r("TimeTween", TimeTween);
    r("OffSet", OffSet);
}

void MapController::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnNextMapClick", &MapController::OnNextMapClick);
    m.Add("OnPreviousMapClick", &MapController::OnPreviousMapClick);
    m.Add("OnBackClick", &MapController::OnBackClick);
    m.Add("AllowSwipes", &MapController::AllowSwipes);
}

int MapController::CheckCurrentMap() {
    SoluteSceneManager* m = SceneManager();
    if (!m) return 1;
    for (const auto& [map, list] : m->AllMapData) {
        for (const MapData& d : list) {
            if (d.Score == 0) {
                CurrentLevelUnlock = d.Level;
                return map;
            }
        }
    }
    return std::max(1, m->MapNumber);
}

void MapController::ShowMap() {
    ShowScreen(Map.Get());
    SoluteSceneManager* m = SceneManager();
    if (!m) return;
    _currentLevel = CheckCurrentMap();
    isShowMap1 = true;
    if (MapBox1) {
        MapBox1->InitData(_currentLevel, m->AllMapData[_currentLevel]);
        MapBox1->transform()->SetLocalPosition({0, 0, 0});
    }
    if (MapBox2) {
        if (m->AllMapData.count(_currentLevel + 1))
            MapBox2->InitData(_currentLevel + 1, m->AllMapData[_currentLevel + 1]);
        MapBox2->transform()->SetLocalPosition({800, 0, 0});
    }
    m->CurrentMap = _currentLevel;
    ShowMiniMap();
    _isTouch = false;
    CancelInvoke("AllowSwipes");
    Invoke("AllowSwipes", 0.5f);
}

void MapController::HideMap() {
    HideScreen(Map.Get());
    _isTouch = false;
}

void MapController::ShowMiniMap() {
    for (size_t i = 0; i < MiniMap.size(); ++i)
        if (MiniMap[i]) MiniMap[i]->SetActive(static_cast<int>(i) + 1 == _currentLevel);
}

void MapController::OnChangeMapClick(bool isRight) {
    SoluteSceneManager* m = SceneManager();
    if (isBlockClick || !m) return;
    const int next = _currentLevel + (isRight ? 1 : -1);
    if (next < 1 || next > m->MapNumber) return;
    isBlockClick = true;
    MapBoxController* shown = pageOnShow();
    MapBoxController* other = (isShowMap1 ? MapBox2 : MapBox1).Get();
    if (shown) engine::tween::LocalMoveX(shown->transform(), isRight ? -800.0f : 800.0f, TimeTween);
    if (other) {
        other->transform()->SetLocalPosition({isRight ? 800.0f : -800.0f, 0, 0});
        other->InitData(next, m->AllMapData[next]);
        engine::Ref<MapController> self = this;
        engine::tween::LocalMoveX(other->transform(), 0, TimeTween).OnComplete([self] {
            if (!self) return;
            self->isBlockClick = false;
            self->_isTouch = true;
        });
    } else {
        isBlockClick = false;
    }
    sound::Card();
    _currentLevel = next;
    m->CurrentMap = next;
    isShowMap1 = !isShowMap1;
    ShowMiniMap();
}

void MapController::OnBackClick() {
    sound::Button();
    if (SoluteSceneManager* m = SceneManager()) m->OnButtonBackNativeClick();
}

void MapController::NextLevel() {
    SoluteSceneManager* m = SceneManager();
    if (!m) return;
    if (MapData* record = m->RecordOfLevel(m->CurrentLevel)) m->CurrentMapData = *record;
}

void MapController::Update() {
    SoluteSceneManager* m = SceneManager();
    if (!m || !visible()) return;
    // The arrow keys run against the pages: Right goes back a map, Left on to the next.
    if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow) && _currentLevel > 1) OnChangeMapClick(false);
    if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow) && _currentLevel < m->MapNumber)
        OnChangeMapClick(true);
    if (!isTouch) return;
    if (engine::Input::PrimaryDown()) positon = engine::Input::PrimaryPosition();
    if (engine::Input::PrimaryUp() && _isTouch) {
        const float dx = engine::Input::PrimaryPosition().x - positon.x;
        if (dx >= OffSet && _currentLevel > 1) {
            _isTouch = false;
            OnChangeMapClick(false);
        } else if (dx < -OffSet && _currentLevel < m->MapNumber) {
            _isTouch = false;
            OnChangeMapClick(true);
        }
    }
}

// ---- settings and pickers ---------------------------------------------------------------

void MainSettingController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("group", group);
    r("SoundImage", SoundImage);
    r("DrawOneImage", DrawOneImage);
    r("DrawThreeImage", DrawThreeImage);
    r("SoundOn", SoundOn);
    r("SoundOff", SoundOff);
    r("Check", Check);
    r("Empty", Empty);
}

void MainSettingController::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnSoundClick", &MainSettingController::OnSoundClick);
    m.Add("OnCardFaceClick", &MainSettingController::OnCardFaceClick);
    m.Add("OnBackGroundClick", &MainSettingController::OnBackGroundClick);
    m.Add("OnCardBackClick", &MainSettingController::OnCardBackClick);
    m.Add("OnDrawOneClick", &MainSettingController::OnDrawOneClick);
    m.Add("OnDrawThreeClick", &MainSettingController::OnDrawThreeClick);
    m.Add("OnBackClick", &MainSettingController::OnBackClick);
}

void MainSettingController::Awake() {
    Instance = this;
}

void MainSettingController::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MainSettingController::ShowMainSetting(bool isFromPlay) {
    fromPlay = isFromPlay;
    ShowScreen(group.Get());
    CheckSound();
    CheckDrawMode();
}

void MainSettingController::HideMainSetting() {
    HideScreen(group.Get(), {5000, 0});
}

void MainSettingController::CheckSound() {
    const bool on = SoluteSoundManager::IsOnAudio();
    if (SoundImage) SoundImage->sprite = on ? SoundOn : SoundOff;
    if (AudioController* a = AudioController::instance.Get())
        a->Mute(!on);
    else
        engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
}

void MainSettingController::CheckDrawMode() {
    const bool one = SoluteSceneManager::GetGameMode() == 1;
    if (DrawOneImage) DrawOneImage->sprite = one ? Check : Empty;
    if (DrawThreeImage) DrawThreeImage->sprite = one ? Empty : Check;
}

void MainSettingController::OnSoundClick() {
    sound::Button();
    SoluteSoundManager::OnOffSound();
    CheckSound();
}

void MainSettingController::OnCardFaceClick() {
    HideMainSetting();
    sound::Button();
    if (SoluteSceneManager* m = SceneManager())
        if (m->CardFaceController) m->CardFaceController->Show(fromPlay);
}

void MainSettingController::OnBackGroundClick() {
    sound::Button();
    HideMainSetting();
    if (SoluteSceneManager* m = SceneManager())
        if (m->BackGroundController) m->BackGroundController->Show(fromPlay);
}

void MainSettingController::OnCardBackClick() {
    sound::Button();
    HideMainSetting();
    if (SoluteSceneManager* m = SceneManager())
        if (m->CardPackController) m->CardPackController->Show(fromPlay);
}

void MainSettingController::ChangeDrawModeKlondike(int mode) {
    sound::Button();
    SoluteSceneManager::SetGameMode(mode);
    CheckDrawMode();
}

void MainSettingController::OnBackClick() {
    sound::Button();
    HideMainSetting();
    if (fromPlay) {
        if (PlayGameController* play = PlayScreen()) play->ShowPlayGame();
    } else if (SoluteHomeController* home = SoluteHomeController::instance.Get()) {
        home->ShowHome(home->fromPlay);
    }
}

void PickerController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("kind", kind);
    r("sprites", sprites);
    r("ItemTemplate", ItemTemplate);
    r("ItemParent", ItemParent);
    r("group", group);
}

void PickerController::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnBackClick", &PickerController::OnBackClick);
}

int PickerController::StoredChoice() const {
    int v = 0;
    switch (kind) {
        case Kind::CardBack:
            v = M::GetCardBack();
            break;
        case Kind::CardFace:
            v = M::GetCardFace();
            break;
        case Kind::BackGround:
            v = M::GetBackGround();
            break;
    }
    // A stored choice with no picture counts as the first.
    return static_cast<size_t>(v) < sprites.size() ? v : 0;
}

void PickerController::Start() {
    if (!ItemTemplate) return;
    for (size_t i = 0; i < sprites.size(); ++i) {
        engine::GameObject* item = engine::Instantiate(ItemTemplate.Get(), ItemParent.Get(), false);
        item->SetName("Item" + std::to_string(i));
        item->SetActive(true);
        if (PickerItem* p = item->GetComponent<PickerItem>()) {
            p->IndexCard = static_cast<int>(i);
            p->picker = this;
            if (p->image) p->image->sprite = sprites[i];
            p->SetChecked(false);
        }
        if (auto* rt = dynamic_cast<engine::RectTransform*>(item->transform()))
            rt->SetAnchoredPosition({(static_cast<float>(i) - (static_cast<float>(sprites.size()) - 1) / 2) *
                                         (rt->sizeDelta().x + 30),
                                     0});
        Items.push_back(item);
    }
    PreChoice = StoredChoice();
    if (static_cast<size_t>(PreChoice) < Items.size())
        if (PickerItem* p = Items[PreChoice]->GetComponent<PickerItem>()) p->SetChecked(true);
}

void PickerController::Show(bool fromPlay) {
    IsPlayGame = fromPlay;
    ShowScreen(group.Get());
}

void PickerController::Hide() {
    HideScreen(group.Get());
}

void PickerController::OnItemClick(int index) {
    sound::Button();
    if (static_cast<size_t>(PreChoice) < Items.size() && Items[PreChoice])
        if (PickerItem* p = Items[PreChoice]->GetComponent<PickerItem>()) p->SetChecked(false);
    if (static_cast<size_t>(index) < Items.size() && Items[index])
        if (PickerItem* p = Items[index]->GetComponent<PickerItem>()) p->SetChecked(true);
    PreChoice = index;
    Table* table = Table::GetInstance();
    switch (kind) {
        case Kind::CardBack:
            M::SetCardBack(index);
            if (table) table->ChangeCardBack(index);
            break;
        case Kind::CardFace:
            M::SetCardFace(index);
            if (table) table->ChangeCardFace(index);
            break;
        case Kind::BackGround:
            M::SetBackGround(index);
            if (SoluteGameControl* control = SoluteGameControl::Instance.Get()) control->SetBackGround(index);
            break;
    }
}

void PickerController::OnBackClick() {
    sound::Button();
    Hide();
    if (MainSettingController* s = MainSettingController::Instance.Get()) s->ShowMainSetting(IsPlayGame);
}

void PickerItem::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("IndexCard", IndexCard);
    r("BlockCard", BlockCard);
    r("image", image);
}

void PickerItem::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnClick", &PickerItem::OnClick);
}

void PickerItem::OnClick() {
    if (picker) picker->OnItemClick(IndexCard);
}

void PopUpRateController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("group", group);
}

void PopUpRateController::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnRateClick", &PopUpRateController::OnRateClick);
    m.Add("OnNotNowClick", &PopUpRateController::OnNotNowClick);
}

void PopUpRateController::Start() {
    if (SoluteSceneManager* m = SceneManager()) RateURL = m->RateURL;
}

void PopUpRateController::Show() {
    ShowScreen(group.Get(), {0, 150});
}

void PopUpRateController::Hide() {
    HideScreen(group.Get());
}

void PopUpRateController::OnRateClick() {
    sound::Button();
    shell::links::Open(shell::links::OwnStorePage());
}

void PopUpRateController::OnNotNowClick() {
    sound::Button();
    Hide();
}

}  // namespace solitaire
