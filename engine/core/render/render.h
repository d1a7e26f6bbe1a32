// Everything the engine draws, as data: cameras, sprites, meshes, materials, lights, particles,
// lines, trails and text meshes.
#pragma once

#include "engine/core/render/camera.h"
#include "engine/core/render/font.h"
#include "engine/core/render/gizmos.h"
#include "engine/core/render/light.h"
#include "engine/core/render/line_renderer.h"
#include "engine/core/render/material.h"
#include "engine/core/render/mesh.h"
#include "engine/core/render/mesh_renderer.h"
#include "engine/core/render/particle_system.h"
#include "engine/core/render/renderer.h"
#include "engine/core/render/sprite.h"
#include "engine/core/render/sprite_renderer.h"
#include "engine/core/render/texture.h"
#include "engine/core/render/virtual_camera.h"
