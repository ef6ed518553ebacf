#include "engine/render/renderer.h"

#include "engine/base/matrix_product.h"
#include "engine/base/small_blocks.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_backend.h"
#include "engine/render/mesh_shapes.h"
#include "engine/scene/active_list.h"

#include <glm/gtx/transform.hpp>

#include <cstring>
#include <optional>

namespace engine {
namespace {

Image PaintSoftDot()
{
    constexpr int kSize = 64;
    Image image{kSize, kSize};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float nearness = Clamp01(1 - glm::length(Vec2(x, y) * (2.0f / (kSize - 1)) - 1.0f));
            image.At(x, y) = ToPixel(Color::White().WithAlpha(nearness * nearness * (2 - nearness)));
        }
    }
    return image;
}

struct SharedParts {
    Shared<Texture> softDot = Make<Texture>(PaintSoftDot());
    Mesh unitQuad = shapes::Quad({1, 1});
};

Global<SharedParts> parts;

} // namespace

ENGINE_REGISTER(Renderer)
ENGINE_REGISTER(MeshRenderer)
ENGINE_REGISTER(Halo)

const std::vector<Renderer*>& Renderer::All()
{
    return ActiveList<Renderer>::All();
}

void Renderer::OnActivate()
{
    ActiveList<Renderer>::Add(this);
}

void Renderer::OnDeactivate()
{
    ActiveList<Renderer>::Remove(this);
}

Shared<Texture> Renderer::SoftDot()
{
    return parts->softDot;
}

DrawItem Renderer::Item(const Mesh& mesh, const Mat4& toWorld) const
{
    return {&mesh,
            this,
            toWorld,
            mesh.LocalBounds().Transformed(toWorld),
            castsShadow && !IsSeeThrough(),
            0,
            GetObject().layer};
}

const Shared<Mesh>& MeshRenderer::GetMesh()
{
    if (!_mesh)
        _mesh = MakeMesh();
    return _mesh;
}

template <class Visit>
void MeshRenderer::_ForEachCopy(Visit&& visit)
{
    if (!GetMesh())
        return;
    const SceneObject& object = GetObject();
    if (copies == 1 && !mirror) {
        visit(object.LocalToWorld());
        return;
    }

    // Products in line, to the bits that the maths library's give: those that hide a mesh near the camera ask for
    // these every frame.
    const SceneObject* above = object.ParentObject();
    const Mat4 parent = above ? above->LocalToWorld() : Mat4{1};
    const Mat4 mirrored = mirror ? Product(parent, glm::scale(Vec3{-1, 1, 1})) : Mat4{1};
    const Row& row = _RowNow();
    Mat4 local = row.first;
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0)
            local = Product(row.step, local);
        visit(Product(parent, local));
        if (mirror)
            visit(Product(mirrored, local));
    }
}

namespace {

/// The same bits, so that a row worked out from them is the one that they would give again.
template <class T>
bool Same(const T& kept, const T& now)
{
    return std::memcmp(&kept, &now, sizeof(T)) == 0; // NOLINT(bugprone-suspicious-memory-comparison)
}

} // namespace

void MeshRenderer::RowRelease::operator()(Row* row) const noexcept
{
    row->~Row();
    detail::GiveBlock(row, sizeof(Row));
}

const MeshRenderer::Row& MeshRenderer::_RowNow()
{
    // From the blocks kept for reuse, which a pooled look switched on in play finds among the spares.
    if (!_row)
        _row.reset(new (detail::TakeBlock(sizeof(Row))) Row{});
    Row& row = *_row;
    const SceneObject& object = GetObject();
    if (!row.made || row.version != object.LocalVersion()) {
        row.version = object.LocalVersion();
        row.first = Product(Product(glm::translate(object.LocalPosition()), glm::mat4_cast(object.LocalRotation())),
                            glm::scale(object.LocalScale()));
        row.made = true;
    }
    if (copies > 1 && (!row.stepMade || !Same(row.spacing, spacing) || !Same(row.twist, twist))) {
        row.spacing = spacing;
        row.twist = twist;
        row.step = Product(glm::translate(spacing), glm::mat4_cast(twist));
        row.stepMade = true;
    }
    return row;
}

void MeshRenderer::Submit(const Camera&, std::vector<DrawItem>& items)
{
    _AddCopies(items);
}

Bounds MeshRenderer::WorldBounds()
{
    // Asked every frame by those that hide a mesh near the camera, so it keeps no list of its own, and the one copy
    // that most draw is its mesh's box moved, with no walk over copies.
    if (copies == 1 && !mirror && GetMesh())
        return _mesh->LocalBounds().Transformed(GetObject().LocalToWorld());
    std::optional<Bounds> bounds;
    _ForEachCopy([&](const Mat4& toWorld) {
        const Bounds copy = _mesh->LocalBounds().Transformed(toWorld);
        if (bounds)
            bounds->Include(copy);
        else
            bounds = copy;
    });
    return bounds ? *bounds : Bounds{GetObject().Position(), GetObject().Position()};
}

std::vector<Mat4> MeshRenderer::CopyPlacements()
{
    std::vector<Mat4> placements;
    _ForEachCopy([&](const Mat4& toWorld) { placements.push_back(toWorld); });
    return placements;
}

void MeshRenderer::_AddCopies(std::vector<DrawItem>& items)
{
    _ForEachCopy([&](const Mat4& toWorld) { items.push_back(Item(*_mesh, toWorld)); });
}

void Halo::Submit(const Camera& camera, std::vector<DrawItem>& items)
{
    if (!texture)
        texture = SoftDot();
    const SceneObject& object = GetObject();
    const Quat facing = camera.GetObject().Rotation();
    const Vec2 worldSize = size * glm::length(Vec3{object.LocalToWorld()[0]});
    // Brought forward, so that the lamp's own housing does not cut into it.
    const Vec3 centre =
        object.Position() + Normalized(camera.GetObject().Position() - object.Position()) * (worldSize.y / 3);
    items.push_back(
        Item(parts->unitQuad, glm::translate(centre) * glm::mat4_cast(facing) * glm::scale(Vec3{worldSize, 1})));
}

} // namespace engine
