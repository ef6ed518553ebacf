/*
 * Declares the family's tab and the popup in which a chat line is typed. The tab holds its
 * widgets, the level it last drew and the notice it last received; its other figures are read from
 * the local user data when needed. The popup gets its callbacks through ChatInputPopupData, so it
 * does not depend on the tab.
 */
#pragma once

#include "net/web/was_request.h"
#include "social/family/family_popup.h"

class CustomUIInput;
class ObjectSelector;

namespace VantorTool {
class DurationIndicator;
}

namespace ZANTO::Family {
class FamilyBuffPanel;
class FamilyMarkButton;
} // namespace ZANTO::Family

namespace ZANTO::Chat {

class ChatListController;

/// The family's own tab: its level, notice and members online, the chat, and the ways to ask for guns, give to the
/// family and challenge it.
class ChatTab : public Family::FamilyTabBase {
public:
    void InitTab() override;
    void OpenChatInputPopup();
    void OpenFamilyDonationPopup();
    void OpenFriendlyBattlePopup();
    void OpenSettingPopup();
    void OpenNoticeBoard();
    void OpenFamilyBuffTooltip();
    void CloseFamilyBuffTooltip();
    // Also called by the cool-down timer when it runs out.
    void AvailableRequestDonation();
    // Empties the stored messages and loads the recent ones again.
    void OnReconnectChatServer();

private:
    // Uses only the first gun of the list.
    void SendRequestDonation(const std::vector<GunSelectInfo>& list);
    void OnActivate() override;
    void OnDeactivate() override;

    void OnUpdateFamilyInfo();
    /// Leader and co-leaders change the settings.
    static bool _IsFamilyManager(uint64_t accountIndex);
    // Draws the figures at once and does nothing without a family.
    void _InitMyFamilyInfo();
    // Animates a larger change from the value the gauge shows; the family must exist.
    void _UpdateMyFamilyInfo();
    void _ShowLevel();
    void _UpdateOnlineMember(int count);
    // Both values are shares of the gauge from 0 to 1. On a level-up `to` may be the smaller one,
    // and the gauge passes through full.
    Routine _UpdateFamilyLevel(float from, float to, bool isLevelUp);
    void _SendRequestFamilyNotice();
    void _UpdateReqestDonationButton(DateTime nextRequestDonationTime);
    // `force` marks a request made by the player, whose answer may open the list popup.
    void _SendRequestRecvDonationList(bool force);
    void OpenDonationPopup();
    void _SendChatMessage(const std::string& message);
    void _LeftFamily();

    Ref<Family::FamilyTabController> tabController;
    Ref<ChatListController> controller;
    Ref<Label> onlineMemberCount;
    Ref<SceneObject> requestNewIcon;
    Ref<Button> requestButton;
    Ref<Label> requestLabel;
    Ref<Button> chatButton;
    Ref<VantorTool::DurationIndicator> requestCoolTimer;
    Ref<Family::FamilyMarkButton> familyMark;
    Ref<Label> familyFameScore;
    Ref<Slider> familyLevelGauge;
    Ref<Label> familyLevelLabel;
    Ref<Label> familyExpLabel;
    // State 1 at the top level, 0 below it.
    Ref<ObjectSelector> familymaxLevelStateSelector;
    Ref<Button> noticeButton;
    Ref<Widget> noticeAlarm;
    Ref<Label> noticeTitleLabel;
    Ref<Button> settingButton;
    Ref<Button> familyDonationButton;
    Ref<Family::FamilyBuffPanel> buffPanel;
    Ref<SceneObject> buffTooltipButton;
    // Compared with the next update to tell a level-up.
    uint32_t _lastUpdatedFamilyLevel = 0;
    // Null from the start of a fetch until a notice arrives, and after it if the family has none.
    Shared<MasterData::WASObject_FamilyNotice> _familyNotices;

    ENGINE_COMPONENT(ChatTab, FamilyTabBase, tabController, controller, onlineMemberCount, requestNewIcon,
                     requestButton, requestLabel, chatButton, requestCoolTimer, familyMark, familyFameScore,
                     familyLevelGauge, familyLevelLabel, familyExpLabel, familymaxLevelStateSelector, noticeButton,
                     noticeAlarm, noticeTitleLabel, settingButton, familyDonationButton, buffPanel, buffTooltipButton)
};

// Either callback may be empty; the popup checks before calling.
struct ChatInputPopupData {
    Callback<std::string> summitCallback;
    Callback<std::string> ChangeCallback;
};

/// One line for the chat.
class ChatInputPopup : public PopupBase {
public:
    // Stores the callbacks and clears the field before the base class opens the popup.
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void Init();
    void SummitInput();
    void ChangeInput();
    void SetKeyboardPosition() { _keyboardOpened = true; }

private:
    Ref<CustomUIInput> input;
    ChatInputPopupData _data;
    bool _keyboardOpened = false;

    ENGINE_COMPONENT(ChatInputPopup, PopupBase, input)
};

} // namespace ZANTO::Chat
