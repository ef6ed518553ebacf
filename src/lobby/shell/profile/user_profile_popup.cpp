/*
 * Shows the profile of one account, from request to drawing. Opening builds the 3D stand and sends
 * the request, _ReadTarget files the answer's records by key, and _OnUserInfo then draws them all
 * and reveals the panel. Family events later either redraw from the local user's records or fetch
 * again. The family buttons run from _Ask through a yes/no question to _Send, and they depend on
 * _curMemberInfo, which _UpdateFamily sets only for a member of the local user's own family.
 */
#include "lobby/shell/profile/user_profile_popup.h"

#include "core/radio_station.h"
#include "data/assets/resource_manager.h"
#include "data/master/defs/defs_string.h"
#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "engine/render/environment.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "lobby/armory/guns/equipped_guns.h"
#include "lobby/shell/profile/league_user_info_stand.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/family_requests.h"
#include "net/web/requests/league_requests.h"
#include "social/chat/chat_manager.h"
#include "social/chat/chat_server_client.h"
#include "social/family/family_marks.h"
#include "ui/info_popup.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

#include <boost/json/value.hpp>

ENGINE_REGISTER(UserProfilePopup, SendKick, SendPromote, SendDemote)

using engine::Localize;
using FamilyGrade = ZANTO::Family::FamilyGrade;

namespace {

/// Far from the hideout, so that the hideout's cameras never see the stand and its camera sees nothing else.
constexpr Vec3 kStandPlace{0, -200, 0};

// Turns a record that could not be read into a null pointer, which the drawing code tests for as
// "has none".
template <class T>
Shared<T> ReadRecord(WASReader& reader)
{
    const std::optional<T> record = reader.Read<T>();
    return record ? Make<T>(*record) : nullptr;
}

std::string N0(uint64_t value)
{
    return FormatValue(value, "N0");
}

} // namespace

void UserProfilePopup::SendKick()
{
    _Ask(FamilyAction::Kick);
}

void UserProfilePopup::SendPromote()
{
    _Ask(FamilyAction::Promote);
}

void UserProfilePopup::SendDemote()
{
    _Ask(FamilyAction::Demote);
}

void UserProfilePopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // Added on the first opening and reused on later ones.
    if (!_targetUserData)
        _targetUserData = targetUserObject->AddComponent<UserData>();
    engine::Ambience& scene = engine::Environment::OfScene();
    // Keeps the scene's own setting while turning fog off; OnCloseEnter puts it back.
    _lastFog = std::exchange(scene.fog, false);
    _InitStand();
    // Stays hidden until the answer has been drawn, so that the previous player's details don't
    // show under the new request.
    userInfoPanel->SetActive(false);
    _curUserIndex = data.Get<uint64_t>();
    _isMyInfo = _curUserIndex == LocalUserData::Instance()->account_idx;
    _RequestForUserInfo(_curUserIndex, _isMyInfo);
    PopupBase::OnOpenEnter(data, open);
}

void UserProfilePopup::OnCloseEnter()
{
    // The fog returns as closing begins, but the stand stays until OnCloseEnd, so the picture does
    // not vanish while the popup is still closing.
    engine::Environment::OfScene().fog = _lastFog;
}

void UserProfilePopup::OnCloseEnd()
{
    _ReleaseStand();
}

void UserProfilePopup::OnDestroy()
{
    // Covers a popup that is destroyed without closing first. After a normal close the stand is
    // already gone and this does nothing.
    _ReleaseStand();
}

void UserProfilePopup::OnUpdateData(const Any& data)
{
    const auto index = data.Get<uint64_t>();
    _isMyInfo = index == LocalUserData::Instance()->account_idx;
    // The exchange stores the new index and hands back the old one: going from 7 to 9 compares 7
    // with 9 and sends a request, while 9 to 9 sends none.
    if (std::exchange(_curUserIndex, index) != index)
        _RequestForUserInfo(index, _isMyInfo);
}

void UserProfilePopup::OnActivate()
{
    // Both subscriptions have to be matched in OnDeactivate, or the popup would go on reacting to
    // family events while inactive.
    RadioStation::OnUpdateMyFamilyMember.Add(this, &UserProfilePopup::_UpdateMyFamilyMember);
    ZANTO::Chat::ChatManager::Instance()->onLeaveFromFamily.Add(this, &UserProfilePopup::_OnUpdateMyFamily);
}

