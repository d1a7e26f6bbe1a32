// 2D physics: bodies, colliders, joints, the point effector, contacts and world queries.
#pragma once

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/contacts2d.h"
#include "engine/physics2d/joint2d.h"
#include "engine/physics2d/physics2d_api.h"
#include "engine/physics2d/physics_world2d.h"
#include "engine/physics2d/point_effector2d.h"
#include "engine/physics2d/rigidbody2d.h"
