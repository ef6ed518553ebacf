#pragma once

#include "core/singleton.h"
#include "data/assets/asset_bundle_downloader.h"

ENGINE_ENUM(AssetBundleControllerState, Idle, VersionUpdate, CheckVersion, DownloadAssetBundleStart,
            DownloadAssetBundleEnd, End);

/// The way in to the bundles: runs the update at start-up, and afterwards opens them for the resource manager.
class AssetBundleController : public Singleton<AssetBundleController> {
public:
    using State = AssetBundleControllerState;

    void SetBaseURL(std::string url) { assetBundleDownloader->Init(std::move(url)); }
    /// "ko" or "en". It must be known before the update.
    void SetLocalization(std::string code) { assetBundleDownloader->SetLocalization(std::move(code)); }
    void SetErrorCallBack(Callback<const std::string&> callback) { assetBundleDownloader->ErrorCallback = callback; }

    /// Brings the mirror up to date, waiting for the player's consent and touch when there is something to fetch.
    Routine CheckAssetBundleUpdate();
    /// For tests and tools: works straight from the bundles that the build packed, with no server and no update.
    void UsePackedBundles();

    Shared<engine::Bundle> LoadBundle(const std::string& name) { return assetBundleDownloader->LoadBundle(name); }
    Routine LoadBundleAsync(std::string name, Callback<Shared<engine::Bundle>> callback);
    const Shared<engine::Manifest>& Manifest() const { return assetBundleDownloader->Manifest(); }
    const std::string& CurrentLocalizationAssetBundlePrefix() const
    {
        return assetBundleDownloader->CurrentlocalizationAssetBundleNamePrefix;
    }

    /// A download's size in megabytes with two decimals, as "[1.25 MB]". A size under the last shown digit reads
    /// as that digit, so that something to download never looks like nothing.
    static std::string DownloadSizeText(int64_t bytes);

    /// Cuts "AssetBundle:ui_texturePath:logo" into its two names.
    bool IsAssetBundlePath(std::string_view path, std::vector<std::string>& bundlePath);

    float CurDownloadProgress() const { return assetBundleDownloader->curDownloadBundleprogress; }
    int CurDownloadCount() const { return assetBundleDownloader->CurDownloadCount; }
    int TotalDownloadCount() const { return assetBundleDownloader->TotalDownloadCount; }
    const std::string& CurDownloadBundleName() const { return assetBundleDownloader->curDownloadBundleName; }
    int64_t CurDownloadBundleSize() const { return assetBundleDownloader->curDownloadBundleSize; }
    int64_t AcumDownloadBundleSize() const { return assetBundleDownloader->acumDownloadBundleSize; }

    State state = State::Idle;
    int64_t totalAssetDownloadSize = 0;
    /// The download popup clears these two: on consent, and on the touch after the download.
    bool waitAssetBundleDownload = false;
    bool waitDownloadSkip = false;

private:
    Routine LoadDefaultAssets();
    void OnCreate() override { assetBundleDownloader = GetObject().GetOrAddComponent<AssetBundleDownloader>(); }

    void _LoadDefaultAssetsNow();
    void _PrintError(const std::string& error) { assetBundleDownloader->ErrorCallback(error); }

    Ref<AssetBundleDownloader> assetBundleDownloader;
    static constexpr char AssetBundlePreFix[] = "AssetBundle:";
    static constexpr char AssetBundlePathPreFix[] = "Path:";

    ENGINE_COMPONENT(AssetBundleController, Component)
};
