#pragma once

#include "ui/popup_base.h"

#include <deque>

namespace engine {
class Label;
}

/// A one-line message that shows for a while and goes. Several can be queued to follow one another.
class MessageNotificationPopup : public PopupBase {
public:
    /// Joins the queue; the first starts the display, which then takes the next every durationTime.
    void AddMessage(std::string message);
    void ShowMessage();
    void ClosePopup() { Close(); }

    Ref<engine::Label> messageLabel;
    float durationTime = 2;

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;
    void OnUpdateData(const Any& data) override;

    std::deque<std::string> messageQueue;
    bool _showing = false;

    ENGINE_COMPONENT(MessageNotificationPopup, PopupBase, messageLabel, durationTime)
};
