// The runner's registration: its scenes and the preference keys it stores.
#include "runner/registration.h"

#include "shell/game_registration.h"

GAME_REGISTRATION(runner, r) {
    runner::RegisterRunner(r);
}
