/*
 * Turns a screen's list of guides into entries, sets their objects and queues the presentations
 * that are due. Init runs on activation and on each OnContentsCheckerUpdate: _DataRefresh rebuilds
 * _AvailableGuide first, because the hooks after it work on that list. OnRefresh does the same
 * without the queueing step.
 */
#include "lobby/shell/guides/contents_guide_checker.h"

#include "core/radio_station.h"
#include "data/master/master_data_extension.h"
#include "data/master/master_table.h"
#include "data/master/rows/lobby.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/service_tables.h"

ENGINE_REGISTER(ContentsGuideBase, Init, OnRefresh, CheckAvailable)
ENGINE_REGISTER(ContentsGuideChecker)

using MasterDataExtension::IsClear;
using MasterDataExtension::IsGuideAvailable;

Shared<MasterData::MasterContentsGuide> ContentsGuideData::Data() const
{
    // A row that was found is kept, while a miss is looked up again on the next call.
    if (!_data)
        _data = CSVManager::Instance()->contentsGuideTable->FindData(ID);
    // A row that has left the table of guides still to show is still the guide's row: a screen built after its show
    // was queued would otherwise never judge it again, and a locked tile would stay locked for the rest of the run.
    if (!_data)
        _data = MasterTable::Instance()->master_contents_guide.First(&MasterData::MasterContentsGuide::ID, ID);
    return _data;
}

void ContentsGuideBase::AddGuideList(std::vector<ContentsGuideData> guides)
{
    std::ranges::move(guides, std::back_inserter(_GuideList));
}

void ContentsGuideBase::OnActivate()
{
    RadioStation::OnContentsCheckerUpdate.Add(this, &ContentsGuideBase::Init);
    Init();
}

void ContentsGuideBase::OnDeactivate()
{
    RadioStation::OnContentsCheckerUpdate.Remove(this, &ContentsGuideBase::Init);
}

void ContentsGuideBase::Init()
{
    _DataRefresh();
    EnterGuide();
    UpdateGuide();
    UpdateEndGuide();
    // Drops a check still pending from an earlier evaluation, so that the delay counts from the
    // latest one.
    CancelCall(&ContentsGuideBase::CheckAvailable);
    CallAfter(kRemoveDelay, &ContentsGuideBase::CheckAvailable);
}

void ContentsGuideBase::OnRefresh()
{
    _DataRefresh();
    EnterGuide();
    UpdateGuide();
}

void ContentsGuideBase::_DataRefresh()
{
    _AvailableGuide.clear();
    const auto& table = CSVManager::Instance()->contentsGuideTable;
    for (const ContentsGuideData& guide : _GuideList) {
        const auto row = guide.Data();
        if (!row)
            continue;
        ContentsUnlockManager::Entry entry = GetCurrectScript(guide);
        if (!entry)
            continue;
        // Being cleared is not enough to be finished: a cleared row that the table still holds
        // stays in the list, so that UpdateGuide can handle it. GuideTypeContents, for one, takes
        // its row out of the table there, and the next refresh then finds it finished.
        if (IsClear(row) && !table->IsContainData(row->ID))
            entry->UpdateTarget(); // done for the run: set once, and then left alone
        else
            _AvailableGuide.push_back(std::move(entry));
    }
}

void ContentsGuideBase::CheckAvailable()
{
    if (AvailableDataIsNull())
        DestroyComponent();
}

bool ContentsGuideChecker::CreateChecker(SceneObject& parent, std::vector<ContentsGuideData> guides,
                                         Ref<ContentsGuideChecker>& script)
{
    script = parent.AddComponent<ContentsGuideChecker>();
    if (!script)
        return false;
    script->AddGuideList(std::move(guides));
    // An evaluation during AddComponent would have seen an empty list. This one sees the guides,
    // and it also replaces any removal check scheduled by then.
    script->Init();
    return true;
}

void ContentsGuideChecker::UpdateGuide()
{
    for (const auto& entry : _AvailableGuide)
        entry->UpdateTarget();
}

void ContentsGuideChecker::UpdateEndGuide()
{
    for (const auto& entry : _AvailableGuide) {
        // Due means open to the player but not yet cleared. The queue shares the entry with this
        // list.
        if (!IsClear(entry->tableData) && IsGuideAvailable(entry->tableData))
            ContentsUnlockManager::Instance()->AddShowContents(entry->TYPE(), entry);
    }
}
