// The runner's authored content: the racers' animator controller and models, and the stage
// templates (the start, the final stage with its particles, fun stages and obstacle stages 1 to
// 33) registered as templates under "Runner/Stages/...".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/render/render.h"

namespace runner {

class ActorControllerBase;
class GameManager;
class GamePlayManager;
class StageScript;

namespace content {

constexpr int kObstacleStageCount = 33;
constexpr int kSlideRoadLayer = 8;
constexpr int kRampTesterLayer = 9;

// The 13-layer controller every model shares ("Runner/RacerController").
std::shared_ptr<engine::AnimatorController> RacerController();
// A racer with one model per character id, each with every movement animation, a small ragdoll,
// and its inner body and capsule; the models are drawn in the colour.
ActorControllerBase* BuildRacer(const std::string& name, const std::vector<int>& characterIds,
                                engine::Color color);
// Registers every stage template (once per process; templates build per engine run).
void RegisterStageTemplates();
std::string StagePath(int id);
StageScript* LoadStage(const std::string& path);
std::vector<StageScript*> ObstacleStages();

struct SceneManagers {
    GameManager* game = nullptr;
    GamePlayManager* play = nullptr;
};
// The managers every runner scene holds, in this order: the game manager (lit by `light`, with
// its themes), the play manager seen through `camera` with every stage template, the level manager.
SceneManagers BuildManagers(engine::Light* light, engine::Camera* camera);

}  // namespace content
}  // namespace runner
