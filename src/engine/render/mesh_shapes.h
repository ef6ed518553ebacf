#pragma once

#include "engine/render/mesh.h"

#include <span>

/// The meshes that models are built from, centred on the origin. Texture coordinates are in metres, so that
/// a repeating texture keeps its scale, except on the quad.
namespace engine::shapes {

/// The top face is scaled by `taper` and moved by `lean`, both given as (x, z).
Mesh Box(Vec3 size, float bevel, Vec2 taper, Vec2 lean);

// These are round about `axis`: 0, 1 or 2 for x, y or z.
Mesh Cylinder(float bottomRadius, float topRadius, float length, float bevel, int sides, int axis);
/// `length` is the distance between the centres of the two ends. With none it is a sphere.
Mesh Capsule(float bottomRadius, float topRadius, float length, int sides, int axis);
Mesh Torus(float radius, float thickness, int sides, int axis);

/// An outline of (z, y) points given a width along x. `taper` scales the width at the top.
Mesh Extrusion(std::span<const Vec2> outline, float width, float bevel, float taper);

/// Faces -z and shows a whole texture.
Mesh Quad(Vec2 size);

} // namespace engine::shapes
