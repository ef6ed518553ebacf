/*
 * Checks three components that animate a picture by moving its UV rectangle, the part of the
 * texture it shows. Each test builds a picture from markup, lets time pass or sets a value, then
 * compares the rectangle's lower corner and its size. The corner tells which part is shown, while
 * an unchanged size proves that the picture was moved and not stretched.
 */
#include "engine/ui/sprite.h"
#include "support/widget_fixture.h"
#include "ui/controls/gauges.h"
#include "ui/motion/texture_animations.h"

namespace {

class TextureAnimations : public WidgetTest {};

engine::Vec2 Corner(const engine::Ref<engine::Picture>& picture)
{
    return picture->UvRect().min;
}

TEST_F(TextureAnimations, ASheetShowsItsFramesAcrossTheTopRowFirstAndStopsOnTheLastOfItsCycles)
{
    Show(R"(<Picture name="Glass" image="hourglass_sheet" size="20" with="UIAnimateTiledTexture"
                      UIAnimateTiledTexture.columns="4" UIAnimateTiledTexture.rows="2" framesPerSecond="10" cycleCount="1"/>)");
    const auto picture = Get<engine::Picture>("Glass");
    std::vector<engine::Vec2> shown;
    // Each sample is taken before a wait of 0.1 s, which is one frame at 10 frames per second.
    // Twelve samples run past the eight frames of the single cycle, so samples 8 to 11 must repeat
    // frame 7.
    for (int frame = 0; frame < 12; ++frame) {
        shown.push_back(Corner(picture));
        player.Wait(0.1f);
    }
    // V grows upward, so the top row of the two starts at 0.5 and comes first.
    const std::vector<engine::Vec2> sheet{{0, .5f}, {.25f, .5f}, {.5f, .5f}, {.75f, .5f},
                                          {0, 0},   {.25f, 0},   {.5f, 0},   {.75f, 0}};
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], sheet[std::min<size_t>(i, 7)]) << "frame " << i;
    EXPECT_EQ(picture->UvRect().Size(), engine::Vec2(.25f, .5f));

    // Shown again, it starts over.
    picture->GetObject().SetActive(false);
    picture->GetObject().SetActive(true);
    EXPECT_EQ(Corner(picture), sheet[0]);
}

TEST_F(TextureAnimations, AScrollingTextureMovesAlongOneAxisFromWhereItStoodAndKeepsItsSize)
{
    Show(
        R"(<Picture name="Band" image="stripes" size="200 6" with="UITextureAnimation" scrollType="X_ONLY" xSpeed="0.5"/>)");
    const auto picture = Get<engine::Picture>("Band");
    player.Wait(1);
    EXPECT_NEAR(Corner(picture).x, 0.5f, 0.05f);
    EXPECT_EQ(Corner(picture).y, 0);
    // After 2.2 s at 0.5 a second the offset is 1.1, which wraps to 0.1.
    player.Wait(1.2f);
    EXPECT_NEAR(Corner(picture).x, 0.1f, 0.05f) << "a whole repeat on, the same picture shows from the start";
    EXPECT_EQ(picture->UvRect().Size(), engine::Vec2(1, 1));
}

TEST_F(TextureAnimations, ATextureSliderMovesThePictureOnlyWhenItsValueChanges)
{
    Show(R"(<Picture name="Fill" image="stripes" size="200 6" with="CustomTextureSlider"/>)");
    const auto picture = Get<engine::Picture>("Fill");
    const auto slider = Get<CustomTextureSlider>("Fill");
    slider->SetSlide(0.25f, 0.5f);
    EXPECT_EQ(Corner(picture), engine::Vec2(0.25f, 0.5f));
    EXPECT_EQ(picture->UvRect().Size(), engine::Vec2(1, 1));

    // Moved by something else, the picture stays where it was put while the same value is written again.
    picture->SetUvRect({{0.9f, 0}, {1.9f, 1}});
    // The slider already holds 0.25, so it writes nothing and the corner stays at 0.9. The change
    // to 0.75 writes both axes, which brings back the 0.5 that SetSlide gave for y.
    slider->SetSliderX(0.25f);
    EXPECT_EQ(Corner(picture), engine::Vec2(0.9f, 0));
    slider->SetSliderX(0.75f);
    EXPECT_EQ(Corner(picture), engine::Vec2(0.75f, 0.5f));
}

} // namespace
