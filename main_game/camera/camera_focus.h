// The camera driver of a running level: every frame it frames the figure with its nearest unlit
// block, blends towards each new one, widens the view for blocks lit from afar and, while zoomed
// out, for the whole level, and moves the main orthographic camera there on real time.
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
    engine::Vec3 currentPosition, wantedPosition;
    float currentOrthoSize = 0, wantedOrthoSize = 0;
    float fullZoom = 1;
    float zoomDirection = 1;
    bool isIgnoringTargets = false;

    void Reflect(engine::Reflector& r) override;

    // Rectangle helpers (lower-left corner and size).
    static engine::Rect ExpandRect(engine::Rect r, engine::Vec2 e);
    static engine::Rect ExpandRect(engine::Rect r, float e) { return ExpandRect(r, engine::Vec2(e, e)); }
    static engine::Rect IncludeRect(engine::Rect a, engine::Rect b);
    static engine::Rect LerpRect(engine::Rect a, engine::Rect b, float t);
    static float GetOrthoFromRect(engine::Rect r);

    static void SetCamera(engine::Vec3 position, float orthoSize);
    void ForceSetCamera(engine::Vec3 position, float orthoSize);
    engine::Rect GetFullLevelRect() const;
    engine::Rect GetBlendedRect() const;
    void SetWantedValues(engine::Rect r);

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
    void OnDestroy() override;

  private:
    void ProgressBlendTime(float dt);
    void MoveTowardsWanted();
    engine::Routine StopIgnoring(float seconds);
    std::vector<std::pair<float, engine::Ref<Game::BlockController>>> keyed_;
};

}  // namespace Lumora
