/*
 * Runs the popup for one gun, plus the forum page and description opened from it and the marks on
 * gun models in a list. GunInfoPopupData resolves an id to an owned record or a master row, and
 * Init picks the matching view from that. Refreshes pass through OnUpdateGunData, which takes a
 * fresh record from LocalUserData and redraws card, labels, stats and skill panel. Equipping and
 * upgrading are requests: their success handlers broadcast through RadioStation, then close the
 * popup or open the level-up result. A sponsor selection in the data redirects equipping from the
 * player's own slots to that battle.
 */
#include "lobby/armory/guns/gun_info_popup.h"

#include "core/ceo.h"
#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "data/master/master_table.h"
#include "data/master/rows/guns.h"
#include "lobby/armory/add_ons/gun_add_on_slots.h"
#include "lobby/armory/guns/equipped_guns.h"
#include "lobby/armory/guns/gun_icon.h"
#include "lobby/armory/guns/gun_level_up_popup.h"
#include "lobby/armory/guns/gun_skill_ui.h"
#include "lobby/armory/guns/gun_stand.h"
#include "lobby/armory/guns/gun_stat_ui.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"
#include "net/web/requests/growth_requests.h"
#include "net/web/requests/loadout_requests.h"
#include "platform/kex_request_manager.h"
#include "platform/publisher/kex_service_platform.h"
#include "tutorials/tutorial_manager.h"
#include "ui/buy_button.h"
#include "ui/controls/webview_widget.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

using ArmoryCard = GunIcon::GunSlotCheckType;
using MasterData::MasterGunInfo;
using MasterData::WAS_GunInfo;

ENGINE_REGISTER(GunInfoPopup, OnSelectSkillTab, OnSelectAddOnTab, OnClickEquip, OnClickEquipDisabled,
                OnClickDescription, OnClickSkillTier, OnClickForum, OnBackButton)
ENGINE_REGISTER(GunForumPopup)
ENGINE_REGISTER(GunDescriptionPopup)
ENGINE_REGISTER(GunInfoOveray, OnSelected, OnDeselected)

// The data.

GunInfoPopupData::GunInfoPopupData(uint32_t id, std::optional<SponsorGunSelectInfo> selectionInfo)
    : gunID{id}, sponsorGunSelectInfo{selectionInfo}
{
    // An owned gun fills wasGunInfo and slot, and leaves masterGunInfo null. Any other id fills
    // only masterGunInfo, which may itself be null, and slot stays NONE.
    const auto user = LocalUserData::Instance();
    wasGunInfo = user->GetGunInfo(id);
    _isOwned = static_cast<bool>(wasGunInfo);
    if (_isOwned)
        slot = wasGunInfo->GetEquippedSlot(*user);
    else
        masterGunInfo = MasterTable::Instance()->GetMasterGunInfo(id);
}

// Answers from whichever record was found, and gives 0 when there is none. The gunID field differs
// in that it keeps the id that was asked for.
uint32_t GunInfoPopupData::GunID() const
{
    if (wasGunInfo)
        return wasGunInfo->gun_master_id;
    return masterGunInfo ? masterGunInfo->GunID : 0;
}

// The constructor leaves masterGunInfo null for an owned gun, so its row has to come through the
// owned record.
Shared<MasterGunInfo> GunInfoPopupData::Row() const
{
    return wasGunInfo ? wasGunInfo->MasterGun() : masterGunInfo;
}

// Gives 0 when the gun has no master row.
uint32_t GunInfoPopupData::GunForumID() const
{
    const auto row = Row();
    return row ? row->GunForumID : 0;
}

// Opening and filling.

void GunInfoPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // OnUpgradeGun returns at once while this is set, so a value left from an earlier opening
    // would block the upgrade button.
    _nowLevelUp = false;
    PushBackAction({this, &GunInfoPopup::OnBackButton});
    // These three subscriptions are paired with the removals in OnCloseEnter; one added here needs
    // its counterpart there.
    RadioStation::OnGunEquipped.Add(this, &GunInfoPopup::_OnGunEquipped);
    RadioStation::OnGunLevelUp.Add(this, &GunInfoPopup::OnUpdateGunData);
    RadioStation::OnSpecifiedGunUpdate.Add(this, &GunInfoPopup::OnUpdateGunData);

    // Init and the click handlers dereference _curData without checking it, so it must be filled
    // before any of them can run.
    _curData = data.Get<GunInfoPopupData>();
    const Ref<ZantoNewBuyButton> upgrade = templateButtonUpgrade->Instance();
    upgrade->callBack = {this, &GunInfoPopup::OnUpgradeGun};
    upgrade->callBackDisable = {this, &GunInfoPopup::OnClickDisable};
    upgrade->callBackStart = {this, [this] { Close(); }};
    Init();
    PopupBase::OnOpenEnter(data, open);
}

void GunInfoPopup::OnCloseEnter()
{
    RadioStation::OnGunEquipped.Remove(this, &GunInfoPopup::_OnGunEquipped);
    RadioStation::OnGunLevelUp.Remove(this, &GunInfoPopup::OnUpdateGunData);
    RadioStation::OnSpecifiedGunUpdate.Remove(this, &GunInfoPopup::OnUpdateGunData);
}

// Switches the open popup to another panel. Data that is not a GunInfoPopupTab is ignored, and a
// request for the add-on tab does nothing for a gun that is not owned.
void GunInfoPopup::OnUpdateData(const Any& data)
{
    if (const auto* tab = data.TryGet<GunInfoPopupTab>())
        *tab == GunInfoPopupTab::AddonTab ? OnSelectAddOnTab() : OnSelectSkillTab();
}

// Must run before the card's _UpdateGunIcon, which takes no slot mode of its own and relies on the
// one set here.
void GunInfoPopup::_SetCardMode()
{
    if (_curData->sponsorGunSelectInfo)
        _currentGunIcon->SetSlotCheck(ArmoryCard::SponsorEquip, _curData->sponsorGunSelectInfo->sponsor_idx);
    else
        _currentGunIcon->SetSlotCheck(ArmoryCard::MyEquip, 0);
}

// The card is made once and refilled on later openings. An owned gun gets the full view, any other
// the reduced master view; with neither record the method stops and fills nothing more.
void GunInfoPopup::Init()
{
    if (!_currentGunIcon)
        _currentGunIcon = PluginUtil::Instantiate(templateGunIcon, pivotGunIcon);
    // A sponsor battle may offer a gun that the player does not own: that one gets the master view too.
    if (_curData->IsOwned()) {
        _SetCardMode();
        _currentGunIcon->_UpdateGunIcon(_curData->wasGunInfo);
        return UpdateWASInfoPopup();
    }
    if (!_curData->masterGunInfo)
        return;
    _currentGunIcon->UpdateGunIcon(_curData->masterGunInfo);
    UpdateMasterInfoPopup();
}

// Needs an owned record, since it dereferences wasGunInfo. Init calls it only after IsOwned has
// said yes.
void GunInfoPopup::UpdateWASInfoPopup()
{
    UpdatePopup(*_curData->wasGunInfo);
    gunStatUI->UpdateGunStat(_curData->wasGunInfo);
    OnSelectSkillTab();
}

// False without a sponsor selection and also when the sponsor's record is not found, so in doubt
// the gun cannot be changed.
bool GunInfoPopup::_IsAllGunDay() const
{
    if (!_curData->sponsorGunSelectInfo)
        return false;
    const auto sponsor = LocalUserData::Instance()->GetSponsorInfo(_curData->sponsorGunSelectInfo->sponsor_idx);
    return sponsor && sponsor->IsAllGunDay();
}

