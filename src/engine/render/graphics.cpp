/*
 * Turns each live camera into a culled, sorted pass and hands it to the back end, if there is one.
 * For a camera the overlay is recorded first, then PreparePass sets the matrices and gathers
 * lights, meshes, shadow casters and effects. That order matters: culling reads the matrix and eye
 * set before it, and the casters need both the submitted meshes and the sun's matrix. One
 * Workspace serves all cameras, so a pass holds only until the next camera is prepared.
 */
#include "engine/render/graphics.h"
#include "engine/render/antialiasing.h"

#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_now.h"
#include "engine/render/graphics_backend.h"
#include "engine/render/renderer.h"

#include <glm/gtx/transform.hpp>

namespace engine {
namespace {

/// Kept from frame to frame, so that drawing allocates nothing.
struct Workspace {
    std::vector<Ref<Camera>> cameras;
    // What was offered for the current camera before culling. Shadow casters are picked from here,
    // since something out of view can still throw a shadow into it.
    std::vector<DrawItem> submitted;
    CameraPass pass;
    Canvas canvas;
    FrameStatistics statistics;
};

Global<Workspace> workspace;

/// A box seen from the light that holds the space ahead of the camera.
Mat4 ShadowView(const Light& light, const Camera& camera)
{
    constexpr float kMapTexels = 1024;
    // The box reaches this many radii from its centre along the light, so that casters well
    // outside the lit area still fit in.
    constexpr float kDepthInRadii = 3;
    const float radius = light.shadowDistance / 2;
    const Quat toLight = glm::conjugate(light.GetObject().Rotation());
    const Vec3 ahead = toLight * camera.ViewportToWorld({0.5f, 0.5f, radius});
    // Moving by whole texels keeps the edges of shadows from crawling.
    const float texel = 2 * radius / kMapTexels;
    // Rounded in the light's own axes, where texels lie. With a shadow distance of 40 a texel is
    // 0.0390625, so 1.0 becomes 26 texels, or 1.015625.
    const Vec3 centre = glm::round(ahead / texel) * texel;
    // Applied from right to left: turn into the light's axes, centre, then scale the box to -1 to
    // 1. The radius must not be zero, which the caller ensures.
    return glm::scale(Vec3{1, 1, 1 / kDepthInRadii} / radius) * glm::translate(-centre) * glm::mat4_cast(toLight);
}

void GatherLights(const Camera& camera, CameraPass& pass)
{
    const Frustum view{pass.toClip};
    pass.sun = {};
    pass.lights.clear();
    for (const Light* light : Light::All()) {
        if ((light->layers.bits & camera.layers.bits) == 0)
            continue;
        const Vec3 color = ToLinear(light->color) * light->intensity;
        const Vec3 position = light->GetObject().Position();
        if (light->type == LightType::Directional) {
            // With several matching directional lights the last one wins, and this assignment also
            // drops the shadow matrix of the one before. With none, the sun stays black.
            pass.sun = {light->GetObject().Forward(), color};
            if (light->shadowDistance > 0)
                pass.sun.toShadowMap = ShadowView(*light, camera);
        } else if (light->range > 0 && view.MayShow({position - light->range, position + light->range})) {
            pass.lights.push_back({position, light->range, color});
        }
    }
}

/// Solid meshes from near to far, so that hidden pixels are never shaded; then the see-through ones, far to near.
auto DrawingOrder(const DrawItem& item)
{
    // False sorts before true, so solid items come first. Solids at 2 and 9 and see-through items
    // of one queue at 5 and 8 are drawn as 2, 9, 8, 5.
    const bool seeThrough = item.material->IsSeeThrough();
    return std::tuple{seeThrough, seeThrough ? item.material->renderQueue : 0,
                      seeThrough ? -item.distance : item.distance};
}

/// Beyond the cull distance of its layer, when the camera gives one.
bool IsCulledByLayer(const Camera& camera, const DrawItem& item, float distance)
{
    // Zero or less means that the layer has no limit.
    const float cull = camera.layerCullDistances[static_cast<size_t>(item.layer.Number())];
    return cull > 0 && distance > cull;
}

void GatherMeshes(const Camera& camera, Workspace& work)
{
    work.submitted.clear();
    for (Renderer* renderer : Renderer::All()) {
        if (camera.Sees(renderer->GetObject().layer))
            renderer->Submit(camera, work.submitted);
    }
    DrawNow::Gather(camera.layers, work.submitted);

    CameraPass& pass = work.pass;
    const Frustum view{pass.toClip};
    pass.items.clear();
    for (DrawItem& item : work.submitted) {
        // Big solid things such as floors and walls go after what stands on and before them.
        const float bulk = item.material->IsSeeThrough() ? 0 : glm::length(item.worldBounds.Size()) / 2;
        const float away = glm::distance(pass.eye, item.worldBounds.Center());
        // A floor 5 away with a half diagonal of 20 sorts at 25, behind a crate at 6. The layer's
        // cull distance is compared with `away`, without this addition.
        item.distance = away + bulk;
        // A NaN distance would break the ordering that the sort depends on, so items without a
        // finite distance are dropped and count as culled.
        if (std::isfinite(item.distance) && view.MayShow(item.worldBounds) && !IsCulledByLayer(camera, item, away))
            pass.items.push_back(item);
    }
    std::ranges::sort(pass.items, {}, DrawingOrder);
    work.statistics.meshesCulled += static_cast<int>(work.submitted.size() - pass.items.size());
}

void GatherShadowCasters(const std::vector<DrawItem>& submitted, CameraPass& pass)
{
    pass.shadowCasters.clear();
    // With nothing visible there is nothing to receive a shadow, so the matrix is cleared too and
    // the back end sees a sun without shadows.
    if (pass.items.empty())
        pass.sun.toShadowMap.reset();
    if (!pass.sun.toShadowMap)
        return;
    const Frustum lit{*pass.sun.toShadowMap};
    for (const DrawItem& item : submitted) {
        if (item.castsShadow && lit.MayShow(item.worldBounds))
            pass.shadowCasters.push_back(item);
    }
}

void PreparePass(const Camera& camera, Workspace& work)
{
    // The pass still holds the previous camera's values, so every field has to be set again here
    // or in the gathering steps.
    CameraPass& pass = work.pass;
    pass.target = camera.targetTexture.Get();
    pass.samples = Antialiasing::SamplesFor(camera);
    pass.drawSky = camera.clear == CameraClear::Sky;
    pass.clearColor = camera.clear == CameraClear::Color ? std::optional{camera.background} : std::nullopt;
    pass.toClip = camera.ProjectionMatrix() * camera.ViewMatrix();
    pass.eye = camera.GetObject().Position();
    const Ref<Environment> own = camera.GetComponent<Environment>();
    // An Environment on the camera's own object takes precedence over the scene's.
    pass.ambience = own ? *own : Environment::OfScene();

    GatherLights(camera, pass);
    GatherMeshes(camera, work);
    GatherShadowCasters(work.submitted, pass);
    ImageEffect::Gather(camera.GetObject(), pass.effects);
}

void DrawCamera(const Ref<Camera>& camera, GraphicsBackend* backend)
{
    Workspace& work = *workspace;
    work.canvas.Reset(camera->PixelSize());
    camera->overlay(work.canvas);
    // The overlay callback may have destroyed the camera, so the reference is tested again before
    // further use.
    if (!camera)
        return;
    PreparePass(*camera, work);

    const CameraPass& pass = work.pass;
    work.statistics.meshesDrawn += static_cast<int>(pass.items.size());
    // One call for each item, caster and canvas batch; sky and image effects are not counted.
    work.statistics.drawCalls +=
        static_cast<int>(pass.items.size() + pass.shadowCasters.size() + work.canvas.Batches().size());
    if (backend)
        backend->Draw(pass, work.canvas);
}

} // namespace

void Graphics::DrawFrame(GraphicsBackend* backend)
{
    workspace->statistics = {};
    if (backend)
        backend->BeginFrame(Screen::Width(), Screen::Height());

    Camera::ListAll(workspace->cameras);
    // Textures first: the screen may be about to show them.
    for (const bool intoTexture : {true, false}) {
        // Each reference is tested when its turn comes, because an earlier camera's callback may
        // have destroyed it since the list was made.
        for (const Ref<Camera>& camera : workspace->cameras) {
            if (camera && static_cast<bool>(camera->targetTexture) == intoTexture)
                DrawCamera(camera, backend);
        }
    }
}

// Refers to the live counters, which the next DrawFrame resets; copy them to compare frames.
const FrameStatistics& Graphics::LastFrame()
{
    return workspace->statistics;
}

} // namespace engine
