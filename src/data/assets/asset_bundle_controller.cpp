/*
 * Drives the start-up update of the asset bundles and then makes them available to the engine. The
 * downloader does the fetching, while this class moves through its states and waits on two flags
 * that the download popup clears. Both the update and the packed-bundle route end by mounting the
 * manifest and loading the localized texts. The remaining methods open bundles, format sizes and
 * split bundle paths.
 */
#include "data/assets/asset_bundle_controller.h"

#include "core/debug.h"
#include "data/assets/cdn_manager.h"
#include "data/assets/resource_manager.h"
#include "engine/assets/asset.h"
#include "engine/assets/bundle.h"
#include "engine/assets/packer.h"
#include "engine/base/text.h"
#include "engine/ui/localization.h"

ENGINE_REGISTER(AssetBundleController)

namespace {

void LogDiskSpace()
{
    std::error_code unknown;
    // The error_code form reports failure without throwing, so an unreadable disk merely skips the
    // log.
    const std::filesystem::space_info disk = std::filesystem::space(engine::Folders::Data(), unknown);
    if (unknown)
        return;
    Debug::LogFormat("[AssetBundle]", "Maximum Available Disk Space {0}", disk.capacity);
    Debug::LogFormat("[AssetBundle]", "Space Free {0}", disk.available);
    // Counted from free, not available, which can be smaller as it leaves out space reserved by
    // the system. With capacity 100, free 30 and available 25, occupied is 70, and the logged
    // figures don't add up to 100.
    Debug::LogFormat("[AssetBundle]", "Space Occupied {0}", disk.capacity - disk.free);
}

// Given to Mount as its opener, so that bundles the engine asks for go through the resource
// manager's loading.
Shared<engine::Bundle> OpenForEngine(const std::string& bundleName)
{
    return ResourceManager::Instance()->LoadAssetBundleData(bundleName, true)->m_AssetBundle;
}

} // namespace

Routine AssetBundleController::CheckAssetBundleUpdate()
{
    // Initializes the downloader with its address, so it has to precede the version requests
    // below.
    SetBaseURL(CDNManager::Instance()->GetAssetBudleDownloadURL());
    LogDiskSpace();

    state = State::VersionUpdate;
    co_await assetBundleDownloader->LoadVersionInfoData();
    state = State::CheckVersion;
    co_await assetBundleDownloader->CheckBundleVersions();
    // The error has been shown and the game will restart; loading what is there would only pile up more.
    if (assetBundleDownloader->HasFailed())
        co_return;

    if (assetBundleDownloader->DownloadAssetBundleCount() < 1) {
        state = State::End;
    } else {
        // Flags and size are set before the state changes, so whoever reacts to
        // DownloadAssetBundleStart finds them ready. Raising a flag later could undo a consent
        // already given and leave the wait below hanging.
        waitDownloadSkip = waitAssetBundleDownload = true;
        totalAssetDownloadSize = assetBundleDownloader->GetDownloadAssetSize();
        state = State::DownloadAssetBundleStart;
        co_await engine::Until([this] { return !waitAssetBundleDownload; });
        co_await assetBundleDownloader->DownloadAssetBundle();
        // Leaves before the default assets are loaded, with the state still at
        // DownloadAssetBundleStart.
        if (assetBundleDownloader->HasFailed())
            co_return;
        state = State::DownloadAssetBundleEnd;
        co_await engine::Until([this] { return !waitDownloadSkip; });
    }
    co_await LoadDefaultAssets();
}

Routine AssetBundleController::LoadDefaultAssets()
{
    co_await engine::NextFrame();
    _LoadDefaultAssetsNow();
}

void AssetBundleController::UsePackedBundles()
{
    // Comes before the loading, which takes its manifest from this same downloader. Unlike the
    // update, this route finishes within the call.
    assetBundleDownloader->UseMirror(engine::Assets::PackedFolder() / "bundles");
    _LoadDefaultAssetsNow();
}

void AssetBundleController::_LoadDefaultAssetsNow()
{
    // The manifest is mounted before the first asset is requested from a bundle.
    engine::Assets::Mount(Manifest(), &OpenForEngine);
    try {
        const Shared<engine::TextAsset> texts =
            ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::TextAsset>(
                "data_localization", engine::kDownloadedTexts, LoadedAssetType::CommonAsset);
        // A missing table is thrown as a DataError, so it reaches the error callback by the same
        // path as other data errors, and the caller carries on.
        if (!texts)
            throw engine::DataError(Format("data_localization : {0}", engine::kDownloadedTexts));
        engine::Localization::Load(texts->text);
    } catch (const engine::DataError& error) {
        _PrintError(error.what());
    }
}

// The name is taken by value because the routine outlives the call; a reference to the caller's
// string could dangle during the wait.
Routine AssetBundleController::LoadBundleAsync(std::string name, Callback<Shared<engine::Bundle>> callback)
{
    // On the downloader, so that it lets go of its turn even when the caller is stopped.
    co_await assetBundleDownloader->StartRoutine(assetBundleDownloader->LoadBundleAsync(name, callback));
}

std::string AssetBundleController::DownloadSizeText(int64_t bytes)
{
    constexpr double kBytesPerMegabyte = 1024 * 1024;
    constexpr double kLastShownDigit = 0.01;
    double megabytes = static_cast<double>(bytes) / kBytesPerMegabyte;
    // 1310720 bytes give "[1.25 MB]". 1000 bytes would round to 0.00 and are raised to 0.01, while
    // zero bytes still read "[0.00 MB]".
    if (bytes > 0)
        megabytes = std::max(megabytes, kLastShownDigit);
    return engine::Format("[{0:F2} MB]", megabytes);
}

bool AssetBundleController::IsAssetBundlePath(std::string_view path, std::vector<std::string>& bundlePath)
{
    // Reports the error but doesn't return; an empty path then yields no parts and ends as false.
    if (path.empty())
        _PrintError("Error! ResourceManager - Invalid path!!");
    // Both prefixes become line breaks, so "AssetBundle:ui_texturePath:logo" turns into a break,
    // "ui_texture", a break and "logo". The empty piece before the first break is erased below,
    // which leaves the two names.
    const std::string cut =
        engine::Replace(engine::Replace(path, AssetBundlePreFix, "\n"), AssetBundlePathPreFix, "\n");
    bundlePath = engine::Split(cut, '\n');
    std::erase(bundlePath, "");
    // Anything but exactly two names is refused, such as a plain "logo" with one. The list is
    // emptied so that the caller doesn't receive half a path.
    if (bundlePath.size() != 2)
        bundlePath.clear();
    return !bundlePath.empty();
}