void UserProfilePopup::OnDeactivate()
{
    RadioStation::OnUpdateMyFamilyMember.Remove(this, &UserProfilePopup::_UpdateMyFamilyMember);
    // Existing may find no manager, in which case there is nothing to unsubscribe from.
    if (const auto chat = ZANTO::Chat::ChatManager::Existing())
        chat->onLeaveFromFamily.Remove(this, &UserProfilePopup::_OnUpdateMyFamily);
}

void UserProfilePopup::_InitStand()
{
    // Removes a stand left from an earlier opening, so that there is at most one.
    _ReleaseStand();
    const Ref<SceneObject> original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        "ui_popup", kStandTemplate, LoadedAssetType::OutGameAsset);
    // Without the template _leagueStand stays empty, and _UpdateUI draws the rest of the profile
    // without it.
    if (!original)
        return;
    const Ref<SceneObject> stand = engine::Instantiate(original);
    stand->SetLocalPosition(kStandPlace);
    _leagueStand = stand->GetComponent<LeagueUserInfoStand>();
    _leagueStand->SetTargetTexture(renderTexture);
}

void UserProfilePopup::_ReleaseStand()
{
    // Emptying the member first makes repeated calls harmless, which _InitStand, OnCloseEnd and
    // OnDestroy rely on.
    if (const Ref<LeagueUserInfoStand> stand = std::exchange(_leagueStand, {})) {
        stand->Restore();
        stand->GetObject().Destroy();
    }
}

// isMyInfo is captured by value, so the answer is handled according to the player it was asked
// for, even if _isMyInfo has changed since.
void UserProfilePopup::_RequestForUserInfo(uint64_t userIndex, bool isMyInfo)
{
    auto& request = WAS_GET_USER_INFO::Create({.target_account_idx = userIndex});
    request.resReadWasCustomDataFn.Add({this, &UserProfilePopup::_ReadTarget});
    request
        .OnSuccess({this,
                    [this, isMyInfo] {
                        if (isMyInfo) {
                            // The local user's family records must be refreshed before
                            // _OnUserInfo, because _UpdateFamily asks LocalUserData whether the
                            // family is ours and who is in it.
                            const Ref<LocalUserData> me = LocalUserData::Instance();
                            me->family = _familyInfo;
                            me->family_member = _familyMemberInfo;
                        }
                        _OnUserInfo();
                    }})
        .OnFailure({this, [this] { Close(); }})
        .Send();
}

void UserProfilePopup::_ReadTarget(WASReader& reader)
{
    using namespace MasterData;
    // Called with the reader at one key of the answer. Unreadable values become null records, a
    // donation count of 0 or an empty member list. The value of "target_account" is taken and
    // dropped.
    const std::string_view key = reader.key;
    if (key == "target_user")
        _targetUserData->ParseJson(reader.Take());
    else if (key == "target_account")
        reader.Take();
    else if (key == "target_gun1")
        _gunInfo1 = ReadRecord<WAS_GunInfo>(reader);
    else if (key == "target_gun2")
        _gunInfo2 = ReadRecord<WAS_GunInfo>(reader);
    else if (key == "target_driver_gun")
        _gunInfo3 = ReadRecord<WAS_GunInfo>(reader);
    else if (key == "target_character")
        _charInfo = ReadRecord<WASObject_CharacterInfo>(reader);
    else if (key == "target_car")
        _carInfo = ReadRecord<WAS_CarInfo>(reader);
    else if (key == "target_league")
        _leagueInfo = ReadRecord<WASObjectLeague>(reader);
    else if (key == "target_donation_count")
        _donationCount = reader.Read<uint32_t>().value_or(0);
    else if (key == "target_family")
        _familyInfo = ReadRecord<WASObject_Family>(reader);
    else if (key == "target_family_member")
        _familyMemberInfo = reader.Read<Members>().value_or(Members{});
}

void UserProfilePopup::_OnUserInfo()
{
    // Drawn before the panel is revealed, so that it never appears half filled.
    _UpdateUI();
    userInfoPanel->SetActive(true);
}

