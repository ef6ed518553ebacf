/*
 * Fills the league screens from the master tables and the player's own league: the table of
 * grades, one league's unlocks, the season rewards and the animated box. A tap in the league table
 * opens the unlock popup with a league's ID, and that popup then pages by ID on its own. Ranges
 * share one rule: a league starts at the promotion bound of the league below and ends one short of
 * its own. Paging and lower bounds both step by one ID, so the IDs have to run without gaps from
 * 1.
 */
#include "modes/league/league_info_popups.h"

#include "data/master/master_table.h"
#include "data/master/rows/guns.h"
#include "data/master/rows/league.h"
#include "data/master/rows/shop.h"
#include "engine/anim/animator.h"
#include "engine/scene/routine.h"
#include "net/web/local_user_data.h"
#include "presentation/camera/camera_render_object.h"
#include "ui/popup_manager.h"
#include "ui/rewards/reward_card.h"

ENGINE_REGISTER(LeagueInfoPopup)
ENGINE_REGISTER(LeagueInfoGrid)
ENGINE_REGISTER(LeagueInfoGridCell)
ENGINE_REGISTER(LeagueInfoSubLeagueCell, OpenLeagueUnlockInfo)
ENGINE_REGISTER(LeagueUnlockInformationPopup, OnClickPrevLeague, OnClickNextLeague)
ENGINE_REGISTER(LeagueUnlockItemCell)
ENGINE_REGISTER(LeagueRewardInfoPopup)
ENGINE_REGISTER(LeagueRewardGridCell)
ENGINE_REGISTER(LeagueRewardGrid)
ENGINE_REGISTER(LeagueRewardBonusGaugeCell)
ENGINE_REGISTER(LeagueBox, PlayAppear, PlayClose)

using DefsLeague::LeagueGrade;
using DefsReward::RewardType;

namespace {

/// What stands for a promotion bound too long to be shown in a league's line.
constexpr char kOpenEndedUpper[] = "     ";

// Counts decimal digits and does not compare values, so the limit is a length: a number with
// exactly that many digits still fits.
bool TooLong(uint32_t fame)
{
    return std::to_string(fame).size() > static_cast<size_t>(DefsLeague::LeaguePromoteFameLengthLimit);
}

/// Where a league's range starts: the promotion bound of the league below.
uint32_t LowerBound(uint32_t leagueID)
{
    // For league 1 this asks for 0; when no row is found, the range starts at 0.
    const auto below = MasterTable::Instance()->GetMasterLeagueInfo(leagueID - 1);
    return below ? below->PromoteFame : 0;
}

bool Unlocked(uint32_t leagueID)
{
    return LocalUserData::Instance()->CheckLeagueUnlock(leagueID);
}

uint32_t MyLeague()
{
    // 0 stands for a player without a league, so no league numbered from 1 is marked as current.
    const auto& league = LocalUserData::Instance()->league;
    return league ? league->league_master_id : 0;
}

} // namespace

// The league table.

std::vector<std::pair<LeagueGrade, std::vector<Shared<MasterData::MasterLeagueInfo>>>> LeagueInfoGrid::LeaguesByGrade()
{
    // A list of pairs and not a map, so that the grades keep the order in which the table first
    // names them. `OnActivated` carries its bound from one grade to the next and relies on that
    // order.
    std::vector<std::pair<LeagueGrade, std::vector<Shared<MasterData::MasterLeagueInfo>>>> grades;
    for (const auto& league : MasterTable::Instance()->master_league) {
        const LeagueGrade grade = league->Grade();
        auto found = std::ranges::find(grades, grade, [](const auto& entry) { return entry.first; });
        // `insert` returns the new entry's position, which stays good even if the vector has had
        // to move its contents.
        if (found == grades.end())
            found = grades.insert(grades.end(), {grade, {}});
        found->second.push_back(league);
    }
    return grades;
}

void LeagueInfoGrid::OnActivated()
{
    GridBase::OnActivated();
    // The ranges come from master data alone and are worked out once. The cells are rebuilt at
    // each activation, so they read the player's unlocks and current league afresh.
    if (!_tempList) {
        _tempList.emplace();
        uint32_t bound = 0;
        for (const auto& [grade, leagues] : LeaguesByGrade()) {
            // Each grade starts where the one before ended. If the first grade's leagues promote
            // at 100 and 200 and the next one's at 300 and 400, the rows are 0 to 199 and 200 to
            // 399.
            uint32_t top = bound;
            std::string icon;
            for (const auto& league : leagues) {
                top = std::max(top, league->PromoteFame);
                // Overwritten by each league in turn, so the grade takes the icon of its last one
                // in the table.
                icon = league->Icon;
            }
            _tempList->push_back({grade, bound, top - 1, icon});
            bound = top;
        }
    }
    ClearChilds();
    AddCells(*_tempList);
    ResetPosition();
}

