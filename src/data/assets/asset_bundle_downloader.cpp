/*
 * Brings a local folder of bundles in line with a content server and opens bundles from it. An
 * update runs in order: LoadVersionInfoData reads the local lists and fetches the server's,
 * CheckBundleVersions compares them and fills downLoadingBundleList, and a download routine works
 * through that queue. Arriving bytes pass CheckBundle and then _StoreBundle, which writes the
 * bundle before recording it, so the saved list tells the next run what is done. Failures meet in
 * _PrintError. The flag _nowDownloading keeps single transfers and background openings apart,
 * while the parallel download relies on the wwws vector.
 */
#include "data/assets/asset_bundle_downloader.h"

#include "core/debug.h"
#include "core/game_data_manager.h"
#include "data/assets/www_object.h"
#include "engine/assets/bundle.h"
#include "engine/base/text.h"
#include "engine/net/http.h"
#include "net/web/web_async.h"

using engine::Bundle;
using engine::Files;

ENGINE_REGISTER(AssetBundleDownloader)

namespace {

constexpr char kCategory[] = "[AssetBundle]";
constexpr char _localizationAssetBundleNamePrefix[] = "localization/";
constexpr char kNotOpened[] = "LoadBundle www.assetBundle is null : {0}, {1}";
constexpr char kTransferFailed[] = "www download error\n{0}";
constexpr char kDamaged[] = "The bundle {0} arrived damaged: {1}";
/// A bundle that arrives damaged is fetched once more before the download fails.
constexpr int kDamagedCopiesAllowed = 2;

/// What is wrong with the bytes of a bundle by the version list's size and hash; nothing when they are right.
/// A list without hashes is checked by size alone.
std::optional<std::string> CheckBundle(const AssetBundleDownloadData& bundle, std::string_view bytes)
{
    const AssetBundleVersionData& listed = bundle.assetBundleVersion;
    if (int64_t(bytes.size()) != listed.FileSize)
        return Format(kDamaged, bundle.assetBundleName,
                      Format("{0} bytes where the list says {1}", int64_t(bytes.size()), listed.FileSize));
    // An all-zero hash means that the list gave none. Size is compared first, so content of the
    // wrong length is never hashed.
    if (listed.FileHash != engine::ContentHash{} && engine::ContentHash::Of(bytes) != listed.FileHash)
        return Format(kDamaged, bundle.assetBundleName, "its content is not what the list says");
    return std::nullopt;
}
constexpr int kTransfersAtOnce = 5;
constexpr double kPlainRequestTimeout = 10;

std::optional<AssetBundleVersionList> TryParse(const std::optional<std::string>& text)
{
    try {
        return text ? std::optional{AssetBundleDownloader::VersionDataParse(*text)} : std::nullopt;
    } catch (const engine::DataError& error) {
        Debug::Log(kCategory, error.what());
        return std::nullopt;
    }
}

} // namespace

AssetBundleVersionList AssetBundleDownloader::VersionDataParse(std::string_view text)
{
    AssetBundleVersionList list;
    // A line ending of \r\n turns into two breaks; the empty line between them yields no pieces
    // and is skipped below.
    for (const std::string& line : engine::Split(engine::Replace(text, "\r", "\n"), '\n')) {
        std::vector<std::string> pieces = engine::Split(line, ',');
        std::erase(pieces, "");
        if (pieces.size() != 3 && pieces.size() != 4)
            continue;
        // A line of three fields gets an empty hash field: "a,2024011503,512" parses with size 512
        // and no hash.
        pieces.resize(4);
        // Names become paths under the mirror, for writing and for deleting, so one that leads
        // outside must not enter the list. One bad name rejects the whole list.
        if (!Files::IsContainedName(pieces[0]) ||
            !list.Add(pieces[0], AssetBundleVersionData::Parse(pieces[1], pieces[2], pieces[3])))
            throw engine::DataError(Format("The bundle name \"{0}\" is unsafe or repeated", pieces[0]));
    }
    return list;
}

