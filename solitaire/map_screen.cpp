// The arcade map: two sliding pages of level buttons and the mini-map.
#include <algorithm>

#include "engine/core/text.h"
#include "engine/tween/tweens.h"
#include "shell/shell_config.h"
#include "solitaire/card.h"
#include "solitaire/game_control.h"
#include "solitaire/menus.h"
#include "solitaire/play_screen.h"
#include "solitaire/session.h"
#include "solitaire/shell_calls.h"
#include "solitaire/table.h"

namespace solitaire {

using M = SoluteSceneManager;

void LevelController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("LevelText", LevelText);
    r("StarList", StarList);
    r("Block", Block);
}

void LevelController::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnClick", &LevelController::OnClick);
}

// level counts from 0 across all maps, so level 10 is labelled 11. The record is copied, so a
// later change in AllMapData shows only after the next InitData. With 2 stars the first two
// pictures are opaque and the third is transparent.
void LevelController::InitData(const MapData& record, int level) {
    mapData = record;
    Level = level;
    IsLock = record.IsLock;
    Star = record.Star;
    if (LevelText) LevelText->text = std::to_string(level + 1);
    for (int i = 0; i < 3; ++i)
        if (StarList[i]) StarList[i]->color.a = i < record.Star ? 1.0f : 0.0f;
    // The cover is opaque grey over a locked level and fully transparent over an open one.
    if (Block)
        Block->color =
            IsLock ? engine::Color(137 / 255.0f, 137 / 255.0f, 137 / 255.0f, 1) : engine::Color(1, 1, 1, 0);
}

void LevelController::OnClick() {
    sound::Button();
    SoluteSceneManager* m = SceneManager();
    PlayGameController* play = PlayScreen();
    // Checked before the map is hidden, so a click on a locked level leaves the player on the map.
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
    // Needed when the level on the table goes on, since the branch above is then skipped.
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

// Runs its work once, as a filled list ends it at the top. The template itself becomes the first
// button and the copies follow. Button 7 lands in column 2 of row 1, at x 0 and y -120.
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

// map counts from 1, while the level passed on counts from 0 over all maps: with 10 levels a map,
// button 4 of map 3 gets 4 + 10 * 2 = 24. Records beyond the number of buttons are not shown.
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
        // Set both ways, because a page is refilled for other maps and a button hidden for one may
        // be needed for the next.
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
    // ShowMap invokes this by its string, so both must be changed together.
    m.Add("AllowSwipes", &MapController::AllowSwipes);
}

// The first record with a Score of 0 decides the map. When every level has a score the last map is
// chosen, never below 1, and CurrentLevelUnlock keeps its old value.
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
        // The count test comes first because operator[] would add an empty map past the last one,
        // and SaveData would then write it out.
        if (m->AllMapData.count(_currentLevel + 1))
            MapBox2->InitData(_currentLevel + 1, m->AllMapData[_currentLevel + 1]);
        MapBox2->transform()->SetLocalPosition({800, 0, 0});
    }
    m->CurrentMap = _currentLevel;
    ShowMiniMap();
    // A release is ignored while _isTouch is false, so the press that opened the map cannot count
    // as a swipe. HideMap leaves a pending call behind, so it is cancelled here before it can
    // arrive early.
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
    // Locked only after the range test, so a refused change never leaves the buttons blocked. The
    // incoming page's landing releases it.
    isBlockClick = true;
    MapBoxController* shown = pageOnShow();
    MapBoxController* other = (isShowMap1 ? MapBox2 : MapBox1).Get();
    if (shown) engine::tween::LocalMoveX(shown->transform(), isRight ? -800.0f : 800.0f, TimeTween);
    if (other) {
        // The incoming page starts on the side opposite to the slide: going right it comes from
        // 800 while the old one leaves to -800. It is refilled each time, as it may still hold
        // another map.
        other->transform()->SetLocalPosition({isRight ? 800.0f : -800.0f, 0, 0});
        other->InitData(next, m->AllMapData[next]);
        engine::Ref<MapController> self = this;
        engine::tween::LocalMoveX(other->transform(), 0, TimeTween).OnComplete([self] {
            if (!self) return;
            self->isBlockClick = false;
            self->_isTouch = true;
        });
    } else {
        // With no page to slide, no landing would release the block.
        isBlockClick = false;
    }
    sound::Card();
    // The new map counts from the start of the slide, not from its end; the block keeps a second
    // change out meanwhile.
    _currentLevel = next;
    m->CurrentMap = next;
    isShowMap1 = !isShowMap1;
    ShowMiniMap();
}

void MapController::OnBackClick() {
    sound::Button();
    if (SoluteSceneManager* m = SceneManager()) m->OnButtonBackNativeClick();
}

// Reads CurrentLevel as it stands, so the level must already have been moved on, as SavePoint
// does. Without a record CurrentMapData stays unchanged.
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
    // Gates only the swipes; the arrow keys above work without it.
    if (!isTouch) return;
    if (engine::Input::PrimaryDown()) positon = engine::Input::PrimaryPosition();
    if (engine::Input::PrimaryUp() && _isTouch) {
        const float dx = engine::Input::PrimaryPosition().x - positon.x;
        // A swipe to the right goes back a map and one to the left goes on. _isTouch drops before
        // the change and returns when the new page lands, so one slide answers one swipe.
        if (dx >= OffSet && _currentLevel > 1) {
            _isTouch = false;
            OnChangeMapClick(false);
        } else if (dx < -OffSet && _currentLevel < m->MapNumber) {
            _isTouch = false;
            OnChangeMapClick(true);
        }
    }
}

}  // namespace solitaire
