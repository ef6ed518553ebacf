/*
 * Keeps the latest sent and received battle messages in two rings of lines and joins each into
 * text, which a debug overlay fetches again every frame. Received names usually wait in a cheaper
 * ring of notes. They must become lines before the received log is read, written directly or
 * resized, or the order of messages would be lost.
 */
#include "net/battle/net_stat_viewer.h"

#include "engine/ui/label.h"
#include "ui/popup_manager.h"

#include <algorithm>
#include <bit>

ENGINE_REGISTER(NetStatViewer, ShowPopup)
ENGINE_REGISTER(NetStatUI)

void NetStatViewer::ShowPopup()
{
    if (showLog)
        PopupManager::Open("BattleOptionPopup");
}

NetStatViewer::Line& NetStatViewer::_Resized(Log& log, size_t room) const
{
    if (log.oldest != 0) {
        // The size was changed: oldest first again, then grow or drop the oldest.
        std::rotate(log.lines.begin(), log.lines.begin() + std::ptrdiff_t(log.oldest), log.lines.end());
        log.oldest = 0;
    }
    // Leaves one place free for the new line: with 21 lines and room for 6, the newest 5 stay and
    // the next step adds the sixth.
    if (log.lines.size() > room)
        log.lines.erase(log.lines.begin(), log.lines.end() - std::ptrdiff_t(room - 1));
    if (log.lines.size() < room)
        return log.lines.emplace_back();
    Line& line = log.lines[log.oldest];
    if (++log.oldest == log.lines.size())
        log.oldest = 0;
    return line;
}

void NetStatViewer::_Append(Log& log, std::string_view prefix, std::string_view text) const
{
    Line& line = _Next(log);
    line.prefix = line.name = {};
    line.text.assign(prefix);
    line.text.append(text);
}

void NetStatViewer::_WriteNotes()
{
    // Past a ring's worth, the older names would have left the log already.
    const size_t room = _Room(_notedSize);
    // With room 21 the notes ring has 32 places, so 50 unwritten notes start at number 18, the
    // oldest not yet overwritten.
    for (size_t next = _noted - _written > _notes.size() ? _noted - _notes.size() : _written; next != _noted; ++next)
        _Keep(revlog, kReceived, _notes[next & _notesMask], room);
    _written = _noted;
}

void NetStatViewer::_NoteResized(std::string_view name)
{
    // Must come before the size and the mask change, since the pending notes are found and written
    // with the old ones.
    _WriteReceived();
    _notedSize = logSize;
    _notes.assign(std::bit_ceil(_Room(logSize)), {});
    _notesMask = _notes.size() - 1;
    NoteReceived(name);
}

std::string NetStatViewer::_Join(const Log& log)
{
    std::string text;
    for (size_t i = 0; i < log.lines.size(); ++i) {
        const Line& line = log.lines[(log.oldest + i) % log.lines.size()];
        text += line.prefix;
        text += line.name;
        text += line.text;
        text += '\n';
    }
    return text;
}

void NetStatUI::SetText(const std::string& sendText, const std::string& revText)
{
    if (revLabel)
        revLabel->SetText(revText);
    if (sendLabel)
        sendLabel->SetText(sendText);
}

void NetStatUI::OnFrame()
{
    const Ref<NetStatViewer> viewer = NetStatViewer::Instance();
    SetText(viewer->GetSendLog(), viewer->GetRevLog());
}