void LeagueInfoGridCell::UpdateCellData(const Any& item)
{
    _leagueGridCellData = item.Get<LeagueInfoGridCellData>();
    spriteIcon->SetImage(_leagueGridCellData.Icon);
    // The text that the inner lookup gives for the grade is itself the key for the outer one.
    labelLeagueName->SetText(Localize(Localize("Label_GetLeagueGrade", EnumName(_leagueGridCellData.leagueGrade))));

    std::vector<Shared<MasterData::MasterLeagueInfo>> leagues;
    for (const auto& [grade, list] : LeagueInfoGrid::LeaguesByGrade()) {
        if (grade == _leagueGridCellData.leagueGrade)
            leagues = list;
    }
    // The highest comes first, and each shows its place from the lowest, so that a grade of two shows its
    // numerals, "II" then "I", however many leagues the other grades hold.
    std::ranges::sort(leagues, std::greater{}, &MasterData::MasterLeagueInfo::ID);
    std::vector<LeagueInfoSubLeagueCellData> cells;
    // One unlocked league is enough to show the whole grade as unlocked.
    bool unlocked = false;
    for (size_t i = 0; i < leagues.size(); ++i) {
        // With two leagues the higher comes first and gets index 1, the lower gets 0.
        // `LeagueInfoSubLeagueCell` uses the index to pick which of its numeral objects to show.
        cells.push_back({static_cast<int>(leagues.size() - 1 - i), leagues[i]});
        unlocked = unlocked || Unlocked(leagues[i]->ID);
    }
    subLeagueGrid->ClearChilds();
    subLeagueGrid->AddCells(cells);
    objectUnLock->SetActive(unlocked);
    objectLock->SetActive(!unlocked);
}

void LeagueInfoSubLeagueCell::UpdateCellData(const Any& item)
{
    subLeagueData = item.Get<LeagueInfoSubLeagueCellData>();
    const auto& league = *subLeagueData->leagueInfo;
    GetObject().name = Format("League_{0}", league.ID);
    // With 1000 below and a promotion bound of 2000 the line runs from 1000 to 1999, because 2000
    // already belongs to the next league.
    const std::string lower = FormatValue(LowerBound(league.ID), "N0");
    const std::string upper = TooLong(league.PromoteFame) ? kOpenEndedUpper : FormatValue(league.PromoteFame - 1, "N0");
    labelPromoteFame->SetText(Format("{0} - {1}", lower, upper));
    // Goes through all the objects, switching the others off as well, so that exactly one numeral
    // can be left showing.
    for (size_t i = 0; i < objectSubLeague.size(); ++i)
        objectSubLeague[i]->SetActive(static_cast<int>(i) == subLeagueData->index);
    objectCurrent->SetActive(league.ID == MyLeague());
    labelPromoteFame->SetColor(Unlocked(league.ID) ? defaultColor : lockedColor);
}

void LeagueInfoSubLeagueCell::OpenLeagueUnlockInfo()
{
    // A tap on a cell that has not been filled yet does nothing.
    if (subLeagueData)
        PopupManager::Open<LeagueUnlockInformationPopup>(
            LeagueUnlockInformationPopupData{.LeagueID = subLeagueData->leagueInfo->ID});
}

// One league's unlocks.

void LeagueUnlockInformationPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    const auto* info = data.TryGet<LeagueUnlockInformationPopupData>();
    // Data of another type is logged and fills in no league.
    if (!info) {
        Debug::LogError("LeagueUnlockInformationPopup unlockData is null");
        return;
    }
    unlockData = *info;
    _UpdateLeagueInfo(info->LeagueID);
}

void LeagueUnlockInformationPopup::OnCloseEnd()
{
    PopupBase::OnCloseEnd();
    // This holds only the league the popup was opened with; paging moves `_leagueIdx` and leaves
    // it alone.
    unlockData.reset();
}

