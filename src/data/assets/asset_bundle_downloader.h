#pragma once

#include "data/assets/asset_bundle_version_data.h"

#include <set>

class WWWObject;
namespace engine {
class Bundle;
class HttpTransfer;
} // namespace engine

ENGINE_ENUM(AssetBundleState, None, AssetBundle_LoadVersionData, AssetBundleDownload, AssetBundleManifestCheck,
            AssetBundleLoadBundle);

/// Keeps the local mirror of bundles in line with the content server, and opens bundles from it.
/// The local list is rewritten after every change, so an update that is cut short keeps what it has done.
class AssetBundleDownloader : public Component {
public:
    /// Throws DataError for a malformed line, a repeated name, and a name that would lead out of the mirror.
    static AssetBundleVersionList VersionDataParse(std::string_view text);

    void Init(std::string url);
    void SetLocalization(std::string languageCode);
    engine::Path GetLocalAssetBundleDirectory() const { return _mirror; }
    /// Takes a folder that is already complete as the mirror.
    void UseMirror(engine::Path folder);

    // The steps of an update, in order.
    Routine LoadVersionInfoData();
    Routine CheckBundleVersions();
    /// Five at a time. After a failure it never ends: the error callback restarts the game.
    Routine DownloadAssetBundle();

    // The same download one bundle after the other, for trying out a content server.
    Routine DownloadAssetBundleOLD();
    Routine DownloadAssetBundleForSimulate();
    Routine DownloadAssetBundleHTTPRequst();

    int DownloadAssetBundleCount() const { return static_cast<int>(downLoadingBundleList.size()); }
    int64_t GetDownloadAssetSize() const;
    const Shared<engine::Manifest>& Manifest() const { return _localAssetBundleManifest; }

    /// Empty, after a report, when it cannot be opened. A broken file is marked to be fetched again.
    Shared<engine::Bundle> LoadBundle(const std::string& bundleName);
    /// Calls back only when the bundle opened.
    Routine LoadBundleAsync(std::string bundleName, Callback<Shared<engine::Bundle>> callback);

    Callback<const std::string&> ErrorCallback;
    /// Whether the update has reported an error since it began: it is then over, and the game restarts.
    bool HasFailed() const { return _failed; }
    std::string localization;
    std::string CurrentlocalizationAssetBundleNamePrefix;

    // Progress.
    float curDownloadBundleprogress = 0;
    std::string curDownloadBundleName;
    int64_t curDownloadBundleSize = 0;
    int64_t acumDownloadBundleSize = 0;
    int CurDownloadCount = 0;
    int TotalDownloadCount = 0;

private:
    engine::Path GetLocalAssetBundlePath(std::string_view name) const { return _mirror / name; }
    /// One attempt at one bundle. It leaves the bytes, or else what to report.
    struct Attempt {
        std::optional<std::string> bytes;
        std::string report;
    };
    /// `listedSize` is the bundle's size by the version list: more than that is not taken in.
    using Fetch = Routine (AssetBundleDownloader::*)(std::string url, std::size_t listedSize, Attempt* attempt);

    void OnFrame() override;

    void _ReadLocalData();
    Routine LoadAssetBundleManifest();
    bool CheckWWWDone(const engine::HttpTransfer& transfer);
    bool _IsCurrent(const std::string& name, const AssetBundleVersionData& latest) const;
    bool _IsOfOtherLanguage(std::string_view name) const;
    bool _IsListed(const std::string& bundleName);

    void _DownloadNextWWWObject();
    void _OnSuccessBundleDownload(Ref<WWWObject> worker);
    void _OnFailBundleDownload(Ref<WWWObject> worker);
    void _OnDownloading(int64_t bytes) { curDownloadBundleSize += bytes; }
    void _DestoryWWWObjs();

    Routine _DownloadInTurn(Fetch fetch, uint32_t attempts, float pause);
    Routine _FetchByTransfer(std::string url, std::size_t listedSize, Attempt* attempt);
    Routine _FetchForSimulate(std::string url, std::size_t listedSize, Attempt* attempt);
    Routine _FetchByRequest(std::string url, std::size_t listedSize, Attempt* attempt);

    // These give the report of a failure, or nothing.
    std::optional<std::string> _Write(const std::function<void()>& write);
    std::optional<std::string> _StoreBundle(const AssetBundleDownloadData& bundle, std::string_view bytes);
    void _SaveLocalList();
    void _PrintError(const std::string& error);

    uint32_t retryCount = 3;
    /// The bundles that arrived damaged once and were fetched again.
    std::set<std::string> _refetched;
    std::string baseUrl;
    engine::Path _mirror = Format("{0}/Asset", engine::Folders::Data().string());
    AssetBundleVersionList _latestAssetBundleVersionData;
    std::optional<AssetBundleVersionList> _localAssetBundleVersionData;
    std::vector<AssetBundleDownloadData> downLoadingBundleList;
    Shared<engine::Manifest> _localAssetBundleManifest;
    Shared<engine::Manifest> _serverAssetBundleManifest;

    /// Lets one single transfer or background opening run at a time.
    bool _nowDownloading = false;
    Shared<engine::HttpTransfer> _download;
    AssetBundleState _assetBundleState = AssetBundleState::None;

    /// The workers that have not finished.
    std::vector<Ref<WWWObject>> wwws;
    bool _downloadComplete = false;
    bool _writeFailed = false;
    bool _failed = false;
    static constexpr char assetBundleManifestName[] = "Android";
    static constexpr char assetBundleVersionFile[] = "AssetBundleVersion.csv";

    ENGINE_COMPONENT(AssetBundleDownloader, Component, retryCount)
};
