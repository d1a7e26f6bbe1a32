// The swing and trampoline stages (they take over a few of the ids 1 to 33): their layer, the
// hanging offset, and the moments of the bar's clock a jump onto it and off it are timed by.
#pragma once

#include "engine/core/core.h"

namespace runner {
class ActorControllerBase;
}

namespace runner::content {

// Trampolines and the grounds the trampoline animation probes for.
constexpr int kJumpSurfaceLayer = 10;
// Along a swing stage's path: where the racer stands to jump.
constexpr float kSwingEdge = 2.8f;
// The hanging racer's offset below and behind the bar.
constexpr float kHangBelowBar = 1.8f;
constexpr float kHangBehindBar = 0.1f;
// Windows of a swing stage's clock (the bar's signed swing progress, -1 to 1).
constexpr engine::Vec2 kSwingTakeOffWindow{-0.38f, -0.15f};
constexpr engine::Vec2 kSwingJumpOffWindow{0.5f, 0.95f};

// Registers the template of a stage id a swing or a trampoline takes over; false for other ids.
bool RegisterJumpStage(int id);
// A driver without decision points (the track test): jumps onto the bar and off it when the
// clock of the racer's swing stage is inside these windows.
void JumpWhenTheSwingIsRight(ActorControllerBase& racer);

}  // namespace runner::content
