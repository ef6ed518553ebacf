/*
 * Subscribes to the log and sorts what it hears into kept messages and a list of errors.
 */
#include "support/log_capture.h"

#include "engine/base/text.h"

#include <algorithm>

void LogCapture::Listen()
{
    // Without this, listening twice would record each message twice.
    engine::Log::written.RemoveAll(this);
    engine::Log::written.Add(this, &LogCapture::_Record);
    engine::Log::HearFrom(hearsFrom);
}

bool LogCapture::Has(std::string_view text) const
{
    return std::ranges::any_of(messages, [&](const auto& message) { return engine::Contains(message.text, text); });
}

void LogCapture::_Record(const engine::LogMessage& message)
{
    if (message.level >= keepsFrom)
        messages.push_back(message);
    // Independent of `keepsFrom`, so errors are listed even when `messages` leaves them out.
    if (message.level >= engine::LogLevel::Error)
        _errors.push_back(message.where.empty() ? message.text : message.text + " in " + message.where);
}
