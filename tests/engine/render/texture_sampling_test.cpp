#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "support/widget_fixture.h"

using namespace engine;

namespace {

class TextureSampling : public WidgetTest {
protected:
    /// A black texel and a white one, stretched across 400 pixels in the middle of the screen.
    TextureSampling()
    {
        Show(R"(<Picture name="Strip" size="400 100" fit="Stretch"/>)");
        Image pixels(2, 1, {0, 0, 0, 255});
        pixels.pixels[1] = {255, 255, 255, 255};
        texture = Make<Texture>(pixels);
        Get<Picture>("Strip")->SetTexture(texture);
    }

    /// How bright the strip is this many pixels left of the middle.
    int LeftOfMiddle(int pixels)
    {
        const Image frame = application.Capture();
        return frame.At(frame.width / 2 - pixels, frame.height / 2).r;
    }

    Shared<Texture> texture;
};

TEST_F(TextureSampling, EachFilterModeIsHonouredAndAChangeAfterTheFirstDrawTakesEffect)
{
    // Between the texels' centres, 100 pixels either side of the middle, a blend changes by 255 / 200 a pixel.
    EXPECT_NEAR(LeftOfMiddle(40), 255.0 * 60 / 200, 12) << "bilinear, as textures are by default";
    texture->filterMode = FilterMode::Nearest;
    EXPECT_EQ(LeftOfMiddle(40), 0);
    EXPECT_EQ(LeftOfMiddle(-40), 255);
    texture->filterMode = FilterMode::Trilinear;
    EXPECT_NEAR(LeftOfMiddle(40), 255.0 * 60 / 200, 12) << "blended, from a copy made again with its smaller sizes";
}

} // namespace
