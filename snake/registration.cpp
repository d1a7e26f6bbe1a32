// The snake's registration: its scene under hub entry 6's name, its templates and its sounds. The
// entry's rewarded payout (the continue manager) and the keys it stores ("BestScore") come with the
// framework's registration.
#include "shell/game_registration.h"
#include "shell/main_all.h"
#include "shell/rate/rate_popup_template.h"
#include "snake/scene/templates.h"

GAME_REGISTRATION(snake, r) {
    Beadcoil::templates::Register();
    KivRate::RegisterRatePopupTemplate();
    r.Scene(shell::MainAll::SceneOfEntry(shell::MainAll::_SNAKE), Beadcoil::BuildSnakeScene);
}
