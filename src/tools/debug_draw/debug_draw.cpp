/*
 * Builds a cube and a sphere mesh on first use and draws them tinted, scaled and placed. Both
 * shapes start from the same six faces: the sphere is the cube subdivided, with its points then
 * moved to unit length. One MeshCreator does the work for both, and its lists are refilled for
 * each mesh, while the finished meshes are kept apart from it and shared by later draws.
 */
#include "tools/debug_draw/debug_draw.h"

#include "engine/render/draw_now.h"
#include "engine/render/mesh.h"

#include <glm/gtx/transform.hpp>

namespace {

// Each step multiplies the cube's 12 triangles by four, so three steps give 768.
constexpr int kSphereSubdivisions = 3;

/// The cube's faces: four corners each, with their texture coordinates, and the quad that joins them.
struct Face {
    std::array<std::pair<Vec3, Vec2>, 4> corners;
    std::array<int32_t, 4> quad;
};

// The quad indices count through the whole mesh, not within a face, so the faces must be added in
// this order from index 0. Faces share no vertices: 24 corners instead of 8 let each face have its
// own normal and texture coordinates. Each quad runs counter-clockwise seen from outside, which
// makes the normals point outwards.
const std::array<Face, 6> kCubeFaces{{
    {{{{{-1, -1, 1}, {1, 0}}, {{-1, 1, 1}, {1, 1}}, {{1, 1, 1}, {0, 1}}, {{1, -1, 1}, {0, 0}}}}, {0, 3, 2, 1}},
    {{{{{1, -1, 1}, {1, 0}}, {{1, 1, 1}, {1, 1}}, {{1, 1, -1}, {0, 1}}, {{1, -1, -1}, {0, 0}}}}, {4, 7, 6, 5}},
    {{{{{1, -1, -1}, {1, 0}}, {{1, 1, -1}, {1, 1}}, {{-1, 1, -1}, {0, 1}}, {{-1, -1, -1}, {0, 0}}}}, {8, 11, 10, 9}},
    {{{{{-1, -1, -1}, {1, 0}}, {{-1, 1, -1}, {1, 1}}, {{-1, 1, 1}, {0, 1}}, {{-1, -1, 1}, {0, 0}}}}, {12, 15, 14, 13}},
    {{{{{1, 1, 1}, {0, 0}}, {{1, 1, -1}, {0, 1}}, {{-1, 1, -1}, {1, 1}}, {{-1, 1, 1}, {1, 0}}}}, {16, 17, 18, 19}},
    {{{{{1, -1, 1}, {1, 0}}, {{1, -1, -1}, {1, 1}}, {{-1, -1, -1}, {0, 1}}, {{-1, -1, 1}, {0, 0}}}}, {21, 20, 23, 22}},
}};

struct Meshes {
    engine::Material material = engine::DrawNow::FlatColor(Color::White());
    DebugDraw::MeshCreator creator;
    Shared<engine::Mesh> sphere;
    Shared<engine::Mesh> cube;
};

Global<Meshes> meshes;

} // namespace

int32_t DebugDraw::MeshCreator::addVertex(Vec3 p, Vec2 uv)
{
    positions.push_back(p);
    uvs.push_back(uv);
    return index++;
}

// An edge shared by two triangles is met twice, usually in opposite directions. Ordering the pair
// gives both the same key: 1 and 3, or 3 and 1, become (1 << 32) + 3, so the second call finds the
// first one's vertex.
int32_t DebugDraw::MeshCreator::getMiddlePoint(int32_t p1, int32_t p2)
{
    const int64_t smaller = std::min(p1, p2);
    const int64_t larger = std::max(p1, p2);
    const int64_t key = (smaller << 32) + larger;
    if (const auto cached = middlePointIndexCache.find(key); cached != middlePointIndexCache.end())
        return cached->second;
    const int32_t middle = addVertex((positions[p1] + positions[p2]) * 0.5f, (uvs[p1] + uvs[p2]) * 0.5f);
    middlePointIndexCache.emplace(key, middle);
    return middle;
}

Shared<engine::Mesh> DebugDraw::MeshCreator::CreateCube(int subdivisions)
{
    positions.clear();
    uvs.clear();
    triangles.clear();
    index = 0;
    // The cache must go with the vertices: numbering restarts at 0, and an old entry would point
    // at a vertex of the previous mesh.
    middlePointIndexCache.clear();
    for (const Face& face : kCubeFaces) {
        for (const auto& [position, uv] : face.corners)
            addVertex(position, uv);
        const auto [a, b, c, d] = face.quad;
        // The quad 0, 3, 2, 1 becomes the triangles 0, 3, 2 and 2, 1, 0, which share the diagonal
        // 0-2 and turn the same way.
        triangles.push_back({a, b, c});
        triangles.push_back({c, d, a});
    }
    for (int i = 0; i < subdivisions; ++i)
        _Subdivide();
    return _Build();
}

// Replaces each triangle by three at its corners and one in the middle, all wound like the
// original, so that the normals keep their side. The result goes into a separate list because the
// old one is still being read.
void DebugDraw::MeshCreator::_Subdivide()
{
    std::vector<std::array<int32_t, 3>> finer;
    finer.reserve(triangles.size() * 4);
    for (const auto [p1, p2, p3] : triangles) {
        const int32_t a = getMiddlePoint(p1, p2);
        const int32_t b = getMiddlePoint(p2, p3);
        const int32_t c = getMiddlePoint(p3, p1);
        finer.push_back({p1, a, c});
        finer.push_back({p2, b, a});
        finer.push_back({p3, c, b});
        finer.push_back({a, b, c});
    }
    triangles = std::move(finer);
}

