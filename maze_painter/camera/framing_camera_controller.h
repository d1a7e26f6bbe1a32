// Sets the framing camera's distance once per level from the field's size and the screen's shape,
// so that wide and tall fields fit on every phone.
#pragma once

#include "engine/core/core.h"
#include "engine/core/render/virtual_camera.h"

namespace Rivulo {

class RivloGrid;

class FramingCameraController : public engine::Component {
    ENGINE_COMPONENT(FramingCameraController, "Rivulo.FramingCameraController")
  public:
    engine::Ref<engine::VirtualCamera> cameraTarget;
    float minDistance = 35.0f;
    float xCoef = 3.5f;
    float yCoef = 3.0f;

    void Init() { SetupCameraDistance(); }
    void SetupCameraDistance();
    // max(minDistance, max(xCoef * ratio * width, yCoef * height)).
    float DistanceFor(int fieldSizeX, int fieldSizeY, float ratio) const;

    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;

  private:
    engine::Ref<RivloGrid> _grid;
};

}  // namespace Rivulo
