/*
 * Fills the result screen after a race: the leaderboard rows, the season's progress bar, and the
 * buttons that record what the player wants to do next. UpdateFinishUi drives one result: it fills
 * the rows, hides the old buttons, sets gold and title, then leaves the choice of buttons to a
 * callback on the wait runner. The bar works apart from that: it subscribes to game and season
 * events in Start, drops them in OnDestroy, and redraws its segments from the season manager's
 * counts. The panel only reads the bar's fill flag and its current end position. Segment width
 * must be set before segments are created.
 */
#include "runner/ui/result_panel.h"

#include "runner/actors/actor_controller_base.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/data/wait_routine_runner.h"
#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"
#include "runner/match/season_manager.h"

namespace runner::GameUI {

namespace {

// Gives 0 when there is no race manager. Ranks start at 1, so in that case no row is treated as
// last.
int ActiveCount() {
    auto* gpm = GamePlayManager::Instance();
    return gpm ? gpm->GetActivePlayerCount() : 0;
}

// Button listeners end here; without a game manager the press has no effect.
void SetChoice(UserActionOnFinish choice) {
    if (auto* gm = GameManager::Instance()) gm->SetUserActionOnFinish(choice);
}

// Switches the whole game object, not just the component, and skips an unset reference, so a scene
// may leave optional parts unassigned.
template <class T>
void SetShown(const engine::Ref<T>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// LevelCompleted breaks out to the shared return, which also covers a value that matches no case.
const char* Title(GameFinishState state) {
    switch (state) {
        case GameFinishState::Failed:
            return "Eliminated";
        case GameFinishState::SeasonCompleted:
            return "Season Completed";
        case GameFinishState::LevelCompleted:
            break;
    }
    return "Stage Completed";
}

}  // namespace

// ---- rows

void LeaderboardItem::SetItem(int rank, const std::string& username, bool isMyPlayer) {
    // The last rank is the number of active racers. With three racers, rank 1 gets the crown, rank
    // 3 the skull and the strike, and only rank 2 shows its number.
    const int n = ActiveCount();
    // Rows are reused from race to race, so a strike drawn earlier has to be wiped before this
    // result is known to be last or not.
    if (strikeThrough) strikeThrough->SetFillAmount(0.0f);
    if (rankText) rankText->text = std::to_string(rank) + ".";
    if (playerNameText) playerNameText->text = username;
    SetShown(crownImage, rank == 1);
    SetShown(skullImage, rank == n);
    SetShown(rankText, rank != 1 && rank != n);
    const bool last = rank == n;
    // Being last outranks being the player: a player who finishes last gets the last-place colours
    // here and for the name below.
    if (_bgImage) _bgImage->color = last ? lastPlayerBgColor : isMyPlayer ? playerBgColor : defaultBgColor;
    if (playerNameText)
        playerNameText->color = last ? lastPlayerNameColor : isMyPlayer ? playerNameColor : defaultNameColor;
    if (last) DrawStrikeThrough();
}

void LeaderboardItem::DrawStrikeThrough() {
    auto* waits = WaitRoutineRunner::Instance();
    if (!waits || !strikeThrough) return;
    // The callback keeps its own reference to the image and tests it on each call, so it never
    // reaches back into this row.
    engine::Ref<engine::Image> strike = strikeThrough;
    waits->UpdateForSeconds(
        kStrikeSeconds,
        [strike](float t) {
            // Fill runs at twice t, so the line is complete at t = 0.5.
            if (strike) strike->SetFillAmount(2.0f * t);
        },
        nullptr);
}

void LeaderboardItem::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("rankText", rankText);
    r("playerNameText", playerNameText);
    r("crownImage", crownImage);
    r("skullImage", skullImage);
    r("strikeThrough", strikeThrough);
    r("playerBgColor", playerBgColor);
    r("defaultBgColor", defaultBgColor);
    r("lastPlayerBgColor", lastPlayerBgColor);
    r("playerNameColor", playerNameColor);
    r("defaultNameColor", defaultNameColor);
    r("lastPlayerNameColor", lastPlayerNameColor);
}

// Shows the first n rows and sizes the board to fit them: base height, top padding, one spacing
// between neighbouring rows, and the height of each row shown. With three rows and a spacing of
// 10, the gaps add 20. The board's width is left as it is.
void LeaderboardPanel::SetBoardCount() {
    const int n = ActiveCount();
    float height = kBoardBaseHeight;
    if (leaderBoardLayout)
        height += static_cast<float>(leaderBoardLayout->padding.top) +
                  leaderBoardLayout->spacing * static_cast<float>(n - 1);
    for (size_t i = 0; i < leaderBoardItems.size(); ++i) {
        LeaderboardItem* row = leaderBoardItems[i].Get();
        if (!row) continue;
        const bool on = static_cast<int>(i) < n;
        row->gameObject()->SetActive(on);
        if (on)
            if (auto* rect = row->GetComponent<engine::RectTransform>()) height += rect->rect().height;
    }
    if (leaderBoard) leaderBoard->SetSizeDelta({leaderBoard->sizeDelta().x, height});
}

void LeaderboardPanel::LevelFinished() {
    // Must come first: it switches rows on and off, and the count taken below is of the rows that
    // are on.
    SetBoardCount();
    auto* gpm = GamePlayManager::Instance();
    const int active = GetActiveLeaderBoardsCount();
    int k = 0;
    if (gpm)
        for (auto& actor : gpm->GetFinishedPlayers()) {
            // Stops at whichever ends first, the visible rows or the list itself, so surplus
            // finishers are dropped.
            if (k >= active || static_cast<size_t>(k) >= leaderBoardItems.size()) break;
            // A missing actor uses up no rank; the next finisher takes this row.
            if (!actor) continue;
            std::string name = actor->playerData.name;
            // Only the player falls back to the stored nickname; an opponent without a name keeps
            // an empty one.
            if (name.empty() && actor->IsPlayer)
                if (auto* gm = GameManager::Instance()) name = gm->Nickname();
            if (auto* row = leaderBoardItems[static_cast<size_t>(k)].Get())
                row->SetItem(k + 1, name, actor->IsPlayer);
            ++k;
        }
    // Racers who have not finished still need a row. With three rows and one finisher, rows 2 and
    // 3 read "?", and row 3 is also drawn as last.
    for (; k < active && static_cast<size_t>(k) < leaderBoardItems.size(); ++k)
        if (auto* row = leaderBoardItems[static_cast<size_t>(k)].Get()) row->SetItem(k + 1, "?", false);
}

int LeaderboardPanel::GetActiveLeaderBoardsCount() const {
    int n = 0;
    for (auto& row : leaderBoardItems)
        if (row && row->gameObject()->activeSelf()) ++n;
    return n;
}

void LeaderboardPanel::Reflect(engine::Reflector& r) {
    r("leaderBoard", leaderBoard);
    r("leaderBoardLayout", leaderBoardLayout);
    r("leaderBoardItems", leaderBoardItems);
}

// ---- season bar

void ProgressBarScript::Awake() {
    // The layout groups are looked up once and kept; either may be null, and the code that uses
    // them checks for that.
    if (filledBarParent)
        _filledProgressBarLayout = filledBarParent->GetComponent<engine::HorizontalLayoutGroup>();
    if (emptyBarParent)
        _emptyProgressBarLayout = emptyBarParent->GetComponent<engine::HorizontalLayoutGroup>();
}

void ProgressBarScript::Start() {
    // The background's width is measured before the subscriptions, because every segment size
    // computed by the handlers derives from it.
    if (progressBarBg)
        if (auto* rect = progressBarBg->GetComponent<engine::RectTransform>())
            _totalBarWidth = rect->rect().width;
    // The tokens are kept so that OnDestroy can remove exactly these handlers, which capture this
    // object.
    loadedToken_ = GameManager::OnGameInitialized.Add(this, [this] { OnGameLoaded(); });
    SeasonManager& seasons = SeasonManager::Instance();
    completedToken_ = seasons.OnSeasonCompleted.Add(this, [this](int s) { OnSeasonCompleted(s); });
    failedToken_ = seasons.OnSeasonFailed.Add(this, [this](int s) { OnSeasonFailed(s); });
    stageToken_ = seasons.OnStageCompleted.Add(this, [this](int s) { OnStageCompleted(s); });
}

void ProgressBarScript::OnDestroy() {
    GameManager::OnGameInitialized.Remove(loadedToken_);
    // The season manager may be gone already (the hub's return path empties it).
    if (SeasonManager::_instance) {
        SeasonManager& seasons = *SeasonManager::_instance;
        seasons.OnSeasonCompleted.Remove(completedToken_);
        seasons.OnSeasonFailed.Remove(failedToken_);
        seasons.OnStageCompleted.Remove(stageToken_);
    }
}

// The stage count goes first, since it sets the segment width that the completed segments are then
// built with. With 5 stages and 2 completed, the result is 5 empty segments and 2 filled ones.
void ProgressBarScript::Rebuild() {
    SetStageCountInSeason(SeasonManager::StageCountInCurrentSeason());
    SetCompletedLevelCount(SeasonManager::CurrentStage());
    UpdateSeasonTexts();
}

void ProgressBarScript::OnGameLoaded() {
    Rebuild();
}

void ProgressBarScript::OnSeasonCompleted(int) {
    Rebuild();
}

void ProgressBarScript::OnStageCompleted(int) {
    IncreaseCompletedStageCount();
}

// The bar is emptied on a failed season only when the rewarded status is set; otherwise it keeps
// its segments.
void ProgressBarScript::OnSeasonFailed(int) {
    if (RemoteConfigDefaults::SeasonRewardedStatus) ClearAllBars();
}

// Recomputes the segment geometry for n stages and rebuilds the bar. An unchanged count returns
// early and leaves the present segments alone.
void ProgressBarScript::SetStageCountInSeason(int n) {
    // A season without stages has no segments to size (and would divide by zero).
    if (n == _stageCountInSeason || n <= 0) return;
    const float w = _totalBarWidth;
    const float p = w / static_cast<float>(n);
    // Each stage gets an equal share p of the width, and the segment's part of it grows with n.
    // For a width of 400 and 4 stages, p is 100, the segment 85 and the gap 15.
    _barWidth = p * (0.75f + 0.025f * static_cast<float>(n));
    _gapBetweenBars = p * 0.15f;
    _stageCountInSeason = n;
    // Centres the row: n segments have n - 1 gaps between them, so one gap is added back before
    // halving. In the same example (15 + 400 - 100 * 4) / 2 is 7.5, cut to 7.
    const int left = static_cast<int>(
        (_gapBetweenBars + w - (_barWidth + _gapBetweenBars) * static_cast<float>(n)) * 0.5f);
    for (auto* layout : {_filledProgressBarLayout.Get(), _emptyProgressBarLayout.Get()}) {
        if (!layout) continue;
        layout->spacing = _gapBetweenBars;
        layout->padding = {left, 0, 0, 0};
    }
    // The number has to be read before the clear, which empties this list; the same number of
    // filled segments is then put back at the new width.
    const size_t filled = _activeBars.size();
    ClearAllBars();
    for (size_t i = 0; i < filled; ++i) CreateNewBarPart(true);
}

// Removes the segments under both parents, lays a fresh row of empty ones and leaves no filled
// ones. It also stops a running fill, whose segment is among those destroyed. Callers add the
// filled segments they want afterwards.
void ProgressBarScript::ClearAllBars() {
    fillAnimRunning_ = false;
    for (auto* parent : {filledBarParent.Get(), emptyBarParent.Get()}) {
        if (!parent) continue;
        engine::Transform* t = parent->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            engine::GameObject* child = t->GetChild(i)->gameObject();
            // Off at once, so the layout of this frame no longer counts it.
            child->SetActive(false);
            engine::Destroy(child);
        }
    }
    // The new empty segments are built before the lists are reset, so afterwards both lists are
    // empty although the empty segments stand in the scene.
    for (int i = 0; i < _stageCountInSeason; ++i) CreateNewBarPart(false);
    _activeBars.clear();
    _activeEmptyBars.clear();
    UpdateSeasonTexts();
}

