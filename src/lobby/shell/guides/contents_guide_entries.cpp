/*
 * Implements the kinds of guide entry, which decide how a guide's object looks and what plays when
 * its turn comes. GetCurrectScript picks the class by the row's GuideType, UpdateTarget sets the
 * object from the row's conditions, and PlayUnlockAction presents the guide. The callback given to
 * PlayUnlockAction reports the end of the presentation: it is run at once where there is nothing
 * to wait for, and otherwise handed on to run when the popup closes. Player preferences remember
 * which notices and reviews have had their turn.
 */
#include "lobby/shell/guides/contents_guide_entries.h"

#include "lobby/shell/guides/contents_guide_checker.h"

#include "core/game_data_manager.h"
#include "data/assets/zanto_player_prefs.h"
#include "data/master/master_data_extension.h"
#include "data/master/master_table.h"
#include "data/master/rows/guns.h"
#include "data/master/rows/lobby.h"
#include "data/master/rows/shop.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/service_tables.h"
#include "engine/ui/button.h"
#include "lobby/shell/guides/contents_unlock_popups.h"
#include "lobby/shell/guides/guide_type_ui.h"
#include "lobby/shell/notification_manager.h"
#include "ui/popup_manager.h"
#include "ui/rewards/new_item_marks.h"
#include "ui/simple_info_popup.h"

ENGINE_REGISTER(ContentsLockNotice, OnClickAction)

using MasterDataExtension::IsClear;
using MasterDataExtension::IsGuideAvailable;

namespace {

/// The key of the dialog queue under which every notice of a guide waits its turn.
constexpr char kNoticeKey[] = "NotiTypeContents";

void Show(const OptionalRef<SceneObject>& target, bool shown)
{
    if (target)
        target->SetActive(shown);
}

bool InTable(uint32_t id)
{
    return CSVManager::Instance()->contentsGuideTable->IsContainData(id);
}

/// A popup that the dialog queue opens in its turn; the guide's callback runs when it has closed, or at once when the
/// queue refuses it.
void QueuePopup(std::string_view popup, Any data, Callback<> callback, Callback<> afterOpening = {})
{
    // The queue may run this after QueuePopup has returned, so everything is captured by value.
    // The name is copied into a string because the view does not own its characters.
    const auto open = [popup = std::string(popup), data = std::move(data), callback, afterOpening] {
        PopupManager::Open(popup, data, {}, Unowned{[callback](Ref<PopupBase>) { callback(); }});
        afterOpening();
    };
    NotificationManager::Instance()->PushCustomThings(kNoticeKey, Unowned{open}, callback);
}

} // namespace

std::vector<Shared<MasterData::MasterGunInfo>> GunsOfLeague(uint32_t leagueID)
{
    // Restricting the search to level 1 lists a gun once even if it has a row for each level.
    return MasterTable::Instance()->master_gun_client.All(
        [&](const MasterData::MasterGunInfo& gun) { return gun.Level == 1 && gun.UnlockLeague == leagueID; });
}

void _SaveUnlockRewardsData(uint32_t leagueID)
{
    using DefsReward::RewardType;
    const auto& master = *MasterTable::Instance();
    // The column is passed as a pointer to member, so one filter serves tables whose ID columns
    // have different names. Each table given to it needs an UnlockLeague column.
    const auto ids = [&](const auto& rows, auto column) {
        SLUD::Ids found;
        for (const auto& row : rows) {
            if (row->UnlockLeague == leagueID)
                found.push_back(std::invoke(column, *row));
        }
        return found;
    };
    SLUD::SaveNewRewardData(
        ids(master.master_shop_character, &MasterData::MasterShop_Character::CharacterID_TCharacter_CharacterID),
        RewardType::CHARACTER);
    SLUD::SaveNewRewardData(ids(master.master_shop_costume, &MasterData::MasterShop_Costume::ID_TCostume_ID),
                            RewardType::COSTUME);
    SLUD::SaveNewRewardData(ids(master.master_shop_car, &MasterData::MasterShop_Car::CarID_TCar_CarID),
                            RewardType::CAR);
    SLUD::SaveNewRewardData(ids(master.master_shop_car_skin, &MasterData::MasterShop_CarSkin::CarSkinID_TCarSkin_ID),
                            RewardType::CAR_SKIN);
    // These are saved under a key of their own instead of a reward type.
    GameDataManager::AddSavedNewData("NewAgit", ids(master.master_agit, &MasterData::MasterAgit::ID));
}

