#pragma once

#include "platform/publisher/kex_results.h"

namespace engine {
class HttpTransfer;
}

/// One call to a service of the publisher, from its address to its reply.
class KexServicePlatform {
public:
    static constexpr float kShortTimeOut = 5;

    /// What tells one service from another. Both templates take the placeholders of GetKexServiceParam.
    struct Description {
        std::string url;
        /// The template of the query.
        std::string parameter;
        /// The template of the text whose MD5 is appended to the query.
        std::string MD5_Parameter;
        float timeOutSecond = kLongTimeOut;
        /// Only a time-out is retried.
        int retryCountMax = 0;
        bool UseLoadingIndicator = true;
    };

    explicit KexServicePlatform(Description description);
    virtual ~KexServicePlatform() = default;

    /// Sends the request and waits for its end.
    Routine CreateWWW();

    /// Also true before any request has run.
    bool IsError() const;
    /// The request timed out with no retry left.
    bool IsConnectFail() const { return _isConnectFail; }
    bool UseLoadingIndicator() const { return _description.UseLoadingIndicator; }
    /// The address that was requested, or else the one that would be. It can hold the player's ids: do not log it.
    std::string GetURL() const;
    /// Empty after an error and for a reply that cannot be read.
    Shared<KexServiceResult> Result() const;

protected:
    virtual Shared<engine::HttpTransfer> _Send(const std::string& address) const;
    virtual Shared<KexServiceResult> ParseResult(std::string_view json) const { return KexServiceResult::Parse(json); }

private:
    std::string CreateURL() const;
    std::string GetStringMD5Format() const;

    Description _description;
    bool _isConnectFail = false;
    Shared<engine::HttpTransfer> _www;
    static constexpr float kLongTimeOut = 15;
};
