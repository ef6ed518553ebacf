#pragma once

#include "core/prelude.h"

#include <map>

namespace engine {
class Mesh;
struct Material;
} // namespace engine

/// Solid spheres and cubes in one colour, drawn for one frame by every camera: for seeing a position while
/// developing. Its meshes are made on first use.
class DebugDraw {
public:
    /// Builds the cube and the sphere, keeping what one mesh needs while it is made.
    class MeshCreator {
    public:
        /// Corners at ±1; each subdivision splits every triangle in four.
        Shared<engine::Mesh> CreateCube(int subdivisions);
        /// The cube's points pushed out to the unit sphere.
        Shared<engine::Mesh> CreateSphere(int subdivisions);

        std::vector<Vec3> positions;
        std::vector<Vec2> uvs;
        std::vector<std::array<int32_t, 3>> triangles;
        int32_t index = 0;
        std::map<int64_t, int32_t> middlePointIndexCache;
        /// Those of the last mesh made.
        std::vector<glm::vec4> tangents;

    private:
        int32_t addVertex(Vec3 p, Vec2 uv);
        /// The vertex halfway along an edge, made once for each pair of vertices.
        int32_t getMiddlePoint(int32_t p1, int32_t p2);
        /// Per vertex, a direction along the texture's u with the handedness of v in its fourth component.
        std::vector<glm::vec4> RecalculateTangents(const engine::Mesh& mesh) const;
        Shared<engine::Mesh> _Build();
        void _Subdivide();
    };

    /// Shows a sphere whose radius is half of `radius`.
    static void DrawSphere(Vec3 position, float radius, Color color);
    /// Shows a cube whose edge is twice `size`.
    static void DrawCube(Vec3 position, Quat rotation, float size, Color color);

    /// Paints every pixel in its colour, white until a draw gives its own.
    static const engine::Material& material();
    /// The one that builds both meshes.
    static MeshCreator& creator();
    static const Shared<engine::Mesh>& solidSphere();
    static const Shared<engine::Mesh>& solidCube();
};
