// Small pieces the panels use: the search's display slots (a name over a display racer), the
// in-race progress sliders, and the cross-promotion slots of the shell.
#pragma once

#include <string>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/world_text.h"

namespace runner {
class ActorControllerBase;
class GamePlayManager;
}  // namespace runner

namespace runner::GameUI {

// The shell's cross-promotion slot `slot` alone; with no shell objects (the scene loaded on its
// own) the call is skipped with a warning and the caller goes on.
void ShowCrossPromotion(int slot);

class SearchingPlayer : public engine::Component {
    ENGINE_COMPONENT(SearchingPlayer, "GameUI.SearchingPlayer")

  public:
    engine::Ref<engine::WorldText> playerName;
    engine::Ref<ActorControllerBase> actor;

    void SetPlayer(const std::string& pName);
    void ResetPlayer();
    void Reflect(engine::Reflector& r) override;
};

class LeaderBarManager : public engine::Component {
    ENGINE_COMPONENT(LeaderBarManager, "GameUI.LeaderBarManager")

  public:
    static inline engine::Ref<LeaderBarManager> Instance;
    engine::Ref<engine::Slider> playerSlider, aiSlider1, aiSlider2;
    engine::Ref<engine::Image> playerFaceImage, aiFaceImage1, aiFaceImage2;

    void UpdatePlayersProgres(float playerProgres, float aiProgres1, float aiProgres2);
    void SetSlidersForStart(bool isThreePlaer, engine::Color playerColor, engine::Color aiColor1,
                            engine::Color aiColor2);
    // The race controller's calls: the colours when a search starts, the progress every frame
    // of a normal race.
    static void SetUpForSearch(const GamePlayManager& race);
    static void FollowRace(const GamePlayManager& race);
    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override { Instance = this; }
    void Start() override { UpdatePlayersProgres(0.78f, 0.45f, 0.33f); }
};

}  // namespace runner::GameUI
