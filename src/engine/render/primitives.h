#pragma once

#include "engine/render/renderer.h"

// The shapes that models are put together from: <Block size="1 .2 2" bevel=".05" color="#c33" gloss=".8"/>.
// Each is centred on its object. Its measurements are read when it is first drawn, and equal shapes share a mesh.

namespace engine {

ENGINE_ENUM(Axis, X, Y, Z);

/// With `taper` and `lean`, which scale and move its top along (x, z), also a wedge or a cabin.
class Block : public MeshRenderer {
public:
    Vec3 size{1, 1, 1};
    float bevel = 0;
    Vec2 taper{1, 1};
    Vec2 lean;

private:
    Shared<Mesh> MakeMesh() const override;

    ENGINE_COMPONENT(Block, MeshRenderer, size, bevel, taper, lean)
};

/// What the shapes that are round about an axis have in common.
class RoundShape : public MeshRenderer {
public:
    float radius = 0.5f;
    Axis axis = Axis::Y;
    int sides = 16;

    ENGINE_COMPONENT(RoundShape, MeshRenderer, radius, axis, sides)
};

/// `taper` scales the far end; 0 makes a cone.
class Cylinder : public RoundShape {
public:
    float length = 1;
    float taper = 1;
    float bevel = 0;

private:
    Shared<Mesh> MakeMesh() const override;

    ENGINE_COMPONENT(Cylinder, RoundShape, length, taper, bevel)
};

/// `length` lies between the centres of its two ends.
class Capsule : public RoundShape {
public:
    float length = 1;
    float taper = 1;

private:
    Shared<Mesh> MakeMesh() const override;

    ENGINE_COMPONENT(Capsule, RoundShape, length, taper)
};

class Sphere : public RoundShape {
    Shared<Mesh> MakeMesh() const override;

    ENGINE_COMPONENT(Sphere, RoundShape)
};

class Torus : public RoundShape {
public:
    float thickness = 0.1f;

private:
    Shared<Mesh> MakeMesh() const override;

    ENGINE_COMPONENT(Torus, RoundShape, thickness)
};

/// A closed line, written as "z y, z y, ...".
struct Outline {
    std::vector<Vec2> points;
};
bool ParseText(std::string_view text, Outline& outline);

/// A side view given a width: a car's body, a gun's stock. `taper` scales the width at the top.
class Profile : public MeshRenderer {
public:
    Outline outline;
    float width = 1;
    float bevel = 0;
    float taper = 1;

private:
    Shared<Mesh> MakeMesh() const override;

    ENGINE_COMPONENT(Profile, MeshRenderer, outline, width, bevel, taper)
};

/// A flat picture facing -z.
class Quad : public MeshRenderer {
public:
    Vec2 size{1, 1};

private:
    Shared<Mesh> MakeMesh() const override;

    ENGINE_COMPONENT(Quad, MeshRenderer, size)
};

/// A quad showing a soft dot: a pool of light or a patch of shade.
class Spot : public Quad {
public:
    Spot();

private:
    void OnCreate() override { texture = SoftDot(); }

    ENGINE_COMPONENT(Spot, Quad)
};

} // namespace engine
