#pragma once

#include "core/singleton.h"

#include <deque>

namespace engine {
class Label;
}

/// The last battle messages sent and received, for a developer's eyes.
class NetStatViewer : public Singleton<NetStatViewer> {
public:
    void AddSendPaketString(std::string strText) { _Append(sendlog, std::move(strText)); }
    void AddRevPaketString(std::string strText) { _Append(revlog, std::move(strText)); }

    /// Oldest first, each line ending in a line break.
    std::string GetSendLog() const { return _Join(sendlog); }
    std::string GetRevLog() const { return _Join(revlog); }

    /// Opens the developer's battle options, if `showLog` allows it.
    void ShowPopup();

    bool showLog = false;
    /// A log holds one line more than this.
    int32_t logSize = 20;

private:
    using Log = std::deque<std::string>;

    void _Append(Log& log, std::string line) const;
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