void AssetBundleDownloader::Init(std::string url)
{
    baseUrl = std::move(url);
    _DestoryWWWObjs();
}

void AssetBundleDownloader::SetLocalization(std::string languageCode)
{
    localization = std::move(languageCode);
    CurrentlocalizationAssetBundleNamePrefix = Format("{0}{1}", _localizationAssetBundleNamePrefix, localization);
}

void AssetBundleDownloader::UseMirror(engine::Path folder)
{
    _mirror = std::move(folder);
    _ReadLocalData();
}

void AssetBundleDownloader::OnFrame()
{
    // Both tests are needed: a background opening in LoadBundleAsync also sets the flag but has no
    // transfer to ask.
    if (!_nowDownloading || !_download)
        return;
    curDownloadBundleprogress = _download->Progress();
    Debug::Log(kCategory,
               Format("AssetBundle Download Progress : {0} {1}", _download->Url(), curDownloadBundleprogress));
}

// Finding out what to fetch

void AssetBundleDownloader::_ReadLocalData()
{
    _localAssetBundleManifest =
        engine::Manifest::In(Bundle::OpenFile(GetLocalAssetBundlePath(assetBundleManifestName)));
    _localAssetBundleVersionData = TryParse(Files::Read(GetLocalAssetBundlePath(assetBundleVersionFile)));
}

Routine AssetBundleDownloader::LoadVersionInfoData()
{
    _assetBundleState = AssetBundleState::AssetBundle_LoadVersionData;
    _failed = false;
    // All that the folder holds is downloaded again when lost.
    GameDataManager::CheckAndCreateDirectory(_mirror);
    for (const std::string_view list : {assetBundleManifestName, assetBundleVersionFile})
        GameDataManager::ClearWayForFile(GetLocalAssetBundlePath(list));
    _ReadLocalData();

    _nowDownloading = true;
    uint32_t attempts = 0;
    // The counter rises only after a failure. With retryCount at 3, two failures each lead to
    // another request and the third ends the loop.
    do {
        _download = engine::Http::Get(baseUrl + assetBundleVersionFile);
        co_await _download;
    } while (_download->Failed() && ++attempts < retryCount);

    // Part of a list would pass for a shorter one, and good bundles would be deleted.
    const std::string text = CheckWWWDone(*_download) ? _download->Body() : "";
    _latestAssetBundleVersionData = TryParse(text).value_or(AssetBundleVersionList{});
    _nowDownloading = false;
    _download = nullptr;
    co_await engine::NextFrame();
}

Routine AssetBundleDownloader::CheckBundleVersions()
{
    downLoadingBundleList.clear();
    // Must come before the removal loop: against an empty list each local bundle would look
    // withdrawn and be deleted.
    if (_latestAssetBundleVersionData.empty())
        co_return _PrintError("Invalid asset bundle version data.");

    // With no usable local list, the server's names are taken over under a hash that matches no
    // bundle. Those for this language are then queued, and _StoreBundle has a list to update entry
    // by entry.
    if (!_localAssetBundleVersionData) {
        _localAssetBundleVersionData = _latestAssetBundleVersionData;
        for (auto& [name, entry] : *_localAssetBundleVersionData)
            entry.FileHash = AssetBundleVersionData::PlaceholderHash();
        _SaveLocalList();
    }

    co_await LoadAssetBundleManifest();
    // The failure is already reported. Leaving here keeps the local bundles, since none has been
    // deleted yet.
    if (!_serverAssetBundleManifest)
        co_return;

    for (const auto& [name, latest] : _latestAssetBundleVersionData) {
        if (!_IsOfOtherLanguage(name) && !_IsCurrent(name, latest))
            downLoadingBundleList.push_back({name, latest});
    }
    // Walks a copy, because Remove changes the list itself. The file goes first and the list is
    // saved after each removal: if the run stops in between, the next one meets the entry again,
    // and the missing file is no error.
    for (const auto& [name, entry] : AssetBundleVersionList{*_localAssetBundleVersionData}) {
        if (_latestAssetBundleVersionData.contains(name))
            continue;
        std::error_code alreadyGone;
        std::filesystem::remove(GetLocalAssetBundlePath(name), alreadyGone);
        _localAssetBundleVersionData->Remove(name);
        _SaveLocalList();
    }
    // Has to wait until the comparison is done: _IsCurrent counts a bundle as outdated while the
    // local manifest is null, and an earlier assignment would hide that it was missing.
    _localAssetBundleManifest = _serverAssetBundleManifest;
}