// Builds one segment under the filled or the empty parent and records it in the matching list. The
// returned image belongs to its game object, so callers that keep it hold it through a Ref.
engine::Image* ProgressBarScript::CreateNewBarPart(bool filledBar) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(
        "ProgressBarPart" + std::to_string(_activeBars.size()));
    auto* image = go->AddComponent<engine::Image>();
    engine::RectTransform* parent = filledBar ? filledBarParent.Get() : emptyBarParent.Get();
    if (parent) go->transform()->SetParent(parent->transform(), false);
    auto* rect = go->GetComponent<engine::RectTransform>();
    // With the pivot on the right edge, a segment's position is its right end, which
    // GetCurrentBarPosition relies on.
    rect->SetPivot({1.0f, 0.5f});
    (filledBar ? _activeBars : _activeEmptyBars).emplace_back(rect);
    image->sprite = progressBarPartSprite;
    // Native size gives the segment the sprite's height; the next line then replaces only the
    // width.
    image->SetNativeSize();
    rect->SetSizeDelta({_barWidth, rect->sizeDelta().y});
    image->color = filledBar ? engine::Color(kFilledColor) : engine::Color(kEmptyColor);
    image->raycastTarget = false;
    // The filled type lets the fill amount reveal the segment gradually along its width.
    image->type = engine::Image::Type::Filled;
    image->fillMethod = engine::Image::FillMethod::Horizontal;
    image->fillOrigin = 0;
    return image;
}

