// The kit's four-way direction, shared with the maze painter's grid and views.
#pragma once

#include <array>

#include "engine/core/reflect.h"

namespace kit {

enum class EDirection { Up = 0, Down = 1, Right = 2, Left = 3, None = 4 };

}  // namespace kit

namespace engine {
template <>
struct EnumNames<kit::EDirection> {
    static constexpr std::array<const char*, 5> names{"Up", "Down", "Right", "Left", "None"};
};
}  // namespace engine
