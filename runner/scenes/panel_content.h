// The race scene's panels as authored content: the main panel with the season bar and the gold
// store (its catalogue and preview racer), the search slots, the in-race panel with countdown
// sprites and progress sliders, and the result panel with its leaderboard rows.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/render.h"

namespace runner {
class ActorControllerBase;
namespace GameUI {
class MainMenuUi;
class SearchingUi;
class GamePlayUi;
class LevelCompletedUi;
class StoreManager;
class LoadingPanel;
}  // namespace GameUI

namespace content {

// A racer to look at only (the store preview, the search slots): models for the ids, each with an
// animator on the racers' controller and a body drawn with `material`; no body physics.
ActorControllerBase* BuildDisplayRacer(const std::string& name, const std::vector<int>& characterIds,
                                       std::shared_ptr<engine::Material> material);
// The countdown's digits, 3, 2, 1, drawn into small textures.
std::vector<std::shared_ptr<engine::Sprite>> CountDownSprites();
// The store shirts' textures by item id (plain colours).
std::shared_ptr<engine::Texture2D> ShirtTexture(int itemId);

// Each panel under `canvas`; world objects (the store preview, the search platform) sit in front
// of `camera`.
GameUI::MainMenuUi* BuildMainPanel(engine::GameObject* canvas, engine::Camera* camera);
GameUI::SearchingUi* BuildSearchPanel(engine::GameObject* canvas, engine::Camera* camera);
GameUI::GamePlayUi* BuildGamePlayPanel(engine::GameObject* canvas);
GameUI::LevelCompletedUi* BuildResultPanel(engine::GameObject* canvas);
// The loading cover's filling bar.
void BuildLoadingBar(GameUI::LoadingPanel& loading, engine::GameObject* cover);

}  // namespace content
}  // namespace runner
