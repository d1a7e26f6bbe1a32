// The bottle game's registration: its scene under the name hub entry 7 loads, the revive payout,
// its sounds and its stored key.
#include "bottle/scenes/sample_scene.h"
#include "shell/game_registration.h"

GAME_REGISTRATION(bottle, r) {
    Bootle::RegisterBottleGame(r);
}
