#include "net/battle/net_stat_viewer.h"

#include "engine/ui/label.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(NetStatViewer, ShowPopup)
ENGINE_REGISTER(NetStatUI)

void NetStatViewer::ShowPopup()
{
    if (showLog)
        PopupManager::Open("BattleOptionPopup");
}

void NetStatViewer::_Append(Log& log, std::string line) const
{
    if (!log.empty() && std::ssize(log) > logSize)
        log.pop_front();
    log.push_back(std::move(line));
}

std::string NetStatViewer::_Join(const Log& log)
{
    std::string text;
    for (const std::string& line : log)
        text += line + '\n';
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
