/*
 * Holds mesh geometry as per-vertex channels plus sub-meshes of indices, and derives bounds,
 * normals and tangents from them. Setters check their input against the current vertices, so
 * vertices go in first, then channels and indices. Every non-empty channel set here must have one
 * entry per vertex, and SetVertices drops the channels that stop matching. Normals must exist
 * before RecalculateTangents can use them. Changes are marked through Touch().
 */
#include "engine/core/render/mesh.h"

#include "engine/core/log.h"

namespace engine {

namespace {
// Shared empty results, so getters that return references have something to refer to when the
// index is out of range.
const std::vector<int> kNoIndices;
const std::vector<Vec2> kNoUVs;

int IndicesPerPrimitive(MeshTopology t) {
    switch (t) {
        case MeshTopology::Triangles:
            return 3;
        case MeshTopology::Quads:
            return 4;
        case MeshTopology::Lines:
            return 2;
        default:
            return 1;
    }
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    return m;
}

// Common path of the channel setters. An empty src is accepted and clears the channel; any other
// length must equal the vertex count, or dst stays as it was.
template <class T>
bool Mesh::SetChannel(std::vector<T>& dst, std::vector<T> src, const char* what) {
    if (!src.empty() && src.size() != vertices_.size()) {
        Log::Error(std::string("Mesh.") + what + " has " + std::to_string(src.size()) + " entries for " +
                   std::to_string(vertices_.size()) + " vertices");
        return false;
    }
    dst = std::move(src);
    Touch();
    return true;
}

// The channel setters in the header call it for these.
template bool Mesh::SetChannel<Vec3>(std::vector<Vec3>&, std::vector<Vec3>, const char*);
// Explicit instantiations are needed because the template body lives in this file. Vec2 is not
// listed, as SetUVs below instantiates it here.
template bool Mesh::SetChannel<Vec4>(std::vector<Vec4>&, std::vector<Vec4>, const char*);
template bool Mesh::SetChannel<Color>(std::vector<Color>&, std::vector<Color>, const char*);
template bool Mesh::SetChannel<BoneWeight>(std::vector<BoneWeight>&, std::vector<BoneWeight>, const char*);

// Checks every index before changing anything, so a refused call leaves the mesh intact. Replacing
// a mesh by a smaller one therefore needs Clear() or smaller index lists first: an index of 5
// rejects an array of 4 vertices.
bool Mesh::SetVertices(std::vector<Vec3> v) {
    for (const SubMesh& s : subMeshes_) {
        for (int i : s.indices) {
            if (i >= static_cast<int>(v.size())) {
                Log::Error(
                    "Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                    "referenced by the triangles array.");
                return false;
            }
        }
    }
    vertices_ = std::move(v);
    // Channels of another length no longer match; keep only those that still do.
    auto fit = [&](auto& ch) {
        // Going from 4 to 6 vertices empties a channel of 4 entries; replacing 4 by another 4
        // keeps it.
        if (!ch.empty() && ch.size() != vertices_.size()) ch.clear();
    };
    fit(normals_);
    fit(tangents_);
    fit(colors_);
    for (auto& u : uvs_) fit(u);
    fit(boneWeights_);
    RecalculateBounds();
    return true;
}

std::vector<Color32> Mesh::colors32() const {
    std::vector<Color32> out;
    out.reserve(colors_.size());
    for (const Color& c : colors_) out.emplace_back(c);
    return out;
}

bool Mesh::SetColors32(const std::vector<Color32>& c) {
    std::vector<Color> f;
    f.reserve(c.size());
    for (const Color32& x : c) f.push_back(x);
    return SetColors(std::move(f));
}

const std::vector<Vec2>& Mesh::GetUVs(int channel) const {
    return channel >= 0 && channel < 4 ? uvs_[channel] : kNoUVs;
}

bool Mesh::SetUVs(int channel, std::vector<Vec2> uvs) {
    // Tested before uvs_ is indexed, since SetChannel receives the channel by reference and cannot
    // check the number itself.
    if (channel < 0 || channel >= 4) {
        Log::Error("Mesh UV channel out of range: " + std::to_string(channel));
        return false;
    }
    return SetChannel(uvs_[channel], std::move(uvs), "uv");
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 0) count = 0;
    // Shrinking discards the last sub-meshes with their indices; growing keeps the existing ones.
    subMeshes_.resize(static_cast<size_t>(count));
    Touch();
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> out;
    for (const SubMesh& s : subMeshes_) {
        // Joins the triangle lists in sub-mesh order and skips other topologies, whose indices do
        // not group in threes.
        if (s.topology == MeshTopology::Triangles) out.insert(out.end(), s.indices.begin(), s.indices.end());
    }
    return out;
}

bool Mesh::ValidIndices(const std::vector<int>& indices, MeshTopology topology) const {
    // Only whole primitives are accepted: 6 indices suit triangles but not quads, where 6 % 4
    // leaves 2. An empty list passes.
    if (indices.size() % static_cast<size_t>(IndicesPerPrimitive(topology)) != 0) {
        Log::Error(
            "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return false;
    }
    for (int i : indices) {
        if (i < 0 || i >= vertexCount()) {
            Log::Error(
                "Failed setting triangles. Some indices are referencing out of bounds vertices. "
                "IndexCount: " +
                std::to_string(indices.size()) + ", VertexCount: " + std::to_string(vertexCount()));
            return false;
        }
    }
    return true;
}

bool Mesh::SetTriangles(std::vector<int> tris) {
    if (!ValidIndices(tris, MeshTopology::Triangles)) return false;
    // Replaces all sub-meshes by a single one, whereas the overload with a sub-mesh index leaves
    // the others alone. Bounds are not recomputed here.
    subMeshes_.assign(1, SubMesh{std::move(tris), MeshTopology::Triangles});
    Touch();
    return true;
}

bool Mesh::SetTriangles(std::vector<int> tris, int subMesh, bool calculateBounds) {
    return SetIndices(std::move(tris), MeshTopology::Triangles, subMesh, calculateBounds);
}

bool Mesh::SetIndices(std::vector<int> indices, MeshTopology topology, int subMesh, bool calculateBounds) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        // A mesh without sub-meshes accepts index 0 and gets its first one here, so simple meshes
        // need no SetSubMeshCount call. Other indices must already exist.
        if (subMesh == 0 && subMeshes_.empty()) {
            subMeshes_.resize(1);
        } else {
            Log::Error("Failed setting indices: sub-mesh index " + std::to_string(subMesh) +
                       " is out of bounds");
            return false;
        }
    }
    if (topology == MeshTopology::Triangles && indices.size() % 3 != 0) {
        Log::Error(
            "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return false;
    }
    if (!ValidIndices(indices, topology)) return false;
    // Indices and topology are replaced together, so the list always matches the primitive size it
    // was checked against.
    subMeshes_[static_cast<size_t>(subMesh)] = SubMesh{std::move(indices), topology};
    if (calculateBounds) RecalculateBounds();
    Touch();
    return true;
}

std::vector<int> Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return {};
    const SubMesh& s = subMeshes_[static_cast<size_t>(subMesh)];
    // A sub-mesh of another topology gives an empty list here; GetIndices returns its indices
    // whatever the topology.
    return s.topology == MeshTopology::Triangles ? s.indices : std::vector<int>{};
}

const std::vector<int>& Mesh::GetIndices(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return kNoIndices;
    return subMeshes_[static_cast<size_t>(subMesh)].indices;
}

MeshTopology Mesh::GetTopology(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return MeshTopology::Triangles;
    return subMeshes_[static_cast<size_t>(subMesh)].topology;
}

int Mesh::GetIndexCount(int subMesh) const {
    return static_cast<int>(GetIndices(subMesh).size());
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Both corners start at a real vertex; starting from zero would stretch the box to the origin.
    Vec3 mn = vertices_[0], mx = vertices_[0];
    for (const Vec3& v : vertices_) {
        mn = Vec3::Min(mn, v);
        mx = Vec3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
    Touch();
}

// Adds the direction of each triangle to its three corners, then normalizes the sums. Vertices
// shared between triangles, even across sub-meshes, end up smooth, while duplicated vertices keep
// a hard edge.
void Mesh::RecalculateNormals() {
    std::vector<Vec3> n(vertices_.size());
    for (const SubMesh& s : subMeshes_) {
        if (s.topology != MeshTopology::Triangles) continue;
        // Writing i + 2 < size avoids the unsigned wrap that size - 2 would give on an empty list.
        for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
            auto a = static_cast<size_t>(s.indices[i]), b = static_cast<size_t>(s.indices[i + 1]),
                 c = static_cast<size_t>(s.indices[i + 2]);
            if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
            // Corner order sets the side: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1), and swapping
            // two corners flips it. Normalizing here makes small and large triangles count
            // equally.
            Vec3 face = Vec3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]).Normalized();
            n[a] += face;
            n[b] += face;
            n[c] += face;
        }
    }
    for (Vec3& v : n) v = v.Normalized();
    normals_ = std::move(n);
    Touch();
}

