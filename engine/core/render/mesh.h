// Meshes: vertices with optional per-vertex channels and one index list per sub-mesh.
// Conventions: left-handed, clockwise triangles face the viewer, so a face's normal is
// normalise(cross(b - a, c - a)).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/render/render_asset.h"

namespace engine {

enum class MeshTopology { Triangles, Quads, Lines, LineStrip, Points };

struct BoneWeight {
    float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
    int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
    bool operator==(const BoneWeight&) const = default;
};

class Mesh : public RenderAsset {
  public:
    Mesh() = default;
    static std::shared_ptr<Mesh> Create(std::string name = "Mesh");

    // ---- vertex channels; every channel but the positions is optional (empty) ----
    const std::vector<Vec3>& vertices() const { return vertices_; }
    // Refused (logged) when fewer vertices than the sub-meshes refer to; other channels of
    // another length are dropped.
    bool SetVertices(std::vector<Vec3> v);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vec3>& normals() const { return normals_; }
    bool SetNormals(std::vector<Vec3> n) { return SetChannel(normals_, std::move(n), "normals"); }
    const std::vector<Vec4>& tangents() const { return tangents_; }
    bool SetTangents(std::vector<Vec4> t) { return SetChannel(tangents_, std::move(t), "tangents"); }
    const std::vector<Color>& colors() const { return colors_; }
    bool SetColors(std::vector<Color> c) { return SetChannel(colors_, std::move(c), "colors"); }
    std::vector<Color32> colors32() const;
    bool SetColors32(const std::vector<Color32>& c);
    // Channel 0 is uv, 1 is uv2, 2 is uv3, 3 is uv4.
    const std::vector<Vec2>& GetUVs(int channel) const;
    bool SetUVs(int channel, std::vector<Vec2> uvs);
    const std::vector<Vec2>& uv() const { return GetUVs(0); }
    bool SetUV(std::vector<Vec2> uvs) { return SetUVs(0, std::move(uvs)); }
    const std::vector<Vec2>& uv2() const { return GetUVs(1); }
    bool SetUV2(std::vector<Vec2> uvs) { return SetUVs(1, std::move(uvs)); }
    const std::vector<Vec2>& uv3() const { return GetUVs(2); }
    bool SetUV3(std::vector<Vec2> uvs) { return SetUVs(2, std::move(uvs)); }
    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
    bool SetBoneWeights(std::vector<BoneWeight> w) {
        return SetChannel(boneWeights_, std::move(w), "bone weights");
    }
    const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
    void SetBindposes(std::vector<Matrix4x4> b) { bindposes_ = std::move(b); }

    // ---- sub-meshes ----
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Growing adds empty sub-meshes; shrinking drops the last ones.
    void SetSubMeshCount(int count);
    // Every sub-mesh's triangle indices, concatenated.
    std::vector<int> triangles() const;
    // Replaces everything with one triangle sub-mesh.
    bool SetTriangles(std::vector<int> triangles);
    // Indices must be in range and a multiple of 3; otherwise logged and nothing changes.
    bool SetTriangles(std::vector<int> triangles, int subMesh, bool calculateBounds = true);
    std::vector<int> GetTriangles(int subMesh) const;
    bool SetIndices(std::vector<int> indices, MeshTopology topology, int subMesh,
                    bool calculateBounds = true);
    const std::vector<int>& GetIndices(int subMesh) const;
    MeshTopology GetTopology(int subMesh) const;
    int GetIndexCount(int subMesh) const;

    // ---- derived data ----
    Bounds bounds() const { return bounds_; }
    void SetBounds(Bounds b) { bounds_ = b; }
    void RecalculateBounds();
    // Per vertex: the normalised sum of the unit normals of the triangles that use it.
    void RecalculateNormals();
    void RecalculateTangents();

    // Empties every channel and sub-mesh (the layout flag only matters to a GPU upload).
    void Clear(bool keepVertexLayout = true);
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }
    void UploadMeshData(bool) {}
    bool isReadable() const { return true; }
    // Grows with every change; the backend re-reads the mesh when it does.
    uint64_t version() const { return version_; }

    // Blend shapes by name (weights live on the skinned renderer).
    int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
    void AddBlendShapeFrame(std::string shapeName, float frameWeight, std::vector<Vec3> deltaVertices,
                            std::vector<Vec3> deltaNormals = {}, std::vector<Vec3> deltaTangents = {});
    const std::string& GetBlendShapeName(int index) const;
    int GetBlendShapeIndex(std::string_view shapeName) const;
    void ClearBlendShapes() { blendShapes_.clear(); }

  private:
    struct SubMesh {
        std::vector<int> indices;
        MeshTopology topology = MeshTopology::Triangles;
    };
    struct BlendShape {
        std::string name;
        float weight = 100;
        std::vector<Vec3> deltaVertices, deltaNormals, deltaTangents;
    };
    template <class T>
    bool SetChannel(std::vector<T>& dst, std::vector<T> src, const char* what);
    bool ValidIndices(const std::vector<int>& indices, MeshTopology topology) const;
    void Touch() { ++version_; }

    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec4> tangents_;
    std::vector<Color> colors_;
    std::vector<Vec2> uvs_[4];
    std::vector<BoneWeight> boneWeights_;
    std::vector<Matrix4x4> bindposes_;
    std::vector<SubMesh> subMeshes_;
    std::vector<BlendShape> blendShapes_;
    Bounds bounds_;
    bool dynamic_ = false;
    uint64_t version_ = 0;
};

}  // namespace engine
