/*
 * Keeps a mesh filter's shared mesh apart from its own copy and works out world-space bounds for
 * static and skinned renderers. A filter holds one pointer, sharedMesh, and owned_ tells whether
 * it is already the filter's own. The static renderer reads that pointer from the filter on its
 * object, while the skinned one has its own mesh, bones and blend shape weights.
 */
#include "engine/core/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/render/sprite_renderer.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!owned_ || !sharedMesh) {
        auto copy = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : Mesh::Create("Mesh");
        if (sharedMesh) copy->name = sharedMesh->name + " Instance";
        sharedMesh = std::move(copy);
        owned_ = true;
    }
    return sharedMesh;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> m) {
    sharedMesh = std::move(m);
    // A null mesh leaves the filter without one of its own, so the next mesh() call creates an
    // empty mesh.
    owned_ = sharedMesh != nullptr;
}

void MeshFilter::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("sharedMesh", sharedMesh);
}

Bounds MeshRenderer::bounds() const {
    auto* f = GetComponent<MeshFilter>();
    // With no mesh to measure, the result is a zero-size box at the object's position.
    if (!f || !f->sharedMesh) return Bounds(transform()->position(), Vec3());
    return TransformBounds(*transform(), f->sharedMesh->bounds());
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && static_cast<size_t>(index) < weights_.size() ? weights_[static_cast<size_t>(index)]
                                                                      : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 ||
        (sharedMesh && index >= sharedMesh->blendShapeCount() && sharedMesh->blendShapeCount() > 0)) {
        Log::Error("SetBlendShapeWeight: index " + std::to_string(index) + " is out of bounds", this);
        return;
    }
    // The list grows on demand: setting index 3 on an empty list stores four weights, the first
    // three 0.
    if (static_cast<size_t>(index) >= weights_.size()) weights_.resize(static_cast<size_t>(index) + 1, 0.0f);
    weights_[static_cast<size_t>(index)] = weight;
}

Bounds SkinnedMeshRenderer::bounds() const {
    Transform* t = rootBone ? rootBone.Get() : transform();
    Bounds local = localBounds;
    // Zero extents count as "not set", so the mesh's own bounds stand in.
    if (local.extents == Vec3() && sharedMesh) local = sharedMesh->bounds();
    return TransformBounds(*t, local);
}

void SkinnedMeshRenderer::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r("sharedMesh", sharedMesh);
    r("bones", bones);
    r("rootBone", rootBone);
    r("updateWhenOffscreen", updateWhenOffscreen);
    r("localBoundsCenter", localBounds.center);
    r("localBoundsExtents", localBounds.extents);
    r("blendShapeWeights", weights_);
}

}  // namespace engine
