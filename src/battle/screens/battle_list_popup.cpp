/*
 * Lets the user pick a battle mode and leads to its game zone. The popup fills the list with one
 * cell per mode; a cell draws itself locked or open and reports a click as a selection, which the
 * list turns into a zone change. Sponsor battles first ask the server for the current sponsor. The
 * sponsor cell also sets a timer for the sponsor's end, and each successful refresh redraws the
 * cell and sets the timer anew.
 */
#include "battle/screens/battle_list_popup.h"

#include "core/money_bar_popup_data.h"
#include "core/zq_scene_manager.h"
#include "data/assets/resource_manager.h"
#include "data/master/master_data_extension.h"
#include "modes/story/scenario_manager.h"
#include "modes/story/sponsor/sponsor_battle_open_ui.h"
#include "net/web/local_user_data.h"
#include "net/web/records/story_records.h"
#include "net/web/requests/story_requests.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"
#include "ui/widgets.h"

ENGINE_REGISTER(BattleListAdditive)
ENGINE_REGISTER(BattleListCell, OnClickCell, OnClickDisable, OnSponsorUpdate)
ENGINE_REGISTER(BattleList)
ENGINE_REGISTER(BattleListPopup, OnBackButton)

using enum BattleListType;

namespace {

constexpr char kLocked[] = "Label_Simple_Info_Msg_Lock_Contents";

} // namespace

// The popup.

void BattleListPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupManager::UpdateData("MoneyBarPopup",
                             MoneyBarPopupData(MoneyBarType::BackCurrency, Localize("LABEL_ADVENTURE")));
    PushBackAction({this, &BattleListPopup::OnBackButton});
    PopupBase::OnOpenEnter(data, open);
    battleList->InitBattleList();
    // A routine still pending from an earlier opening is stopped, so only one is left to hide the
    // loading object.
    _closeLoadingPage.Stop();
    _closeLoadingPage = StartRoutine(_CloseLoadingPage());
}

Routine BattleListPopup::_CloseLoadingPage()
{
    co_await engine::NextFrame{};
    zqSceneManager::Instance()->EnableLoadingObject(false);
}

void BattleListPopup::OnBackButton()
{
    // Going back changes the zone to the lobby rather than just closing the popup.
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Lobby);
}

// The list.

void BattleList::InitBattleList()
{
    // Cleared first, since every opening adds the cells again.
    ClearChilds();
    // The enum value itself is the cell's item; UpdateCellData reads it back by that type.
    AddCells(std::vector<BattleListType>{Story, Sponsor, Boss});
}

void BattleList::ProcessGridBaseEvent(Ref<GridCellBase> cell, GridBaseEvent event)
{
    if (event != GridBaseEvent::Select)
        return;
    if (const Ref<BattleListCell> mode = cell.As<BattleListCell>())
        OnSelectBattle(mode->BattleType());
}

void BattleList::OnSelectBattle(BattleListType mode)
{
    // Story switches at once, Sponsor goes on below the switch, and Boss does nothing.
    switch (mode) {
    case Story: zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Story); return;
    case Sponsor: break;
    default: return;
    }
    const auto sponsor = LocalUserData::Instance()->CurrentSponsor();
    // A sponsor whose day is over says nothing of today's, whose company may be another: that one is asked for first.
    const bool current = sponsor && sponsor->RemainTotalSec() > 0;
    // A running sponsor that can't be entered is refused without a request. One that can be
    // entered still goes through the request below.
    if (current && !sponsor->IsEnterable()) {
        PopupManager::Open("SponsorBattleLockPopup", sponsor->gun_company_master_id);
        return;
    }
    // Both kinds of failure give the same message as an answer without a sponsor. The callbacks
    // capture nothing, so they don't depend on the list when the answer arrives.
    const auto noInfo = Unowned{[] { PopupManager::InfoOK_Text(Localize("Label_Sponsor_Batttle_No_Info")); }};
    WAS_GET_SPONSOR::Create({})
        .OnSuccess(Unowned{[] {
            // Without a sponsor there is nothing to prepare.
            const auto today = LocalUserData::Instance()->CurrentSponsor();
            if (!today) {
                PopupManager::InfoOK_Text(Localize("Label_Sponsor_Batttle_No_Info"));
                return;
            }
            // Tested again on the sponsor held after the answer, which may differ from the one
            // checked before sending.
            if (!today->IsEnterable()) {
                PopupManager::Open("SponsorBattleLockPopup", today->gun_company_master_id);
                return;
            }
            zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::SponsorBattleReady);
        }})
        .OnErrorInstead(noInfo)
        .OnNetErrorInstead(noInfo)
        .Send();
}

