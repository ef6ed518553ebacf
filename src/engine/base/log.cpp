#include "engine/base/log.h"

#include <cstdio>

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

} // namespace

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
