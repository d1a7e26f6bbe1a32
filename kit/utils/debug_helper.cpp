/*
 * Combines the engine's build flag with a stored setting that can turn debug tools on, but not off
 * in a development build.
 */
#include "kit/utils/debug_helper.h"

#include "engine/core/application.h"

namespace kit {

bool DebugHelper::isDebugBuild() {
    if (engine::Application::isDebugBuild()) return true;
    return set_ && value_;
}

void DebugHelper::SetDebugBuild(bool isDebug) {
    set_ = true;
    value_ = isDebug;
}

void DebugHelper::Reset() {
    set_ = false;
    value_ = false;
}

}  // namespace kit
