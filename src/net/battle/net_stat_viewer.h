#pragma once

#include "core/singleton.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Label;
}

/// The last battle messages sent and received, for a developer's eyes.
class NetStatViewer : public Singleton<NetStatViewer> {
public:
    void AddSendPaketString(const std::string& strText) { _Append(sendlog, strText, {}); }
    void AddRevPaketString(const std::string& strText)
    {
        _WriteReceived();
        _Append(revlog, strText, {});
    }
    // The same for the line that the two pieces make, written over the oldest line's room once the log is full.
    void AddSendPaketString(std::string_view prefix, std::string_view text) { _Append(sendlog, prefix, text); }
    void AddRevPaketString(std::string_view prefix, std::string_view text)
    {
        _WriteReceived();
        _Append(revlog, prefix, text);
    }
    /// The same for two pieces that last as long as the program, such as a literal and a message's name from the
    /// protocol's tables: the line keeps them as they are, so that a message costs no copy of its name.
    void AddSendMessage(std::string_view prefix, std::string_view name) { _Keep(sendlog, prefix, name); }
    void AddRevMessage(std::string_view prefix, std::string_view name)
    {
        _WriteReceived();
        _Keep(revlog, prefix, name);
    }
    /// The same as AddRevMessage(kReceived, name), for every message that arrives: the name is only noted, in line,
    /// and the notes become lines once the log is read or written otherwise, as they would have been one by one.
    void NoteReceived(std::string_view name)
    {
        if (logSize != _notedSize) [[unlikely]]
            return _NoteResized(name);
        _notes[_noted++ & _notesMask] = name;
    }
    static constexpr std::string_view kReceived = "rev : ";

    /// Oldest first, each line ending in a line break.
    std::string GetSendLog() const { return _Join(sendlog); }
    std::string GetRevLog()
    {
        _WriteReceived();
        return _Join(revlog);
    }

    /// Opens the developer's battle options, if `showLog` allows it.
    void ShowPopup();

    bool showLog = false;
    /// A log holds one line more than this.
    int32_t logSize = 20;

private:
    /// The lines in a ring: once it is full, the oldest line's string takes the next, so a steady stream of messages
    /// allocates nothing.
    struct Line {
        /// Pieces that outlive the log, before the text of its own.
        std::string_view prefix, name;
        std::string text;
    };
    struct Log {
        std::vector<Line> lines;
        size_t oldest = 0;
    };

    void _Append(Log& log, std::string_view prefix, std::string_view text) const;
    /// In line: every battle message passes here.
    void _Keep(Log& log, std::string_view prefix, std::string_view name) const
    {
        _Keep(log, prefix, name, _Room(logSize));
    }
    void _Keep(Log& log, std::string_view prefix, std::string_view name, size_t room) const
    {
        Line& line = _Next(log, room);
        line.prefix = prefix;
        line.name = name;
        line.text.clear();
    }
    static size_t _Room(int32_t size) { return static_cast<size_t>(std::max(size, 0)) + 1; }
    /// The line that the next one is written over: in a full log of `room` lines, the oldest.
    Line& _Next(Log& log) const { return _Next(log, _Room(logSize)); }
    Line& _Next(Log& log, size_t room) const
    {
        if (log.lines.size() != room) [[unlikely]]
            return _Resized(log, room);
        Line& line = log.lines[log.oldest];
        if (++log.oldest == room)
            log.oldest = 0;
        return line;
    }
    /// The same for a log that is not full, or whose size was changed.
    [[gnu::noinline]] Line& _Resized(Log& log, size_t room) const;
    static std::string _Join(const Log& log);
    /// Writes the names noted since the last time into the log, with the size that it had as they were noted.
    void _WriteReceived()
    {
        if (_written != _noted) [[unlikely]]
            _WriteNotes();
    }
    [[gnu::noinline]] void _WriteNotes();
    /// The notes so far are written with the size they were noted at, and the ring is made for the new one.
    [[gnu::noinline]] void _NoteResized(std::string_view name);

    Log revlog;
    Log sendlog;
    /// The names of the messages received but not yet written into `revlog`, in a ring at least as long as the log, so
    /// that those that it drops are only those that the log would have dropped.
    std::vector<std::string_view> _notes;
    size_t _notesMask = 0;
    /// How many have been noted and written; the `logSize` that they are noted at.
    size_t _noted = 0;
    size_t _written = 0;
    int32_t _notedSize = std::numeric_limits<int32_t>::min();

    ENGINE_COMPONENT(NetStatViewer, Component, showLog, logSize)
};

/// Shows the viewer's two logs on a debug overlay.
class NetStatUI : public Component {
public:
    void SetText(const std::string& sendText, const std::string& revText);

private:
    void OnFrame() override;

    OptionalRef<engine::Label> revLabel;
    OptionalRef<engine::Label> sendLabel;

    ENGINE_COMPONENT(NetStatUI, Component, revLabel, sendLabel)
};
