/*
 * Runs one form for two jobs: founding a family when the popup is opened without one, and changing
 * the settings of the one it is given. OnOpenEnter fills the fields and the members behind them
 * from that family or from defaults. The buttons change those members and redraw what depends on
 * them. SendConfirm picks the request by type and sends the members together with the typed texts;
 * the chat server is told only after the web request has succeeded.
 */
#include "social/family/family_info_popup.h"

#include "engine/ui/text_input.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/family_requests.h"
#include "social/chat/chat_server_client.h"
#include "social/family/family_marks.h"
#include "ui/popup_manager.h"

namespace ZANTO::Family {

ENGINE_REGISTER(FamilyInfoPopup, SendConfirm, CheckFamilyName, IncreseFameCondtion, DecreseFameCondtion,
                IncreseJoinType, DecreseJoinType, OpenFamilyMarkSelectorPopup)

void FamilyInfoPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    _data = data.Get<FamilyInfoPopupData>();
    const Shared<MasterData::WASObject_Family>& family = _data.info;
    type = family ? InfoType::Setting : InfoType::Create;
    title->SetKey(family ? "Family_Setting" : "Label_CreateFam");
    familyName->SetActive(static_cast<bool>(family));
    createName->SetActive(!family);
    familyNameField->SetValue("");
    if (family)
        familyName->SetText(family->family_name);
    // An untouched description keeps the family's own: the field starts with it.
    descriptionField->SetValue(family ? family->family_desc : "");
    _fameCondition = family ? static_cast<int>(family->family_join_fame) : 0;
    _joinType = family ? FamilyJoinType(family->family_join_type) : FamilyJoinType::Public;
    buttonLabel->SetKey(family ? "Family_SettingSave" : "Family_Create");
    // Set before UpdateFamilyMark, which keeps the current id when a mark cannot be shown. Without
    // this line such a family would inherit the mark left over from an earlier opening of the
    // popup.
    _familyMarkID = 1;
    UpdateFamilyMark(family ? family->family_mark_master_id : 1);
    // Founding starts with an empty name, so the button stays off until CheckFamilyName sees some
    // text. Settings need no name and can be confirmed at once.
    confirmButton->SetIsEnabled(static_cast<bool>(family));
    _UpdateFameCondition();
    _UpdateJoinType();
    PopupBase::OnOpenEnter(data, open);
}

void FamilyInfoPopup::OnUpdateData(const Any& data)
{
    // Data of another type is ignored, so only a mark id has an effect here.
    if (const uint32_t* mark = data.TryGet<uint32_t>())
        UpdateFamilyMark(*mark);
}

void FamilyInfoPopup::CheckFamilyName()
{
    // In settings mode the name field is empty as well, and testing it there would switch the
    // button off.
    if (type == InfoType::Create)
        confirmButton->SetIsEnabled(!familyNameField->Value().empty());
}

void FamilyInfoPopup::IncreseFameCondtion()
{
    // Clamped to the cap: with the default step of 200 and cap of 3000, a family that starts at
    // 2900 goes to 3000, not 3100.
    _fameCondition = std::min(_fameCondition + fameConditionIncrement, maxFameCondition);
    _UpdateFameCondition();
}

void FamilyInfoPopup::DecreseFameCondtion()
{
    // Stops at 0, so 100 goes to 0 rather than -100. The requests cast this value to uint32_t,
    // where a negative number would wrap to a huge one.
    _fameCondition = std::max(_fameCondition - fameConditionIncrement, 0);
    _UpdateFameCondition();
}

void FamilyInfoPopup::_UpdateFameCondition()
{
    decreseFameConditionBtn->SetIsEnabled(_fameCondition >= 1);
    increseFameConditionBtn->SetIsEnabled(_fameCondition < maxFameCondition);
    fameCondtion->SetText(std::to_string(_fameCondition));
}

void FamilyInfoPopup::IncreseJoinType()
{
    // There are just two join types here, so a step sets the value outright and pressing again
    // changes nothing.
    _joinType = FamilyJoinType::Closed;
    _UpdateJoinType();
}

void FamilyInfoPopup::DecreseJoinType()
{
    _joinType = FamilyJoinType::Public;
    _UpdateJoinType();
}

void FamilyInfoPopup::_UpdateJoinType()
{
    const bool closed = _joinType == FamilyJoinType::Closed;
    decreseJoinTypeBtn->SetIsEnabled(closed);
    increseJoinTypeBtn->SetIsEnabled(!closed);
    joinType->SetKey(closed ? "Label_Family_Close" : "Label_Family_Public");
}

void FamilyInfoPopup::UpdateFamilyMark(uint32_t id)
{
    PopupManager::Close<FamilyMarkSelectorPopup>();
    // The id follows the picture: a mark without a row or icon leaves both as they were, and the
    // request goes on sending the previous id.
    if (ShowFamilyMark(familyMark, id))
        _familyMarkID = id;
}

void FamilyInfoPopup::OpenFamilyMarkSelectorPopup()
{
    PopupManager::Open<FamilyMarkSelectorPopup>();
}

void FamilyInfoPopup::SendConfirm()
{
    if (type == InfoType::Setting)
        _ChangeFamilySetting();
    else if (type == InfoType::Create)
        _CreateFamily();
}

void FamilyInfoPopup::_CreateFamily()
{
    const std::string& name = familyNameField->Value();
    // Repeats the button's condition, so that a nameless request is not sent however this is
    // reached.
    if (name.empty())
        return;
    const std::string& desc = descriptionField->Value();
    // A blank description is replaced by the localized default text, whereas saving settings sends
    // a single space instead.
    WAS_MAKE_FAMILY::Create({.family_name = name,
                             .family_desc = desc.empty() ? Localize("Label_family_basic_desc") : desc,
                             .family_mark_master_id = _familyMarkID,
                             .family_join_type = static_cast<uint32_t>(_joinType),
                             .family_join_fame = static_cast<uint32_t>(_fameCondition)})
        .OnSuccess({this, &FamilyInfoPopup::_OnCreated})
        .Send();
}

void FamilyInfoPopup::_OnCreated()
{
    // Read from LocalUserData because _data.info is null when founding; the chat server needs the
    // index of the family that now exists.
    const Shared<MasterData::WASObject_Family>& family = LocalUserData::Instance()->family;
    if (!_data.OpenChatTab || !family)
        return;
    ChatServerClient::Instance()->SendMakeGuild(family->family_idx, family->family_name);
    _data.OpenChatTab();
    Close();
}

void FamilyInfoPopup::_ChangeFamilySetting()
{
    const std::string& desc = descriptionField->Value();
    WAS_CHANGE_FAMILY_INFO::Create({.family_desc = desc.empty() ? std::string(" ") : desc,
                                    .family_mark_master_id = _familyMarkID,
                                    .family_join_type = static_cast<uint32_t>(_joinType),
                                    .family_join_fame = static_cast<uint32_t>(_fameCondition)})
        .OnSuccess({this,
                    [this] {
                        ChatServerClient::Instance()->SendGuildInfoUpdate();
                        Close();
                    }})
        .OnError({this, &FamilyInfoPopup::Close})
        .Send();
}

} // namespace ZANTO::Family
