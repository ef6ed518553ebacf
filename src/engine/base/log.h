#pragma once

#include "engine/base/event.h"

#include <fmt/core.h>

#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogMessage {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string where; ///< For an exception: the hook, routine or callback that it escaped from.
};

/// The engine's log: a message goes to the terminal and to whoever listens, each from its level up. Main thread only.
struct Log {
    static void Info(std::string text) { Write({LogLevel::Info, std::move(text)}); }
    static void Warning(std::string text) { Write({LogLevel::Warning, std::move(text)}); }
    static void Error(std::string text) { Write({LogLevel::Error, std::move(text)}); }
    static void Write(const LogMessage& message);
    /// Formats the message, only when it is printed or heard, into room that the log keeps for the next: a line that
    /// is logged again and again, as a peer's odd message may be, allocates nothing once the room has grown.
    template <class... Args>
    static void Write(LogLevel level, fmt::format_string<Args...> format, Args&&... args)
    {
        if (Reaches(level))
            _WriteFormatted(level, format, fmt::make_format_args(args...));
    }

    /// Messages below this level are not printed; listeners still hear them. It outlasts a reset of the world.
    static void PrintFrom(LogLevel level);
    /// Whether messages of that level are printed.
    static bool Prints(LogLevel level);
    /// Listeners hear messages from this level up: warnings unless someone who reads the info lines asks for them.
    static void HearFrom(LogLevel level);
    /// Whether listeners hear messages of that level.
    static bool Hears(LogLevel level);
    /// Whether a message of that level is printed or heard: text that costs something to build is built only then.
    static bool Reaches(LogLevel level);

    /// What a listener logs itself is printed but not passed on.
    static inline GlobalEvent<const LogMessage&> written;

private:
    static void _WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args arguments);
};

} // namespace engine
