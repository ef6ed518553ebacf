/*
 * Lets the player spend talent points on numbered pages and shows what is left elsewhere.
 * TalentPopup picks a page and the grid builds its rows from the master table, whose buttons
 * register themselves with the grid. Clicks are held in _pending and alter only the screen until
 * SendApplyTalent sends them; a successful reply rebuilds the grid from LocalUserData. Each change
 * ends in UpdateTalentPoint, which recounts the page, unlocks rows and sets the buttons.
 * TalentLinkButton and TalentIndicator redraw on RadioStation events.
 */
#include "lobby/crew/talents/talent_popup.h"

#include "core/ceo.h"
#include "core/debug.h"
#include "core/game_data_manager.h"
#include "core/radio_station.h"
#include "data/master/master_table.h"
#include "data/master/rows/crew.h"
#include "net/web/local_user_data.h"
#include "net/web/records/crew_records.h"
#include "ui/controls/tabs.h"
#include "ui/info_popup.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

ENGINE_REGISTER(CharacterTalentGridCellButton, OnClickButton)
ENGINE_REGISTER(CharacterTalentGridCell)
ENGINE_REGISTER(CharacterTalentGrid, GameGuideClose)
ENGINE_REGISTER(TalentPopup, OnSetButton1, OnSetButton2, OnSetButton3, OnInitButton, OnResetButton, OnApplyButton,
                OnHelpButton, SendSelectTalentPage)
ENGINE_REGISTER(TalentHelpPopup)
ENGINE_REGISTER(TalentLinkButton, OpenTalentPage)
ENGINE_REGISTER(TalentIndicator)

using MasterData::MasterTalent;

namespace {

/// The bars are drawn on a scale of ten points.
constexpr float kBarScale = 10;

/// The grey bar is as long as the talent's most points; the bars of points spent and pending are shares of it.
float Reach(const MasterTalent& talent)
{
    // A talent of 5 points reaches 0.5 of the bar; from 10 points up it fills it.
    return std::min(float(talent.MaxPoint) / kBarScale, 1.0f);
}

uint32_t Pool()
{
    return LocalUserData::Instance()->user_talent_point();
}

uint32_t ActivePage()
{
    return LocalUserData::Instance()->user_talent_page;
}

float Share(uint32_t part, uint32_t whole)
{
    // A talent with no maximum gives an empty bar rather than a division by zero.
    return whole ? float(part) / float(whole) : 0;
}

} // namespace

uint32_t CharacterTalentGridCellButton::TalentID() const
{
    return _talent ? _talent->ID : 0;
}

void CharacterTalentGridCellButton::InitTalent(const Shared<MasterTalent>& talent, uint32_t page,
                                               const Ref<CharacterTalentGrid>& grid)
{
    GetObject().SetActive(true);
    _talent = talent;
    _page = page;
    talentGrid = grid;
    const auto stored = LocalUserData::Instance()->GetTalentInfo(page, talent->ID);
    // A talent without a stored entry on this page has no points yet.
    count = stored ? stored->talent_point : 0;
    baseBar->SetValue(Reach(*talent));
    // With 2 of 5 points spent this is 0.4 * 0.5 = 0.2, so each point is a tenth of the scale.
    // Above 10 points the steps get smaller: 5 of 20 is 0.25.
    fixedBar->SetValue(Share(count, talent->MaxPoint) * Reach(*talent));
    pendingBar->SetValue(0);
    icon->SetImage(talent->IconName_RSprite);
    _Redraw();
    // Comes last, because the grid tells buttons apart by TalentID, which needs _talent.
    grid->RegistTalentButton(Ref{this});
}

uint32_t CharacterTalentGridCellButton::AddPoint()
{
    // At the maximum the count stays as it is, and the caller gets the unchanged total.
    if (count < _talent->MaxPoint)
        ++count;
    return count;
}

void CharacterTalentGridCellButton::UpdatePoint(uint32_t points)
{
    // `points` is the new total, not an increase. The pending bar spans that whole total, while
    // the fixed bar keeps showing the stored points.
    count = points;
    pendingBar->SetValue(Share(count, _talent->MaxPoint) * Reach(*_talent));
    _Redraw();
}

