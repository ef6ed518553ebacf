#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace engine {

class Mesh;
class RigidBody;

namespace detail {
struct ColliderProxy;
class BulletWorld;
} // namespace detail

/// A shape that rays can hit. It moves, turns and scales with its object.
class Collider : public Component {
public:
    /// A box with rounded edges describes all three kinds: half its inner size, and the radius that pads it.
    struct Shape {
        Vec3 halfSize;
        float radius = 0;
    };

    /// The enabled colliders on active objects.
    static const std::vector<Collider*>& All();

    /// With the object's scale, about WorldCenter and along the object's own axes.
    Shape WorldShape() const { return ShapeAt(GetObject().Scale()); }
    /// The same for an object of that scale in the world: whoever kept the scale of an object that has not moved since
    /// need not work out its placement to see whether the collider's own size changed.
    virtual Shape ShapeAt(Vec3 scale) const = 0;
    Vec3 WorldCenter() const { return GetObject().ToWorld(center); }
    /// The body that carries it: the nearest on its object or above. Empty for a collider that stands still.
    Ref<RigidBody> AttachedBody() const;

    Vec3 center;
    /// A trigger stops nothing that moves, and tells of what enters and leaves it; rays hit it all the same.
    bool isTrigger = false;

private:
    friend class detail::BulletWorld;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnParentChanged() override;

    detail::ColliderProxy* _proxy = nullptr;

    ENGINE_COMPONENT(Collider, Component, center, isTrigger)
};

class BoxCollider : public Collider {
public:
    Shape ShapeAt(Vec3 scale) const override;

    Vec3 size{1, 1, 1};

    ENGINE_COMPONENT(BoxCollider, Collider, size)
};

class SphereCollider : public Collider {
public:
    Shape ShapeAt(Vec3 scale) const override;

    float radius = 0.5f;

    ENGINE_COMPONENT(SphereCollider, Collider, radius)
};

/// Stands along y.
class CapsuleCollider : public Collider {
public:
    Shape ShapeAt(Vec3 scale) const override;

    float radius = 0.5f;
    /// From tip to tip.
    float height = 2;

    ENGINE_COMPONENT(CapsuleCollider, Collider, radius, height)
};

/// The triangles of a mesh, for rays that need to know where on its surface they land: a ray is answered by the
/// triangles, with the texture coordinate of the point, while bodies and overlaps meet the mesh's box.
class MeshCollider : public Collider {
public:
    Shape ShapeAt(Vec3 scale) const override;

    /// The mesh of the object's renderer unless one is set before the collider comes to life.
    Shared<Mesh> sharedMesh;

private:
    void OnCreate() override;

    ENGINE_COMPONENT(MeshCollider, Collider)
};

} // namespace engine
