/*
 * Shows a long level list with a small pool of elements that are reassigned as the list scrolls.
 * Setup sizes the content for all levels and creates the pool once; after that Update calls
 * PlaceElements, which works out the first row in view and gives each element a level, a position
 * and a click handler. Enabling the panel requests a forced pass that first scrolls to the
 * player's progress. A click either starts the level directly or stores the selection and opens
 * the pre-level popup.
 */
#include "main_game/ui/ui_levels.h"

#include <algorithm>
#include <cmath>

#include "main_game/data/booster_service.h"
#include "main_game/data/player_data.h"
#include "main_game/flow/game_manager.h"
#include "main_game/ui/canvas_controller.h"

namespace Lumora::UI {

using engine::Vec2;

void UI_LevelElement::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("starFilled", starFilled);
    r("starEmpty", starEmpty);
    r("button", button);
    r("text", text);
    r("lockObject", lockObject);
    r("stars", stars);
}

// Called again each time an element is reused for another level, so it must overwrite everything
// the previous level left behind.
void UI_LevelElement::Setup(int levelIdx, std::function<void()> onClick) {
    auto& record = Data::GameDataBase::PlayerData();
    if (button) {
        // A fresh event drops the earlier listener; otherwise one click on a reused element would
        // also open the levels it showed before.
        button->onClick = engine::SceneEvent<>();
        button->onClick.AddListener(this, std::move(onClick));
    }
    // Indices start at 0 but players see numbers from 1, so index 0 reads "1".
    if (text) text->text = std::to_string(levelIdx + 1);
    const bool unlocked = record.unlockedLevelIdx() >= levelIdx;
    if (button) {
        button->SetInteractable(unlocked);
        button->gameObject()->SetActive(unlocked);
    }
    // An element without a button counts as locked and shows the lock.
    if (lockObject) lockObject->SetActive(!(button && button->interactable()));
    const Data::PlayerData::HighscoreData* hs = record.GetLevelHighscore(levelIdx);
    for (size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        // With 2 stars stored, images 0 and 1 are filled and image 2 is empty. A level without a
        // highscore, or a locked one, shows only empty stars.
        const bool filled = unlocked && hs && static_cast<int>(i) < hs->stars;
        stars[i]->sprite = filled ? starFilled : starEmpty;
    }
}

void UI_Levels::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("levelElementTemplate", levelElementTemplate);
    r("content", content);
    r("spacing", spacing);
    r("borderTopBot", borderTopBot);
    r("page", page);
}

void UI_Levels::RegisterMethods(engine::MethodTable& m) {
    m.Add("GoBack", &UI_Levels::GoBack);
    m.Add("ClickedLevel", &UI_Levels::ClickedLevel);
}

// Falls back to zero size without a template or a rect transform; PlaceElements then depends on
// the spacing alone.
Vec2 UI_Levels::ElementSize() const {
    auto* rt = levelElementTemplate ? dynamic_cast<engine::RectTransform*>(levelElementTemplate->transform())
                                    : nullptr;
    return rt ? rt->rect().size() : Vec2(0, 0);
}

void UI_Levels::Setup() {
    // Called from both OnEnable and Start. Once init is set it does nothing, while missing
    // references leave it open for a later attempt.
    if (init || !levelElementTemplate || !content) return;
    const int n = Data::PlayerData::LevelCount();
    const Vec2 size = ElementSize();
    Vec2 delta = content->sizeDelta();
    // Example: 51 levels, height 100, spacing 20 and borders of 20 each give 26 rows and 25 gaps,
    // so 2600 + 500 + 40 = 3140. An even count gets the height of one extra row.
    delta.y = size.y * static_cast<float>(n / 2 + 1) + spacing.y * static_cast<float>(n / 2) +
              borderTopBot.x + borderTopBot.y;
    content->SetSizeDelta(delta);
    engine::GameObject* tmpl = levelElementTemplate->gameObject();
    // Copies take over the template's active state, so it is switched on for the cloning and
    // hidden afterwards.
    tmpl->SetActive(true);
    elements.clear();
    for (int i = 0; i < kElementCount; ++i)
        elements.emplace_back(
            engine::Instantiate(levelElementTemplate.Get(), tmpl->transform()->parent(), false));
    tmpl->SetActive(false);
    // Must be set before the next call, which returns at once while init is false.
    init = true;
    PlaceElements(false);
}

