// 3D physics: bodies, colliders, joints, contacts and world queries.
#pragma once

#include "engine/physics3d/collider.h"
#include "engine/physics3d/contacts.h"
#include "engine/physics3d/joint.h"
#include "engine/physics3d/physics3d_api.h"
#include "engine/physics3d/physics_world3d.h"
#include "engine/physics3d/rigid_body.h"
