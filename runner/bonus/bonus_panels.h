// The bonus level's two panels: the loading panel (a bar full after 1 s, the bonus title's letters
// popping in, the level text rising) and the finish panel (racers, gold per racer, gold).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/curve.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "runner/tools/animation_script.h"
#include "runner/ui/ui_manager.h"

namespace runner::GameUI {

class BonusLoadingUi : public UiPanelBase {
    ENGINE_COMPONENT(BonusLoadingUi, "GameUI.BonusLoadingUi")

  public:
    static constexpr float LoadingTime = 2.0f;

    engine::Ref<engine::RectTransform> loadingBar;
    float _fullWidth = 0.0f;
    float _height = 0.0f;
    std::vector<engine::Ref<engine::Transform>> bonusLetters;
    engine::AnimationCurve bonusAnimCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Ref<engine::RectTransform> levelText;
    float animationSpeed = 2.0f;
    std::function<void()> onBonusLevelLoaded;

    void Show(bool value) override;
    ToolScripts::AnimationScript* CreateAnimationForBonusText();
    ToolScripts::AnimationScript* CreateAnimationForLevelText();

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;

  private:
    engine::Routine Fill();
    void SetBarWidth(float width);
    // This showing's animations; the next showing replaces them.
    engine::Ref<ToolScripts::AnimationScript> lettersAnimation_, levelTextAnimation_;
    engine::RoutineHandle fill_;
};

class BonusFinishUi : public UiPanelBase {
    ENGINE_COMPONENT(BonusFinishUi, "GameUI.BonusFinishUi")

  public:
    engine::Ref<engine::Text> goldCountText, actorCountText, goldPerActorText;
    engine::Ref<engine::Button> raceAgainButton, exitButton;

    void Init() override;
    void SetupPanel(int actorCount);

    void Reflect(engine::Reflector& r) override;
};

// The UI manager's part of the bonus path: the loading panel on the bonus call, the in-race panel
// once loaded, the finish panel with the result.
void ConnectBonusPanels(UiManager& manager);

}  // namespace runner::GameUI