Routine AssetBundleDownloader::LoadAssetBundleManifest()
{
    co_await engine::Until([this] { return !_nowDownloading; });
    _nowDownloading = true;
    _assetBundleState = AssetBundleState::AssetBundleManifestCheck;
    _download = engine::Http::Get(baseUrl + assetBundleManifestName);
    co_await _download;
    const Shared<engine::HttpTransfer> answer = std::exchange(_download, nullptr);
    _nowDownloading = false;

    // Cleared first, since CheckBundleVersions takes a set pointer as success and must not see the
    // manifest of an earlier run.
    _serverAssetBundleManifest = nullptr;
    if (!CheckWWWDone(*answer))
        co_return;
    _serverAssetBundleManifest = engine::Manifest::In(Bundle::Open(answer->Body()));
    if (!_serverAssetBundleManifest) {
        constexpr char kNoManifest[] = "LoadAssetBundleManifest download.assetBundle is null";
        Debug::LogError(kNoManifest);
        co_return _PrintError(kNoManifest);
    }
    if (const auto report =
            _Write([&] { Files::Write(GetLocalAssetBundlePath(assetBundleManifestName), answer->Body()); }))
        _PrintError(*report);
}

bool AssetBundleDownloader::CheckWWWDone(const engine::HttpTransfer& transfer)
{
    if (!transfer.Failed())
        return transfer.IsDone();
    Debug::LogErrorFormat("AssetBundle WWW Error: {0} - {1} {2}", _assetBundleState, transfer.Url(), transfer.Error());
    _PrintError(
        Format("AssetBundle WWW Error\n{0}\n{1}\n{2}", _assetBundleState, transfer.Body().size(), transfer.Error()));
    return false;
}

bool AssetBundleDownloader::_IsCurrent(const std::string& name, const AssetBundleVersionData& latest) const
{
    const AssetBundleVersionData* local = _localAssetBundleVersionData->Find(name);
    // The version number plays no part: equal hash and size are enough. A lost local manifest
    // makes each bundle outdated, whatever the list says.
    return local && _localAssetBundleManifest && local->FileHash == latest.FileHash &&
           local->FileSize == latest.FileSize;
}

bool AssetBundleDownloader::_IsOfOtherLanguage(std::string_view name) const
{
    // With "localization/en" as the current prefix, "localization/fr/menu" is of another language,
    // while "localization/en/menu" and a plain "menu" are not.
    return name.starts_with(_localizationAssetBundleNamePrefix) &&
           !name.starts_with(CurrentlocalizationAssetBundleNamePrefix);
}

int64_t AssetBundleDownloader::GetDownloadAssetSize() const
{
    uint64_t total = 0; // Unsigned, since the sizes are the server's word and may be anything.
    for (const auto& [name, version] : downLoadingBundleList) {
        Debug::LogFormat(kCategory, "Size {0} : {1}", name, version.FileSize);
        // The unsigned sum wraps without undefined behaviour and converts back to the signed
        // result: 100 and -1 give 99.
        total += version.FileSize;
    }
    return static_cast<int64_t>(total);
}

// Fetching side by side

