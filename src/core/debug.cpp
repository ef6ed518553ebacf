/*
 * Puts the game time before each message and hands it to the engine's log. Info lines first pass
 * the switch, the category filter and the engine's own level, while warnings and errors skip the
 * switch and the filter. The switch and the filter are shared by all callers.
 */
#include "core/debug.h"

#include "engine/base/log.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <csignal>
#include <fstream>

namespace ZantoDebug {
namespace {

using engine::Format;

// Linux names the tracing process in this file: "TracerPid: 0" means none. If the file cannot be
// read, the loop never runs and the answer is false.
bool IsDebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        if (word == "TracerPid:")
            return (status >> word) && word != "0";
    }
    return false;
}

} // namespace

void Debug::Log(std::string_view message)
{
    if (*logEnable && logCategories->empty() && engine::Log::Reaches(engine::LogLevel::Info))
        engine::Log::Info(GetTimeString().append(message));
}

void Debug::Log(std::string_view category, std::string_view message)
{
    if (Reaches(category))
        engine::Log::Info(Format("{0} {1}{2}", category, GetTimeString(), message));
}

bool Debug::Reaches(std::string_view category)
{
    return *logEnable && CheckCategory(category) && engine::Log::Reaches(engine::LogLevel::Info);
}

void Debug::LogWarning(std::string_view message)
{
    engine::Log::Warning(GetTimeString().append(message));
}

void Debug::LogError(std::string_view message)
{
    engine::Log::Error(GetTimeString().append(message));
}

// Duplicates are ignored. The first category added turns the filter on, which silences lines of
// other categories and those without one.
void Debug::AddLogCategory(std::string_view category)
{
    if (std::ranges::count(*logCategories, category) == 0)
        logCategories->emplace_back(category);
}

bool Debug::CheckCategory(std::string_view category)
{
    return logCategories->empty() || std::ranges::count(*logCategories, category) > 0;
}

std::string Debug::GetTimeString()
{
    return Format("{0}  ", engine::Time::Now());
}

void Debug::DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color color)
{
    // The computer's gunners draw their aims at every frame: the numbers are formatted only for a reader.
    constexpr std::string_view kCategory = "[Draw]";
    if (!Reaches(kCategory))
        return;
    Log(kCategory, Format("({0}, {1}, {2}) to ({3}, {4}, {5}) in ({6}, {7}, {8})", start.x, start.y, start.z, end.x,
                          end.y, end.z, color.r, color.g, color.b));
}

// Without a debugger, SIGTRAP would by default end the process, hence the check.
void Debug::Break()
{
    if (IsDebuggerAttached())
        std::raise(SIGTRAP);
}

} // namespace ZantoDebug