// Draws everything from the stored records, without a request, so it can be repeated whenever one
// of them changes. _targetUserData must exist by then, which OnOpenEnter sees to.
void UserProfilePopup::_UpdateUI()
{
    const UserData& user = *_targetUserData;
    const MasterTable& tables = *MasterTable::Instance();
    myProfileObject->SetActive(_isMyInfo);

    // The league's name follows in brackets only if the table has a row for it; otherwise the
    // number stands alone.
    std::string highest = N0(user.user_highest_fame);
    if (const auto league = tables.GetMasterLeagueInfo(user.user_highest_league_master_id))
        highest += " (" + league->LocalLeagueNameNoColor() + ")";
    labelHighestFame->SetText(highest);
    // The count is signed, so a negative one is raised to 0 first. Cast directly, -1 would become
    // an enormous unsigned number.
    labelWins->SetText(N0(static_cast<uint64_t>(std::max(user.user_win, 0))));
    // Without a league record the fame reads 0 and the name comes from the user's own record.
    labelFame->SetText(N0(_leagueInfo ? _leagueInfo->user_fame : 0));
    labelName->SetText(_leagueInfo ? _leagueInfo->user_nickname : user.user_nickname());
    if (const auto league = tables.GetMasterLeagueInfo(_leagueInfo ? _leagueInfo->league_master_id : 0))
        spriteLeague->SetImage(league->Icon);

    _UpdateFamily();

    labelDonation->SetText(N0(_donationCount));
    labelLevel->SetText(DefsString::ToLevelString(user.user_level));
    if (user.IsMaxLevel()) {
        // At the highest level there is no next goal, so a fixed text and a full bar replace the
        // fraction. Below it, 300 of 1200 points fill a quarter of the bar.
        labelExp->SetKey("MaxUpgrade");
        expBar->SetValue(1);
    } else {
        labelExp->SetText(Localize("CODE_VALUE_PER_MAXVALUE", N0(user.user_exp()), N0(user.user_max_exp)));
        expBar->SetValue(engine::Fraction(user.user_exp(), user.user_max_exp));
    }
    equippedGuns->UpdateGuns(_gunInfo1, _gunInfo2, _gunInfo3);
    if (_leagueStand)
        _leagueStand->SetInfo(_charInfo, _carInfo, _gunInfo1);
}

void UserProfilePopup::_UpdateFamily()
{
    // Starts from hidden buttons and no member, so that whichever early return is taken below, no
    // family action is left open.
    _EnableFamilyButtons(false);
    _curMemberInfo = nullptr;
    familyMark->Init(_familyInfo, {}, {});
    noFamilyLabel->GetObject().SetActive(!_familyInfo);
    const Ref<LocalUserData> me = LocalUserData::Instance();
    if (!_familyInfo) {
        labelFamilyGrade->SetText("");
        return;
    }
    if (!me->IsMyFamily(_familyInfo->family_idx)) {
        // For another family the grade comes from the member list that was fetched with the
        // profile. _curMemberInfo stays null, which keeps _Ask and _Send from acting.
        if (const Member member = LocalUserData::GetFamilyMemberInfo(_familyMemberInfo, _curUserIndex))
            labelFamilyGrade->SetText(member->LocalGrade());
        return;
    }

    // For our own family the local user's list is used instead, as that is the one family events
    // are checked against.
    _curMemberInfo = me->GetMyFamilyMemberInfo(_curUserIndex);
    if (!_curMemberInfo) {
        labelFamilyGrade->SetText("");
        return;
    }
    labelFamilyGrade->SetText(_curMemberInfo->LocalGrade());
    const Member mine = me->GetMyFamilyMemberInfo(me->account_idx);
    const FamilyGrade myGrade = mine ? mine->Grade() : FamilyGrade::None;
    // The target's next grade must still be below the viewer's. A co-leader therefore gets no
    // buttons for someone whose promotion would lead to co-leader, nor does anyone for themselves.
    // A viewer missing from the list counts as None.
    if (!_isMyInfo && myGrade >= FamilyGrade::CoLeader && _curMemberInfo->PromoteGrade() < myGrade)
        _EnableFamilyButtons(true);
}

void UserProfilePopup::_EnableFamilyButtons(bool enable)
{
    // Hides or shows all three together; the grade then decides which of the visible ones can be
    // pressed.
    for (const Ref<engine::Button>& button : {buttonKick, buttonPromote, buttonDemote})
        button->GetObject().SetActive(enable);
    if (!enable || !_curMemberInfo)
        return;
    const FamilyGrade grade = _curMemberInfo->Grade();
    // Promotion from here ends at co-leader and demotion at member. Those buttons stay visible but
    // disabled, and expelling has no such limit.
    buttonPromote->SetIsEnabled(grade != FamilyGrade::CoLeader);
    buttonDemote->SetIsEnabled(grade != FamilyGrade::Member);
}

