// The booster kinds, shared by the player record and the booster service.
#pragma once

#include <array>

#include "engine/core/reflect.h"

namespace Lumora {

enum class BoosterType { MagicHat = 0, SpringShoes = 1, MetalBoots = 2 };

}  // namespace Lumora

// Map keys of the player record's booster store are written by name.
template <>
struct engine::EnumNames<Lumora::BoosterType> {
    static constexpr std::array<const char*, 3> names{"MagicHat", "SpringShoes", "MetalBoots"};
};
