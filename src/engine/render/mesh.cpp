/*
 * Holds vertices, triangle indices and the box around the vertices, and keeps the three in step.
 * Vertices go in before the triangles that name them, because AddTriangle reads their positions
 * and normals. Every change raises _stale.
 */
#include "engine/render/mesh.h"

#include "engine/base/math.h"

namespace engine {

std::uint32_t Mesh::AddVertex(const MeshVertex& vertex)
{
    // The first vertex sets the box, so that the default box does not count as part of the shape.
    if (_vertices.empty())
        _bounds = {vertex.position, vertex.position};
    _bounds.Include(vertex.position);
    _vertices.push_back(vertex);
    _stale = true;
    return static_cast<std::uint32_t>(_vertices.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    const Vec3 origin = _vertices[a].position;
    const Vec3 facing = glm::cross(_vertices[b].position - origin, _vertices[c].position - origin);
    // Corners in a line or in one place span no area. Shapes that shrink a ring or a bevel to
    // nothing rely on such triangles being left out.
    if (facing == Vec3(0))
        return;
    if (glm::dot(facing, _vertices[a].normal + _vertices[b].normal + _vertices[c].normal) < 0)
        std::swap(b, c);
    _indices.insert(_indices.end(), {a, b, c});
    _stale = true;
}

void Mesh::JoinGrid(int rows, int columns)
{
    // At least rows × columns vertices must be present, or the subtraction wraps. With 10
    // vertices, 2 rows and 4 columns, first is 2 and the first cell gives triangles 2, 3, 7 and 2,
    // 7, 6.
    const auto first = static_cast<std::uint32_t>(_vertices.size()) - rows * columns;
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column + 1 < columns; ++column) {
            const std::uint32_t corner = first + row * columns + column;
            AddTriangle(corner, corner + 1, corner + columns + 1);
            AddTriangle(corner, corner + columns + 1, corner + columns);
        }
    }
}

void Mesh::Clear()
{
    _vertices.clear();
    _indices.clear();
    _bounds = {};
    _stale = true;
}

void Mesh::SetVertices(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices)
{
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    _bounds = {};
    if (!_vertices.empty())
        _bounds = {_vertices.front().position, _vertices.front().position};
    for (const MeshVertex& vertex : _vertices)
        _bounds.Include(vertex.position);
    _stale = true;
}

void Mesh::RecalculateNormals()
{
    for (MeshVertex& vertex : _vertices)
        vertex.normal = {};
    for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
        MeshVertex& a = _vertices[_indices[i]];
        MeshVertex& b = _vertices[_indices[i + 1]];
        MeshVertex& c = _vertices[_indices[i + 2]];
        // Left unnormalized, the cross product is twice the triangle's area long, which is what
        // weights the mean. Its direction follows the order of the corners.
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += face;
        b.normal += face;
        c.normal += face;
    }
    for (MeshVertex& vertex : _vertices)
        vertex.normal = Normalized(vertex.normal);
    _stale = true;
}

} // namespace engine
