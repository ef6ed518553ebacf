#pragma once

#include "ui/popup_base.h"

namespace engine {
class Label;
class Picture;
class StateGraph;
} // namespace engine

/// The banner of one alarm. Its graph slides it in on "StartOpen" and out on "CloseTween", and closes it at the end.
class SystemAlarmPopup : public PopupBase {
public:
    void StartClosing();

    Ref<engine::Picture> icon;
    Ref<engine::Label> alarmMessage;
    Ref<engine::StateGraph> alarmFSM;

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnUpdateData(const Any& data) override;
    void OnEventCustomBackBtn() override;
    void _Show(const Any& data);

    ENGINE_COMPONENT(SystemAlarmPopup, PopupBase, icon, alarmMessage, alarmFSM)
};
