#pragma once

#include "ui/popup_base.h"

#include <vector>

class EquippedGuns;
class LeagueUserInfoStand;
class UserData;
class WASReader;
namespace MasterData {
struct WAS_CarInfo;
struct WAS_GunInfo;
struct WASObject_CharacterInfo;
struct WASObject_Family;
struct WASObject_FamilyChat;
struct WASObject_FamilyMember;
struct WASObjectLeague;
} // namespace MasterData
namespace engine {
class Button;
class Label;
class Picture;
class Slider;
class Sprite;
} // namespace engine
namespace ZANTO::Family {
class FamilyMarkButton;
}

/// Any player's profile, fetched by account: level, league and record, family and grade, guns, and the character
/// with the car. A leader or co-leader of the player's family may promote, demote or expel them from here.
class UserProfilePopup : public PopupBase {
public:
    using Member = Shared<MasterData::WASObject_FamilyMember>;
    using Members = std::vector<Member>;

    /// The template of the stand, which is made away from the hideout so that only its own camera sees it.
    static constexpr char kStandTemplate[] = "LeagueUserInfoStand";

    void SendKick();
    void SendPromote();
    void SendDemote();

    Ref<SceneObject> targetUserObject;
    Ref<SceneObject> userInfoPanel;
    Ref<engine::Picture> renderTexture;
    Ref<SceneObject> myProfileObject;
    Ref<ZANTO::Family::FamilyMarkButton> familyMark;
    Ref<engine::Label> labelFamilyGrade;
    /// Says so in the family's row when there is no family to show, where the mark of none would stand alone.
    Ref<engine::Label> noFamilyLabel;
    Ref<EquippedGuns> equippedGuns;
    Ref<engine::Button> buttonKick;
    Ref<engine::Button> buttonPromote;
    Ref<engine::Button> buttonDemote;
    Ref<engine::Label> labelHighestFame;
    Ref<engine::Label> labelWins;
    Ref<engine::Label> labelName;
    Ref<engine::Label> labelFame;
    Ref<engine::Label> labelDonation;
    Ref<engine::Sprite> spriteLeague;
    Ref<engine::Label> labelLevel;
    Ref<engine::Label> labelExp;
    Ref<engine::Slider> expBar;

private:
    enum class FamilyAction { Kick, Promote, Demote };

    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnCloseEnter() override;
    void OnCloseEnd() override;
    void OnDestroy() override;
    void OnUpdateData(const Any& data) override;
    void OnActivate() override;
    void OnDeactivate() override;

    void _InitStand();
    /// The stand lives in the scene rather than in the popup, and so goes only when it is sent away.
    void _ReleaseStand();
    void _RequestForUserInfo(uint64_t userIndex, bool isMyInfo);
    void _ReadTarget(WASReader& reader);
    void _OnUserInfo();
    void _UpdateUI();
    void _UpdateFamily();
    void _EnableFamilyButtons(bool enable);
    void _UpdateMyFamilyMember();
    void _OnUpdateMyFamily(Shared<MasterData::WASObject_Family> family, Members members);

    void _Ask(FamilyAction action);
    void _Send(FamilyAction action);
    void _OnFamilyChat(const MasterData::WASObject_FamilyChat& row, FamilyAction action) const;
    void _OnFamilyChanged(FamilyAction action) const;

    Ref<UserData> _targetUserData;
    Shared<MasterData::WAS_GunInfo> _gunInfo1, _gunInfo2, _gunInfo3;
    Shared<MasterData::WASObject_CharacterInfo> _charInfo;
    Shared<MasterData::WAS_CarInfo> _carInfo;
    Shared<MasterData::WASObjectLeague> _leagueInfo;
    uint32_t _donationCount = 0;
    Shared<MasterData::WASObject_Family> _familyInfo;
    Members _familyMemberInfo;
    bool _isMyInfo = false;
    Ref<LeagueUserInfoStand> _leagueStand;
    Member _curMemberInfo;
    uint64_t _curUserIndex = 0;
    bool _lastFog = false;

    ENGINE_COMPONENT(UserProfilePopup, PopupBase, targetUserObject, userInfoPanel, renderTexture, myProfileObject,
                     familyMark, labelFamilyGrade, noFamilyLabel, equippedGuns, buttonKick, buttonPromote, buttonDemote,
                     labelHighestFame, labelWins, labelName, labelFame, labelDonation, spriteLeague, labelLevel,
                     labelExp, expBar)
};
