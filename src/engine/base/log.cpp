#include "engine/base/log.h"

#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <iterator>

namespace engine {
namespace {

LogLevel printedLevel = LogLevel::Info;
LogLevel heardLevel = LogLevel::Warning;
bool notifying = false;

void Print(const LogMessage& message)
{
    constexpr const char* kPrefixes[] = {"", "warning: ", "error: ", "exception: "};
    std::fprintf(stderr, "%s%s%s%s\n", kPrefixes[static_cast<int>(message.level)], message.text.c_str(),
                 message.where.empty() ? "" : "\n    in ", message.where.c_str());
}

/// Messages formatted by the log, kept for their room. A listener that logs while it hears one is given the next, so
/// that the message it hears is not written over; deeper than that, a message has room of its own.
constexpr size_t kKeptMessages = 4;
std::array<LogMessage, kKeptMessages> keptMessages;
size_t formatting = 0;

} // namespace

void Log::_WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args arguments)
{
    LogMessage own;
    LogMessage& message = formatting < kKeptMessages ? keptMessages[formatting] : own;
    message.level = level;
    message.text.clear();
    fmt::vformat_to(std::back_inserter(message.text), format, arguments);
    const struct Deeper {
        Deeper() { ++formatting; }
        ~Deeper() { --formatting; }
    } deeper;
    Write(message);
}

void Log::Write(const LogMessage& message)
{
    if (message.level >= printedLevel)
        Print(message);
    if (message.level < heardLevel || std::exchange(notifying, true))
        return;
    written.Raise(message);
    notifying = false;
}

void Log::PrintFrom(LogLevel level)
{
    printedLevel = level;
}

bool Log::Prints(LogLevel level)
{
    return level >= printedLevel;
}

void Log::HearFrom(LogLevel level)
{
    heardLevel = level;
}

bool Log::Hears(LogLevel level)
{
    return level >= heardLevel;
}

bool Log::Reaches(LogLevel level)
{
    return level >= printedLevel || level >= heardLevel;
}

} // namespace engine
