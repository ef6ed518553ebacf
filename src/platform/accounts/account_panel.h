#pragma once

#include "core/platform_types.h"
#include "ui/widgets.h"

class ObjectSelector;

/// The link buttons that make sense for one platform and system.
class AccountMoveInfo : public Component {
public:
    void UpdatePlatformInterlockState(WAS_PLATFORM_TYPE kind, bool linked) const;

private:
    OptionalRef<engine::Button> googleInterlockBtn;
    OptionalRef<engine::Button> gamecenterInterlockBtn;
    OptionalRef<engine::Button> facebookInterlockBtn;

    ENGINE_COMPONENT(AccountMoveInfo, Component, googleInterlockBtn, gamecenterInterlockBtn, facebookInterlockBtn)
};

/// The account page of the settings: who the player is, and linking, leaving or deleting the account.
class AccountPanel : public Component {
public:
    void OnClickGoogleMove() { _Move("MOVE_GOOGLE"); }
    void OnClickGameCenterMove() { _Move("MOVE_GAMECENTER"); }
    void OnClickFaceBookMove() { _Move("MOVE_FACEBOOK"); }
    void OnClickLogOut();
    void OnWithdrawal();

private:
    void OnActivate() override;
    void OnDeactivate() override;

    void _Move(const std::string& event);
    void _SelectPlatform();
    void _CheckFBAccount();
    void _OpenConformPopup();

    Ref<engine::Sprite> userLeagueIcon;
    Ref<engine::Slider> userExp;
    Ref<engine::Label> userLv;
    Ref<engine::Label> userName;
    Ref<engine::Label> userClan;
    Ref<SceneObject> logoutBtn;
    Ref<SceneObject> withdrawalBtn;
    /// Over the AccountMoveInfo panels.
    OptionalRef<ObjectSelector> platformSelector;

    ENGINE_COMPONENT(AccountPanel, Component, userLeagueIcon, userExp, userLv, userName, userClan, logoutBtn,
                     withdrawalBtn, platformSelector)
};
