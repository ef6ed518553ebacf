/*
 * Takes an achievement popup through two banners: it is opened with one achievement, handed more
 * data while that banner is up, and then stepped frame by frame. The text of the two labels tells
 * which item has its turn.
 */
#include "engine/ui/label.h"
#include "lobby/shell/achievement_banners.h"
#include "support/frames.h"
#include "support/widget_fixture.h"

namespace {

using AchievementBanners = WidgetTest;

TEST_F(AchievementBanners, OneBannerAtATimeEachUntilItHasBeenSeen)
{
    Show(R"(<EditorAchievementPopup name="Popup"/>)");
    PopupBase& popup = *Get<EditorAchievementPopup>("Popup");
    const auto banner = [&] { return Get("Banner")->GetObject().IsActiveSelf(); };
    const auto shown = [&] {
        return Get<engine::Label>("labalAchievementID")->Text() + " " +
               Get<engine::Label>("labalAchievementProgress")->Text();
    };

    popup.OnOpenEnter(EditorAchievementPopupData{"first_win", 33.33f}, [] {});
    popup.OnUpdateData(42); // of another kind: takes a turn and shows nothing
    // This waits behind 42 in the same line. Progress is rounded and not cut: 33.33 reads 33,
    // while 99.6 reads 100.
    popup.OnUpdateData(EditorAchievementPopupData{"ten_guns", 99.6f});
    RunFrames(2);
    EXPECT_TRUE(banner());
    EXPECT_EQ(shown(), "first_win 33");

    RunFrames(10);
    EXPECT_EQ(shown(), "first_win 33") << "the next waits while one is up";
    // Ends the first turn by hand, so the next banner does not depend on the presentation's
    // length.
    Get<EditorAchievementPopup>("Popup")->ShowEnd();
    EXPECT_FALSE(banner());
    RunFrames(3);
    EXPECT_TRUE(banner());
    EXPECT_EQ(shown(), "ten_guns 100");

    // The banner's own presentation ends it.
    RunSeconds(3);
    EXPECT_FALSE(banner());
}

} // namespace
