#pragma once

#include "engine/base/geometry.h"
#include "engine/render/texture.h"

#include <vector>

namespace engine {

struct MeshVertex {
    Vec3 position{};
    Vec3 normal{};
    Vec2 uv{};
    Pixel color{255, 255, 255, 255};
};

/// Triangles with normals. Meshes of the same shape are shared between the renderers that draw them.
class Mesh {
public:
    std::uint32_t AddVertex(const MeshVertex& vertex);
    /// The corners may come in either order: the face looks the way its normals do.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Joins the last `rows` × `columns` vertices, added row by row, into a sheet.
    void JoinGrid(int rows, int columns);
    void Clear();
    /// Replaces every vertex and triangle at once, the triangles' corners in the order given.
    void SetVertices(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
    /// Gives each vertex the mean of the faces that use it, the larger counting for more.
    void RecalculateNormals();

    const std::vector<MeshVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    const Bounds& LocalBounds() const { return _bounds; }

private:
    friend class GlBackend;

    std::vector<MeshVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    Bounds _bounds;
    mutable bool _stale = true;
    mutable std::unique_ptr<GpuCopy> _gpu;
};

} // namespace engine
