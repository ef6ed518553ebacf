/*
 * Checks that the log formats a line's arguments once per write, and not at all when the line is
 * neither printed nor heard. A counting argument shows each formatting in the text itself. A
 * listener that writes from inside its own call shows that the outer line still reaches the
 * capture whole.
 */
#include "engine/base/log.h"

#include "support/log_capture.h"

#include <fmt/format.h>

#include <gmock/gmock.h>

namespace {

/// Counts how often it is formatted.
struct Counted {
    // Points outside, so copies of the argument share one count.
    int* formatted;
};

/// Logs a line of its own while it hears one, before the listeners after it hear the first.
struct Echo : engine::Object {
    void Hear(const engine::LogMessage& message)
    {
        // An echo begins with "echo" itself, so hearing one sets off no further echo.
        if (!message.text.starts_with("echo"))
            engine::Log::Write(engine::LogLevel::Warning, "echo of {} letters", message.text.size());
    }
};

} // namespace

template <>
struct fmt::formatter<Counted> : fmt::formatter<int> {
    auto format(Counted counted, format_context& context) const
    {
        return fmt::formatter<int>::format(++*counted.formatted, context);
    }
};

namespace engine {
namespace {

TEST(Log, FormatsALineOnlyForItsReadersAndKeepsTheLineHeardWhileAListenerLogsAnother)
{
    Echo echo;
    Log::written.Add(&echo, &Echo::Hear);
    LogCapture log;
    int formatted = 0;

    Log::Write(LogLevel::Warning, "Message {} is {}", Counted{&formatted}, "odd");
    Log::Write(LogLevel::Warning, "Message {} is {}", Counted{&formatted}, "odder still");
    EXPECT_EQ(formatted, 2);
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0].text, "Message 1 is odd");
    EXPECT_EQ(log.messages[1].text, "Message 2 is odder still");
    EXPECT_EQ(log.messages[1].level, LogLevel::Warning);

    // Noted so that the printing threshold can be put back after the test raises it.
    const LogLevel printed = Log::Prints(LogLevel::Info) ? LogLevel::Info : LogLevel::Warning;
    Log::PrintFrom(LogLevel::Error);
    Log::HearFrom(LogLevel::Error);
    // Warning lies below both thresholds, so the count stays at 2.
    Log::Write(LogLevel::Warning, "Message {} is unread", Counted{&formatted});
    Log::PrintFrom(printed);
    Log::HearFrom(LogLevel::Info);
    EXPECT_EQ(formatted, 2) << "nobody printed or heard it";
    EXPECT_EQ(log.messages.size(), 2u);
    Log::written.Remove(&echo, &Echo::Hear);
}

} // namespace
} // namespace engine
