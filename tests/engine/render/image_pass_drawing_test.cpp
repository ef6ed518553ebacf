/*
 * Draws a plain red background through an image effect and reads back the middle pixel of the
 * captured frame. The test sets the ramp on the component, steps the player and then captures,
 * once with a ramp of four colours and once with none.
 */
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/image_effect.h"
#include "engine/render/texture.h"
#include "support/widget_fixture.h"

using namespace engine;

namespace {

/// Turns the picture into its grey ramp, the ramp given or missing.
struct RampEffect : ImageEffect {
    void OnRenderImage(ImagePasses& passes) override
    {
        ImagePass* pass = passes.Add("GreyRamp");
        // The field is read at each call, so a ramp swapped between steps needs no other notice; a
        // null one is passed on as it is.
        pass->Set("_RampTex", ramp.get());
        pass->Set("_Ratio", 1.0f);
    }

    std::shared_ptr<Texture> ramp;

    ENGINE_COMPONENT(RampEffect, ImageEffect)
};
ENGINE_REGISTER(RampEffect)

class ImagePassDrawing : public WidgetTest {};

TEST_F(ImagePassDrawing, ARampLightsThePictureByItsBrightnessAndAMissingOneReadsWhite)
{
    const Ref<Camera> camera = SceneObject::Create("Eye")->AddComponent<Camera>();
    camera->clear = CameraClear::Color;
    camera->background = {1, 0, 0, 1};
    const Ref<RampEffect> effect = camera->GetObject().AddComponent<RampEffect>();
    Image ramp(4, 1, {0, 0, 0, 255});
    ramp.pixels = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    effect->ramp = std::make_shared<Texture>(ramp);

    const auto middle = [this] {
        const Image frame = application.Capture();
        return frame.pixels[size_t(frame.width) * (frame.height / 2) + frame.width / 2];
    };
    // Red is 0.299 bright: most of the way from the ramp's first texel to its second.
    player.Step();
    // The ramp's first two texel centres lie at 0.125 and 0.375, so 0.299 is 0.7 of the way
    // between them: about 77 of red and 177 of green.
    const Pixel lit = middle();
    EXPECT_GT(lit.g, 150);
    EXPECT_LT(lit.r, 110);
    EXPECT_EQ(lit.b, 0);

    effect->ramp = nullptr;
    player.Step();
    EXPECT_EQ(middle(), (Pixel{255, 255, 255, 255}));
}

} // namespace
