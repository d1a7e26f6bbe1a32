// The panel after every normal race: the leaderboard rows (crown, skull, strike-through), the gold
// earned, one action button chosen by the result once the season bar has filled, and Exit; and the
// season progress bar it shares with the main panel (one segment per stage).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "runner/ui/ui_manager.h"

namespace runner {
// An enum class declared without a base type has int beneath it, so this declaration alone lets
// BindExit take the action by value. The full definition must keep that same underlying type.
enum class UserActionOnFinish;
}

namespace runner::GameUI {

class LeaderboardItem : public engine::Component {
    ENGINE_COMPONENT(LeaderboardItem, "GameUI.LeaderboardItem")

  public:
    static constexpr float kStrikeSeconds = 0.5f;
    engine::Ref<engine::Text> rankText, playerNameText;
    engine::Ref<engine::Image> crownImage, skullImage, strikeThrough;
    // Row colours come in pairs, a background here and a name colour below. Change them together:
    // the player's white name reads well on blue but would vanish on the default white background.
    engine::Color playerBgColor{0.25f, 0.55f, 1, 1}, defaultBgColor{1, 1, 1, 1},
        lastPlayerBgColor{0.85f, 0.25f, 0.25f, 1};
    engine::Color playerNameColor{1, 1, 1, 1}, defaultNameColor{0.15f, 0.15f, 0.2f, 1},
        lastPlayerNameColor{1, 0.9f, 0.9f, 1};
    engine::Ref<engine::Image> _bgImage;

    void SetItem(int rank, const std::string& username, bool isMyPlayer);
    void DrawStrikeThrough();
    void Reflect(engine::Reflector& r) override;

  protected:
    // The background image is looked up on this component's own object, so the Image has to sit
    // there; _bgImage refers to nothing until Awake has run.
    void Awake() override { _bgImage = GetComponent<engine::Image>(); }
};

// A plain struct and not a component, so its Reflect overrides nothing: code that reflects the
// owner has to pass the reflector on to it.
struct LeaderboardPanel {
    static constexpr float kBoardBaseHeight = 60.0f;
    engine::Ref<engine::RectTransform> leaderBoard;
    engine::Ref<engine::VerticalLayoutGroup> leaderBoardLayout;
    std::vector<engine::Ref<LeaderboardItem>> leaderBoardItems;

    void LevelFinished();
    void SetBoardCount();
    int GetActiveLeaderBoardsCount() const;
    void Reflect(engine::Reflector& r);
};

class ProgressBarScript : public engine::Component {
    ENGINE_COMPONENT(ProgressBarScript, "GameUI.ProgressBarScript")

  public:
    // Color32 channels are bytes from 0 to 255, unlike the 0 to 1 floats of the row colours: 253
    // here matches about 0.99 there.
    static constexpr engine::Color32 kFilledColor{253, 152, 39, 255};
    static constexpr engine::Color32 kEmptyColor{161, 191, 208, 255};
    int _stageCountInSeason = 0;
    int _completedLevelCount = 0;
    engine::Ref<engine::RectTransform> emptyBarParent, filledBarParent;
    engine::Ref<engine::Image> progressBarBg;
    std::shared_ptr<engine::Sprite> progressBarPartSprite;
    engine::Ref<engine::HorizontalLayoutGroup> _filledProgressBarLayout, _emptyProgressBarLayout;
    engine::Ref<engine::Text> currentLevelText, nextLevelText;
    std::function<void()> onFillAnimCompleted;
    // Filled and empty segments are kept in separate lists, matching the two parents and the two
    // layout groups above.
    std::vector<engine::Ref<engine::RectTransform>> _activeBars, _activeEmptyBars;
    float _totalBarWidth = 0.0f, _barWidth = 0.0f, _gapBetweenBars = 0.0f;
    bool _checkForStageAndSeasonAfterAnim = false;
    float barFillSpeed = 1.0f;
    // Runs from value 0 at time 0 to value 1 at time 1, slow at both ends, so it expects progress
    // as a fraction and not as seconds.
    engine::AnimationCurve fillBarAnimationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    // Lets other code ask whether the fill is running without being able to change the private
    // flag.
    bool FillAnimRunning() const { return fillAnimRunning_; }
    void SetStageCountInSeason(int n);
    void SetCompletedLevelCount(int k);
    void IncreaseCompletedStageCount();
    void ClearAllBars();
    engine::Image* CreateNewBarPart(bool filledBar);
    void UpdateSeasonTexts();
    engine::Vec2 GetCurrentBarPosition() const;
    void OnGameLoaded();
    void OnSeasonCompleted(int season);
    void OnStageCompleted(int stage);
    void OnSeasonFailed(int season);

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Rebuild();
    bool fillAnimRunning_ = false;
    engine::EventToken loadedToken_, completedToken_, failedToken_, stageToken_;
};

// The progress bar is a component of its own, reached through a Ref, while the leaderboard is held
// by value and lives and dies with this panel.
class LevelCompletedUi : public UiPanelBase {
    ENGINE_COMPONENT(LevelCompletedUi, "GameUI.LevelCompletedUi")

  public:
    engine::Ref<ProgressBarScript> progressBarScript;
    engine::Ref<engine::Button> tryAgainButton, tryAgainWithVideoButton, nextLevelButton, exitButton,
        completeSeasonButton;
    engine::Ref<engine::RectTransform> triangle;
    LeaderboardPanel leaderboardPanel;
    engine::Ref<engine::GameObject> earnedGoldPanel;
    engine::Ref<engine::Text> earnedGoldText;
    // The result in words, for the player and the log.
    engine::Ref<engine::Text> titleText;

    void Init() override;
    void UpdateFinishUi(const DataScripts::Level& level, int rank);
    void UpdateProcessButton();
    void Reflect(engine::Reflector& r) override;

  private:
    void BindExit(UserActionOnFinish action);
};

}  // namespace runner::GameUI
