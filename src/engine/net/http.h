#pragma once

#include "engine/base/shared.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Names and values in order: the fields of a form, or the headers of a request.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string url{};
    std::string method = "GET";
    HttpFields headers{};
    std::string body{};
    bool keepAlive = true;
    /// The transfer fails once nothing has arrived for this many seconds.
    double timeout = 30;
    /// A body that grows past this fails the transfer, so that a server cannot fill the memory.
    std::size_t largestBody = kLargestDownload;

    /// More than any file of the game.
    static constexpr std::size_t kLargestDownload = std::size_t{1} << 30;
};

/// One request on its way. It advances between frames and is never done in the frame that started it.
/// Letting go of the last pointer to it abandons the transfer.
///
///     auto download = engine::Http::Get(url);
///     co_await download;
///     if (download->Failed()) ...
class HttpTransfer {
public:
    /// The error of a transfer to a host whose name cannot be looked up.
    static constexpr char kUnknownHost[] = "NameResolutionFailure";

    explicit HttpTransfer(HttpRequest request);
    ~HttpTransfer();

    bool IsDone() const { return _done; }
    /// No connection, a time-out, a body cut short and a status of 400 or more are all failures.
    bool Failed() const { return !_error.empty(); }
    /// Empty unless the transfer failed; for a bad status it reads like "404 Not Found".
    const std::string& Error() const { return _error; }
    bool TimedOut() const { return _timedOut; }
    int Status() const { return _status; }

    const std::string& Url() const { return _request.url; }
    /// The bytes received so far.
    const std::string& Body() const { return _body; }
    /// The value of a header of the answer, matched without regard to case; empty when it had none.
    std::string Header(std::string_view name) const;
    /// From 0 to 1; stays at 0 until the end when the server announces no length.
    float Progress() const;

private:
    friend class HttpPump;
    struct Connection;

    void _Finish(std::string error);

    HttpRequest _request;
    std::unique_ptr<Connection> _connection;
    /// Ties it to the record of the run, when there is one.
    int32_t _recordId = -1;
    size_t _recordedBytes = 0;
    bool _recordedEnd = false;
    /// The length that the server announced, when the bytes come from a record.
    int64_t _announcedLength = 0;
    std::string _body;
    HttpFields _headers;
    std::string _error;
    int _status = 0;
    bool _done = false;
    bool _timedOut = false;
};

/// HTTP and HTTPS, with certificates verified. Any other kind of address fails.
namespace Http {

Shared<HttpTransfer> Start(HttpRequest request);
Shared<HttpTransfer> Get(std::string url);
/// Posts `fields` as a URL-encoded form, with these headers and limits.
Shared<HttpTransfer> PostForm(std::string url, const HttpFields& fields, HttpRequest options = {});

/// Percent-encodes everything but letters, digits and "-._~".
std::string UrlEncode(std::string_view text);

/// On the virtual clock a frame waits for the transfers of the frame before, one after the other, so that
/// replies land on the same frame in every run. A test server that is keeping an answer back on purpose
/// says so through `isHeld`, which is given the port that the transfer comes from; time then moves on.
void SetHoldCheck(std::function<bool(int clientPort)> isHeld);

} // namespace Http

} // namespace engine
