#pragma once

#include "data/assets/asset_bundle_version_data.h"

namespace engine {
class HttpTransfer;
}

/// Fetches one bundle. A stalled transfer is ended by the HTTP client's own time-out.
class WWWObject : public Component {
public:
    static Ref<WWWObject> Create(std::string bundleName, AssetBundleVersionData version, std::string url);

    /// `progress` hears how many more bytes have arrived.
    void Download(Callback<Ref<WWWObject>> success, Callback<Ref<WWWObject>> fail, Callback<int64_t> progress);
    /// Fails at once when no attempt is left.
    void Retry();
    void Stop() { StopAllRoutines(); }

    bool IsDownloading() const { return _isDownloading; }
    int GetRetryCount() const { return _retryCount; }

    AssetBundleDownloadData bundleData;
    Shared<engine::HttpTransfer> www;

private:
    void OnFrame() override { _ReportProgress(); }

    Routine _Transfer();
    void _ReportProgress();

    Callback<Ref<WWWObject>> callbackSuccess;
    Callback<Ref<WWWObject>> callbackFail;
    Callback<int64_t> callbackDown;
    float oldProgress = 0;
    std::string _uriAddress;
    bool _isDownloading = false;
    int _retryCount = 1;

    ENGINE_COMPONENT(WWWObject, Component)
};
