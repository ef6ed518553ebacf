#pragma once

#include "engine/base/geometry.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;
class Mesh;
struct DrawItem;

/// Something that cameras draw. It is its own material, so a template writes `color` and `gloss` straight on it.
class Renderer : public Component, public Material {
public:
    /// The enabled renderers on active objects.
    static const std::vector<Renderer*>& All();

    /// Adds what is to be drawn for this camera.
    virtual void Submit(const Camera& camera, std::vector<DrawItem>& items) = 0;

    Material& GetMaterial() { return *this; }

    bool castsShadow = true;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

    DrawItem Item(const Mesh& mesh, const Mat4& toWorld) const;
    /// A white dot that fades towards its edge.
    static Shared<Texture> SoftDot();

    ENGINE_COMPONENT(Renderer, Component, color, gloss, metal, glow, emission, shading, texture, tiling, offset,
                     transparent, renderQueue, castsShadow)
};

/// Draws one mesh, perhaps several times over.
class MeshRenderer : public Renderer {
public:
    void Submit(const Camera& camera, std::vector<DrawItem>& items) override;

    const Shared<Mesh>& GetMesh();
    void SetMesh(Shared<Mesh> mesh) { _mesh = std::move(mesh); }
    /// Holds the mesh and its copies.
    Bounds WorldBounds();
    /// Where the mesh and each of its copies lie in the world, in the order they are drawn.
    std::vector<Mat4> CopyPlacements();

    /// Draws it again on the other side of the parent's centre line (x = 0).
    bool mirror = false;
    /// Draws a row of this many, each moved by `spacing` and turned by `twist` in the parent's space.
    int copies = 1;
    Vec3 spacing;
    Quat twist;

protected:
    virtual Shared<Mesh> MakeMesh() const { return {}; }

private:
    void _AddCopies(std::vector<DrawItem>& items);
    /// Calls `visit` with the placing in the world of each copy that is drawn.
    template <class Visit>
    void _ForEachCopy(Visit&& visit);

    /// The first copy's placement in the parent's space and the step from one copy to the next, with what they were
    /// worked out from: those that hide a mesh near the camera ask for the copies every frame, and a row's own
    /// placement mostly stands while its parent moves. The first is told current by the object's local version alone,
    /// and read with it; the step only by a row of more than one. Kept apart, for the few renderers that draw rows or
    /// mirrors, so that the many that draw one mesh stay small.
    struct Row {
        uint64_t version = 0;
        bool made = false;
        bool stepMade = false;
        Mat4 first{0};
        Vec3 spacing;
        Quat twist;
        Mat4 step{0};
    };
    struct RowRelease {
        void operator()(Row* row) const noexcept;
    };
    const Row& _RowNow();

    Shared<Mesh> _mesh;
    std::unique_ptr<Row, RowRelease> _row;

    ENGINE_COMPONENT(MeshRenderer, Renderer, mirror, copies, spacing, twist)
};

/// The glare round a lamp: a soft dot that always faces the camera.
class Halo : public Renderer {
public:
    Halo() { shading = Shading::Additive; }

    void Submit(const Camera& camera, std::vector<DrawItem>& items) override;

    Vec2 size{1, 1};

    ENGINE_COMPONENT(Halo, Renderer, size)
};

} // namespace engine
