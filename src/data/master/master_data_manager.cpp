/*
 * Brings the master tables into memory at the version the server announced, from the local cache
 * if it matches and otherwise by download. A download tries the CDN first and the WAS address
 * second; either source then passes through the same path of restoring or inflating, saving and
 * storing the tables. The work runs as routines spread over frames, reporting through stateChanged
 * and progressChanged. It ends by raising CallBackLoadMasterDataEnd, or CallBackError if
 * downloading or loading fails. GlobalValue must hold the server's constants beforehand, because
 * its version both selects the cache and labels a new download.
 */
#include "data/master/master_data_manager.h"

#include "core/debug.h"
#include "core/game_data_manager.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/update/master_archive.h"
#include "data/master/update/master_data_parser.h"
#include "data/master/update/master_local_data.h"
#include "engine/base/text.h"
#include "engine/net/http.h"
#include "net/web/build_manager.h"

namespace MasterObject {

using engine::NextFrame;

ENGINE_REGISTER(MasterDataManager)

void MasterDataManager::UpdateMasterCDNData(const MasterDataAddress& address)
{
    const Shared<MasterLocalData> cache = _LoadLocalMasterDataVersion();
    const uint32_t version = GlobalValue::Instance()->master_data_version;
    // Development servers change their tables without changing the version.
    if (cache && cache->version == version && !BuildManager::Instance()->IsInternalDevelopServer()) {
        Debug::Log(kLogCategory, "MasterDataManager UpdateMasterCDNData Load Local Data");
        // The flag says that this data came from the cache file, which can spare writing the same
        // archive back.
        StartRoutine(_LoadMasterData(cache, true));
        return;
    }
    Debug::Log(kLogCategory, cache ? Format("MasterDataManager Found New Version {0}", version)
                                   : "MasterDataManager Local Data is Null");
    Debug::Log(kLogCategory, "MasterDataManager Download CDN Data Start");
    StartRoutine(_DownloadMasterData(address));
}

// Cuts at the first dot and lowers the case, so "MasterSkill.csv" becomes the prefix followed by
// "masterskill". A name without a dot is kept whole, since find then returns npos and substr takes
// everything.
std::string MasterDataManager::GetMasterTableName(std::string_view fileName)
{
    return MasterObjectPrefix + engine::ToLower(fileName.substr(0, fileName.find('.')));
}

// More than a path lookup: each call also makes sure that the folder exists and clears the way for
// the file.
engine::Path MasterDataManager::_GetMasterDataPath(std::string_view fileName)
{
    const engine::Path folder = GameDataManager::GetRootDirectory() / "MasterData";
    GameDataManager::CheckAndCreateDirectory(folder);
    GameDataManager::ClearWayForFile(folder / fileName);
    return folder / fileName;
}

Shared<MasterLocalData> MasterDataManager::_LoadLocalMasterDataVersion()
{
    auto cache = GameDataManager::LoadData<MasterLocalData>(_GetMasterDataPath(masterDataVersionFIle));
    return cache ? Make<MasterLocalData>(std::move(*cache)) : nullptr;
}

// The address is taken by value because the routine goes on after UpdateMasterCDNData has
// returned; a reference could outlive what it refers to.
Routine MasterDataManager::_DownloadMasterData(MasterDataAddress address)
{
    Debug::Log(kLogCategory, "MasterDataManager Download From CDN");
    co_await _Fetch(address.cdn, MailTiltleState::DownloadMasterCDNData);
    if (_www->Failed()) {
        Debug::LogFormat(kLogCategory, "MasterDataManager Download From CDN Faile :\n{0}", _www->Error());
        Debug::Log(kLogCategory, "MasterDataManager Download From WAS");
        co_await _Fetch(address.was, MailTiltleState::DownloadMasterData);
    }
    if (_www->Failed()) {
        _www = nullptr;
        CallBackError.Raise();
        co_return;
    }
    co_await NextFrame{};

    const auto masterData = Make<MasterLocalData>();
    masterData->version = GlobalValue::Instance()->master_data_version;
    // Empties _www in the same step, so the finished request isn't held through the long parsing
    // that follows.
    masterData->data = std::exchange(_www, nullptr)->Body();
    co_await NextFrame{};
    co_await _LoadMasterData(masterData, false);
}

// Leaves the finished request in _www, whether it succeeded or not; the caller has to check
// Failed() before using the body.
Routine MasterDataManager::_Fetch(std::string url, MailTiltleState state)
{
    _www = engine::Http::Get(url);
    stateChanged.Raise(state);
    while (!_www->IsDone()) {
        co_await NextFrame{};
        // Raised after the wait, so a request that finishes during that frame still gets a last
        // report before the loop ends.
        progressChanged.Raise(_www->Progress());
    }
}

Routine MasterDataManager::_LoadMasterData(Shared<MasterLocalData> masterData, bool asSaved)
{
    Debug::Log(kLogCategory, "MasterDataManager _LoadMasterData Start");
    try {
        // Restoring is tried only when the cache is marked as decompressed. If it isn't, or the
        // saved tables can't be restored, they are built again from the archive.
        if (!masterData->isDecompressed || !masterData->RestoreTables())
            co_await _DecompressAndSaveMasterData(masterData, asSaved);
        co_await _StoreTables(masterData);
    } catch (const std::exception& failure) {
        Debug::LogErrorFormat("MasterDataManager update failed : {0}", failure.what());
        // Kept, the same bytes would fail in the same way at every start.
        engine::Files::Remove(_GetMasterDataPath(masterDataVersionFIle));
        CallBackError.Raise();
        co_return;
    }
    Debug::Log(kLogCategory, "MasterDataManager LoadMasterDataEnd");
    CallBackLoadMasterDataEnd.Raise();
}

Routine MasterDataManager::_DecompressAndSaveMasterData(Shared<MasterLocalData> saveData, bool asSaved)
{
    Debug::Log(kLogCategory, "MasterDataManager _DecompressAndSaveMasterData Start");
    const engine::Path cachePath = _GetMasterDataPath(masterDataVersionFIle);
    // The archive is saved first, so that a run that is cut short need not download it again. A cache that holds the
    // archive alone holds just that already.
    const bool holdsMore = !saveData->parsedData.empty() || saveData->isDecompressed;
    // Both are reset before the save, so the file then describes an archive without tables. A run
    // cut short after this finds the flag false at the next start and inflates again.
    saveData->parsedData.clear();
    saveData->isDecompressed = false;
    // A fresh download is always written. Cached data is written again only if it held tables or
    // the flag, which have just been dropped.
    if (!asSaved || holdsMore)
        GameDataManager::SaveData(cachePath, *saveData);
    co_await NextFrame{};

    co_await DecompressData(saveData);
    // The second save adds the parsed tables, so that a later start can restore them without
    // inflating the archive.
    GameDataManager::SaveData(cachePath, *saveData);
    Debug::Log(kLogCategory, "MasterDataManager _DecompressAndSaveMasterData End");
}

Routine MasterDataManager::DecompressData(Shared<MasterLocalData> masterData)
{
    stateChanged.Raise(MailTiltleState::DecompressMasterData);
    Debug::Log(kLogCategory, "MasterLocalData DecompressData Start");
    // Inflated in memory, a table at a time as it is parsed: the tables are read once, where a folder of them would be
    // written and read back, and each while it is still in the cache.
    MasterArchive archive{masterData->data};
    co_await NextFrame{};

    progressChanged.Raise(0);
    // The loop header has no step: done is the index of the current table until the report at the
    // end of the body raises it.
    for (size_t done = 0; done < archive.Count();) {
        const std::string table = GetMasterTableName(archive.Name(done));
        Debug::LogFormat(kLogCategory, "MasterLocalData Decompressing {0}", table);
        std::string image;
        std::optional<RecordArray> rows = MasterTable::GetParsedMasterData(table, archive.Inflate(done), &image);
        co_await NextFrame{};
        masterData->AddTable(table, std::move(rows), std::move(image));
        co_await NextFrame{};
        // A third frame, as when the table's text was let go in one of its own: a battle started after the update
        // keeps the clock that its recordings were made on.
        co_await NextFrame{};
        _ReportProgress(++done, archive.Count());
    }
    // Set after the last table, so a failure on the way doesn't leave a partial set marked as
    // complete.
    masterData->isDecompressed = true;
    Debug::Log(kLogCategory, "MasterLocalData DecompressData End");
}

Routine MasterDataManager::_StoreTables(Shared<MasterLocalData> masterData)
{
    stateChanged.Raise(MailTiltleState::LoadMasterData);
    // The loop refers into parsedData across frames, so the map must not change while this runs.
    // The shared pointer taken by value keeps it alive.
    for (size_t done = 0; const auto& [name, table] : masterData->parsedData) {
        MasterTable::Instance()->LoadMasterFile(name, table.rows);
        _ReportProgress(++done, masterData->parsedData.size());
        co_await NextFrame{};
    }
}

void MasterDataManager::_ReportProgress(size_t done, size_t total)
{
    // Both callers report from inside a loop over the tables, so total is at least 1. Three of
    // four tables give 0.75, and the last one gives exactly 1.
    progressChanged.Raise(static_cast<float>(done) / static_cast<float>(total));
}

} // namespace MasterObject
