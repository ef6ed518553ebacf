/*
 * Builds meshes for boxes, round bodies, extruded outlines and quads. The shapes lay out vertices
 * with normals in rows, and Mesh::JoinGrid makes the triangles and turns them to match the
 * normals, so the loops here need not care about winding. Cylinder, Capsule and Torus describe a
 * cross-section and leave the rest to Revolve; Box and Extrusion pass their vertices through a
 * Taper. Extrusion also cleans its outline, works out its corners and cuts it into triangles for
 * the two end faces.
 */
#include "engine/render/mesh_shapes.h"

#include <algorithm>
#include <numbers>
#include <numeric>

namespace engine::shapes {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Keeps divisors away from zero for flat shapes and for tapers that end in a point.
constexpr float kTiny = 1e-5f;
/// Corners of an outline that turn less than about 35 degrees are shaded as a curve.
constexpr float kSmoothCornerCosine = 0.82f;

Vec2 OnCircle(float angle)
{
    return {std::cos(angle), std::sin(angle)};
}

// Twice the signed area of the triangle that a and b span, positive when b lies anticlockwise of
// a.
float Cross(Vec2 a, Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

/// Narrows and leans a shape towards its top, keeping its normals true.
struct Taper {
    float bottom;
    float height;
    // Factors for x and z at the top; the bottom keeps its size. The lean is how far the top is
    // shifted along the same two axes.
    Vec2 scale;
    Vec2 lean{};

    MeshVertex operator()(MeshVertex vertex) const
    {
        const Vec2 across{vertex.position.x, vertex.position.z};
        // Runs from 0 at the bottom to 1 at the top. With bottom -1, height 2 and a scale of 0.5,
        // a vertex at height 0 has a rise of 0.5 and a factor of 0.75.
        const float rise = (vertex.position.y - bottom) / std::max(height, kTiny);
        const Vec2 factor = glm::max(glm::mix(Vec2(1), scale, rise), kTiny);
        // How far a point moves sideways per unit of height. A normal has to be divided by the
        // factor and corrected by this slope; scaled like a position, it would no longer stand
        // square to the surface.
        const Vec2 slope = (across * (scale - 1.0f) + lean) / std::max(height, kTiny);
        const Vec2 moved = across * factor + lean * rise;
        const Vec2 normal = Vec2(vertex.normal.x, vertex.normal.z) / factor;

        vertex.position = {moved.x, vertex.position.y, moved.y};
        vertex.normal = glm::normalize(Vec3(normal.x, vertex.normal.y - glm::dot(normal, slope), normal.y));
        return vertex;
    }
};

void AddBoxFace(Mesh& mesh, Vec3 half, float bevel, int axis, float side, const Taper& taper)
{
    const int across = axis == 0 ? 2 : 0;
    const int down = axis == 1 ? 2 : 1;
    // The box without its bevel. Every vertex is a point of this core pushed out by the bevel
    // along its normal, which rounds edges and corners.
    const Vec3 core = half - bevel;
    const auto stops = [&](int along) {
        return bevel > 0 ? std::vector{-half[along], -core[along], core[along], half[along]}
                         : std::vector{-half[along], half[along]};
    };

    const std::vector<float> rows = stops(down);
    for (const float v : rows) {
        for (const float u : stops(across)) {
            Vec3 point;
            point[axis] = half[axis] * side;
            point[across] = u;
            point[down] = v;
            Vec3 normal(0);
            normal[axis] = side;
            // With half 1 and bevel 0.2, the point (1, 1, 0.8) has (0.8, 0.8, 0.8) as its nearest,
            // a normal halfway between X and Y, and ends at about (0.94, 0.94, 0.8). The
            // neighbouring face reaches the same place and normal, so the two meet without a seam.
            const Vec3 nearest = glm::clamp(point, -core, core);
            if (bevel > 0)
                normal = glm::normalize(point - nearest);
            mesh.AddVertex(taper({nearest + normal * bevel, normal, {u, -v}}));
        }
    }
    // Both directions have the same number of stops, four with a bevel and two without, so the row
    // count serves for the columns too.
    mesh.JoinGrid(static_cast<int>(rows.size()), static_cast<int>(rows.size()));
}

/// A point of a cross-section as (distance from the axis, height), with its normal.
struct SectionPoint {
    Vec2 position;
    Vec2 normal;
};

Mesh Revolve(const std::vector<SectionPoint>& section, int sides, int axis)
{
    sides = std::max(sides, 3);
    // The height goes along the chosen axis, and the distance is spread over the other two by the
    // direction outward. Normals are placed the same way.
    const auto place = [axis](Vec2 point, Vec2 outward) {
        Vec3 placed;
        placed[axis] = point.y;
        placed[(axis + 1) % 3] = point.x * outward.x;
        placed[(axis + 2) % 3] = point.x * outward.y;
        return placed;
    };

    Mesh mesh;
    for (const SectionPoint& point : section) {
        // The last vertex of a ring lies where the first does but has its own texture coordinate,
        // a full turn further on; 8 sides make 9 vertices.
        for (int side = 0; side <= sides; ++side) {
            const float angle = 2 * kPi * static_cast<float>(side) / static_cast<float>(sides);
            const Vec2 outward = OnCircle(angle);
            mesh.AddVertex({place(point.position, outward),
                            place(point.normal, outward),
                            {angle * point.position.x, -point.position.y}});
        }
    }
    mesh.JoinGrid(static_cast<int>(section.size()), sides + 1);
    return mesh;
}

void AddArc(std::vector<SectionPoint>& section, Vec2 centre, float radius, float from, float to, int steps)
{
    // Both ends are included, so there are steps + 1 points; steps must not be zero.
    for (int step = 0; step <= steps; ++step) {
        const Vec2 normal = OnCircle(std::lerp(from, to, static_cast<float>(step) / static_cast<float>(steps)));
        section.push_back({centre + normal * radius, normal});
    }
}

std::vector<Vec2> AntiClockwise(std::span<const Vec2> outline)
{
    std::vector<Vec2> points(outline.begin(), outline.end());
    // Repeated neighbours, and a last point that closes the outline by repeating the first, would
    // make edges of no length, whose normals DescribeCorners could not normalize.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() > 1 && points.front() == points.back())
        points.pop_back();

    // Sums to twice the signed area. The square (0,0), (0,1), (1,1), (1,0) gives -2, so it runs
    // clockwise and is reversed.
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        area += Cross(points[i], points[(i + 1) % points.size()]);
    if (area < 0)
        std::ranges::reverse(points);
    return points;
}

/// Cuts an anticlockwise outline into triangles, one projecting corner at a time.
std::vector<std::array<std::uint32_t, 3>> Triangulate(const std::vector<Vec2>& points)
{
    std::vector<std::uint32_t> left(points.size());
    std::iota(left.begin(), left.end(), 0);
    const auto isEar = [&](std::array<std::uint32_t, 3> corner) {
        const Vec2 a = points[corner[0]];
        const Vec2 b = points[corner[1]];
        const Vec2 c = points[corner[2]];
        const auto covered = [&](std::uint32_t other) {
            const Vec2 p = points[other];
            return std::ranges::count(corner, other) == 0 && Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 &&
                   Cross(a - c, p - c) >= 0;
        };
        // A corner can be cut off if it does not bend inwards and no other remaining point lies in
        // its triangle or on its edge. A straight corner passes too, and gives a triangle without
        // area.
        return Cross(b - a, c - b) >= 0 && std::ranges::none_of(left, covered);
    };

    std::vector<std::array<std::uint32_t, 3>> triangles;
    for (std::size_t i = 0; left.size() >= 3 && i < left.size();) {
        const std::array corner{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
        if (isEar(corner)) {
            triangles.push_back(corner);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            // Cutting a corner changes both its neighbours, so the search starts again. It ends
            // when fewer than three points are left or a whole round finds nothing to cut; a
            // square gives two triangles.
            i = 0;
        } else {
            ++i;
        }
    }
    return triangles;
}

/// A corner of an outline: the normals to shade its two edges with, and where a bevel of 1 moves it.
struct Corner {
    Vec2 position;
    Vec2 normalBefore;
    Vec2 normalAfter;
    Vec2 inset;
};

std::vector<Corner> DescribeCorners(const std::vector<Vec2>& points)
{
    constexpr float kSharpestMitre = 0.3f;
    const auto edgeNormal = [&](std::size_t from) {
        const Vec2 edge = points[(from + 1) % points.size()] - points[from % points.size()];
        // Points out of an anticlockwise outline: an edge running right, (1, 0), has the normal
        // (0, -1).
        return glm::normalize(Vec2(edge.y, -edge.x));
    };

    std::vector<Corner> corners;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vec2 before = edgeNormal(i + points.size() - 1);
        Vec2 after = edgeNormal(i);
        const float cosine = glm::dot(before, after);
        // Moves both edges inwards by exactly 1: normals (0, -1) and (1, 0) give (-1, 1). The
        // lower limit on the divisor keeps a very sharp corner from being thrown far across the
        // shape. This comes before the smoothing below, because it needs the true edge normals.
        const Vec2 inset = -(before + after) / std::max(1 + cosine, kSharpestMitre);
        if (cosine > kSmoothCornerCosine)
            before = after = glm::normalize(before + after);
        corners.push_back({points[i], before, after, inset});
    }
    return corners;
}

MeshVertex SideView(float x, Vec2 point, Vec3 normal)
{
    // The outline's x becomes z and its y stays the height, while the extrusion runs along x.
    return {{x, point.y, point.x}, normal, {point.x, -point.y}};
}

/// One line of vertices across the extrusion: over the left bevel, the rim and the right bevel.
void AddRimRow(Mesh& mesh, const Corner& corner, Vec2 normal, float half, float bevel, const Taper& taper)
{
    const Vec3 outward{0, normal.y, normal.x};
    // The end faces are drawn in by the bevel and the rim keeps the full outline. With half 1 and
    // bevel 0.1 the four vertices lie at x = -1, -0.9, 0.9 and 1.
    const Vec2 onFace = corner.position + corner.inset * bevel;
    mesh.AddVertex(taper(SideView(-half, onFace, {-1, 0, 0})));
    mesh.AddVertex(taper(SideView(bevel - half, corner.position, outward)));
    mesh.AddVertex(taper(SideView(half - bevel, corner.position, outward)));
    mesh.AddVertex(taper(SideView(half, onFace, {1, 0, 0})));
}

} // namespace

Mesh Box(Vec3 size, float bevel, Vec2 taper, Vec2 lean)
{
    const Vec3 half = glm::abs(size) / 2.0f;
    // A bevel beyond half the shortest side would turn the core inside out.
    bevel = std::clamp(bevel, 0.0f, std::min({half.x, half.y, half.z}));
    Mesh mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f})
            AddBoxFace(mesh, half, bevel, axis, side, {-half.y, 2 * half.y, taper, lean});
    }
    return mesh;
}