// Derives each tangent from how the first UV channel runs across the triangles, then makes it
// perpendicular to the normal. The fourth component stores the sign of the bitangent.
void Mesh::RecalculateTangents() {
    const std::vector<Vec2>& uv0 = uvs_[0];
    // Without a UV and a normal for every vertex there is nothing to derive from, so all tangents
    // become +X with sign 1. Call RecalculateNormals first if normals are absent.
    if (uv0.size() != vertices_.size() || normals_.size() != vertices_.size()) {
        tangents_.assign(vertices_.size(), Vec4(1, 0, 0, 1));
        Touch();
        return;
    }
    std::vector<Vec3> tan(vertices_.size()), bit(vertices_.size());
    for (const SubMesh& s : subMeshes_) {
        if (s.topology != MeshTopology::Triangles) continue;
        for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
            auto a = static_cast<size_t>(s.indices[i]), b = static_cast<size_t>(s.indices[i + 1]),
                 c = static_cast<size_t>(s.indices[i + 2]);
            Vec3 e1 = vertices_[b] - vertices_[a], e2 = vertices_[c] - vertices_[a];
            Vec2 d1 = uv0[b] - uv0[a], d2 = uv0[c] - uv0[a];
            float det = d1.x * d2.y - d2.x * d1.y;
            // det is twice the signed UV area. Triangles whose UVs collapse to a line or point
            // define no direction, and dividing by det would blow up.
            if (std::fabs(det) < 1e-12f) continue;
            float r = 1.0f / det;
            // Solves e1 = t * d1.x + bt * d1.y and the same for e2. With e1 (2,0,0), e2 (0,2,0),
            // d1 (1,0) and d2 (0,1), det is 1, t is (2,0,0) and bt is (0,2,0).
            Vec3 t = (e1 * d2.y - e2 * d1.y) * r;
            Vec3 bt = (e2 * d1.x - e1 * d2.x) * r;
            for (size_t k : {a, b, c}) {
                tan[k] += t;
                bit[k] += bt;
            }
        }
    }
    tangents_.resize(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
        Vec3 nrm = normals_[i];
        // Subtracting the part along the normal leaves the tangent in the surface plane.
        Vec3 t = (tan[i] - nrm * Vec3::Dot(nrm, tan[i])).Normalized();
        // Vertices that gathered no usable direction get +X instead of a zero tangent.
        if (t.SqrMagnitude() == 0.0f) t = Vec3(1, 0, 0);
        // Mirrored UVs give -1. With normal (0,0,1) and d1 (-1,0) in the example above, t points
        // to -X, the cross product to -Y and bit to +Y, so the dot product is negative.
        float w = Vec3::Dot(Vec3::Cross(nrm, t), bit[i]) < 0.0f ? -1.0f : 1.0f;
        tangents_[i] = Vec4(t, w);
    }
    Touch();
}

void Mesh::Clear(bool) {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    colors_.clear();
    for (auto& u : uvs_) u.clear();
    boneWeights_.clear();
    // With no indices left, the next SetVertices call accepts any vertex count.
    subMeshes_.clear();
    bounds_ = Bounds();
    Touch();
}

void Mesh::AddBlendShapeFrame(std::string shapeName, float frameWeight, std::vector<Vec3> dv,
                              std::vector<Vec3> dn, std::vector<Vec3> dt) {
    // Checked before the moves below, while shapeName can still be used in the message.
    if (dv.size() != vertices_.size()) {
        Log::Error("Blend shape '" + shapeName + "' needs one delta per vertex");
        return;
    }
    blendShapes_.push_back(
        BlendShape{std::move(shapeName), frameWeight, std::move(dv), std::move(dn), std::move(dt)});
    Touch();
}

const std::string& Mesh::GetBlendShapeName(int index) const {
    static const std::string kEmpty;
    return index >= 0 && index < blendShapeCount() ? blendShapes_[static_cast<size_t>(index)].name : kEmpty;
}

// A linear search that returns the first match, or -1 when no entry has the name.
int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
    for (size_t i = 0; i < blendShapes_.size(); ++i) {
        if (blendShapes_[i].name == shapeName) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
