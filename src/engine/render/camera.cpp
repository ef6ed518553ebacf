/*
 * Maps points between the world, the viewport (0 to 1 across the view, with z the distance in
 * front of the camera) and pixels, and builds the matrices for drawing. Both directions scale by
 * `HalfView`, so they must keep sharing it to undo each other. Cameras stand in a shared list
 * while active, from which `Main` and `ListAll` choose.
 */
#include "engine/render/camera.h"

#include "engine/device/screen.h"
#include "engine/scene/active_list.h"

#include <glm/gtx/transform.hpp>

namespace engine {
namespace {

/// Half the width and height of the view, at a distance in front of the camera.
Vec2 HalfView(const Camera& camera, float distance, float aspect)
{
    // An orthographic view is the same size at every distance. In perspective, 90 degrees at a
    // distance of 10 gives a half height of 10, and an aspect of 2 makes the half width 20.
    const float height =
        camera.orthographic ? camera.orthographicSize : distance * std::tan(glm::radians(camera.fieldOfView) / 2);
    return {height * aspect, height};
}

Vec2 HalfView(const Camera& camera, float distance)
{
    return HalfView(camera, distance, camera.Aspect());
}

/// A point in the world in the viewport of a camera whose view matrix and aspect are these.
Vec3 ToViewport(const Camera& camera, const Mat4& view, float aspect, Vec3 point)
{
    const Vec3 seen{view * Vec4{point, 1}};
    const Vec2 half = HalfView(camera, seen.z, aspect);
    // In perspective the view has no size at the camera's own plane, so x and y read 0 there.
    // Behind the camera z is negative and x and y come out mirrored, so check z first.
    return {half.y != 0 ? Vec2{seen} / half / 2.0f + 0.5f : Vec2{}, seen.z};
}

} // namespace

ENGINE_REGISTER(Camera)

std::vector<Ref<Camera>> Camera::All()
{
    std::vector<Ref<Camera>> cameras;
    ListAll(cameras);
    return cameras;
}

void Camera::ListAll(std::vector<Ref<Camera>>& cameras)
{
    cameras.clear();
    const auto depthOf = [](const Ref<Camera>& camera) { return camera->depth; };
    // Inserting after equals keeps cameras of the same depth in the order of the active list.
    for (Camera* camera : ActiveList<Camera>::All())
        cameras.insert(std::ranges::upper_bound(cameras, camera->depth, {}, depthOf), camera);
}

Ref<Camera> Camera::Main()
{
    for (Camera* camera : ActiveList<Camera>::All()) {
        if (camera->GetObject().tag == "MainCamera")
            return camera;
    }
    return {};
}

Vec2 Camera::PixelSize() const
{
    return targetTexture ? Vec2(targetTexture->Width(), targetTexture->Height()) : Screen::Size();
}

float Camera::Aspect() const
{
    return PixelSize().x / PixelSize().y;
}

bool Camera::Sees(Layer layer) const
{
    return layers.Contains(layer);
}

Vec3 Camera::WorldToScreen(Vec3 point) const
{
    return WorldToViewport(point) * Vec3{PixelSize(), 1};
}

Vec3 Camera::ScreenToWorld(Vec3 point) const
{
    return ViewportToWorld(point / Vec3{PixelSize(), 1});
}

void Camera::WorldToScreen(std::span<Vec3> points) const
{
    // View and size are taken once for the whole batch, rather than for each point.
    const Mat4 view = ViewMatrix();
    const Vec2 pixels = PixelSize();
    const float aspect = pixels.x / pixels.y;
    for (Vec3& point : points)
        point = ToViewport(*this, view, aspect, point) * Vec3{pixels, 1};
}

Vec3 Camera::WorldToViewport(Vec3 point) const
{
    return ToViewport(*this, ViewMatrix(), Aspect(), point);
}

Vec3 Camera::ViewportToWorld(Vec3 point) const
{
    const Vec3 seen{(Vec2{point} * 2.0f - 1.0f) * HalfView(*this, point.z), point.z};
    return GetObject().Position() + GetObject().Rotation() * seen;
}

Ray Camera::ScreenPointToRay(Vec2 point) const
{
    const Vec3 origin = ScreenToWorld({point, nearClip});
    // Running from the near plane to the far one suits both projections: orthographic rays come
    // out parallel.
    return {origin, Normalized(ScreenToWorld({point, farClip}) - origin)};
}

Mat4 Camera::ViewMatrix() const
{
    // The inverse of the object's position and rotation; its scale is left out.
    return glm::mat4_cast(glm::conjugate(GetObject().Rotation())) * glm::translate(-GetObject().Position());
}

Mat4 Camera::ProjectionMatrix() const
{
    const Vec2 half = HalfView(*this, nearClip);
    return orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip)
                        : glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

void Camera::OnActivate()
{
    ActiveList<Camera>::Add(this);
}

void Camera::OnDeactivate()
{
    ActiveList<Camera>::Remove(this);
}

} // namespace engine