void UserProfilePopup::_UpdateMyFamilyMember()
{
    const Ref<LocalUserData> me = LocalUserData::Instance();
    // A change in our family matters only while the profile shown belongs to it.
    if (!_familyInfo || !me->IsMyFamily(_familyInfo->family_idx))
        return;
    // Still a member: the local records are current, so copying them and redrawing is enough.
    // Someone no longer in the list has left, and only a new request can tell their present
    // family.
    if (me->GetMyFamilyMemberInfo(_curUserIndex)) {
        _familyInfo = me->family;
        _familyMemberInfo = me->family_member;
        _UpdateUI();
        return;
    }
    _isMyInfo = _curUserIndex == me->account_idx;
    _RequestForUserInfo(_curUserIndex, _isMyInfo);
}

void UserProfilePopup::_OnUpdateMyFamily(Shared<MasterData::WASObject_Family> /*family*/, Members /*members*/)
{
    // Leaving concerns the local user alone, so other profiles stay as they are. On our own, the
    // family is cleared on the spot without asking the server.
    if (!_isMyInfo)
        return;
    _familyInfo = nullptr;
    _familyMemberInfo.clear();
    _UpdateUI();
}

void UserProfilePopup::_Ask(FamilyAction action)
{
    if (!_curMemberInfo)
        return;
    const std::string& name = _curMemberInfo->user_nickname;
    const auto gradeText = [](FamilyGrade grade) { return Localize(Format("Label_Family_{0}", grade)); };
    std::string question;
    switch (action) {
    case FamilyAction::Kick: question = Localize("CODE_Family_Kick", name); break;
    case FamilyAction::Promote:
        // Names the grade that the member would have afterwards, not the present one.
        question = Localize("CODE_Family_Promote", name, gradeText(_curMemberInfo->PromoteGrade()));
        break;
    case FamilyAction::Demote:
        question = Localize("CODE_Family_Demote", name, gradeText(_curMemberInfo->DemoteGrade()));
        break;
    }
    // The action is captured by value, because the answer comes after this method has returned.
    const auto yes = [this, action] { _Send(action); };
    PopupManager::Open<InfoPopup>(InfoPopupData{InfoPopupType::YES_NO, question, {this, yes}});
}

void UserProfilePopup::_Send(FamilyAction action)
{
    // Tested again after _Ask, since a family event may have cleared the member while the question
    // was open.
    if (!_curMemberInfo || !_leagueInfo)
        return;
    const uint64_t target = _leagueInfo->account_idx;
    const auto onRow = [this, action](const MasterData::WASObject_FamilyChat& row) { _OnFamilyChat(row, action); };
    const auto onSuccess = [this, action] { _OnFamilyChanged(action); };
    switch (action) {
    case FamilyAction::Kick:
        WAS_KICK_FAMILY_MEMBER::Create({.family_account_idx = target})
            .OnKey<MasterData::WASObject_FamilyChat>("family_chat", {this, onRow})
            .OnSuccess({this, onSuccess})
            .Send();
        break;
    case FamilyAction::Promote:
        WAS_PRMOTE_FAMILY_MEMBER::Create({.family_account_idx = target})
            .OnKey<MasterData::WASObject_FamilyChat>("family_chat", {this, onRow})
            .OnSuccess({this, onSuccess})
            .Send();
        break;
    case FamilyAction::Demote:
        WAS_DEMOTE_FAMILY_MEMBER::Create({.family_account_idx = target})
            .OnKey<MasterData::WASObject_FamilyChat>("family_chat", {this, onRow})
            .OnSuccess({this, onSuccess})
            .Send();
        break;
    }
}

// Passes the chat row's index on to the chat server for all three actions; expelling also names
// the account to remove there.
void UserProfilePopup::_OnFamilyChat(const MasterData::WASObject_FamilyChat& row, FamilyAction action) const
{
    const Ref<ChatServerClient> chat = ChatServerClient::Instance();
    chat->SendWASUpdateDone(row.family_chat_idx);
    if (action == FamilyAction::Kick)
        chat->SendKickUser(_leagueInfo ? _leagueInfo->account_idx : _curUserIndex);
}

void UserProfilePopup::_OnFamilyChanged(FamilyAction action) const
{
    // Indexed by the value of FamilyAction, so the order must match: Kick is 0, Promote 1 and
    // Demote 2.
    static constexpr const char* kToasts[] = {"Family_Kick", "Family_Promote", "Family_Demote"};
    // The member may be gone by the time the request succeeds; the message then carries an empty
    // name.
    const std::string name = _curMemberInfo ? _curMemberInfo->user_nickname : "";
    SimpleInfoPopup::ShowSimpleInfo(Localize(kToasts[static_cast<int>(action)], name), SimpleInfoType::Info);
    ChatServerClient::Instance()->SendGuildInfoUpdate();
}
