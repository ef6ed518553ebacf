/*
 * Checks work done ahead of need: pictures decoded by worker threads and templates built at the
 * end of frames. Tests queue work through Preparation, then load the picture, wait on the real
 * clock or run frames until nothing remains. The queue and the templates are reached through
 * static calls and so outlive a single object, which is why the fixture resets the world after
 * each test.
 */
#include "engine/assets/preparation.h"

#include "engine/assets/bundle.h"
#include "engine/base/format.h"
#include "engine/base/patience.h"
#include "engine/base/zip.h"
#include "engine/render/texture.h"
#include "engine/scene/templates.h"
#include "support/frames.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

std::string Svg(int width, int height, const char* colour)
{
    return Format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}">)"
                  R"(<rect width="{0}" height="{1}" fill="{2}"/></svg>)",
                  width, height, colour);
}

/// Three pictures, one of them damaged, and a text that is no picture.
Shared<Bundle> Pictures()
{
    const std::vector<ZipEntry> files{
        {Bundle::kIndexFile,
         "Sprite,red,red.svg\nSprite,blue,blue.svg\nSprite,broken,broken.svg\nText,note,note.txt\n"},
        {"red.svg", Svg(40, 30, "#ff0000")},
        {"blue.svg", Svg(8, 8, "#0000ff")},
        {"broken.svg", "<svg"},
        {"note.txt", "not a picture"},
    };
    return Make<Bundle>(WriteZip(files));
}

class PreparationTest : public testing::Test {
protected:
    ~PreparationTest() override { World::Reset(); }

    /// The workers run on the machine's clock.
    static bool WaitUntilDone()
    {
        // The deadline turns a worker that never finishes into a failed test instead of an endless
        // wait.
        const auto giveUp = std::chrono::steady_clock::now() + engine::Patient(std::chrono::seconds{5});
        while (!Preparation::IsDone() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds{10});
        // Asked afresh, since the work may have ended between the last look and the deadline.
        return Preparation::IsDone();
    }
};

TEST_F(PreparationTest, APreparedPictureLoadsAsTheSameTexture)
{
    const Shared<Bundle> bundle = Pictures();
    // Loaded before the preparation starts and held to the end of the test, so that blue has no
    // need of preparing.
    const Shared<Texture> early = bundle->Load<Texture>("blue");
    Preparation::Pictures(*bundle);
    // The blue one is loaded already, and the text is no picture.
    EXPECT_FALSE(Preparation::Take(*bundle->Find("Sprite", "blue")));
    EXPECT_FALSE(Preparation::Take(*bundle->Find("Text", "note")));

    // Nothing waits for the workers here, so the load must give the same pixels however far the
    // decoding has come.
    const Shared<Texture> red = bundle->Load<Texture>("red");
    const std::optional<Image> direct = Image::Decode(Svg(40, 30, "#ff0000"));
    ASSERT_TRUE(direct);
    EXPECT_EQ(red->Width(), 40);
    EXPECT_EQ(red->Pixels().pixels, direct->pixels);
    // The load has used up the prepared picture, so there is nothing left to take.
    EXPECT_FALSE(Preparation::Take(*bundle->Find("Sprite", "red")));

    // A damaged picture fails as it would have unprepared.
    EXPECT_THROW(bundle->Load<Texture>("broken"), DataError);
    // The failed load of the broken picture must clear its entry as well, or IsDone could stay
    // false for good.
    EXPECT_EQ(Preparation::Remaining(), 0u);
}

TEST_F(PreparationTest, PicturesOfABundleThatClosesAreStillDecodedSafely)
{
    // The bundle is a temporary that this statement lets go of, while its pictures may still be
    // waiting for a worker.
    Preparation::Pictures(*Pictures());
    EXPECT_TRUE(WaitUntilDone());
}

TEST_F(PreparationTest, TemplatesAreBuiltAFewAtTheEndOfEachFrame)
{
    std::string document = "<Templates>";
    for (int i = 0; i < 6; ++i)
        document += Format(R"(<Template name="Card{0}"><Object name="Face"/></Template>)", i);
    Templates::Add(document + "</Templates>");

    for (int i = 0; i < 6; ++i)
        Preparation::Template(Format("Card{0}", i));
    // A name without a template still counts as one of the seven and must leave the queue like the
    // others.
    Preparation::Template("Missing");
    EXPECT_EQ(Preparation::Remaining(), 7u);
    EXPECT_FALSE(Preparation::IsDone());

    // One frame must build some but not all of them; two more must finish the rest.
    RunFrames();
    EXPECT_GT(Preparation::Remaining(), 0u);
    EXPECT_LT(Preparation::Remaining(), 7u);
    RunFrames(2);
    EXPECT_TRUE(Preparation::IsDone());
    // Prepared, the template is handed over as it was built.
    const Ref<SceneObject> built = Templates::Find("Card5");
    ASSERT_TRUE(built);
    // Two finds give the same object, so the template is not built again for each caller.
    EXPECT_EQ(built.Get(), Templates::Find("Card5").Get());
}

TEST_F(PreparationTest, TemplatesNoOneSeesWaitForTheirFirstUseInTheSameFrames)
{
    std::string document = "<Templates>";
    for (int i = 0; i < 6; ++i)
        document += Format(R"(<Template name="Card{0}"><Object name="Face"/></Template>)", i);
    Templates::Add(document +
                   R"(<Template name="Broken"><Object name="Face" with="NoSuchPart"/></Template></Templates>)");

    for (const bool seen : {true, false}) {
        SCOPED_TRACE(seen ? "seen" : "not seen");
        LogCapture log;
        Preparation::SetPicturesSeen(seen);
        for (int i = 0; i < 6; ++i)
            Preparation::Template(Format("Card{0}", i));
        Preparation::Template("Broken");
        int frames = 0;
        // The limit of ten frames ends the loop if the queue never empties.
        while (!Preparation::IsDone() && frames < 10) {
            RunFrames();
            ++frames;
        }
        // A loading screen that waits for them takes the same frames either way.
        EXPECT_EQ(frames, 2);
        // Built ahead, the broken one says so then; otherwise on first use.
        EXPECT_EQ(log.TakeErrors().size(), seen ? 1u : 0u);
        if (!seen)
            EXPECT_THROW(Templates::Find("Broken"), DataError);
        EXPECT_TRUE(Templates::Find("Card5"));
        // Drops what was built but keeps the definitions, so the second round has to build the
        // same templates again.
        Templates::ReleaseAll();
    }
    // The setting is shared by the whole process, so it is put back for the tests that follow.
    Preparation::SetPicturesSeen(true);
}

} // namespace
} // namespace engine