void CharacterTalentGridCellButton::_Redraw()
{
    nameLabel->SetText(Localize(_talent->Name));
    // The value grows in step with the points: 1.5 per point gives 4.5 at 3 points.
    valueLabel->SetText(engine::Format(_talent->ValueDesc, _talent->Value * float(count)));
}

void CharacterTalentGridCellButton::DisableTalent()
{
    // From here TalentID returns 0 and EnableTalentRow leaves the icon alone, until InitTalent
    // assigns a talent again.
    _talent = nullptr;
    count = 0;
}

void CharacterTalentGridCellButton::EnableTalentRow(bool enable)
{
    button->SetIsEnabled(enable);
    if (_talent)
        icon->SetImage(enable ? _talent->IconName_RSprite : _talent->DisableIconName_RSprite);
}

void CharacterTalentGridCellButton::OnClickButton()
{
    if (talentGrid)
        talentGrid->OnTalentButtonClick(Ref{this});
}

void CharacterTalentGridCell::UpdateCellData(const Any& item)
{
    _data = item.Get<CharacterTalentGridCellData>();
    if (!_data.masterTalent)
        return;
    talentButton->GetObject().SetActive(false);
    // Clears the talent a reused cell showed before; InitTalent then fills the button and makes it
    // visible.
    InitCell();
    UpdateCellButton();
}

void CharacterTalentGridCell::UpdateCellButton()
{
    talentButton->InitTalent(_data.masterTalent, _data.talentPage, grid.As<CharacterTalentGrid>());
    needPointLabel->SetText(engine::Format("{0}", _data.masterTalent->NeedPoint));
}

void CharacterTalentGridCell::InitCell()
{
    talentButton->DisableTalent();
}

void CharacterTalentGridCell::UpdateCurrentPoint(uint32_t point)
{
    // The points count for the page as a whole, not for this talent: a row needing 10 is locked at
    // 9 and opens at 10. A row without a talent stays locked.
    EnableTalentRow(_data.masterTalent && point >= _data.masterTalent->NeedPoint);
}

void CharacterTalentGridCell::EnableTalentRow(bool enable)
{
    disabledOverlay->SetActive(!enable);
    talentButton->EnableTalentRow(enable);
}

void CharacterTalentGrid::InitTalent(uint32_t page)
{
    currentPage = page;
    currentPoint = 0;
    _pending.clear();
    // Must be empty before the rows are rebuilt, or RegistTalentButton would refuse the new
    // buttons as already known.
    _buttons.clear();
    ClearChilds();

    std::vector<Shared<MasterTalent>> talents(MasterTable::Instance()->master_talent.begin(),
                                              MasterTable::Instance()->master_talent.end());
    // Sorts a copy, so the master table keeps its order; talents with an equal Order stay as the
    // table has them.
    std::ranges::stable_sort(talents, {}, &MasterTalent::Order);
    std::vector<CharacterTalentGridCellData> rows;
    for (const auto& talent : talents)
        rows.push_back({talent, page});
    AddCells(rows);
    _rows = Cells<CharacterTalentGridCell>();

    UpdateTalentPoint();
    applyButton->SetIsEnabled(false);
    applyRedDot->SetActive(false);
    resetButton->GetObject().SetActive(false);
    initButton->GetObject().SetActive(true);
}

void CharacterTalentGrid::RegistTalentButton(const Ref<CharacterTalentGridCellButton>& cellButton)
{
    // A button registered twice would have its points counted twice in UpdateTalentPoint.
    const bool known =
        std::ranges::any_of(_buttons, [&](const auto& button) { return button->TalentID() == cellButton->TalentID(); });
    if (known)
        return Debug::LogErrorFormat("CharacterTalentGrid - Already registed Talent Button : {0}",
                                     cellButton->TalentID());
    _buttons.push_back(cellButton);
}

