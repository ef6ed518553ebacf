#pragma once

#include "social/family/defs_family.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class GrayScaleButton;

namespace ZANTO::Family {

class FamilyMemberList;

/// One family: its details, its members, and the button to join it or to leave it.
class FamilyPanelUI : public Component {
public:
    using Family = Shared<MasterData::WASObject_Family>;
    using Members = std::vector<Shared<MasterData::WASObject_FamilyMember>>;

    /// A dissolved family is shown as no family: the details are hidden.
    void SetFamilyInfoData(Family info);
    void UpdateMemberList(const Members& members);
    void ForceUpdateMemberList(const Members& members);

    void JoinFamily();
    void SendLeave();

    Callback<> leaveCallback;
    Callback<> joinCallback;

private:
    void SendRequestJoinFamily(std::string message);
    void OnActivate() override;
    void OnDeactivate() override;

    void OnUpdateFamilyInfo();
    void OnUpdateFamilyMember();
    void _OnUpdateFamily(Family info, Members members);
    bool _ShowsMyFamily() const;
    void _UpdateJoinButton(const MasterData::WASObject_Family& info);
    void _Leave();

    Ref<SceneObject> familyInfo;
    Ref<FamilyMemberList> memberList;
    Ref<Picture> familyMark;
    Ref<Label> familyName;
    Ref<Label> familyFame;
    Ref<Label> description;
    Ref<Label> memberCount;
    Ref<Label> openType;
    Ref<Label> requiredFame;
    Ref<Label> level;
    Ref<Label> familyTag;
    Ref<GrayScaleButton> joinButton;
    Ref<Button> leaveButton;
    Family _curData;

    ENGINE_COMPONENT(FamilyPanelUI, Component, familyInfo, memberList, familyMark, familyName, familyFame, description,
                     memberCount, openType, requiredFame, level, familyTag, joinButton, leaveButton)
};

struct UserFamilyPopupData {
    Shared<MasterData::WASObject_Family> familyInfo;
    std::vector<Shared<MasterData::WASObject_FamilyMember>> familyMembers;
    Callback<> joinCallback;
    Callback<> leaveCallback;
};

/// Any family, opened from a list of families or from a family's mark, with the family just fetched.
class UserFamilyPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnUpdateData(const Any& data) override;
    void Init(UserFamilyPopupData data);

private:
    void _Joined();
    void _Left();

    Ref<FamilyPanelUI> familyInfo;
    std::optional<UserFamilyPopupData> _curData;

    ENGINE_COMPONENT(UserFamilyPopup, PopupBase, familyInfo)
};

} // namespace ZANTO::Family
