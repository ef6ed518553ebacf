#include "engine/device/application.h"
#include "engine/net/recording.h"

#include <gmock/gmock.h>

using namespace engine;

/// A window resized by hand, or a screen resized by a test, between two steps of a recorded run: the replay, which
/// starts at the size of the launch, takes each size at the step the run did.
TEST(ApplicationRecord, TheScreensSizesComeBackAtTheirStepsOfTheReplay)
{
    Application application;
    Recording::StartRecording({});
    application.Step();
    Screen::Resize(1600, 720);
    application.Step();
    application.Step();
    Screen::Resize(1280, 720);
    application.Step();
    RunRecord record = Recording::Stop();

    Screen::Resize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    Recording::StartReplay(std::move(record));
    std::vector<float> widths;
    for (int step = 0; step < 4; ++step) {
        application.Step();
        widths.push_back(Screen::Size().x);
    }
    EXPECT_THAT(widths, testing::ElementsAre(1280, 1600, 1600, 1280));
    EXPECT_EQ(Recording::Divergence(), "");
    Recording::Stop();
}
