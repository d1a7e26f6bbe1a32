// 3D physics: bodies, colliders, joints, contacts and world queries.
#pragma once

#include "engine/physics3d/collider3d.h"
#include "engine/physics3d/contacts3d.h"
#include "engine/physics3d/joint3d.h"
#include "engine/physics3d/physics3d_api.h"
#include "engine/physics3d/physics_world3d.h"
#include "engine/physics3d/ragdoll.h"
#include "engine/physics3d/rigidbody3d.h"