// Sets everything that depends on the owned record except card, stats and panels. It runs on
// opening and again after each refresh, so every state it touches must be set both ways.
void GunInfoPopup::UpdatePopup(const WAS_GunInfo& gun)
{
    // Cards alone decide between the two types. The red dot further down goes by
    // EnoughCardsAndMoney instead, so the title and button can offer the upgrade while the dot
    // stays off.
    currentType = gun.EnoughCards() ? GunInfoType::Upgrade : GunInfoType::Info;
    labelInfoTitle->SetKey(currentType == GunInfoType::Upgrade ? "Label_Upgrade" : "Label_Gun_Info");

    const Ref<ZantoNewBuyButton> upgrade = templateButtonUpgrade->Instance();
    upgrade->SetDescription(Localize("Label_Upgrade"));
    upgrade->SetIsEnabled(currentType == GunInfoType::Upgrade);
    // At the top level the button is hidden altogether instead of being shown disabled.
    upgrade->GetObject().SetActive(!gun.IsMaxLevel());
    // The price is looked up by the gun's present level and then by its grade. When the table has
    // no row for that level, the button keeps the price it had.
    if (const auto costs = MasterTable::Instance()->GetMasterGunLevelInfo(gun.gun_level))
        upgrade->SetGold(costs->GetUpgradeGold(gun.GunGrade()));

    // UpdateMasterInfoPopup hides both buttons, and a popup that showed such a gun before would
    // keep them hidden without these two lines.
    buttonEquip->GetObject().SetActive(true);
    buttonAddOn->GetObject().SetActive(true);
    redDot->SetActive(gun.EnoughCardsAndMoney());
    // In a sponsor battle the label always speaks of a change, whether or not the gun is in one of
    // the player's own slots.
    const bool change = _curData->sponsorGunSelectInfo || gun.IsEquipedGun(*LocalUserData::Instance());
    labelEquip->SetKey(change ? "Label_Gun_Change" : "Label_Equip");
    // Outside a sponsor battle the button is always enabled. Inside one it needs an all-gun day,
    // and otherwise a press ends in OnClickEquipDisabled, which tells the player why.
    buttonEquip->SetIsEnabled(!_curData->sponsorGunSelectInfo || _IsAllGunDay());
    if (const auto row = gun.MasterGun())
        _ShowTypeTags(*row);
}

// The view for a gun without an owned record: equip, add-on and upgrade controls are hidden
// because their handlers work on that record.
void GunInfoPopup::UpdateMasterInfoPopup()
{
    labelInfoTitle->SetKey("Label_Gun_Info");
    buttonEquip->GetObject().SetActive(false);
    buttonAddOn->GetObject().SetActive(false);
    templateButtonUpgrade->Instance()->GetObject().SetActive(false);
    redDot->SetActive(false);
    gunStatUI->UpdateGunStat(_curData->masterGunInfo);
    _ShowTypeTags(*_curData->masterGunInfo);
    OnSelectSkillTab();
}

// Both labels are optional in the layout, so each is checked before use.
void GunInfoPopup::_ShowTypeTags(const MasterGunInfo& row)
{
    if (fireTypeLabel)
        fireTypeLabel->SetText(row.GetLocalFireType());
    if (!reloadTypeLabel)
        return;
    if (row.GunReloadType() == GunReloadType::Add_Bullet)
        reloadTypeLabel->SetKey("Label_GunInfo_Tag_AddBullet");
    else if (row.GunReloadType() == GunReloadType::Change_Magazine)
        reloadTypeLabel->SetKey("Label_GunInfo_Tag_ChangeMag");
}

// Tabs.

void GunInfoPopup::OnSelectSkillTab()
{
    // The disabled button marks the panel that is up and cannot be pressed again; the two tab
    // methods set the pair in opposite ways.
    buttonSkill->SetIsEnabled(false);
    buttonAddOn->SetIsEnabled(true);
    // The add-on panel does not exist until its tab is first opened.
    if (loadedEquippedAddOn)
        loadedEquippedAddOn->GetObject().SetActive(false);
    gunSkillUI->GetObject().SetActive(true);
    if (_curData->wasGunInfo)
        gunSkillUI->UpdateGunSkill(_curData->wasGunInfo);
    else
        gunSkillUI->UpdateGunSkill(_curData->masterGunInfo);
}

void GunInfoPopup::OnSelectAddOnTab()
{
    // Add-ons belong to an owned gun, and OnUpdateData can ask for this tab even though the button
    // is hidden in the master view.
    if (!_curData->IsOwned())
        return;
    buttonAddOn->SetIsEnabled(false);
    buttonSkill->SetIsEnabled(true);
    // Made on the first visit and reused afterwards, so that opening the popup does not pay for a
    // panel that may never be seen.
    if (!loadedEquippedAddOn)
        loadedEquippedAddOn = PluginUtil::Instantiate(templateEquippedAddOn, pivotEquippedAddOn);
    gunSkillUI->GetObject().SetActive(false);
    loadedEquippedAddOn->GetObject().SetActive(true);
    loadedEquippedAddOn->SetEquippedAddOn(_currentGunIcon->GunMasterID());
}

