/*
 * Gives each shape component its mesh, with one mesh shared between equal measurements. Each
 * MakeMesh hands a maker from shapes and its measurements to Cached, which runs the maker only
 * when their bytes are not yet in the map. Outlines are also read from text here.
 */
#include "engine/render/primitives.h"

#include "engine/base/text.h"
#include "engine/render/mesh_shapes.h"

namespace engine {
namespace {

/// Keyed by the bytes of the function that makes a shape and of its measurements.
Global<std::unordered_map<std::string, Shared<Mesh>>> meshes;

template <class T>
void AddToKey(std::string& key, const T& value)
{
    // Raw bytes suit only plain values without padding or pointers to their content. 0 and -0
    // differ here and get a mesh each.
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void AddToKey(std::string& key, const std::vector<Vec2>& points)
{
    // Takes the points themselves, as the vector's own bytes would hold addresses.
    for (const Vec2& point : points)
        AddToKey(key, point);
}

template <class Shape, class... Measurements>
Shared<Mesh> Cached(Shape* shape, const Measurements&... measurements)
{
    std::string key;
    // The maker's address keeps apart shapes whose measurements have the same bytes.
    AddToKey(key, shape);
    (AddToKey(key, measurements), ...);
    // A new key gets an empty entry, filled below through the reference.
    Shared<Mesh>& mesh = (*meshes)[key];
    if (!mesh)
        mesh = Make<Mesh>(shape(measurements...));
    return mesh;
}

} // namespace

ENGINE_REGISTER(RoundShape)
ENGINE_REGISTER(Block)
ENGINE_REGISTER(Cylinder)
ENGINE_REGISTER(Capsule)
ENGINE_REGISTER(Sphere)
ENGINE_REGISTER(Torus)
ENGINE_REGISTER(Profile)
ENGINE_REGISTER(Quad)
ENGINE_REGISTER(Spot)

Shared<Mesh> Block::MakeMesh() const
{
    return Cached(shapes::Box, size, bevel, taper, lean);
}

Shared<Mesh> Cylinder::MakeMesh() const
{
    return Cached(shapes::Cylinder, radius, radius * taper, length, bevel, sides, static_cast<int>(axis));
}

Shared<Mesh> Capsule::MakeMesh() const
{
    return Cached(shapes::Capsule, radius, radius * taper, length, sides, static_cast<int>(axis));
}

Shared<Mesh> Sphere::MakeMesh() const
{
    // A capsule with no length, so it shares its mesh with an untapered Capsule of length 0 and
    // the same radius, sides and axis.
    return Cached(shapes::Capsule, radius, radius, 0.0f, sides, static_cast<int>(axis));
}

Shared<Mesh> Torus::MakeMesh() const
{
    return Cached(shapes::Torus, radius, thickness, sides, static_cast<int>(axis));
}

Shared<Mesh> Profile::MakeMesh() const
{
    return Cached(shapes::Extrusion, outline.points, width, bevel, taper);
}

Shared<Mesh> Quad::MakeMesh() const
{
    return Cached(shapes::Quad, size);
}

Spot::Spot()
{
    shading = Shading::Unlit;
    transparent = true;
}

bool ParseText(std::string_view text, Outline& outline)
{
    // Gathered aside, so that text that fails leaves `outline` as it was.
    std::vector<Vec2> points;
    for (const std::string& point : Split(text, ',')) {
        if (Words(point).size() != 2 || !ParseText(point, points.emplace_back()))
            return false;
    }
    // Fewer than three points enclose nothing.
    if (points.size() < 3)
        return false;
    outline.points = std::move(points);
    return true;
}

} // namespace engine