// Shows k completed stages at once, without animation, dropping a fill that is still under way.
void ProgressBarScript::SetCompletedLevelCount(int k) {
    fillAnimRunning_ = false;
    _completedLevelCount = k;
    ClearAllBars();
    for (int i = 0; i < k; ++i) CreateNewBarPart(true);
}

// Shows the current season and the one after it, for example 4 and 5.
void ProgressBarScript::UpdateSeasonTexts() {
    const int season = SeasonManager::CurrentSeason();
    if (currentLevelText) currentLevelText->text = std::to_string(season);
    if (nextLevelText) nextLevelText->text = std::to_string(season + 1);
}

void ProgressBarScript::IncreaseCompletedStageCount() {
    const int stage = SeasonManager::CurrentStage();
    // The current stage already includes the one just completed. At stage 3, two full segments are
    // rebuilt and the third is animated. At stage 0 the existing segments stay and the animated
    // one is added after them.
    if (stage > 0) {
        ClearAllBars();
        for (int i = 0; i < stage - 1; ++i) CreateNewBarPart(true);
    }
    engine::Ref<engine::Image> part = CreateNewBarPart(true);
    part->SetFillAmount(0.0f);
    fillAnimRunning_ = true;
    auto* waits = WaitRoutineRunner::Instance();
    // A speed of zero or less counts as 1, which keeps the duration below finite.
    const float speed = barFillSpeed > 0.0f ? barFillSpeed : 1.0f;
    if (!waits) return;
    engine::Ref<ProgressBarScript> self(this);
    waits->UpdateForSeconds(
        1.0f / speed,
        [self, part, speed](float t) {
            // The flag is tested on every call because a rebuild clears it to stop the animation.
            // With a speed of 2 the wait lasts 0.5 seconds, and t = 0.5 reads the curve at its
            // end, 1.
            if (self && self->fillAnimRunning_ && part)
                part->SetFillAmount(self->fillBarAnimationCurve.Evaluate(speed * t));
        },
        [self] {
            if (!self) return;
            self->fillAnimRunning_ = false;
            if (self->onFillAnimCompleted) self->onFillAnimCompleted();
        });
}

