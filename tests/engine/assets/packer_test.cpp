/*
 * Packs a small set of source files in memory and reads the results back through Bundle and
 * Manifest. The first test checks where content ends up, the second adds one faulty file at a
 * time, and the third damages a packed bundle byte by byte. All three share one source list, so a
 * change to it can shift what each expects.
 */
#include "engine/assets/packer.h"

#include "engine/assets/bundle.h"
#include "engine/assets/manifest.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::HasSubstr;

const std::vector<ZipEntry> kSources{
    {"base/built-in", ""},
    {"base/sprites/logo.svg", "<svg/>"},
    {"base/texts.csv", "key,Korean,English\nHello,안녕,Hello\n"},
    {"shop/shop.xml", "<Templates bundle='ui_popup'><Template name='Shop'><Card image='logo'/></Template></Templates>"},
    {"shop/card.xml", "<Templates bundle='cards'><Fragment name='Card'><Sprite image='gem'/></Fragment></Templates>"},
    {"shop/sprites/icons/gem.svg", "<svg/>"},
    {"shop/texts.csv", "key,Korean,English\nBuy,구매,\"Buy, now\"\n"},
};

TEST(Packer, SortsContentIntoBundlesReproducibly)
{
    const PackedContent packed = PackContent(kSources);
    EXPECT_THAT(packed.problems, testing::IsEmpty());
    // The same sources in reverse order must give identical bytes, so nothing packed may depend on
    // the order of the input.
    EXPECT_EQ(packed.files, PackContent({kSources.rbegin(), kSources.rend()}).files);

    const Bundle builtIn{packed.files.at("builtin.zip")};
    EXPECT_TRUE(builtIn.Find("Sprite", "logo"));
    EXPECT_THAT(builtIn.Load<TextAsset>(kBuiltInTexts)->text, AllOf(HasSubstr("Hello"), Not(HasSubstr("Buy"))));
    EXPECT_EQ(Bundle{packed.files.at("bundles/ui_popup")}.Find("Template", "Shop")->Xml().source.ToString(),
              "content/shop/shop.xml:1");

    const Shared<Manifest> manifest = Manifest::In(Bundle::Open(packed.files.at("bundles/Android")));
    // The Shop template uses Card from cards, and Card uses the gem from icons, so indirect needs
    // are listed too. The logo it also uses is in the built-in content, which is not listed.
    EXPECT_THAT(manifest->Of("ui_popup").dependencies, testing::ElementsAre("cards", "icons"));
    EXPECT_EQ(*manifest->BundleOf("Sprite", "gem"), "icons");
    EXPECT_THAT(packed.files.at("bundles/AssetBundleVersion.csv"), HasSubstr(ToText(manifest->Of("icons").hash)));
}

TEST(Packer, ReportsWhatIsWrongAndPacksTheRest)
{
    const std::pair<ZipEntry, const char*> cases[] = {
        {{"x/texts.csv", "key,Korean,English\nHalf,반,\n"}, "Half"},
        {{"x/texts.csv", "key,Korean,English\nBuy,a,b\n"}, "content/shop/texts.csv"},
        {{"x/sprites/gem.svg", "<svg/>"}, "Sprite/gem"},
        {{"x/x.xml", "<Templates>\n<Template>"}, "content/x/x.xml:2"},
    };
    for (const auto& [file, mention] : cases) {
        std::vector<ZipEntry> sources = kSources;
        sources.push_back(file);
        const PackedContent packed = PackContent(sources);
        // Exactly one problem is expected, so a fault must not set off further reports.
        EXPECT_THAT(packed.problems, ElementsAre(HasSubstr(mention)));
        EXPECT_TRUE(packed.files.contains("bundles/ui_popup"));
    }
}

TEST(Bundle, DamageIsAnErrorAndNeverWrongContent)
{
    const std::string bytes = PackContent(kSources).files.at("bundles/icons");
    for (size_t at = 0; at < bytes.size(); ++at) {
        EXPECT_FALSE(Bundle::Open(bytes.substr(0, at))) << at;
        std::string flipped = bytes;
        flipped[at] ^= 0x55;
        // A changed byte may go unnoticed on opening, but then the picture must still read back
        // unchanged.
        if (const Shared<Bundle> bundle = Bundle::Open(flipped))
            EXPECT_EQ(bundle->Find("Sprite", "gem")->Bytes(), "<svg/>") << at;
    }
}

} // namespace
} // namespace engine
