/*
 * Puts a grain effect on a camera, draws once, and checks that the effect has passed its sampling
 * settings on to the noise texture.
 */
#include "presentation/effects/camera_image_effects.h"

#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "support/widget_fixture.h"

namespace {

using CameraImageEffects = WidgetTest;

TEST_F(CameraImageEffects, TheGrainTilesItsNoiseSampledAsTheEffectSays)
{
    const Ref<engine::Camera> camera = SceneObject::Create("Eye")->AddComponent<engine::Camera>();
    const Ref<CustomNoiseAndGrain> grain = camera->GetObject().AddComponent<CustomNoiseAndGrain>();
    const auto noise = Make<engine::Texture>(engine::Image(4, 4, {128, 128, 128, 255}));
    grain->noiseTexture = noise;
    grain->filterMode = engine::FilterMode::Nearest;
    // The texture is examined only after this: drawing the picture is what gives the effect its
    // chance to apply them.
    application.Capture();
    EXPECT_TRUE(noise->repeats);
    EXPECT_EQ(noise->filterMode, engine::FilterMode::Nearest);
    EXPECT_TRUE(grain->IsEnabled()) << "its shader is known";
}

} // namespace
