// The camera driver of a running level: it keeps the level's blocks sorted into lit and unlit,
// its focus and temporary targets and its zoomed-out flag. Moving the camera is not built yet:
// the scene's own camera view stays as the scene set it.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"

namespace Lumora::Game {
class LumeqPlayerController;
class BlockController;
class Wall;
}  // namespace Lumora::Game

namespace Lumora {

class CameraFocus : public engine::Component {
    ENGINE_COMPONENT(CameraFocus, "Lumora.CameraFocus")

  public:
    struct CamTarget {
        engine::Ref<Game::BlockController> target;
        float time = 0;
        engine::Rect rect;
    };
    struct CamTempTarget {
        engine::Ref<engine::Collider2D> target;
        float time = 0;
        engine::Rect rect() const;
    };

    engine::Ref<Game::LumeqPlayerController> player;
    bool hasStartPos = false;
    static inline engine::Vec3 camStartPosition;
    static inline float camStartOrthoSize = 0;
    bool zoomOut = true;
    std::vector<engine::Ref<Game::BlockController>> unlitBlocks;
    std::vector<engine::Ref<Game::BlockController>> litBlocks;
    std::vector<engine::Ref<Game::Wall>> walls;
    std::vector<CamTarget> targets;
    std::vector<CamTempTarget> tempTargets;
    float fullZoom = 1;
    float zoomDirection = 1;
    bool isIgnoringTargets = false;

    void Reflect(engine::Reflector& r) override;

    void Init();
    void AddTempTarget(engine::Collider2D* target, float duration);
    void IgnoreTargetsByDuration(float seconds);
    std::vector<Game::BlockController*> LitBlocks() const;
    std::vector<Game::BlockController*> UnlitBlocks() const;
    Game::BlockController* GetClosesBlock() const;
    void GetSortedBlocks();

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    engine::Routine StopIgnoring(float seconds);
    std::vector<std::pair<float, engine::Ref<Game::BlockController>>> keyed_;
};

}  // namespace Lumora
