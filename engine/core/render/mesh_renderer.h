// Mesh filters and mesh renderers (static and skinned).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/render/mesh.h"
#include "engine/core/render/renderer.h"

namespace engine {

class MeshFilter : public Component {
    ENGINE_COMPONENT(MeshFilter, "Engine.MeshFilter")
  public:
    std::shared_ptr<Mesh> sharedMesh;
    // The filter's own copy of the shared mesh, made on first access (a new empty mesh when
    // there is none); later calls return the same copy.
    std::shared_ptr<Mesh> mesh();
    // Takes m as the filter's own mesh.
    void SetMesh(std::shared_ptr<Mesh> m);
    bool hasOwnMesh() const { return owned_ && sharedMesh; }
    void Reflect(Reflector& r) override;

  private:
    bool owned_ = false;
};

class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer, "Engine.MeshRenderer")
  public:
    // The mesh's bounds through the object's transform (from the MeshFilter).
    Bounds bounds() const override;
    std::shared_ptr<Mesh> additionalVertexStreams;
};

class SkinnedMeshRenderer : public Renderer {
    ENGINE_COMPONENT(SkinnedMeshRenderer, "Engine.SkinnedMeshRenderer")
  public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
    bool updateWhenOffscreen = false;
    Bounds localBounds;

    // 0..100 per blend shape of the mesh; out of range indices are ignored.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    Bounds bounds() const override;
    void Reflect(Reflector& r) override;

  private:
    std::vector<float> weights_;
};

}  // namespace engine
