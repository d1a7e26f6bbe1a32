// The room templates, built from the room descriptions in "Bottle/Rooms": the empty room, the
// finish room, the hand-made rooms and the pool. Each room gets its deadly "Ground" floor, a back
// wall, its pieces and props, its spawn and save points and a checkpoint creator.
#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"

namespace Bootle::rooms {

inline constexpr const char* kResource = "Bottle/Rooms";
inline constexpr const char* kEmpty = "Bottle/Rooms/Empty";
inline constexpr const char* kFinishRoom = "Bottle/Rooms/FinishRoom";

struct RoomList {
    std::vector<std::string> handMade;  // template paths
    std::vector<std::string> pool;
};

// Registers a template per room of the resource (once per process; the templates are built when
// first loaded). Pieces of an unknown kind are logged and left out.
const RoomList& Register();
// Registers one room description under "Bottle/Rooms/<name>" (tests); returns the path.
std::string RegisterRoom(const engine::Json& room);

}  // namespace Bootle::rooms