// Redraws the whole popup for one league, both on opening and on each paging step. The ID serves
// as the page number too: league 3 of 12 reads "3/12" with both arrows on, and at 12 the next
// arrow is off.
void LeagueUnlockInformationPopup::_UpdateLeagueInfo(uint32_t id)
{
    const uint32_t count = static_cast<uint32_t>(MasterTable::Instance()->master_league.size());
    // Set before the lists are filled, since `_UpdateLeagueUnlockList` reads the league from here
    // and takes no argument.
    _leagueIdx = id;
    buttonPrevLeague->SetIsEnabled(id != 1);
    buttonNextLeague->SetIsEnabled(id < count);
    labelLeagueIdx->SetText(Format("{0}/{1}", id, count));
    const auto league = MasterTable::Instance()->GetMasterLeagueInfo(id);
    // The arrows and the page number have already changed by now; the mark, names and lists keep
    // what they showed before.
    if (!league) {
        Debug::LogErrorFormat("LeagueUnlockInformationPopup Invalid MasterLeague {0}", id);
        return;
    }
    spriteLeagueMark->SetImage(league->Icon);
    labelLeagueNameTitle->SetText(league->LocalLeagueName());
    labelLeagueName->SetText(league->LocalLeagueName());
    const uint32_t lower = LowerBound(id);
    const bool bounded =
        std::to_string(league->PromoteFame).size() < static_cast<size_t>(DefsLeague::LeaguePromoteFameLengthLimit);
    labelLeagueFame->SetText(bounded ? Format("{0:N0} - {1:N0}", lower, league->PromoteFame - 1)
                                     : Format("{0:N0} - ", lower));
    _UpdateLeagueUnlockList();
    _UpdateAccomplishmentReward(*league);
}

// Gathers what this league opens from five tables into one list of rewards, so that a single kind
// of cell can show them all. The order of the loops is the order on screen: guns, cars, car skins,
// characters, costumes.
void LeagueUnlockInformationPopup::_UpdateLeagueUnlockList()
{
    const MasterTable& tables = *MasterTable::Instance();
    std::vector<MasterData::BaseReward> unlocked;
    const auto add = [&](RewardType type, uint32_t id) { unlocked.emplace_back(type, id, 1); };
    for (const auto& gun : tables.master_gun_client) {
        // Gun rows carry a level; only level 1 counts, so that a gun is not listed again for its
        // higher levels.
        if (gun->Level == 1 && gun->UnlockLeague == _leagueIdx)
            add(RewardType::GUN, gun->GunID);
    }
    for (const auto& car : tables.master_shop_car) {
        if (car->UnlockLeague == _leagueIdx)
            add(RewardType::CAR, car->CarID_TCar_CarID);
    }
    for (const auto& skin : tables.master_shop_car_skin) {
        if (skin->UnlockLeague == _leagueIdx)
            add(RewardType::CAR_SKIN, skin->CarSkinID_TCarSkin_ID);
    }
    for (const auto& character : tables.master_shop_character) {
        if (character->UnlockLeague == _leagueIdx)
            add(RewardType::CHARACTER, character->CharacterID_TCharacter_CharacterID);
    }
    for (const auto& costume : tables.master_shop_costume) {
        if (costume->UnlockLeague == _leagueIdx)
            add(RewardType::COSTUME, costume->ID_TCostume_ID);
    }
    objectNoItem->SetActive(unlocked.empty());
    unlockItemGrid->ClearChilds();
    unlockItemGrid->AddCells(unlocked);
    unlockItemGrid->ResetPosition();
}

void LeagueUnlockInformationPopup::_UpdateAccomplishmentReward(const MasterData::MasterLeagueInfo& league)
{
    // The card is made once and kept, and paging refills the same one.
    if (!_loadedAccomplishmentRewardCard)
        _loadedAccomplishmentRewardCard = pivotAccomplishmentRewardCard->Instance();
    const Ref<RewardCard> card = _loadedAccomplishmentRewardCard;
    // An amount of 0 means the league gives no reward: the card is hidden with its old contents
    // and the note shows in its place.
    const bool none = league.LeagueRewardAmount == 0;
    card->GetObject().SetActive(!none);
    noAccomplishmentReward->SetActive(none);
    if (!none)
        card->SetReward(league.LeagueRewardType1, league.LeagueRewardType2, league.LeagueRewardAmount);
}

void LeagueUnlockInformationPopup::OnClickPrevLeague()
{
    // The limit repeats what the greyed arrow does: from 3 this goes to 2, and from 1 it stays at
    // 1.
    _UpdateLeagueInfo(std::max(1u, _leagueIdx - 1));
}

void LeagueUnlockInformationPopup::OnClickNextLeague()
{
    const uint32_t count = static_cast<uint32_t>(MasterTable::Instance()->master_league.size());
    // Of 12 leagues, 11 goes on to 12, and 12 stays there.
    _UpdateLeagueInfo(std::min(count, _leagueIdx + 1));
}

void LeagueUnlockItemCell::UpdateCellData(const Any& item)
{
    // The grid was given plain `BaseReward` items, so the cell has to ask for that very type.
    const auto* reward = item.TryGet<MasterData::BaseReward>();
    if (!reward) {
        Debug::LogError("LeagueUnlockItemCell _rewardInfo is null");
        return;
    }
    _rewardInfo = *reward;
    rewardCard->Instance()->SetReward(_rewardInfo.type1, _rewardInfo.type2, 1);
}