// A cell.

void BattleListCell::UpdateCellData(const Any& item)
{
    _battleType = item.Get<BattleListType>();
    _UpdateUI();
    if (_battleType == Sponsor)
        _SponsorInvoke();
}

void BattleListCell::_UpdateUI()
{
    // The enumerator's name is part of the asset names and text keys: Story gives
    // UI_Adventure_Buttons_StoryBG and Label_Adventure_Desc_Story. Renaming an enumerator means
    // renaming those too.
    const std::string name{engine::EnumName(_battleType)};
    spriteTitle->SetImage(engine::Format("UI_Common_Adventure_Titles_{0}", name));
    textureBattle->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
        "ui_texture", engine::Format("UI_Adventure_Buttons_{0}BG", name), LoadedAssetType::CommonAsset));
    labelModeDesc->SetText(Localize(engine::Format("Label_Adventure_Desc_{0}", name)));

    const BattleUnlockData* first = nullptr;
    for (const BattleUnlockData& entry : guideData) {
        if (entry.type != _battleType)
            continue;
        // Remembers the first entry of this mode for the checker below. The loop goes on, so with
        // several entries the last one decides the lock.
        first = first ? first : &entry;
        // Only the first guide in the list counts; an empty list or a guide without data means
        // locked.
        const auto guide = entry.guideList.empty() ? nullptr : entry.guideList.front().Data();
        const bool open =
            guide && (MasterDataExtension::IsClear(guide) || MasterDataExtension::IsGuideAvailable(guide));
        textureBattle->GrayScale(!open);
        objectLock->SetActive(!open);
        if (!open) {
            // Switched off explicitly, as an earlier update may have left the dot on. The
            // decoration is skipped as well.
            objectRedDot->SetActive(false);
            continue;
        }
        additiveObject->UpdateAdditive(_battleType);
        objectRedDot->SetActive((_battleType == Story && ScenarioManager::Instance()->CheckStoryBoxOpen()) ||
                                (_battleType == Sponsor && SponsorBattleOpenUI::CheckFirstOpen()));
    }
    // The cell is updated repeatedly, so a checker is created only while there is none.
    if (!checker && first)
        ContentsGuideChecker::CreateChecker(GetObject(), first->guideList, checker);
}

void BattleListCell::OnClickCell()
{
    // Boss answers with the lock message and is never reported to the list.
    if (_battleType == Boss) {
        SimpleInfoPopup::ShowWarning(kLocked);
        return;
    }
    ReportSelect();
}

void BattleListCell::OnClickDisable()
{
    if (_battleType == Boss)
        SimpleInfoPopup::ShowWarning(kLocked);
}

void BattleListCell::_SponsorInvoke()
{
    // Cancelling first keeps repeated updates from piling up calls; at most one is pending.
    CancelCall(&BattleListCell::OnSponsorUpdate);
    const auto sponsor = LocalUserData::Instance()->CurrentSponsor();
    // A sponsor already over is asked for again when the list is next opened, not at once and over and over.
    if (!sponsor || sponsor->RemainTotalSec() <= 0)
        return;
    // With 90 seconds left, the refresh runs 90 seconds from now.
    CallAfter(sponsor->RemainTotalSec(), &BattleListCell::OnSponsorUpdate);
}

void BattleListCell::OnSponsorUpdate()
{
    // UpdateCellData redraws the cell and, through _SponsorInvoke, sets the timer for the new
    // sponsor.
    WAS_GET_SPONSOR::Create({}).OnSuccess({this, [this] { UpdateCellData(Any{Sponsor}); }}).Send();
}

// The decoration.

void BattleListAdditive::UpdateAdditive(BattleListType mode)
{
    if (_loadedObejct)
        _loadedObejct->Destroy();
    // Cleared so that a mode without a decoration doesn't keep a reference to the destroyed one.
    _loadedObejct = nullptr;
    for (const BattleListCellAdditiveData& entry : additiveObjects) {
        // Entries without an object are passed over; the first usable one for the mode wins.
        if (entry.type == mode && entry.additiveObject) {
            _loadedObejct = engine::Instantiate(Ref<SceneObject>{entry.additiveObject}, Ref<SceneObject>{GetObject()});
            // Activated explicitly, so a template stored inactive still shows.
            _loadedObejct->SetActive(true);
            return;
        }
    }
}
