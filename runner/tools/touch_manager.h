// The first finger as began, moved (every frame it is held, also standing still) and ended
// events, with screen and world positions.
#pragma once

#include <functional>

#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/core/single_instance.h"

namespace runner::ToolScripts {

struct TouchInput {
    enum class TouchPhase { Started = 0, Moved = 1, Ended = 2, NotActive = 3 };
    engine::Vec2 FirstWorldPosition, WorldPosition, FirstScreenPosition, ScreenPosition, DeltaScreenPosition,
        DeltaWorldPosition;
    TouchPhase Phase = TouchPhase::NotActive;
};

class TouchManager : public engine::Component {
    ENGINE_COMPONENT(TouchManager, "ToolScripts.TouchManager")

  public:
    using TouchEvent = engine::Event<const TouchInput&>;
    static TouchManager* Instance() { return engine::LiveInstance(instance_); }

    TouchInput _touch;
    TouchEvent onTouchBegan, onTouchMoved, onTouchEnded;
    engine::Ref<engine::Camera> touchEventCamera;

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override { engine::ReleaseSingleInstance(instance_, this); }

  private:
    engine::Vec2 ToWorld(engine::Vec2 screen) const;
    static inline engine::Ref<TouchManager> instance_;
};

}  // namespace runner::ToolScripts