// Refreshing.

void GunInfoPopup::_OnGunEquipped()
{
    // This event carries no gun id, so the card's own id is passed on and the test in
    // OnUpdateGunData still holds.
    if (_currentGunIcon)
        OnUpdateGunData(_currentGunIcon->GunMasterID());
}

// Redraws after a change to the gun on show. Events for other guns are ignored, and so is any
// event for a gun that was not owned when the data was built. It ends on the skill tab, even if
// the add-on tab was up.
void GunInfoPopup::OnUpdateGunData(uint32_t gunID)
{
    if (!_curData || gunID != _curData->gunID || !_curData->IsOwned())
        return;
    // Fetched again and handed to card, labels and stats alike, so that they all show the same
    // state.
    _curData->wasGunInfo = LocalUserData::Instance()->GetGunInfo(gunID);
    if (!_curData->wasGunInfo)
        return;
    _SetCardMode();
    _currentGunIcon->_UpdateGunIcon(_curData->wasGunInfo);
    UpdatePopup(*_curData->wasGunInfo);
    gunStatUI->UpdateGunStat(_curData->wasGunInfo);
    OnSelectSkillTab();
}

// Equipping.

void GunInfoPopup::OnClickEquip()
{
    // The sponsor case comes first and always returns, so a press made for a battle never reaches
    // the player's own slots below.
    if (_curData->sponsorGunSelectInfo) {
        if (_IsAllGunDay())
            PopupManager::Open<GunSelectPopup>(GunSelectPopupData(GUN_SELECT_POPUP_TYPE::CHANGE_GUN_SPONSOR,
                                                                  Any{*_curData->sponsorGunSelectInfo},
                                                                  {this, &GunInfoPopup::OnSelectChangeGun}, true));
        return;
    }
    const auto gun = _curData->wasGunInfo;
    if (!gun)
        return;
    // A gun already in a slot opens the list of guns to replace it, with that slot as payload. A
    // gun in no slot gives NONE and goes on to GunEquipPopup, which receives the card.
    if (const GunSlot slot = gun->GetEquippedSlot(*LocalUserData::Instance()); slot != GunSlot::NONE) {
        PopupManager::Open<GunSelectPopup>(GunSelectPopupData(GUN_SELECT_POPUP_TYPE::CHANGE_GUN, Any{slot},
                                                              {this, &GunInfoPopup::OnSelectChangeGun}, true));
        return;
    }
    PopupManager::Open<GunEquipPopup>(Ref<GunIcon>{_currentGunIcon});
}

void GunInfoPopup::OnClickEquipDisabled()
{
    if (_curData->sponsorGunSelectInfo && !_IsAllGunDay())
        SimpleInfoPopup::ShowWarning("Label_Simple_Info_Msg_Sponsor_No_Change_Gun");
}

// Receives the choice from the list popup that OnClickEquip opened. Only the first entry is used,
// and an empty list changes nothing.
void GunInfoPopup::OnSelectChangeGun(const GunSelectList& list)
{
    if (list.empty())
        return;
    const uint32_t chosen = list.front().gun_master_id;
    if (_curData->sponsorGunSelectInfo) {
        _curData->sponsorGunSelectInfo->WAS_SetGun(chosen, {this, &GunInfoPopup::_OnSponsorGunSet});
        return;
    }
    // The chosen gun takes the slot of the gun on show. The slot is asked of the record at this
    // moment, because _curData->slot is set once in the constructor and not refreshed.
    const GunSlot slot = _curData->wasGunInfo->GetEquippedSlot(*LocalUserData::Instance());
    SendEquipGun(chosen, slot, {this, &GunInfoPopup::_OnEquipChanged});
}

// Passes on the battle's index, so listeners can tell which sponsor changed. The player's own
// loadout is untouched, hence no GunEquipped here.
void GunInfoPopup::_OnSponsorGunSet()
{
    CEO::Instance()->ShowLoadingIndicator(false);
    RadioStation::SponsorUpdate(_curData->sponsorGunSelectInfo->sponsor_idx);
    Close();
}

