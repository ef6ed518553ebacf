/*
 * Fetches one file over HTTP and tells its owner through three callbacks. Download stores the
 * callbacks and enters Retry, which spends an attempt and starts _Transfer. A failed transfer goes
 * back into Retry, and that ends in the fail callback once the attempts are used up.
 */
#include "data/assets/www_object.h"

#include "engine/net/http.h"

ENGINE_REGISTER(WWWObject)

Ref<WWWObject> WWWObject::Create(std::string bundleName, AssetBundleVersionData version, std::string url)
{
    const Ref<WWWObject> worker = SceneObject::Create("WWWObject")->AddComponent<WWWObject>();
    worker->bundleData = {std::move(bundleName), version};
    worker->_uriAddress = std::move(url);
    return worker;
}

void WWWObject::Download(Callback<Ref<WWWObject>> success, Callback<Ref<WWWObject>> fail, Callback<int64_t> progress)
{
    callbackSuccess = std::move(success);
    callbackFail = std::move(fail);
    callbackDown = std::move(progress);
    Retry();
}

void WWWObject::Retry()
{
    if (_retryCount <= 0)
        return callbackFail(this);
    _isDownloading = true;
    --_retryCount;
    Stop();
    StartRoutine(_Transfer());
}

Routine WWWObject::_Transfer()
{
    www = engine::Http::Start({.url = _uriAddress, .largestBody = bundleData.assetBundleVersion.ListedBytes()});
    co_await www;
    // Reports what arrived since the last frame before the outcome is told.
    _ReportProgress();
    if (www->Failed())
        Retry();
    else
        callbackSuccess(this);
    _isDownloading = false;
}

void WWWObject::_ReportProgress()
{
    if (!www)
        return;
    // As a difference of whole bytes, so that the steps add up to the size exactly.
    const auto bytesAt = [&](double progress) {
        return engine::ToInt<int64_t>(progress * static_cast<double>(bundleData.assetBundleVersion.FileSize));
    };
    // Remembers the new progress and yields the old one: with a FileSize of 1000, going from 0.25
    // to 0.5 reports 500 - 250 = 250 bytes.
    const float before = std::exchange(oldProgress, www->Progress());
    callbackDown(bytesAt(oldProgress) - bytesAt(before));
}
