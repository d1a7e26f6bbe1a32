// The runner's authored content: the racers' animator controller and models, and the stage
// templates (the start, the final stage with its particles, fun stages and obstacle stages 1 to
// 33) registered as templates under "Runner/Stages/...".
#pragma once

#include <functional>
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
// A model's figure under its inner object: a body (taller for some ids) and a head; the body's
// renderer is returned for the caller's look.
engine::MeshRenderer* BuildFigure(engine::GameObject* inner, int characterId);
// A racer with one model per character id, each with every movement animation, a small ragdoll,
// and its inner body and capsule; the models are drawn in the colour.
ActorControllerBase* BuildRacer(const std::string& name, const std::vector<int>& characterIds,
                                engine::Color color);
// The same with the racer's own kind of controller (the player's, a computer's).
ActorControllerBase* BuildRacer(
    const std::string& name, const std::vector<int>& characterIds, engine::Color color,
    const std::function<ActorControllerBase*(engine::GameObject&)>& addController);
template <class T>
T* BuildRacer(const std::string& name, const std::vector<int>& characterIds, engine::Color color) {
    return static_cast<T*>(
        BuildRacer(name, characterIds, color, [](engine::GameObject& go) { return go.AddComponent<T>(); }));
}
// The stage, swing and bonus builders' shapes: an empty child at a local position, and a cube
// drawn in `color` (with a box collider unless `collider` is false).
engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vec3 at = {});
engine::GameObject* Block(engine::GameObject* parent, const std::string& name, engine::Vec3 at,
                          engine::Vec3 size, engine::Color color, bool collider = true);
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
struct SceneView {
    engine::Camera* camera = nullptr;
    engine::Light* sun = nullptr;
};
// The runner scenes' sky-coloured "Main Camera" and their sun.
SceneView BuildView();

// A computer opponent: the racer with its shirts and its normal and see-through materials.
ActorControllerBase* BuildComputerRacer(const std::string& name, const std::vector<int>& characterIds);
// A decision point of a timed obstacle: a trigger box under the stage root (the stage turns it),
// centred at `at` and `length` deep along the path, with its windows in the stage's obstacle clock.
void AddDecisionPoint(engine::GameObject& stageRoot, engine::Vec3 at, float length,
                      std::vector<engine::Vec2> windows, bool canWait = true, bool canCombo = true);

}  // namespace content
}  // namespace runner