void OpenTypeContents::PlayUnlockAction(Callback<> callback)
{
    PopupManager::Open<ContentsUnlockEffectPopup>(ContentsOpenPopupData(tableData, target), {},
                                                  Unowned{[callback](Ref<PopupBase>) { callback(); }});
}

void OpenTypeContents::UpdateTarget()
{
    // A button whose opening has yet to play stays hidden until its effect lands on it.
    const bool opening = ContentsUnlockManager::Instance()->IsWaiting(ID());
    // A row still in the guide table shows its object once it is cleared. A row that has left the
    // table goes by availability instead, and here a waiting opening holds the object back.
    Show(target, InTable(ID()) ? IsClear(tableData) : IsGuideAvailable(tableData) && !opening);
}

LockTypeContents::LockTypeContents(Shared<MasterData::MasterContentsGuide> data, OptionalRef<SceneObject> object)
    : ContentsGuideDataBase(std::move(data), std::move(object))
{
    if (!target)
        return;
    // The button may sit below the target. The notice goes on the button's own object, because it
    // looks for the button there when it is activated.
    _button = target->GetComponentInChildren<engine::Button>();
    if (!_button) {
        Debug::LogError(Format("잠김에 버튼이 존재하지 않습니다. 확인이 필요합니다. ID : {0} , ObjectName : {1}", ID(),
                               target->name));
        return;
    }
    Ref<ContentsLockNotice> notice = _button->GetObject().GetComponent<ContentsLockNotice>();
    // Entries are built anew at each refresh, so an existing notice is reused. A second one on the
    // same button would answer each click twice.
    if (!notice)
        notice = _button->GetObject().AddComponent<ContentsLockNotice>();
    notice->row = tableData;
}

void LockTypeContents::PlayUnlockAction(Callback<> callback)
{
    // Bringing the lock up to date is the whole presentation, so the callback follows at once.
    UpdateTarget();
    callback();
}

void LockTypeContents::UpdateTarget()
{
    // The opposite of EnableTypeContents: the lock shows until the row is cleared.
    Show(target, !IsClear(tableData));
}

void ContentsLockNotice::OnActivate()
{
    if (const auto button = GetComponent<engine::Button>())
        button->clicked.Add(this, &ContentsLockNotice::OnClickAction);
}

void ContentsLockNotice::OnDeactivate()
{
    if (const auto button = GetComponent<engine::Button>())
        button->clicked.Remove(this, &ContentsLockNotice::OnClickAction);
}

void ContentsLockNotice::OnClickAction()
{
    // The row is assigned after the component has been added, so it can still be empty here.
    if (row)
        SimpleInfoPopup::ShowSimpleInfo(row->DetailDesc(), SimpleInfoType::Warning);
}

GuideTypeContents::GuideTypeContents(Shared<MasterData::MasterContentsGuide> data, OptionalRef<SceneObject> object)
    : ContentsGuideDataBase(std::move(data), std::move(object))
{
    if (target)
        _guideUI = target->GetComponent<GuideTypeCreator>();
}

bool GuideTypeContents::isMaximumSize() const
{
    // A guide without a stored value counts as maximum size. NotiTypeContents uses the same key
    // format for its played mark, with false as the default; the two do not collide as long as a
    // row ID belongs to one GuideType.
    return ZantoPlayerPrefs::GetBool(Format(ZantoPlayerPrefs::ContentsGuideRecord, ID()), true);
}

void GuideTypeContents::SetMaximumSize(bool value) const
{
    ZantoPlayerPrefs::SetBool(Format(ZantoPlayerPrefs::ContentsGuideRecord, ID()), value);
}

