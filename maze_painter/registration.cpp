// The maze painter's registration: its scenes, the shell's hooks for hub entry 5 and its keys.
#include "maze_painter/scenes/game_scenes.h"
#include "shell/game_registration.h"

GAME_REGISTRATION(maze_painter, r) {
    Rivulo::RegisterMazePainter(r);
}
