#pragma once

#include "core/singleton.h"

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
    void AddRevPaketString(const std::string& strText) { _Append(revlog, strText, {}); }
    // The same for the line that the two pieces make, written over the oldest line's room once the log is full.
    void AddSendPaketString(std::string_view prefix, std::string_view text) { _Append(sendlog, prefix, text); }
    void AddRevPaketString(std::string_view prefix, std::string_view text) { _Append(revlog, prefix, text); }

    /// Oldest first, each line ending in a line break.
    std::string GetSendLog() const { return _Join(sendlog); }
    std::string GetRevLog() const { return _Join(revlog); }

    /// Opens the developer's battle options, if `showLog` allows it.
    void ShowPopup();

    bool showLog = false;
    /// A log holds one line more than this.
    int32_t logSize = 20;

private:
    /// The lines in a ring: once it is full, the oldest line's string takes the next, so a steady stream of messages
    /// allocates nothing.
    struct Log {
        std::vector<std::string> lines;
        size_t oldest = 0;
    };

    void _Append(Log& log, std::string_view prefix, std::string_view text) const;
    static std::string _Join(const Log& log);

    Log revlog;
    Log sendlog;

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
