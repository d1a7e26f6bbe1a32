// Built-in shapes: shared meshes of a unit quad, cube and sphere, and objects that draw them.
//
//     engine::GameObject* wall = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Wall");
//     wall->GetComponent<engine::MeshRenderer>()->material()->SetColor(engine::Color::Red());
//
// The meshes are centred on the origin with a size of one unit; the quad lies in the xz plane and
// faces +y. They are shared: a filter that needs to change one takes its own copy (mesh()).
#pragma once

#include <memory>
#include <string>

#include "engine/core/render/mesh.h"

namespace engine {

class GameObject;

enum class PrimitiveType { Quad, Cube, Sphere };

namespace primitives {
const std::shared_ptr<Mesh>& Quad();
const std::shared_ptr<Mesh>& Cube();
const std::shared_ptr<Mesh>& Sphere();
const std::shared_ptr<Mesh>& Get(PrimitiveType type);
}  // namespace primitives

// An object of the active scene (or of the template being built) with a MeshFilter holding the
// shared mesh and a MeshRenderer with a new material of the "Lit" shader.
GameObject* CreatePrimitive(PrimitiveType type, std::string name);

}  // namespace engine