void GuideTypeContents::PlayUnlockAction(Callback<> callback)
{
    if (_guideUI && IsClear(tableData))
        _guideUI->RemoveGuide(ID());
    callback();
}

void GuideTypeContents::UpdateTarget()
{
    if (IsClear(tableData)) {
        // Taking the row out of the run's table is what lets the next _DataRefresh treat the guide
        // as finished and leave it out of the list.
        CSVManager::Instance()->contentsGuideTable->RemoveData(ID());
        if (_guideUI)
            _guideUI->RemoveGuide(ID());
        return;
    }
    // Until the guide is available its object is left as it stands, neither shown nor hidden.
    if (!IsGuideAvailable(tableData))
        return;
    Show(target, true);
    // The UI gets a copy of the entry, which outlives the checker's list when that is rebuilt.
    if (_guideUI)
        _guideUI->AddGuide(Make<GuideTypeContents>(*this));
}

void NotiTypeContents::PlayUnlockAction(Callback<> callback)
{
    const std::string played = Format(ZantoPlayerPrefs::ContentsGuideRecord, ID());
    // Even a notice that has been played has to run the callback, or whoever waits for it would
    // not learn that its turn is over.
    if (ZantoPlayerPrefs::GetBool(played, false))
        return callback();
    // Marked before the popup is queued, so that another call while it waits its turn does not
    // queue it twice. The mark is also set for conditions that have no popup.
    ZantoPlayerPrefs::SetBool(played, true);

    const uint32_t value = tableData->Value;
    if (tableData->ConditionType == "League") {
        std::deque<Shared<MasterData::MasterGunInfo>> guns;
        std::ranges::copy(GunsOfLeague(value), std::back_inserter(guns));
        // The new rewards are saved when the popup opens, not when it is queued; if the queue
        // refuses it, they are not saved here. The league is captured as a plain number because
        // this runs later.
        QueuePopup("ContentsLeagueUnlockPopup", guns, callback, Unowned{[value] { _SaveUnlockRewardsData(value); }});
    } else if (tableData->ConditionType == "Spot") {
        QueuePopup("JobUnlockPopup", tableData, callback);
    } else {
        callback();
    }
}

// Only rows still short of their opening are played, so the object keeps the state its opening gives: switched on
// here, it would show a content that is still closed until the next look at its screen switched it off again.
void EnableTypeContents::PlayUnlockAction(Callback<> callback)
{
    UpdateTarget();
    callback();
}

void EnableTypeContents::UpdateTarget()
{
    Show(target, IsClear(tableData));
}

void ReviewTypeContents::PrePlayAction()
{
    // Has to run before PlayUnlockAction, which reads isAvailable. The first call finds 0, allows
    // the popup and stores 1; the second finds 1, refuses it and stores 2.
    const std::string key = Format(ZantoPlayerPrefs::ContentsGuideCount, ID());
    const int32_t count = ZantoPlayerPrefs::GetInt(key, 0);
    isAvailable = count == 0;
    ZantoPlayerPrefs::SetInt(key, count + 1);
}

void ReviewTypeContents::PlayUnlockAction(Callback<> callback)
{
    if (!isAvailable)
        return callback();
    QueuePopup("KexReviewPopup", {}, callback);
}

ContentsUnlockManager::Entry GetCurrectScript(const ContentsGuideData& guide)
{
    const auto row = guide.Data();
    if (!row)
        return nullptr;
    // The kind is matched exactly, including case. An unknown kind gives null, as a missing row
    // does, and _DataRefresh skips such guides.
    const std::string& type = row->GuideType;
    if (type == "Open")
        return Make<OpenTypeContents>(row, guide.Target);
    if (type == "Lock")
        return Make<LockTypeContents>(row, guide.Target);
    if (type == "Guide")
        return Make<GuideTypeContents>(row, guide.Target);
    if (type == "Enable")
        return Make<EnableTypeContents>(row, guide.Target);
    // Notices and reviews present themselves through popups, so the guide's object is not passed
    // on to them.
    if (type == "Noti")
        return Make<NotiTypeContents>(row);
    if (type == "Review")
        return Make<ReviewTypeContents>(row);
    return nullptr;
}
