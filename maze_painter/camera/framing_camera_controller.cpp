/*
 * Subscribes to the grid's init event and, when it fires, sets the follow camera's distance from
 * the field size and the screen ratio. Without a grid or a camera target the distance stays as it
 * is.
 */
#include "maze_painter/camera/framing_camera_controller.h"

#include <algorithm>

#include "kit/device/device_helper.h"
#include "maze_painter/grid/rivlo_grid.h"

namespace Rivulo {

void FramingCameraController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("cameraTarget", cameraTarget);
    r("minDistance", minDistance);
    r("xCoef", xCoef);
    r("yCoef", yCoef);
}

void FramingCameraController::Start() {
    _grid = RivloGrid::GetInstance();
    if (_grid) _grid->initEvent.AddListener(this, &FramingCameraController::Init);
}

float FramingCameraController::DistanceFor(int fieldSizeX, int fieldSizeY, float ratio) const {
    // With the default values and a ratio of 1, a 12 by 10 field gives max(35, 42, 30) = 42, while
    // an 8 by 8 field stays at the minimum of 35.
    return std::max(minDistance, std::max(xCoef * ratio * static_cast<float>(fieldSizeX),
                                          yCoef * static_cast<float>(fieldSizeY)));
}

void FramingCameraController::SetupCameraDistance() {
    if (!_grid || !cameraTarget) return;
    const float d =
        DistanceFor(_grid->fieldSizeX, _grid->fieldSizeY, kit::DeviceHelper::GetActualRatioToIPhoneX());
    for (engine::CameraStage* stage : cameraTarget->stages()) {
        if (auto* framing = dynamic_cast<engine::FramingFollowStage*>(stage)) {
            framing->cameraDistance = d;
            // Only the first framing stage is adjusted.
            return;
        }
    }
}

}  // namespace Rivulo
