// A point where a computer racer decides when to run; the stage turns it with itself. Its timing
// windows come with the computer racers.
#pragma once

#include "engine/core/core.h"
#include "engine/core/single_instance.h"

namespace runner::AI {

class AiDecisionPoint : public engine::Component {
    ENGINE_COMPONENT(AiDecisionPoint, "AI.AiDecisionPoint")
};

}  // namespace runner::AI