void GunInfoPopup::_OnEquipChanged()
{
    RadioStation::UserDataUpdated();
    RadioStation::GunEquipped();
    Close();
    CEO::Instance()->ShowLoadingIndicator(false);
    SimpleInfoPopup::ShowInfo("Label_Notification_Gun_Change");
}

// The smaller popups.

void GunInfoPopup::OnClickDescription()
{
    // The popup's own gun, so that a gun the player does not own is described from its master row.
    if (_curData->wasGunInfo)
        PopupManager::Open<GunDescriptionPopup>(_curData->wasGunInfo);
    else if (_curData->masterGunInfo)
        PopupManager::Open<GunDescriptionPopup>(_curData->masterGunInfo);
}

// Uses the id that was asked for, which is there for owned and unowned guns alike.
void GunInfoPopup::OnClickSkillTier()
{
    PopupManager::Open<GunSkillTierInfoPopup>(_curData->gunID);
}

void GunInfoPopup::OnClickForum()
{
    // Raised before the request goes out; _OnForumPage lowers it before looking at the result, so
    // a failed request does not leave it on screen.
    CEO::Instance()->ShowLoadingIndicator(true);
    KexRequestManager::Instance()->RequestGunForumUrl(_curData->GunForumID(), {this, &GunInfoPopup::_OnForumPage});
}

void GunInfoPopup::_OnForumPage(const KexServicePlatform& page)
{
    CEO::Instance()->ShowLoadingIndicator(false);
    if (page.IsError())
        return;
    PopupManager::Open<GunForumPopup>(GunForumPopupData{.gunID = _curData->gunID, .URL = page.GetURL()});
}

// Levelling up.

void GunInfoPopup::OnClickDisable()
{
    // Tells the player why the upgrade is refused: the top level is reached, or, in every other
    // case including a missing record, the general level-up message.
    const auto gun = _curData->wasGunInfo;
    SimpleInfoPopup::ShowWarning(gun && gun->IsMaxLevel() ? "Label_Simple_Info_Msg_Max_Level"
                                                          : "Label_Simple_Info_Msg_Gun_Level_Up");
}

void GunInfoPopup::OnUpgradeGun()
{
    // A second press while a level-up is under way is dropped, so one tap too many does not send
    // another request.
    if (_nowLevelUp)
        return;
    SendGunLevelUp();
}

// Sets the guard before sending. It is released by _OnLevelUpFailed, or after a success by the
// callback given to GunLevelUpPopup.
void GunInfoPopup::SendGunLevelUp()
{
    _nowLevelUp = true;
    // A reply without the key must not show the gain of an earlier one.
    _increaseFriendshipPoint = 0;
    // Both conditions must hold: with a different tutorial playing, is_tutorial is sent as 0.
    const auto tutorial = TutorialManager::Instance();
    const bool armoryTutorial = tutorial->isPlaying() && tutorial->PlayingTutorialID() == TutorialID::ARMORY;
    // The friendship points arrive through their own key handler, which only stores them;
    // _OnLevelledUp then passes the stored number to the result popup.
    WAS_LEVEL_UP_GUN::Create({.gun_master_id = _currentGunIcon->GunMasterID(), .is_tutorial = armoryTutorial ? 1u : 0u})
        .OnKey<uint32_t>("increase_gun_company_friendship_point", {this, &GunInfoPopup::_OnFriendship})
        .OnSuccess({this, &GunInfoPopup::_OnLevelledUp})
        .OnFailure({this, &GunInfoPopup::_OnLevelUpFailed})
        .Send();
}

// _nowLevelUp stays set through the broadcasts and the opening of the result popup, so the upgrade
// cannot be pressed again in between.
void GunInfoPopup::_OnLevelledUp()
{
    CEO::Instance()->ShowLoadingIndicator(true);
    const uint32_t gunID = _currentGunIcon->GunMasterID();
    RadioStation::UserDataUpdated();
    RadioStation::GunLevelUp(gunID);
    RadioStation::MyATKChanged();
    PopupManager::Open<GunLevelUpPopup>(GunLevelUpPopupData(gunID, _increaseFriendshipPoint),
                                        {this, [this] {
                                             _nowLevelUp = false;
                                             CEO::Instance()->ShowLoadingIndicator(false);
                                         }});
}