Mesh Cylinder(float bottomRadius, float topRadius, float length, float bevel, int sides, int axis)
{
    const float half = std::max(length, kTiny) / 2;
    // Square to the sloping wall: radii 2 and 1 over a length of 1 give (1, 1) before normalizing,
    // so the normal tilts up by 45 degrees.
    const Vec2 wall = glm::normalize(Vec2(2 * half, bottomRadius - topRadius));
    // Each end starts or finishes on the axis, which closes it with a disc. With a bevel of 0 the
    // rings of cap and wall fall together but keep different normals, which makes a hard edge.
    return Revolve({{{0, -half}, {0, -1}},
                    {{std::max(bottomRadius - bevel, 0.0f), -half}, {0, -1}},
                    {{bottomRadius, bevel - half}, wall},
                    {{topRadius, half - bevel}, wall},
                    {{std::max(topRadius - bevel, 0.0f), half}, {0, 1}},
                    {{0, half}, {0, 1}}},
                   sides, axis);
}

Mesh Capsule(float bottomRadius, float topRadius, float length, int sides, int axis)
{
    // Steps per quarter circle, so that the domes are about as finely divided as the rings: 16
    // sides give 4.
    const int steps = std::max(sides / 4, 2);
    std::vector<SectionPoint> section;
    // The length lies between the centres of the two domes, so the whole is longer by both radii.
    // The wall is the band that Revolve makes between the last point of this arc and the first of
    // the next.
    AddArc(section, {0, -length / 2}, bottomRadius, -kPi / 2, 0, steps);
    AddArc(section, {0, length / 2}, topRadius, 0, kPi / 2, steps);
    return Revolve(section, sides, axis);
}

