// An editing tool: replaces objects by copies of a model in the same place of the hierarchy.
#pragma once

#include <vector>

#include "engine/core/core.h"

namespace kit::ReplaceBy {

class ReplaceByUtility {
  public:
    // The copy takes the old object's name, active state, parent, sibling index, local position and
    // rotation, and its local scale unless `scaleOverride` keeps the model's; the old object is
    // destroyed at once. Null when either is missing.
    static engine::GameObject* ReplaceBy(engine::GameObject* oldObject, const engine::GameObject* model,
                                         bool scaleOverride);
    // Each in turn; every new object is appended to `created` when given.
    static void ReplaceBy(const std::vector<engine::GameObject*>& objects, const engine::GameObject* model,
                          std::vector<engine::GameObject*>* created, bool scaleOverride);
};

}  // namespace kit::ReplaceBy