// The season rewards.

void LeagueRewardGridCell::UpdateLeague(LeagueGrade grade)
{
    auto rows = MasterTable::Instance()->GetMasterLeagueSeasonRewards(grade);
    // Turns the table's order round for display, which also makes the table's last row the front
    // one used below.
    std::ranges::reverse(rows);
    rewardLevelGrid->ClearChilds();
    rewardLevelGrid->AddCells(rows);
    // Any row of the grade leads to a league that knows its icon and grade name. The empty check
    // comes first because `front()` on an empty vector is undefined; a grade without rows shows
    // "Invalid League".
    const auto league = rows.empty() ? nullptr : MasterTable::Instance()->GetMasterLeagueInfo(rows.front()->LeagueID);
    spriteLeagueFlag->SetImage(league ? league->Icon : "");
    labelLeagueGrade->SetText(league ? league->LocalLeagueGradeName() : "Invalid League");
}

// Without a widget on the grid the height counts as 0, and the log names the object.
float LeagueRewardGridCell::GetGridWidgetHeight() const
{
    const Ref<Widget> widget = rewardLevelGrid->GetComponent<Widget>();
    if (!widget) {
        Debug::LogErrorFormat("GridWidget is null : {0}", GetObject().name);
        return 0;
    }
    return widget->Height();
}

void LeagueRewardGrid::OnActivate()
{
    // The rows are built at the first activation only; later ones just work out the scroll
    // position again.
    if (_cellList.empty()) {
        rewardCell->GetObject().SetActive(false);
        totalHeight = 0;
        for (int k = 0; k < kGrades; ++k) {
            // The template itself stays hidden, so each copy is switched on after it is made. The
            // grade falls as k rises: k = 0 gives `kGrades` and the last row gives 1.
            const Ref<LeagueRewardGridCell> row = engine::Instantiate(rewardCell, pivotRewardCell);
            row->GetObject().name = Format("Grade_{0}", kGrades - k);
            row->GetObject().SetActive(true);
            row->UpdateLeague(static_cast<LeagueGrade>(kGrades - k));
            _cellList.push_back(row);
        }
    }
    StartRoutine(_CalcScrollPosition(), "CalcScrollPosition");
}

Routine LeagueRewardGrid::_CalcScrollPosition()
{
    // The rows may have been built in this same activation, so their heights are read a frame
    // later.
    co_await engine::NextFrame{};
    const auto& league = LocalUserData::Instance()->league;
    const auto mine = league ? league->MasterLeague() : nullptr;
    const LeagueGrade myGrade = mine ? mine->Grade() : LeagueGrade::None;
    float offset = 0;
    totalHeight = 0;
    // Adds up the rows above the player's grade. With heights of 100 and 120, a space of 10 and
    // the player's grade in the third row, the offset is 110 + 130 = 240. `totalHeight` takes in
    // the player's own row as well, as the loop stops between the two sums.
    for (int k = 0; k < static_cast<int>(_cellList.size()); ++k) {
        const Ref<Widget> widget = _cellList[static_cast<size_t>(k)]->GetComponent<Widget>();
        const float height = (widget ? widget->Height() : 0) + static_cast<float>(heightSpace);
        totalHeight += height;
        if (static_cast<LeagueGrade>(kGrades - k) == myGrade)
            break;
        offset += height;
    }
    // Without a league no row matches and the loop has added up all of them, so the view goes back
    // to the top.
    if (myGrade == LeagueGrade::None)
        offset = 0;
    // The reset has to come first, as it would undo the offset.
    uiScroll->ResetPosition();
    uiScroll->SetOffset({0, offset});
}

void LeagueRewardBonusGaugeCell::UpdateCellData(const Any& item)
{
    // The item is a bare bool: true shows the front of this piece of the gauge.
    objectGaugeFront->SetActive(item.Get<bool>());
}

void LeagueBox::Init(const Ref<Picture>& uiTexture)
{
    renderObject->SetTextureAndCreateMaterial(uiTexture);
}

void LeagueBox::PlayAppear()
{
    // A box without an animator plays nothing; the trigger's name has to match one in the
    // animator.
    if (animator)
        animator->SetTrigger("TrigAppear");
}

void LeagueBox::PlayClose()
{
    if (animator)
        animator->SetTrigger("TrigClose");
}

// Tied to deactivation and not to `PlayClose`, so the render object is also restored when the box
// is switched off without its closing animation.
void LeagueBox::OnDeactivate()
{
    renderObject->Restore();
}