Mesh Torus(float radius, float thickness, int sides, int axis)
{
    constexpr int kTubeSides = 8;
    std::vector<SectionPoint> section;
    // The radius runs to the middle of the tube: radius 1 and thickness 0.2 reach from 0.9 to 1.1.
    // The full turn repeats its first point, which closes the tube.
    AddArc(section, {radius, 0}, thickness / 2, 0, 2 * kPi, kTubeSides);
    return Revolve(section, sides, axis);
}

Mesh Extrusion(std::span<const Vec2> outline, float width, float bevel, float taper)
{
    Mesh mesh;
    const std::vector<Vec2> points = AntiClockwise(outline);
    if (points.size() < 3)
        return mesh;

    const float half = std::abs(width) / 2;
    bevel = std::clamp(bevel, 0.0f, half);
    const auto [lowest, highest] = std::ranges::minmax_element(points, {}, [](Vec2 point) { return point.y; });
    // The taper narrows the width along x towards the top, and the outline itself keeps its shape.
    const Taper narrow{lowest->y, highest->y - lowest->y, {taper, 1}};
    const std::vector<Corner> corners = DescribeCorners(points);

    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Corner& next = corners[(i + 1) % corners.size()];
        // Each edge gets its own two rows, so that a corner can carry a different normal on either
        // side. Both normals used here belong to the edge between the two corners.
        AddRimRow(mesh, corners[i], corners[i].normalAfter, half, bevel, narrow);
        AddRimRow(mesh, next, next.normalBefore, half, bevel, narrow);
        mesh.JoinGrid(2, 4);
    }

    const auto triangles = Triangulate(points);
    for (const float side : {-1.0f, 1.0f}) {
        // The corners are in the order of the points, so the indices from Triangulate count from
        // here. The same triangles serve both ends, because AddTriangle flips them where the
        // normals ask for it.
        const auto first = static_cast<std::uint32_t>(mesh.Vertices().size());
        for (const Corner& corner : corners)
            mesh.AddVertex(narrow(SideView(half * side, corner.position + corner.inset * bevel, {side, 0, 0})));
        for (const auto& [a, b, c] : triangles)
            mesh.AddTriangle(first + a, first + b, first + c);
    }
    return mesh;
}

Mesh Quad(Vec2 size)
{
    Mesh mesh;
    // Row by row from the top left, as JoinGrid expects: for a size of (2, 1), the coordinate (0,
    // 0) lies at (-1, 0.5). The quad is centred on the origin and looks along -Z.
    for (const Vec2& uv : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)})
        mesh.AddVertex({{(uv.x - 0.5f) * size.x, (0.5f - uv.y) * size.y, 0}, {0, 0, -1}, uv});
    mesh.JoinGrid(2, 2);
    return mesh;
}

} // namespace engine::shapes
