// The base of touch zones: does a screen point (pixels, origin bottom left) lie inside, as seen
// from the zone's camera (its own, else the scene's main camera)? Without a camera a zone
// contains nothing. Each kind of zone answers through _ContainsScreenPoint.
#pragma once

#include "engine/core/core.h"
#include "engine/core/render/camera.h"

namespace KivButton {

class TouchZoneBase : public engine::Component {
    ENGINE_COMPONENT(TouchZoneBase, "KivButton.TouchZoneBase")
  public:
    engine::Ref<engine::Camera> cameraComponent;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("cameraComponent", cameraComponent);
    }

    engine::Camera* GetCamera() const;
    bool ContainsScreenPoint(engine::Vec2 point) const;

    // Editor drawing; nothing in the app.
    virtual void DisplayGizmos(engine::Camera& /*camera*/) {}

  protected:
    TouchZoneBase() = default;
    virtual bool _ContainsScreenPoint(engine::Vec2 point, engine::Camera& camera) const = 0;
};

}  // namespace KivButton