// The forum page.

void GunForumPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    _curData = data.Get<GunForumPopupData>();
    // OnEventCustomBackBtn asks this same button, so the back key is ignored too until OnOpenEnd
    // enables it.
    closeBtn->SetIsEnabled(false);
    PopupBase::OnOpenEnter(data, open);
}

void GunForumPopup::OnOpenEnd()
{
    closeBtn->SetIsEnabled(true);
    const auto row = MasterTable::Instance()->GetMasterGunInfo(_curData.gunID);
    if (!_currentGunIcon)
        _currentGunIcon = PluginUtil::Instantiate(templateGunIcon, pivotGunIcon);
    _currentGunIcon->UpdateGunIcon(row);
    if (row)
        skillUI->UpdateGunSkill(row->SkillID_TSkill_ID);
    // Without an address only the card and the skill are shown.
    if (!_curData.URL.empty())
        webView->LoadUrl(_curData.URL, {this, &GunForumPopup::_OnPageLoaded});
}

void GunForumPopup::OnEventCustomBackBtn()
{
    if (closeBtn->isEnabled())
        Close();
}

// The description.

void GunDescriptionPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // The stand of an earlier opening is removed first, or two guns would stand under the same
    // popup.
    if (_loadedGunStand)
        _loadedGunStand->GetObject().Destroy();
    _loadedGunStand = PluginUtil::Instantiate(templateGunStand, Ref<SceneObject>{GetObject()});
    // The turner must be pointed at the new stand, because the one it held has just been
    // destroyed.
    if (const auto turner = textureRenderTarget->GetComponent<GunStandTurner>())
        turner->stand = _loadedGunStand;

    Shared<MasterGunInfo> row;
    // The type inside the data decides: an owned record shows the gun as the player has it, a
    // master row shows the plain gun. Callers must pass exactly one of these two Shared types;
    // with anything else the labels keep their text.
    if (const auto* owned = data.TryGet<Shared<WAS_GunInfo>>()) {
        row = (*owned)->MasterGun();
        _loadedGunStand->SetTargetTexture(textureRenderTarget);
        _loadedGunStand->SetGunInfo(*owned);
    } else if (const auto* master = data.TryGet<Shared<MasterGunInfo>>()) {
        row = *master;
        _loadedGunStand->SetTargetTexture(textureRenderTarget);
        _loadedGunStand->SetGunRow(row);
    }
    if (row) {
        // The name comes as finished text, while category and description are keys that the labels
        // look up.
        labelGunName->SetText(row->GetLocalName());
        labelGunCategory->SetKey(row->Category);
        labelGunDesc->SetKey(row->Gun_Desc);
    }
    PopupBase::OnOpenEnter(data, open);
}

// The overlay.

void GunInfoOveray::OnActivate()
{
    if (equipBtn)
        equipBtn->SetActive(false);
    if (buyBtn)
        buyBtn->SetActive(false);
    selected = false;
}

// SetEquippedByShooter and SetEquippedByDriver only store their flags; this is what brings a
// change on screen, at the next frame. A gun carried by the shooter shows its mark while
// unselected and loses it once selected.
void GunInfoOveray::OnFrame()
{
    if (equipped1)
        equipped1->SetActive(equippedByShooter && !selected);
    if (equipped2)
        equipped2->SetActive(equippedByDriver && !selected);
}

// Hides the marks at once instead of leaving it to the next OnFrame.
void GunInfoOveray::OnSelected()
{
    selected = true;
    if (equipped1)
        equipped1->SetActive(false);
    if (equipped2)
        equipped2->SetActive(false);
}

void GunInfoOveray::OnDeselected()
{
    selected = false;
    if (equipBtn)
        equipBtn->SetActive(false);
    if (equipped1)
        equipped1->SetActive(equippedByShooter);
    if (equipped2)
        equipped2->SetActive(equippedByDriver);
}

void GunInfoOveray::ApplyMasterGunInfo(const Shared<MasterGunInfo>& row)
{
    if (row && price)
        price->SetText(row->Name);
}