void UI_Levels::OnEnable() {
    Setup();
    // The forced pass waits for the next Update, so each time the panel opens the list scrolls to
    // the player's progress again.
    forceUpdate = true;
}

void UI_Levels::Start() {
    Setup();
}

void UI_Levels::Update() {
    PlaceElements(forceUpdate);
    forceUpdate = false;
    // Escape is ignored while a canvas animation runs, so it cannot start a second transition.
    if (CanvasController::AnimationCount() == 0 && engine::Input::GetKeyDown(engine::KeyCode::Escape))
        GoBack();
}

void UI_Levels::PlaceElements(bool force) {
    if (!init || !content) return;
    const Vec2 size = ElementSize();
    const float w = size.x, h = size.y, sx = spacing.x, sy = spacing.y, top = borderTopBot.x;
    if (force) {
        const int u = Data::GameDataBase::PlayerData().unlockedLevelIdx();
        const int row = u / 2;
        engine::Vec3 at = content->localPosition();
        // Example: unlocked index 13 is in row 6; with height 100, spacing 20 and top border 20
        // the content moves to 120 * 6 - 20 + 20 = 720. The first row needs no scrolling.
        at.y = u < 2 ? 0 : (h + sy) * static_cast<float>(row) - top + sy;
        content->SetLocalPosition(at);
        lastStartIdx = -1;
    }
    // Distance from one row to the next. If it is 0 or less, the row falls back to 0 and the
    // division is avoided.
    const float step = h + sy;
    const int row =
        step > 0 ? std::max(0, static_cast<int>(std::floor((content->localPosition().y - top) / step))) : 0;
    // Two levels per row, so the start is an even index. At content position 720 with a step of
    // 120 and a top border of 20, floor(700 / 120) = 5 gives start 10, and the elements cover
    // levels 10 to 29.
    const int start = 2 * row;
    // Scrolling within the same row changes no assignment, so most frames can end here.
    if (!force && start == lastStartIdx) return;
    lastStartIdx = start;
    const int n = Data::PlayerData::LevelCount();
    const float width = content->rect().width;
    for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
        UI_LevelElement* e = elements[i].Get();
        if (!e) continue;
        const int level = start + i;
        // Near the end there are more elements than levels: with 50 levels and start 40, the last
        // ten elements are switched off.
        if (level >= n) {
            e->gameObject()->SetActive(false);
            continue;
        }
        e->gameObject()->SetActive(true);
        // The level is captured by value, so the handler keeps its own index after the loop moves
        // on.
        e->Setup(level, [this, level] { ClickedLevel(level); });
        const int c = level % 2, r = level / 2;
        // Columns sit on both sides of the centre. For width 600, element width 200 and spacing 20
        // the positions are 180 and 420, so the columns are 2 * 20 = 40 apart.
        const float x = width / 2 + (static_cast<float>(c) - 0.5f) * w + (c == 0 ? -sx : sx);
        // Negative because rows run downwards. Row 2 with height 100, spacing 20 and top border 20
        // lands at -20 - 200 - 50 - 40 = -310.
        const float y = -top - static_cast<float>(r) * h - h / 2 - static_cast<float>(r) * sy;
        if (auto* rt = dynamic_cast<engine::RectTransform*>(e->transform()))
            rt->SetAnchoredPosition(Vec2(x, y));
        e->gameObject()->SetName("LevelButton_" + std::to_string(level + 1));
    }
}

void UI_Levels::ClickedLevel(int levelIdx) {
    auto* manager = Data::LumeqGameManager::Instance();
    // The manager may still carry the flag from an earlier retry.
    manager->isReplay = false;
    if (!BoosterService::AreBoostersActive()) {
        manager->StartLevel(levelIdx, false);
        return;
    }
    // The popup is opened without an index, so the choice has to be in the record first.
    Data::GameDataBase::PlayerData().SetSelectedLevelIdx(levelIdx);
    CanvasController::Open(CanvasController::Popups::PreLevelPopup);
}

void UI_Levels::GoBack() {
    CanvasController::Open(CanvasController::Panels::Menu);
}

}  // namespace Lumora::UI