void CharacterTalentGrid::UpdateTalentPoint()
{
    // Recounted from the buttons, whose counts include pending clicks, so a row can open before
    // anything is applied.
    currentPoint = 0;
    for (const auto& button : _buttons)
        currentPoint += button->TalentPoint();
    for (const auto& row : _rows)
        row->UpdateCurrentPoint(currentPoint);

    pagePointLabel->SetText(engine::Format("{0:N0}", currentPoint));
    // The pool is the whole of what was earned; a page cannot hold more, but clamp rather than wrap round.
    remainingPointLabel->SetText(engine::Format("{0:N0}", Pool() > currentPoint ? Pool() - currentPoint : 0));

    // The two buttons take turns: with clicks pending, reset drops them on the screen; with none,
    // init offers to clear the page through a request, if it has points.
    const bool pending = !_pending.empty();
    applyButton->SetIsEnabled(pending);
    applyRedDot->SetActive(pending);
    resetButton->GetObject().SetActive(pending);
    initButton->GetObject().SetActive(!pending);
    initButton->SetIsEnabled(currentPoint != 0);
}

void CharacterTalentGrid::OnTalentButtonClick(const Ref<CharacterTalentGridCellButton>& cellButton)
{
    // Pending points count against the pool as well: with 12 earned and 12 on the page, further
    // clicks do nothing.
    if (currentPoint >= Pool())
        return;
    const uint32_t points = cellButton->AddPoint();
    // One entry per talent, holding its total: from 2 stored points, two clicks leave a single
    // entry of 4, not two entries or an increase of 2.
    const auto entry = std::ranges::find(_pending, cellButton->TalentID(), &TalentPoint::talent_master_id);
    if (entry != _pending.end())
        entry->talent_point = points;
    else
        _pending.push_back({.talent_master_id = cellButton->TalentID(), .talent_point = points});
    UpdateCellPoint();
}

void CharacterTalentGrid::UpdateCellPoint()
{
    for (const auto& row : _rows) {
        // Only talents with a pending entry are redrawn; the others keep the state InitTalent gave
        // them.
        const auto entry = std::ranges::find(_pending, row->talentButton->TalentID(), &TalentPoint::talent_master_id);
        if (row->talentButton->Talent() && entry != _pending.end())
            row->talentButton->UpdatePoint(entry->talent_point);
    }
    UpdateTalentPoint();
}

void CharacterTalentGrid::ResetPoint()
{
    for (const auto& button : _buttons)
        button->UpdatePoint(0);
    _pending.clear();
    UpdateTalentPoint();
}

void CharacterTalentGrid::SendResetTalent()
{
    WAS_RESET_TALENT::Create({.talent_page = currentPage}).OnSuccess({this, &CharacterTalentGrid::_OnChanged}).Send();
}

void CharacterTalentGrid::SendApplyTalent()
{
    if (_pending.empty())
        return;
    WAS_APPLY_TALENT::Create({.talent_page = currentPage, .apply_talent = _pending})
        .OnSuccess({this,
                    [this] {
                        _OnChanged();
                        SimpleInfoPopup::ShowInfo("Label_Notification_Talent_Apply");
                    }})
        .Send();
}

void CharacterTalentGrid::_OnChanged()
{
    // Drops the pending clicks and reads the points afresh, so LocalUserData must already hold the
    // result of the request.
    InitTalent();
    RadioStation::UserDataUpdated();
    CEO::Instance()->ShowLoadingIndicator(false);
}

void CharacterTalentGrid::GameGuideClose()
{
    PopupManager::Close<TalentPopup>();
}

void TalentPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // Pages count from 1, so an active page of 0 opens page 1, and one past the last opens the
    // last.
    currentPage = std::clamp(ActivePage(), 1u, kPages);
    // Saved before the update is announced, so that TalentIndicator, which compares the pool with
    // this file, finds no gain and hides its number.
    GameDataManager::SaveGameData(kLastTalentFile, Pool());
    RadioStation::TalentPointUpdate();
    _ShowPage(currentPage);
    PopupBase::OnOpenEnter(data, open);
}

void TalentPopup::_ShowPage(uint32_t page)
{
    currentPage = page;
    // Tabs count from 0 and pages from 1.
    tabs->SelectTab(int(page) - 1);
    grid->InitTalent(page);
    _UpdateCheck();
}

