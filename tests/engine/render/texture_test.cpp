/*
 * Checks that a texture can take its size from a picture's header, leave the pixels undecoded, and
 * still give the same pixels as a direct decode when asked. Texture::Undecoded reads the size or
 * declines; Pixels decodes on demand and checks the result against that size. The fixture turns
 * off a setting shared by the whole process, so each test runs as if no picture were seen, and
 * turns it back on afterwards.
 */
#include "engine/render/texture.h"

#include "engine/assets/bundle.h"
#include "engine/assets/preparation.h"
#include "engine/base/files.h"
#include "engine/base/zip.h"
#include "engine/scene/world.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

std::string Svg(const std::string& attributes)
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" )" + attributes +
           R"(><rect width="6" height="4" fill="#ff8000"/></svg>)";
}

std::string Png(int width, int height)
{
    const TemporaryFolder folder;
    // An ASSERT cannot stand here, since it returns nothing and this function has to return a
    // string.
    EXPECT_TRUE(Image(width, height, {0, 128, 255, 255}).SavePng(folder.Path() / "picture.png"));
    return Files::Read(folder.Path() / "picture.png").value();
}

/// Pictures that no one sees, as in a run without a window.
class UnseenPictures : public testing::Test {
protected:
    UnseenPictures() { Preparation::SetPicturesSeen(false); }
    ~UnseenPictures() override
    {
        // The setting outlives the fixture, so without this line later tests in the same process
        // would run with their pictures unseen.
        Preparation::SetPicturesSeen(true);
        World::Reset();
    }

    LogCapture log;
};

TEST_F(UnseenPictures, OnlyASizeThatTheBytesSayExactlyIsTakenWithoutDecoding)
{
    const struct {
        const char* what;
        std::string bytes;
        // Empty where Undecoded must decline. An inch is 96 pixels, so half an inch is a whole 48,
        // while 10 mm comes to about 37.8 and depends on how the decoder rounds.
        std::optional<std::pair<int, int>> size;
    } cases[] = {
        {"a PNG", Png(5, 3), std::pair{5, 3}},
        {"an SVG in pixels", Svg(R"(width="24" height="16")"), std::pair{24, 16}},
        {"an SVG by its view box", Svg(R"(viewBox="0 0 20 8")"), std::pair{20, 8}},
        {"an SVG in inches", Svg(R"(width="1in" height="0.5in")"), std::pair{96, 48}},
        // The decoder rounds these its own way, or sizes the picture by what it draws.
        {"an SVG of a fraction of a pixel", Svg(R"(width="10.5" height="4")"), std::nullopt},
        {"an SVG in millimetres", Svg(R"(width="10mm" height="10mm")"), std::nullopt},
        {"an SVG with no size", Svg(""), std::nullopt},
        {"an SVG too large to decode", Svg(R"(width="5000" height="10")"), std::nullopt},
        {"a damaged SVG", "<svg", std::nullopt},
        {"no picture", "not a picture", std::nullopt},
    };
    for (const auto& each : cases) {
        const std::optional<UndecodedPicture> undecoded = Texture::Undecoded(each.bytes);
        ASSERT_EQ(undecoded.has_value(), each.size.has_value()) << each.what;
        if (!undecoded)
            continue;
        EXPECT_EQ(std::pair(undecoded->width, undecoded->height), *each.size) << each.what;
        // The header's size is worth taking only if the decoder agrees, so each accepted case is
        // decoded as well.
        const std::optional<Image> decoded = Image::Decode(each.bytes);
        ASSERT_TRUE(decoded) << each.what;
        EXPECT_EQ(std::pair(decoded->width, decoded->height), *each.size) << each.what;
    }
}

TEST_F(UnseenPictures, AreNotPreparedAndDecodeToTheSamePixelsWhenAsked)
{
    const std::string bytes = Svg(R"(width="6" height="4")");
    // The index names a kind, an asset and its file; the texture is loaded below by the asset's
    // name, not the file's.
    const std::vector<ZipEntry> files{{Bundle::kIndexFile, "Sprite,orange,orange.svg\n"}, {"orange.svg", bytes}};
    const Shared<Bundle> bundle = Make<Bundle>(WriteZip(files));

    Preparation::Pictures(*bundle);
    // Nothing may be queued while pictures are unseen, so the decoding is left to the call of
    // Pixels.
    EXPECT_EQ(Preparation::Remaining(), 0u);
    const Shared<Texture> texture = bundle->Load<Texture>("orange");
    EXPECT_EQ(std::pair(texture->Width(), texture->Height()), std::pair(6, 4));
    const Image& pixels = texture->Pixels();
    EXPECT_EQ(pixels.pixels, Image::Decode(bytes)->pixels);
    // The same address shows that the second call returns the picture already decoded instead of
    // making another.
    EXPECT_EQ(&texture->Pixels(), &pixels);

    // A patch pasted in goes over the decoded picture.
    Texture pasted{*Texture::Undecoded(bytes)};
    // The 2 by 2 patch covers columns 4 and 5 and rows 2 and 3, the far corner of the 6 by 4
    // picture, so (0, 0) must keep its decoded colour. Pasting comes before any call of Pixels,
    // and must not leave the rest blank.
    pasted.Paste(Image(2, 2, {1, 2, 3, 4}), 4, 2);
    EXPECT_EQ(pasted.Pixels().At(0, 0), pixels.At(0, 0));
    EXPECT_EQ(pasted.Pixels().At(5, 3), (Pixel{1, 2, 3, 4}));
    EXPECT_TRUE(log.TakeErrors().empty());
}

TEST_F(UnseenPictures, BytesThatBetrayTheirHeaderGiveAnErrorAndATransparentPictureOfThatSize)
{
    // The bytes decode to 6 by 4 but 7 by 4 is claimed. The claimed size wins, as a layout may
    // already rest on it.
    Texture lying{{.bytes = Svg(R"(width="6" height="4")"), .width = 7, .height = 4}};
    lying.name = "liar";
    EXPECT_EQ(lying.Pixels().pixels, Image(7, 4).pixels);
    const std::vector<std::string> errors = log.TakeErrors();
    // One error for the one failed decode, naming the texture and the size that was promised.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("liar is not a picture of 7 by 4 pixels"), std::string::npos) << errors[0];
}

/// A run without a window lays out its screens by the sizes that the headers give, and its record must replay in
/// a window and the other way round: each picture of the content decodes to the size that its header says.
TEST_F(UnseenPictures, EveryPictureOfTheContentHasTheSizeItsHeaderSays)
{
    size_t undecoded = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(Folders::Program() / "content" / "bundles")) {
        if (!file.is_regular_file() || file.path().extension() == ".csv")
            continue;
        const Shared<Bundle> bundle = Bundle::OpenFile(file.path());
        ASSERT_TRUE(bundle) << file.path();
        for (const AssetEntry& entry : bundle->Entries()) {
            if (entry.Kind() != "Sprite")
                continue;
            const std::optional<UndecodedPicture> header = Texture::Undecoded(entry.Bytes());
            // A header that gives no exact size makes no promise to check, so such a picture is
            // passed over.
            if (!header)
                continue;
            ++undecoded;
            const std::optional<Image> decoded = Image::Decode(entry.Bytes());
            ASSERT_TRUE(decoded) << entry.Name();
            EXPECT_EQ(std::pair(decoded->width, decoded->height), std::pair(header->width, header->height))
                << entry.Name();
        }
    }
    // Guards against an empty pass: were the folder bare or the headers all declined, the loop
    // would compare nothing and still succeed.
    EXPECT_GT(undecoded, 100u);
}

} // namespace
} // namespace engine
