#pragma once

#include "ui/popup_base.h"
#include "ui/widgets.h"

namespace MasterData {
struct Member;
struct MasterMember;
} // namespace MasterData
class ZantoNewBuyButton;

namespace ZANTO::Member {

class MemberCard;

/// One crew member in detail, with the level-up for one that is held. Its data is the member's id.
class MemberDescriptionPopup : public PopupBase {
public:
    void OnClickLevelUp();
    void OnClickDisabledLevelUp();

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void _Init(uint32_t id);
    void _ShowMember(const Shared<MasterData::Member>& member);
    void _ShowMaster(const MasterData::MasterMember& row);
    void _OnLevelledUp();
    void _OnResultClosed();

    Ref<MemberCard> cardTemplate;
    Ref<SceneObject> cardPivot;
    Ref<ScrollView> scrollView;
    Ref<Label> descLabel;
    Ref<Label> nameLabel;
    Ref<Label> levelLabel;
    Ref<Label> goldPerHourLabel;
    Ref<ZantoNewBuyButton> upgradeButton;
    Ref<SceneObject> redDot;

    uint32_t _memberID = 0;
    Shared<MasterData::Member> _member;
    Ref<MemberCard> _card;

    ENGINE_COMPONENT(MemberDescriptionPopup, PopupBase, cardTemplate, cardPivot, scrollView, descLabel, nameLabel,
                     levelLabel, goldPerHourLabel, upgradeButton, redDot)
};

struct MemberLevelUpPopupData {
    /// The held member that was levelled up.
    Shared<MasterData::Member> member;
};

/// What a member's level-up brought: the card at its new level and the rise in gold per hour.
class MemberLevelUpPopup : public PopupBase {
public:
    void OnClickClose() { Close(); }

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnCloseEnter() override;

    Ref<MemberCard> cardTemplate;
    Ref<SceneObject> cardPivot;
    Ref<Label> goldPerHourLabel;
    Ref<Label> increaseLabel;

    Ref<MemberCard> _card;
    MemberLevelUpPopupData _data;

    ENGINE_COMPONENT(MemberLevelUpPopup, PopupBase, cardTemplate, cardPivot, goldPerHourLabel, increaseLabel)
};

} // namespace ZANTO::Member