// Gives the point the progress has reached, for the marker on the result panel. Layout lengths are
// divided by 100 before they are added to positions.
engine::Vec2 ProgressBarScript::GetCurrentBarPosition() const {
    const engine::Vec3 own = transform()->position();
    // With no filled segment the point is the left end of the row, measured from this object's
    // centre. For a background of 400 and a left padding of 7, that is (7 - 200) / 100, or 1.93 to
    // the left.
    if (_activeBars.empty() || !_activeBars.back()) {
        const float left =
            _emptyProgressBarLayout ? static_cast<float>(_emptyProgressBarLayout->padding.left) : 0.0f;
        float bg = 0.0f;
        if (progressBarBg)
            if (auto* rect = progressBarBg->GetComponent<engine::RectTransform>()) bg = rect->rect().width;
        return {own.x + (left - bg / 2.0f) / 100.0f, own.y};
    }
    // The last segment's position is its right edge, so half a gap more lands midway between it
    // and the next one.
    const engine::Vec3 last = _activeBars.back()->transform()->position();
    return {last.x + _gapBetweenBars / 2.0f / 100.0f, last.y};
}

void ProgressBarScript::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("emptyBarParent", emptyBarParent);
    r("filledBarParent", filledBarParent);
    r("progressBarBg", progressBarBg);
    r("progressBarPartSprite", progressBarPartSprite);
    r("currentLevelText", currentLevelText);
    r("nextLevelText", nextLevelText);
    r("barFillSpeed", barFillSpeed);
    r("fillBarAnimationCurve", fillBarAnimationCurve);
}

// ---- the panel

