#pragma once

#include "engine/physics/collider.h"

namespace engine {

class RigidBody;

namespace detail {
class BulletWorld;
}

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    /// Where on its mesh's texture a `MeshCollider` was hit; zero for the other shapes.
    Vec2 textureCoord{};
};

struct ContactPoint {
    Vec3 point;
    /// Away from the other collider.
    Vec3 normal;
    /// Negative while the two overlap.
    float separation = 0;
};

/// What a collider touches, as its own object hears it.
struct Contact {
    Ref<Collider> collider;
    Ref<Collider> other;
    /// The other's body, if it has one.
    Ref<RigidBody> otherBody;
    Layer otherLayer;
    /// The first is the deepest. None when the contact ends.
    std::vector<ContactPoint> points;
    /// Of the other against this one, at the first point.
    Vec3 relativeVelocity;

    /// The first point, or the middle of the other collider when there is none.
    Vec3 Point() const;
};

/// One world of colliders and bodies, stepped on the fixed step. Questions are answered from where the colliders are
/// at the moment of asking, triggers included. A ray does not hit a collider that it starts in.
struct Physics {
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers = LayerMask::All());
    /// Nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask layers = LayerMask::All());
    /// The same into `hits`, emptied first, so that a caller who asks again and again can keep its room.
    static void RaycastAll(const Ray& ray, float maxDistance, LayerMask layers, std::vector<RaycastHit>& hits);
    /// The colliders that reach into the ball, in the order that they became active.
    static std::vector<Ref<Collider>> SphereOverlap(Vec3 center, float radius, LayerMask layers = LayerMask::All());

    /// Bodies on two layers that ignore each other pass through each other, and their triggers do not see them.
    /// Rays are not affected. Every pair collides until told otherwise.
    static void IgnoreLayerCollision(Layer a, Layer b, bool ignore = true);
    static bool GetIgnoreLayerCollision(Layer a, Layer b);
    /// Bodies and triggers on `layer` meet those on `others` alone, and those of every other layer, whether it has been
    /// named yet or not, pass them by.
    static void CollideOnlyWith(Layer layer, LayerMask others);

    /// Brings every collider and body up to date with its transform now, rather than at the next question or step.
    static void SyncTransforms();

private:
    friend class detail::BulletWorld;

    /// 0 for entering, 1 for staying, 2 for leaving.
    static void _TellContact(const Contact& contact, int what);
    static void _TellTrigger(Collider& collider, Collider& other, bool entered);
};

} // namespace engine