Routine AssetBundleDownloader::DownloadAssetBundle()
{
    _assetBundleState = AssetBundleState::AssetBundleDownload;
    _downloadComplete = _writeFailed = false;
    _refetched.clear();
    curDownloadBundleSize = acumDownloadBundleSize = 0;
    Debug::Log(kCategory, "[AssetBundle] Start DownloadAssetBundle");

    for (const auto& [name, version] : downLoadingBundleList) {
        wwws.push_back(WWWObject::Create(name, version, Format("{0}{1}", baseUrl, name)));
        wwws.back()->GetObject().SetParent(GetObject());
    }
    // Each call starts at most one worker, and each stored bundle starts the next, which keeps up
    // to five running. With an empty queue the first call already sets _downloadComplete.
    for (int i = 0; i < kTransfersAtOnce; ++i)
        _DownloadNextWWWObject();

    co_await engine::Until([this] { return _downloadComplete; });
    Debug::Log(kCategory, "[AssetBundle] End DownloadAssetBundle");
}

void AssetBundleDownloader::_DownloadNextWWWObject()
{
    // Running workers are still in wwws, so it is empty only after the last one has finished. With
    // seven undamaged bundles, five start at once, the first two to finish start the other two,
    // and the seventh to finish finds the vector empty.
    _downloadComplete = wwws.empty() && !_writeFailed;
    const auto waiting = std::ranges::find_if(wwws, [](const auto& worker) { return !worker->IsDownloading(); });
    if (waiting != wwws.end())
        (*waiting)->Download({this, &AssetBundleDownloader::_OnSuccessBundleDownload},
                             {this, &AssetBundleDownloader::_OnFailBundleDownload},
                             {this, &AssetBundleDownloader::_OnDownloading});
}

void AssetBundleDownloader::_OnSuccessBundleDownload(Ref<WWWObject> worker)
{
    std::erase(wwws, worker);
    worker->GetObject().Destroy();
    const AssetBundleDownloadData& bundle = worker->bundleData;
    const std::string bytes = std::exchange(worker->www, nullptr)->Body();
    if (const auto damage = CheckBundle(bundle, bytes)) {
        Debug::Log(kCategory, *damage);
        // Once more from the start; a second damaged copy ends the download.
        if (_refetched.insert(bundle.assetBundleName).second) {
            // The insert succeeds only for a name not yet refetched in this run, so a bundle gets
            // one replacement worker. It joins the end of wwws, and the freed slot goes to the
            // first one waiting.
            wwws.push_back(WWWObject::Create(bundle.assetBundleName, bundle.assetBundleVersion,
                                             Format("{0}{1}", baseUrl, bundle.assetBundleName)));
            wwws.back()->GetObject().SetParent(GetObject());
            return _DownloadNextWWWObject();
        }
        // Keeps _downloadComplete false from here on, even when the other workers finish and empty
        // wwws, so the failed run does not pass for a complete one.
        _writeFailed = true;
        return _PrintError(*damage);
    }
    if (const auto report = _StoreBundle(bundle, bytes)) {
        _writeFailed = true;
        return _PrintError(*report);
    }
    _DownloadNextWWWObject();
    Debug::LogFormat(kCategory, "[AssetBundle] Write File {0}", worker->bundleData.assetBundleName);
}

void AssetBundleDownloader::_OnFailBundleDownload(Ref<WWWObject> worker)
{
    const std::string error = worker->www ? worker->www->Error() : "";
    Debug::LogFormat(kCategory, "[AssetBundle] www download error : {0}", error);
    _PrintError(Format(kTransferFailed, error));
    // Empties wwws without setting _downloadComplete, so the waiting DownloadAssetBundle does not
    // take the empty vector for success.
    _DestoryWWWObjs();
}

void AssetBundleDownloader::_DestoryWWWObjs()
{
    for (const Ref<WWWObject>& worker : std::exchange(wwws, {})) {
        worker->Stop();
        worker->GetObject().Destroy();
    }
}

// Fetching in turn

Routine AssetBundleDownloader::DownloadAssetBundleOLD()
{
    return _DownloadInTurn(&AssetBundleDownloader::_FetchByTransfer, retryCount, 0);
}

Routine AssetBundleDownloader::DownloadAssetBundleForSimulate()
{
    // CheckWWWDone reports a failed transfer at once, so a second attempt would run after the
    // error callback; hence a single one. The last argument is a pause of one second after each
    // stored bundle.
    return _DownloadInTurn(&AssetBundleDownloader::_FetchForSimulate, 1, 1);
}

