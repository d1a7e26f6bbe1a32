// The kit has no scene, hub entry or stored key of its own: the games that use it register those.
#include "shell/game_registration.h"

GAME_REGISTRATION(kit, /*r*/) {}
