#pragma once

#include "core/main_title_state.h"
#include "core/singleton.h"
#include "engine/base/files.h"

namespace engine {
class HttpTransfer;
}

namespace MasterObject {

struct MasterLocalData;

/// Where the archive can be had.
struct MasterDataAddress {
    std::string cdn; ///< Tried first.
    std::string was;

    ENGINE_RECORD(MasterDataAddress, cdn, was)
};

/// Keeps the master data in step with the version that the server announces, and loads it into `MasterTable`. The work
/// is spread over frames so that the title screen keeps drawing.
class MasterDataManager : public Singleton<MasterDataManager> {
public:
    static constexpr char MasterObjectPrefix[] = "master_";
    static constexpr char masterDataVersionFIle[] = "version";

    /// Loads the cache if it is current, and downloads the archive otherwise. Ends by raising one of the two callbacks.
    void UpdateMasterCDNData(const MasterDataAddress& address);

    /// The table that a file of the archive fills: "Gun_Client.csv" gives "master_gun_client".
    static std::string GetMasterTableName(std::string_view fileName);

    Event<> CallBackLoadMasterDataEnd;
    /// The archive could not be fetched, or could not be used. The next attempt starts afresh.
    Event<> CallBackError;

    // For the title screen, by way of CEO.
    Event<MailTiltleState> stateChanged;
    Event<float> progressChanged;

private:
    static engine::Path _GetMasterDataPath(std::string_view fileName);
    static Shared<MasterLocalData> _LoadLocalMasterDataVersion();

    Routine _DownloadMasterData(MasterDataAddress address);
    Routine _Fetch(std::string url, MailTiltleState state);
    /// `asSaved` tells that the data is the cache as it was read, which need not be saved again before it is parsed.
    Routine _LoadMasterData(Shared<MasterLocalData> masterData, bool asSaved);
    Routine _DecompressAndSaveMasterData(Shared<MasterLocalData> saveData, bool asSaved);
    Routine DecompressData(Shared<MasterLocalData> masterData);
    Routine _StoreTables(Shared<MasterLocalData> masterData);
    void _ReportProgress(size_t done, size_t total);

    Shared<engine::HttpTransfer> _www;

    ENGINE_COMPONENT(MasterDataManager, Component)
};

} // namespace MasterObject