Routine AssetBundleDownloader::DownloadAssetBundleHTTPRequst()
{
    return _DownloadInTurn(&AssetBundleDownloader::_FetchByRequest, retryCount, 0);
}

Routine AssetBundleDownloader::_DownloadInTurn(Fetch fetch, uint32_t attempts, float pause)
{
    _assetBundleState = AssetBundleState::AssetBundleDownload;
    TotalDownloadCount = DownloadAssetBundleCount();
    curDownloadBundleSize = acumDownloadBundleSize = 0;

    for (int index = 0; index < DownloadAssetBundleCount(); ++index) {
        const AssetBundleDownloadData bundle = downLoadingBundleList[index];
        CurDownloadCount = index;
        curDownloadBundleName = bundle.assetBundleName;
        curDownloadBundleSize = bundle.assetBundleVersion.FileSize;

        // An engaged report means "not stored yet". It starts out engaged but empty so that the
        // first attempt runs.
        std::optional<std::string> report = "";
        int damagedCopies = 0;
        // Failed transfers, failed writes and damage all use up attempts, but damage has its own
        // lower limit. With three attempts, two damaged copies in a row end the loop early, while
        // damage, a failed transfer and damage again use up all three.
        for (uint32_t tried = 0; report && tried < attempts && damagedCopies < kDamagedCopiesAllowed; ++tried) {
            Attempt attempt;
            co_await (this->*fetch)(baseUrl + bundle.assetBundleName, bundle.assetBundleVersion.ListedBytes(),
                                    &attempt);
            const std::optional<std::string> damage =
                attempt.bytes ? CheckBundle(bundle, *attempt.bytes) : std::nullopt;
            damagedCopies += damage ? 1 : 0;
            // Damage is looked at first, so a damaged copy never reaches the mirror. Without bytes
            // the fetch's own report counts; a successful store gives nothing, which ends the
            // loop.
            report = damage ? damage : attempt.bytes ? _StoreBundle(bundle, *attempt.bytes) : attempt.report;
        }
        // _FetchForSimulate leaves the report empty because CheckWWWDone has already called
        // _PrintError; printing again would raise the error callback twice.
        if (report)
            co_return report->empty() ? void() : _PrintError(*report);
        co_await engine::Seconds(pause);
    }
}

Routine AssetBundleDownloader::_FetchByTransfer(std::string url, std::size_t listedSize, Attempt* attempt)
{
    const Shared<engine::HttpTransfer> transfer = engine::Http::Start({.url = url, .largestBody = listedSize});
    co_await transfer;
    if (transfer->Failed())
        attempt->report = Format(kTransferFailed, transfer->Error());
    else
        attempt->bytes = transfer->Body();
}

Routine AssetBundleDownloader::_FetchForSimulate(std::string url, std::size_t listedSize, Attempt* attempt)
{
    const Shared<engine::HttpTransfer> transfer = engine::Http::Start({.url = url, .largestBody = listedSize});
    co_await transfer;
    if (CheckWWWDone(*transfer))
        attempt->bytes = transfer->Body();
}

Routine AssetBundleDownloader::_FetchByRequest(std::string url, std::size_t listedSize, Attempt* attempt)
{
    WebAsync web;
    co_await web.GetResponse({.url = url, .timeout = kPlainRequestTimeout, .largestBody = listedSize});
    if (web.requestState.webResponse)
        attempt->bytes = web.requestState.webResponse->Body();
    else
        attempt->report = Format("WebAsync Error\n{0}", web.requestState.errorMessage);
}

// The mirror

std::optional<std::string> AssetBundleDownloader::_Write(const std::function<void()>& write)
{
    try {
        write();
        return std::nullopt;
    } catch (const std::system_error& error) {
        Debug::LogFormat(kCategory, "[AssetBundle] write file {0}", error.what());
        return Format("write file Exception\n{0}", error.what());
    }
}

