#include "core/debug.h"

#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace {

struct RawListener : engine::Object {
    void Hear(const engine::LogMessage& message) { heard.push_back(message.text); }
    std::vector<std::string> heard;
};

/// The battle logs as it fires: a line that nobody prints or reads must cost nothing, and one that a test reads must
/// still arrive whole.
TEST(DebugLog, AnInfoLineIsBuiltOnlyForSomeoneWhoPrintsOrReadsIt)
{
    const bool printed = engine::Log::Prints(engine::LogLevel::Info);
    engine::Log::PrintFrom(engine::LogLevel::Warning);
    RawListener ear;
    engine::Log::written.Add(&ear, &RawListener::Hear);

    engine::Log::HearFrom(engine::LogLevel::Warning);
    EXPECT_FALSE(Debug::Reaches("[Fire]"));
    Debug::LogFormat("[Fire]", "shot {0}", 1);
    Debug::LogWarning("a warning is always heard");
    ASSERT_EQ(ear.heard.size(), 1u);
    EXPECT_THAT(ear.heard[0], testing::HasSubstr("a warning is always heard"));

    {
        LogCapture capture; // reads the info lines, and asks for them
        EXPECT_TRUE(Debug::Reaches("[Fire]"));
        Debug::LogFormat("[Fire]", "shot {0} of {1}", 2, 8);
        EXPECT_TRUE(capture.Has("[Fire]"));
        EXPECT_TRUE(capture.Has("shot 2 of 8"));
    }
    EXPECT_THAT(ear.heard.back(), testing::HasSubstr("shot 2 of 8"));

    Debug::AddLogCategory("[Net]");
    EXPECT_FALSE(Debug::Reaches("[Fire]")) << "a category outside the filter is never built";
    Debug::RemoveAllLogCategory();

    engine::Log::written.RemoveAll(&ear);
    engine::Log::PrintFrom(printed ? engine::LogLevel::Info : engine::LogLevel::Warning);
}

} // namespace
