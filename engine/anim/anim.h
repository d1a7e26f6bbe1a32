// The animation module: animator controllers and the Animator, clips and the legacy Animation.
#pragma once

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
