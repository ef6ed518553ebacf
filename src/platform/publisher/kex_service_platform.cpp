/*
 * Builds a service's address from its description, sends it and keeps the transfer for later
 * questions. CreateWWW polls once a frame until the transfer ends or its time runs out; IsError,
 * GetURL and Result then read _www.
 */
#include "platform/publisher/kex_service_platform.h"

#include "core/ceo.h"
#include "engine/net/http.h"
#include "platform/kex_request_manager.h"

KexServicePlatform::KexServicePlatform(Description description) : _description{std::move(description)} {}

Routine KexServicePlatform::CreateWWW()
{
    if (UseLoadingIndicator())
        CEO::Instance()->ShowLoadingIndicator(true);
    _isConnectFail = false;

    // The first attempt is not a retry: with retryCountMax 2 and 5 seconds each, it gives up after
    // three attempts, about 15 seconds.
    for (int attempt = 0; attempt <= _description.retryCountMax; ++attempt) {
        _www = _Send(CreateURL());
        const float deadline = Time::RealNow() + _description.timeOutSecond;
        while (!_www->IsDone() && Time::RealNow() < deadline)
            co_await engine::NextFrame();
        // A transfer that ended in failure also stops here; IsError tells it apart.
        if (_www->IsDone())
            co_return;
    }
    // Dropping the unfinished transfer makes IsError true and Result empty.
    _www = nullptr;
    _isConnectFail = true;
}

bool KexServicePlatform::IsError() const
{
    return !_www || _www->Failed();
}

std::string KexServicePlatform::GetURL() const
{
    return _www ? _www->Url() : CreateURL();
}

Shared<KexServiceResult> KexServicePlatform::Result() const
{
    // Parsed anew at each call, so callers should keep the pointer.
    return IsError() ? nullptr : ParseResult(_www->Body());
}

Shared<engine::HttpTransfer> KexServicePlatform::_Send(const std::string& address) const
{
    return engine::Http::Get(address);
}

std::string KexServicePlatform::CreateURL() const
{
    std::string address = _description.url;
    if (!_description.parameter.empty())
        address += "?" + KexRequestManager::GetKexServiceParam(_description.parameter) + GetStringMD5Format();
    std::erase(address, ' ');
    return address;
}

std::string KexServicePlatform::GetStringMD5Format() const
{
    if (_description.MD5_Parameter.empty())
        return {};
    return "&kex_fp=" + KexRequestManager::GetMD5HashString(_description.MD5_Parameter);
}