std::optional<std::string> AssetBundleDownloader::_StoreBundle(const AssetBundleDownloadData& bundle,
                                                               std::string_view bytes)
{
    const std::string& name = bundle.assetBundleName;
    const AssetBundleVersionData& latest = bundle.assetBundleVersion;
    return _Write([&] {
        // The file is written before the list records its new state. If this throws, the entry
        // keeps its old values and the next update queues the bundle again.
        Files::Write(GetLocalAssetBundlePath(name), bytes);
        if (AssetBundleVersionData* local = _localAssetBundleVersionData->Find(name)) {
            local->FileHash = _serverAssetBundleManifest->Of(name).hash;
            local->FileSize = latest.FileSize;
        } else {
            _localAssetBundleVersionData->Add(name, latest);
        }
        Debug::LogFormat(kCategory, "[AssetBundle] Save Version Data {0}", name);
        AssetBundleVersionData::SaveAssetBundleVersionData(GetLocalAssetBundlePath(assetBundleVersionFile),
                                                           *_localAssetBundleVersionData);
        acumDownloadBundleSize += curDownloadBundleSize;
        curDownloadBundleprogress = 0;
    });
}

void AssetBundleDownloader::_SaveLocalList()
{
    const engine::Path path = GetLocalAssetBundlePath(assetBundleVersionFile);
    if (const auto report =
            _Write([&] { AssetBundleVersionData::SaveAssetBundleVersionData(path, *_localAssetBundleVersionData); }))
        _PrintError(*report);
}

bool AssetBundleDownloader::_IsListed(const std::string& bundleName)
{
    if (_localAssetBundleVersionData && _localAssetBundleVersionData->contains(bundleName))
        return true;
    _PrintError(
        Format(_localAssetBundleVersionData ? "Invalid Asset Bundle : {0}" : "AssetBundleVersionData is Null : {0}",
               bundleName));
    return false;
}

Shared<Bundle> AssetBundleDownloader::LoadBundle(const std::string& bundleName)
{
    if (!_IsListed(bundleName))
        return {};
    _assetBundleState = AssetBundleState::AssetBundleLoadBundle;
    const engine::Path path = GetLocalAssetBundlePath(bundleName);
    Shared<Bundle> bundle = Bundle::OpenFile(path);
    _nowDownloading = false;
    if (bundle)
        return bundle;

    // _IsListed has found the name, so at() cannot throw. Size 0 and the placeholder hash make
    // _IsCurrent false at the next update, which then fetches the bundle again.
    AssetBundleVersionData& entry = _localAssetBundleVersionData->at(bundleName);
    entry.FileHash = AssetBundleVersionData::PlaceholderHash();
    entry.FileSize = 0;
    // Saved before the error is raised, because the callback may restart the game and the mark
    // would be lost.
    _SaveLocalList();
    _PrintError(Format(kNotOpened, bundleName, path.string()));
    return {};
}

Routine AssetBundleDownloader::LoadBundleAsync(std::string bundleName, Callback<Shared<Bundle>> callback)
{
    if (!_IsListed(bundleName))
        co_return;
    co_await engine::Until([this] { return !_nowDownloading; });
    _nowDownloading = true;
    _assetBundleState = AssetBundleState::AssetBundleLoadBundle;
    const engine::Path path = GetLocalAssetBundlePath(bundleName);
    const auto opening = Make<engine::BundleOpening>(path);
    co_await engine::NextFrame();
    co_await opening;
    // Released before the check below: a throw with the flag still set would block the other
    // routines that wait on it.
    _nowDownloading = false;

    if (!opening->Result())
        throw engine::DataError(Format(kNotOpened, bundleName, path.string()));
    callback(opening->Result());
}

void AssetBundleDownloader::_PrintError(const std::string& error)
{
    Debug::LogFormat(kCategory, "AssetBundle _PrintError : {0}", error);
    // Set before the callback, so that HasFailed already answers true inside it.
    _failed = true;
    ErrorCallback(error);
}