Shared<engine::Mesh> DebugDraw::MeshCreator::CreateSphere(int subdivisions)
{
    // Called for the positions, texture coordinates and triangles it leaves behind; the mesh it
    // returns is dropped. Building again after the points have moved gives normals and tangents
    // that fit the sphere.
    CreateCube(subdivisions);
    for (Vec3& position : positions)
        position = glm::normalize(position);
    return _Build();
}

Shared<engine::Mesh> DebugDraw::MeshCreator::_Build()
{
    // Each vertex's normal is the sum of the faces that it belongs to.
    std::vector<Vec3> normals(positions.size(), Vec3{0});
    for (const auto [a, b, c] : triangles) {
        // Left at its full length, which is twice the triangle's area, so larger triangles weigh
        // more in the sum.
        const Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        for (const int32_t corner : {a, b, c})
            normals[corner] += face;
    }
    const Shared<engine::Mesh> mesh = Make<engine::Mesh>();
    for (size_t i = 0; i < positions.size(); ++i) {
        // A vertex whose faces cancel out gets an upward normal, since a zero vector cannot be
        // normalized.
        const Vec3 normal = glm::dot(normals[i], normals[i]) > 0 ? glm::normalize(normals[i]) : Vec3{0, 1, 0};
        mesh->AddVertex({positions[i], normal, uvs[i], {255, 255, 255, 255}});
    }
    for (const auto [a, b, c] : triangles)
        mesh->AddTriangle(a, b, c);
    tangents = RecalculateTangents(*mesh);
    return mesh;
}

// Solves each triangle's edges for the directions in which u and v grow, sums them at its corners,
// then fits the sum to each vertex's normal.
std::vector<glm::vec4> DebugDraw::MeshCreator::RecalculateTangents(const engine::Mesh& mesh) const
{
    const auto& vertices = mesh.Vertices();
    const auto& indices = mesh.Indices();
    std::vector<Vec3> along(vertices.size(), Vec3{0});
    std::vector<Vec3> across(vertices.size(), Vec3{0});
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t i1 = indices[i], i2 = indices[i + 1], i3 = indices[i + 2];
        const Vec3 e1 = vertices[i2].position - vertices[i1].position;
        const Vec3 e2 = vertices[i3].position - vertices[i1].position;
        const Vec2 t1 = vertices[i2].uv - vertices[i1].uv;
        const Vec2 t2 = vertices[i3].uv - vertices[i1].uv;
        const float determinant = t1.x * t2.y - t2.x * t1.y;
        // A triangle whose texture is squashed to a line gives no direction.
        const float r = determinant != 0 ? 1 / determinant : 0;
        // With texture edges (1, 0) and (0, 1) the determinant is 1, and the two directions are
        // simply e1 and e2.
        const Vec3 sdir = r * (t2.y * e1 - t1.y * e2);
        const Vec3 tdir = r * (t1.x * e2 - t2.x * e1);
        for (const uint32_t corner : {i1, i2, i3}) {
            along[corner] += sdir;
            across[corner] += tdir;
        }
    }
    std::vector<glm::vec4> result(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 n = vertices[i].normal;
        const Vec3 t = along[i];
        // Takes away the part along the normal, leaving the tangent in the surface's plane.
        const Vec3 flat = t - n * glm::dot(n, t);
        const Vec3 tangent = glm::dot(flat, flat) > 0 ? glm::normalize(flat) : Vec3{0};
        // The sign is -1 where the texture is mirrored, so that the normal, the tangent and the
        // sign together give back the direction of v. A vertex without a direction gets a zero
        // tangent and the sign 1.
        result[i] = {tangent, glm::dot(glm::cross(n, t), across[i]) < 0 ? -1.0f : 1.0f};
    }
    return result;
}

const engine::Material& DebugDraw::material()
{
    return meshes->material;
}

DebugDraw::MeshCreator& DebugDraw::creator()
{
    return meshes->creator;
}

const Shared<engine::Mesh>& DebugDraw::solidSphere()
{
    if (!meshes->sphere)
        meshes->sphere = creator().CreateSphere(kSphereSubdivisions);
    return meshes->sphere;
}

const Shared<engine::Mesh>& DebugDraw::solidCube()
{
    if (!meshes->cube)
        meshes->cube = creator().CreateCube(0);
    return meshes->cube;
}

namespace {

engine::Material Tinted(Color color)
{
    // A copy, so the shared material stays white for the next draw.
    engine::Material tinted = DebugDraw::material();
    tinted.color = color;
    return tinted;
}

} // namespace

void DebugDraw::DrawSphere(Vec3 position, float radius, Color color)
{
    const engine::Mat4 placed = glm::translate(position) * glm::scale(Vec3{radius * 0.5f});
    engine::DrawNow::DrawMesh(solidSphere(), placed, Tinted(color));
}

void DebugDraw::DrawCube(Vec3 position, Quat rotation, float size, Color color)
{
    // The rightmost factor acts first: the cube is scaled and turned about its own centre before
    // it is moved into place.
    const engine::Mat4 placed = glm::translate(position) * glm::mat4_cast(rotation) * glm::scale(Vec3{size});
    engine::DrawNow::DrawMesh(solidCube(), placed, Tinted(color));
}
