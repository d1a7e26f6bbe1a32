/*
 * Cuts a dotted name to what follows its last dot, and ties informational singleton logs to debug
 * builds.
 */
#include "main_game/flow/singletons.h"

namespace Lumora::Singletons::detail {

std::string WithoutNamespace(const std::string& fullName) {
    auto dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

bool Verbose() {
    return engine::Application::isDebugBuild();
}

}  // namespace Lumora::Singletons::detail
