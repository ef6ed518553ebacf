#pragma once

#include "engine/base/format.h"
#include "engine/base/global.h"
#include "engine/base/math.h"

#include <string>
#include <string_view>
#include <vector>

namespace ZantoDebug {

/// The game's logger. Every line carries the game time. Info lines obey a switch and an optional filter of
/// categories such as "[WAS]"; warnings and errors are always written.
class Debug {
public:
    /// Silent as soon as any category filter is set.
    static void Log(std::string_view message);
    static void Log(std::string_view category, std::string_view message);
    [[gnu::cold]] static void LogWarning(std::string_view message);
    [[gnu::cold]] static void LogError(std::string_view message);

    /// A line of that category, its text formatted only when someone will read it: the battle logs as it fires.
    template <class... Args>
    static void LogFormat(std::string_view category, std::string_view format, const Args&... args)
    {
        if (Reaches(category))
            Log(category, engine::Format(format, args...));
    }

    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args)
    {
        LogError(engine::Format(format, args...));
    }

    static void Enable(bool enable) { *logEnable = enable; }
    static void AddLogCategory(std::string_view category);
    static void RemoveAllLogCategory() { logCategories->clear(); }
    /// True when the filter is empty or holds the category.
    static bool CheckCategory(std::string_view category);
    /// Whether a line of that category would be written and read.
    static bool Reaches(std::string_view category);
    static std::string GetTimeString();

    /// For a developer's eyes only: the segment goes to the log under "[Draw]", never to the screen.
    static void DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color color = {1, 1, 1, 1});
    /// Halts in the debugger, if one is attached.
    static void Break();

private:
    static inline engine::Global<bool, true> logEnable;
    static inline engine::Global<std::vector<std::string>> logCategories;
};

} // namespace ZantoDebug

using ZantoDebug::Debug;
