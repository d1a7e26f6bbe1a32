// The tweening library in one include: the core, the shortcuts and authored tween components.
#pragma once

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_modules.h"
#include "engine/tween/tween_shortcuts.h"
