/*
 * Turns a list of points into a flat strip of triangles facing the camera that is about to draw
 * it. Submit finds that camera's own mesh, rebuilds it from the current points, widths and
 * colours, and adds it to the draw items. The vertices are worked out in world space, so the item
 * carries an identity matrix.
 */
#include "engine/render/line_renderer.h"

#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_backend.h"
#include "engine/render/mesh.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(LineRenderer)

namespace {

Pixel PixelOf(Color color)
{
    const auto channel = [](float value) { return static_cast<uint8_t>(std::lround(Clamp01(value) * 255)); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

/// A direction across `along` that lies in the picture, or any across it when it points at the eye.
Vec3 Across(Vec3 along, Vec3 toEye)
{
    // The cross product vanishes when the line points straight at the eye, and normalizing it
    // would divide by zero. The fallback crosses with Y, or with X when the line itself runs
    // nearly along Y.
    const Vec3 side = glm::cross(along, toEye);
    if (glm::dot(side, side) > 1e-12f)
        return glm::normalize(side);
    const Vec3 other = glm::cross(along, std::abs(along.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0});
    return glm::normalize(other);
}

} // namespace

LineRenderer::LineRenderer()
{
    shading = Shading::Unlit;
    castsShadow = false;
}

void LineRenderer::SetPosition(size_t index, Vec3 point)
{
    if (index >= positions.size())
        throw std::out_of_range(Format("A line of {0} points has none at {1}", positions.size(), index));
    positions[index] = point;
}

void LineRenderer::SetWidth(float start, float end)
{
    startWidth = start;
    endWidth = end;
}

void LineRenderer::SetColors(Color start, Color end)
{
    startColor = start;
    endColor = end;
}

void LineRenderer::Submit(const Camera& camera, std::vector<DrawItem>& items)
{
    if (positions.size() < 2)
        return;
    const SceneObject& eye = camera.GetObject();
    Mesh& strip = _StripFor(camera);
    _Build(strip, eye.Position(), camera.orthographic, eye.Forward());
    // Points that all coincide, or a width of zero, leave no triangle with any area, and so
    // nothing to draw.
    if (strip.Indices().empty())
        return;
    transparent = startColor.a < 1 || endColor.a < 1;
    items.push_back(Item(strip, Mat4{1}));
}

Mesh& LineRenderer::_StripFor(const Camera& camera)
{
    std::erase_if(_strips, [](const auto& strip) { return !strip.first; });
    for (const auto& [owner, strip] : _strips) {
        if (owner.Get() == &camera)
            return *strip;
    }
    // The mesh sits behind a pointer, so a reference to it stays valid when the vector moves its
    // entries.
    return *_strips.emplace_back(Ref<Camera>{const_cast<Camera*>(&camera)}, std::make_unique<Mesh>()).second;
}

void LineRenderer::_Build(Mesh& mesh, Vec3 eye, bool orthographic, Vec3 cameraForward) const
{
    mesh.Clear();
    const Mat4 toWorld = useWorldSpace ? Mat4{1} : GetObject().LocalToWorld();
    std::vector<Vec3> points;
    points.reserve(positions.size());
    for (const Vec3& point : positions)
        points.push_back(Vec3{toWorld * glm::vec4{point, 1}});

    float length = 0;
    std::vector<float> along(points.size(), 0);
    // Running distance from the first point: points at 0, 3 and 4 on an axis give 0, 3 and 4, and
    // so t = 0, 0.75 and 1 below.
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = length += glm::distance(points[i - 1], points[i]);

    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3 ahead = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
        const Vec3 toEye = orthographic ? -cameraForward : eye - points[i];
        const float t = length > 0 ? along[i] / length : 0;
        const float width = startWidth + (endWidth - startWidth) * t;
        const Pixel color = PixelOf(Lerp(startColor, endColor, t));
        const Vec3 side =
            Across(glm::dot(ahead, ahead) > 0 ? glm::normalize(ahead) : Vec3{1, 0, 0}, toEye) * (width / 2);
        // The normals look at the camera because AddTriangle turns each face the way its normals
        // point.
        const Vec3 facing = glm::dot(toEye, toEye) > 0 ? glm::normalize(toEye) : Vec3{0, 0, -1};
        mesh.AddVertex({points[i] - side, facing, {0, t}, color});
        mesh.AddVertex({points[i] + side, facing, {1, t}, color});
    }
    mesh.JoinGrid(static_cast<int>(points.size()), 2);
}

} // namespace engine
