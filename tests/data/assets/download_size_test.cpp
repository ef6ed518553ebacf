#include "data/assets/asset_bundle_controller.h"

#include <gtest/gtest.h>

// The download popup's size: two decimals of a megabyte, and never nought for something to download.
TEST(DownloadSizeText, ShowsTwoDecimalsAndNeverNoughtForABundle)
{
    constexpr int64_t kMegabyte = int64_t{1024} * 1024;
    const struct {
        int64_t bytes;
        const char* shown;
    } cases[] = {
        {0, "[0.00 MB]"},
        {1, "[0.01 MB]"},
        {int64_t{3} * 1024, "[0.01 MB]"},
        {kMegabyte / 100, "[0.01 MB]"},
        {kMegabyte / 4 + kMegabyte, "[1.25 MB]"},
        {5 * kMegabyte, "[5.00 MB]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssetBundleController::DownloadSizeText(c.bytes), c.shown) << c.bytes << " bytes";
}
