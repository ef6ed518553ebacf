/*
 * Queues guide presentations by type and plays them one after another. A guide comes in through
 * AddShowContents, passes the checks of _Queue into showlist, and _StartShowing starts the routine
 * unless one is already running. The routine takes the front of the queue that GetShowType picks,
 * sets _busy and waits, frame by frame, until the entry's callback clears it. An entry that does
 * not call back therefore holds up the ones behind it.
 */
#include "lobby/shell/guides/contents_unlock_manager.h"

#include "data/master/rows/lobby.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/service_tables.h"

ENGINE_REGISTER(ContentsUnlockManager)

ContentsGuideDataBase::ContentsGuideDataBase(Shared<MasterData::MasterContentsGuide> data,
                                             OptionalRef<SceneObject> object)
    : tableData(std::move(data)), target(std::move(object))
{
}

uint32_t ContentsGuideDataBase::ID() const
{
    return tableData->ID;
}

const std::string& ContentsGuideDataBase::TYPE() const
{
    return tableData->GuideType;
}

void ContentsUnlockManager::AddShowContents(const std::string& type, Entry data)
{
    if (_Queue(type, std::move(data)))
        _StartShowing();
}

void ContentsUnlockManager::AddShowContents(const std::vector<Entry>& datas)
{
    for (const Entry& data : datas) {
        if (!data || !_Queue(data->TYPE(), data))
            return;
    }
    if (!datas.empty())
        _StartShowing();
}

void ContentsUnlockManager::_StartShowing()
{
    // The flag, rather than the handle, because the routine's first step runs before the handle is kept.
    if (!_showing)
        ShowRoutine = StartRoutine(_ShowContentsGuide());
}

bool ContentsUnlockManager::_Queue(const std::string& type, Entry data)
{
    if (!ActiveSystem || !data)
        return false;
    const auto& table = CSVManager::Instance()->contentsGuideTable;
    if (!table->IsContainData(data->ID()))
        return false;
    // The table doubles as the record of what may still be shown: with the row gone, the check
    // above turns away a second request for the same id.
    if (data->ShowOnce())
        table->RemoveData(data->ID());
    showlist[type].push_back(std::move(data));
    return true;
}

int ContentsUnlockManager::RemainContentsGuideCount() const
{
    int count = 0;
    for (const auto& [type, queue] : showlist)
        count += static_cast<int>(queue.size());
    return count;
}

std::string ContentsUnlockManager::GetShowType() const
{
    for (const std::string& type : guideTypes) {
        const auto queue = showlist.find(type);
        if (queue != showlist.end() && !queue->second.empty())
            return type;
    }
    return "";
}

bool ContentsUnlockManager::IsWaiting(uint32_t id) const
{
    const auto same = [id](const Entry& entry) { return entry->ID() == id; };
    // OnDeactivate clears _busy but leaves _playing as it was, so the id counts only while _busy
    // is set.
    return (_busy && _playing == id) ||
           std::ranges::any_of(showlist, [&](const auto& queue) { return std::ranges::any_of(queue.second, same); });
}

Routine ContentsUnlockManager::_ShowContentsGuide()
{
    _showing = true;
    co_await engine::NextFrame{};
    while (RemainContentsGuideCount() > 0) {
        // Chosen afresh on each pass: with guideTypes {A, B} and B1, B2 waiting, an A1 that is
        // added while B1 plays goes before B2.
        const std::string type = GetShowType();
        if (type.empty()) {
            Debug::LogError("정렬 기준에 해당 타입이 존재하지 않습니다. 확인 부탁드립니다. Contents Guide");
            break;
        }
        auto& queue = showlist[type];
        const Entry entry = std::move(queue.front());
        queue.pop_front();
        entry->PrePlayAction();
        // Set before the call, because an entry may call back at once; set afterwards, the flag
        // would stay true and the wait below would not end.
        _busy = true;
        _playing = entry->ID();
        entry->PlayUnlockAction({this, &ContentsUnlockManager::_OnPlayed});
        while (_busy)
            co_await engine::NextFrame{};
    }
    _showing = false;
}
