#pragma once

#include "engine/base/log.h"

#include <vector>

/// Records what is logged while it exists.
class LogCapture : public engine::Object {
public:
    LogCapture() { Listen(); }

    /// Subscribes again after a reset of the world.
    void Listen();

    /// Whether any message, of any level, contains the text.
    bool Has(std::string_view text) const;

    /// The errors and exceptions since the last call, each with where it came from.
    std::vector<std::string> TakeErrors() { return std::exchange(_errors, {}); }

    std::vector<engine::LogMessage> messages;
    /// Messages below this level are heard but not kept in `messages`, for a run that reads none of them and would
    /// have its record of them grow all along.
    engine::LogLevel keepsFrom = engine::LogLevel::Info;
    /// The level it asks the log to reach from when it listens: a run timed for its speed hears from warnings, so that
    /// the lines of the levels below, which the client itself prints only when asked, are not formatted for it alone.
    engine::LogLevel hearsFrom = engine::LogLevel::Info;

private:
    void _Record(const engine::LogMessage& message);

    std::vector<std::string> _errors;
};