void LevelCompletedUi::Init() {
    // Each button stores only a choice. Both try-again buttons store the same one; they differ in
    // when they are shown.
    auto bind = [](const engine::Ref<engine::Button>& button, UserActionOnFinish action) {
        if (button) button->onClick.AddListener([action] { SetChoice(action); });
    };
    bind(nextLevelButton, UserActionOnFinish::NextLevel);
    bind(tryAgainButton, UserActionOnFinish::TryAgain);
    bind(tryAgainWithVideoButton, UserActionOnFinish::TryAgain);
    bind(exitButton, UserActionOnFinish::Exit);
    bind(completeSeasonButton, UserActionOnFinish::CompleteSeason);
}

// Replaces the exit button's listeners instead of adding one, so a press records a single choice
// and not also that of an earlier result.
void LevelCompletedUi::BindExit(UserActionOnFinish action) {
    if (!exitButton) return;
    exitButton->onClick.RemoveAllListeners();
    exitButton->onClick.AddListener([action] { SetChoice(action); });
}

// Sets everything that is known as soon as the race ends. The next-step buttons are hidden here
// and one of them is shown again by UpdateProcessButton; the exit button is not touched.
void LevelCompletedUi::UpdateFinishUi(const DataScripts::Level&, int rank) {
    leaderboardPanel.LevelFinished();
    for (auto* b : {&tryAgainButton, &tryAgainWithVideoButton, &completeSeasonButton, &nextLevelButton})
        SetShown(*b, false);
    SetShown(triangle, false);
    const int gold = GameManager::GetEarnedGoldCountForRank(rank, ActiveCount());
    if (earnedGoldText) earnedGoldText->text = std::to_string(gold);
    // The gold panel is hidden for a rank that earns nothing and while the bonus level is on,
    // though the amount is still written to the text.
    if (earnedGoldPanel) earnedGoldPanel->SetActive(gold > 0 && !RemoteConfigDefaults::BonusLevelOn);
    const GameFinishState state = SeasonManager::Instance().gameFinishState;
    if (titleText) titleText->text = Title(state);
    engine::Log::Info("Race result: rank " + std::to_string(rank) + ", " + Title(state), this);
    auto* waits = WaitRoutineRunner::Instance();
    if (!waits) return;
    // The callbacks may run after this method has returned, so they hold a reference and test it
    // in case the panel is gone.
    engine::Ref<LevelCompletedUi> self(this);
    waits->WaitUntil(
        [self] { return self && self->progressBarScript && self->progressBarScript->FillAnimRunning(); },
        [self] {
            if (self) self->UpdateProcessButton();
        });
}

// Picks the one next-step button that fits the finish state and moves the marker to the end of the
// progress.
void LevelCompletedUi::UpdateProcessButton() {
    SetShown(triangle, true);
    // Resets the exit choice first, as an earlier completed season may have left it bound to
    // CompleteSeason.
    BindExit(UserActionOnFinish::Exit);
    switch (SeasonManager::Instance().gameFinishState) {
        case GameFinishState::SeasonCompleted:
            SetShown(completeSeasonButton, true);
            // Leaving after a completed season must still complete it, so exit records the same
            // choice as the season button.
            BindExit(UserActionOnFinish::CompleteSeason);
            break;
        case GameFinishState::LevelCompleted:
            SetShown(nextLevelButton, true);
            break;
        case GameFinishState::Failed:
            // A plain retry is offered when no stage of the season is completed yet or the
            // rewarded status is off; otherwise the video button takes its place.
            if (SeasonManager::CurrentStage() == 0 || !RemoteConfigDefaults::SeasonRewardedStatus)
                SetShown(tryAgainButton, true);
            else
                SetShown(tryAgainWithVideoButton, true);
            break;
    }
    // Only x follows the bar; the marker keeps its own height and depth.
    if (triangle && progressBarScript) {
        engine::Vec3 p = triangle->transform()->position();
        p.x = progressBarScript->GetCurrentBarPosition().x;
        triangle->transform()->SetPosition(p);
    }
}

void LevelCompletedUi::Reflect(engine::Reflector& r) {
    UiPanelBase::Reflect(r);
    r("progressBarScript", progressBarScript);
    r("tryAgainButton", tryAgainButton);
    r("tryAgainWithVideoButton", tryAgainWithVideoButton);
    r("nextLevelButton", nextLevelButton);
    r("exitButton", exitButton);
    r("completeSeasonButton", completeSeasonButton);
    r("triangle", triangle);
    r("leaderboardPanel", leaderboardPanel);
    r("earnedGoldPanel", earnedGoldPanel);
    r("earnedGoldText", earnedGoldText);
    r("titleText", titleText);
}

}  // namespace runner::GameUI