void TalentPopup::_UpdateCheck()
{
    activeMark->Select(int(ActivePage()) - 1);
    // Looking at a page does not make it the active one; the button is enabled only while the two
    // differ.
    selectPageButton->SetIsEnabled(currentPage != ActivePage());
    selectPageLabel->SetText(Localize("Label_Talent_Use_Set", currentPage));
}

void TalentPopup::OnInitButton()
{
    PopupManager::InfoYesOrNo("Info_Msg_Init_Talent", {grid, &CharacterTalentGrid::SendResetTalent});
}

void TalentPopup::OnResetButton()
{
    // Rebuilding from the stored points discards the pending clicks without a request.
    grid->InitTalent(currentPage);
}

void TalentPopup::OnApplyButton()
{
    grid->SendApplyTalent();
}

void TalentPopup::OnHelpButton()
{
    PopupManager::Open<TalentHelpPopup>();
}

void TalentPopup::SendSelectTalentPage()
{
    // The page is already in use, so no request is needed.
    if (currentPage == ActivePage())
        return;
    WAS_SELECT_TALENT_PAGE::Create({.talent_page = currentPage})
        .OnSuccess({this, &TalentPopup::_OnPageSelected})
        .Send();
}

void TalentPopup::_OnPageSelected()
{
    // Rebuilds the page from the stored points, so clicks not yet applied are lost when the active
    // page changes.
    grid->InitTalent(currentPage);
    _UpdateCheck();
    RadioStation::TalentPageUpdate();
    RadioStation::UserDataUpdated();
    SimpleInfoPopup::ShowSimpleInfo(Localize("Label_Notification_Talent_Apply_Set", currentPage));
}

void TalentLinkButton::OnActivate()
{
    RadioStation::OnTalentPageUpdate.Add(this, &TalentLinkButton::_Redraw);
    // Draws at once, since changes announced while it was inactive did not reach it.
    _Redraw();
}

void TalentLinkButton::OnDeactivate()
{
    RadioStation::OnTalentPageUpdate.Remove(this, &TalentLinkButton::_Redraw);
}

void TalentLinkButton::_Redraw()
{
    uint32_t spent = 0;
    for (const auto& talent : LocalUserData::Instance()->talent) {
        // The pool serves each page in full, so only the active page's points count as spent: with
        // 12 earned and 5 spent there, 7 are shown, whatever other pages hold.
        if (talent->talent_page == ActivePage())
            spent += talent->talent_point;
    }
    unspentLabel->GetObject().SetActive(spent < Pool());
    unspentLabel->SetText(engine::Format("{0:N0}", Pool() > spent ? Pool() - spent : 0));
    infoLabel->SetText(Localize("Label_Talent_Page_Info", ActivePage()));
}

void TalentLinkButton::OpenTalentPage()
{
    PopupManager::Open<TalentPopup>();
}

void TalentIndicator::OnActivate()
{
    RadioStation::OnTalentPointUpdate.Add(this, &TalentIndicator::_Redraw);
    _Redraw();
}

void TalentIndicator::OnDeactivate()
{
    RadioStation::OnTalentPointUpdate.Remove(this, &TalentIndicator::_Redraw);
}

void TalentIndicator::_Redraw()
{
    const uint32_t pool = Pool();
    const auto stored = GameDataManager::LoadGameData<uint32_t>(TalentPopup::kLastTalentFile);
    // Without a saved pool, the popup has not recorded one yet, and all points count as gained.
    uint32_t gained = pool;
    // A smaller pool lowers the saved mark, so later gains show: with 12 saved and a pool of 8, it
    // saves 8 and hides the number, and a pool of 10 then gives "+2".
    if (stored && pool < *stored) {
        GameDataManager::SaveGameData(TalentPopup::kLastTalentFile, pool);
        gained = 0;
    } else if (stored) {
        gained = pool - *stored;
    }
    countLabel->GetObject().SetActive(gained != 0);
    countLabel->SetText(engine::Format("+{0:N0}", gained));
}
