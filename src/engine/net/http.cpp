/*
 * Runs HTTP transfers over one libcurl multi handle, which a pump moves on in the input phase of
 * each frame. Http::Start only queues a transfer; the pump's next pass opens its connection,
 * libcurl's callbacks fill the headers and body, and _Finish stores the outcome and drops the
 * connection. The pump holds weak pointers, so a transfer lives as long as its callers keep it,
 * and its end takes its handle out of the multi. While a record is replayed, no connection is
 * opened and the recorded parts are handed over instead.
 */
#include "engine/net/http.h"

#include "engine/base/date_time.h"
#include "engine/base/format.h"
#include "engine/base/global.h"
#include "engine/base/patience.h"
#include "engine/base/text.h"
#include "engine/net/frame_pace.h"
#include "engine/net/recording.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

#include <curl/curl.h>

#include <chrono>

namespace engine {

namespace {

constexpr long kMostRedirects = 5;
constexpr int kFirstErrorStatus = 400;
constexpr char kProtocols[] = "http,https";

using Multi = std::shared_ptr<CURLM>;

/// The host that libcurl itself would take from the address, so that no user name or odd spelling misleads.
std::string HostOf(const std::string& url)
{
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    char* host = nullptr;
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK)
        return {};
    std::string copy = ToLower(host);
    curl_free(host);
    return copy;
}

// Whole names are compared, so "localhost.other" does not match. libcurl hands back an IPv6 host
// with its brackets.
bool IsLoopback(const std::string& url)
{
    const std::string host = HostOf(url);
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

} // namespace

/// libcurl's side of one transfer.
struct HttpTransfer::Connection {
    Connection(HttpTransfer& transfer, Multi multi) : transfer(transfer), multi(std::move(multi))
    {
        const HttpRequest& request = transfer._request;
        Set(CURLOPT_URL, request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, kProtocols);
        // A redirect may never lead from HTTPS down to HTTP.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("https") ? "https" : kProtocols);
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        // A sixth redirect ends the transfer with libcurl's own error text.
        Set(CURLOPT_MAXREDIRS, kMostRedirects);
        Set(CURLOPT_SSL_VERIFYPEER, 1L);
        // With 2, the certificate must also name the host that was asked for; checking the peer
        // alone would accept a valid certificate of some other host.
        Set(CURLOPT_SSL_VERIFYHOST, 2L);
        Set(CURLOPT_NOSIGNAL, 1L);
        // Without keepAlive the connection is closed after the transfer instead of waiting in the
        // multi's pool for the next one.
        Set(CURLOPT_FORBID_REUSE, long(!request.keepAlive));
        if (IsLoopback(request.url))
            Set(CURLOPT_PROXY, "");

        // _Perform gets back from a finished easy handle to this object through the private
        // pointer, and the callbacks receive the same pointer as `self`. The object must therefore
        // stay at one address while the handle lives.
        Set(CURLOPT_PRIVATE, this);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_WRITEFUNCTION, &OnBody);
        Set(CURLOPT_HEADERDATA, this);
        Set(CURLOPT_HEADERFUNCTION, &OnHeader);
        SetMethodAndHeaders(request);
        curl_multi_add_handle(this->multi.get(), easy);
    }

    ~Connection()
    {
        // The handle has to leave the multi before it is cleaned up. The header list goes last,
        // because libcurl keeps only a pointer to it.
        curl_multi_remove_handle(multi.get(), easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // curl_easy_setopt is variadic and converts nothing, so the value must already have the
    // option's type: long for flags, curl_off_t for large sizes.
    void Set(CURLoption option, auto value) { curl_easy_setopt(easy, option, value); }

    template <class T>
    T Get(CURLINFO info) const
    {
        // libcurl writes through an untyped pointer, so T must be exactly what `info` calls for.
        // The value stays zero if the query fails.
        T value{};
        curl_easy_getinfo(easy, info, &value);
        return value;
    }

    void SetMethodAndHeaders(const HttpRequest& request)
    {
        // GET is libcurl's default and sets nothing, so a body given with it is not sent. Other
        // methods but HEAD are set up as a POST, and a custom name such as PUT then replaces just
        // the word in the request line.
        if (request.method == "HEAD") {
            Set(CURLOPT_NOBODY, 1L);
        } else if (request.method != "GET") {
            // The explicit size lets a body contain zero bytes; libcurl would otherwise measure it
            // as a C string.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
            // libcurl does not copy these bytes, so the request's body must stay unchanged until
            // the connection is gone.
            Set(CURLOPT_POSTFIELDS, request.body.data());
            if (request.method != "POST")
                Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        for (const auto& [name, value] : request.headers)
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
        Set(CURLOPT_HTTPHEADER, headers);
    }

    static size_t OnBody(char* bytes, size_t, size_t count, Connection* self)
    {
        // The piece that would cross the limit is refused whole: with 90 bytes held and a limit of
        // 100, 10 more are taken but 11 are not. Returning 0 makes libcurl abort with a write
        // error, and the flag lets _Perform report the real cause.
        if (self->transfer._body.size() + count > self->transfer._request.largestBody) {
            self->tooLarge = true;
            return 0;
        }
        self->transfer._body.append(bytes, count);
        self->lastHeard = Time::RealNow();
        return count;
    }

    static size_t OnHeader(char* bytes, size_t, size_t count, Connection* self)
    {
        const std::string_view line(bytes, count);
        // "HTTP/1.1 404 Not Found" leaves "404 Not Found", which becomes the error text for a
        // status of 400 or more.
        if (line.starts_with("HTTP/") && line.find(' ') != line.npos) {
            self->statusText = Trim(line.substr(line.find(' ')));
            // A redirect's headers are not the answer's.
            self->transfer._headers.clear();
        } else if (const size_t colon = line.find(':'); colon != line.npos) {
            // The split is at the first colon, so a value may contain more of them. The blank line
            // that ends the headers has none and is skipped.
            self->transfer._headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        }
        self->lastHeard = Time::RealNow();
        return count;
    }

    HttpTransfer& transfer;
    Multi multi;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    std::string statusText;
    bool tooLarge = false;
    // Starts at the opening, so that a server that never answers runs into the time-out too.
    double lastHeard = Time::RealNow();
};

/// Moves all transfers on at the start of each frame.
class HttpPump : public Object {
public:
    HttpPump() { World::On(Phase::Input).Add(this, &HttpPump::_Pump); }

    void Add(const Shared<HttpTransfer>& transfer)
    {
        // Replay needs the id as well, to match recorded parts to transfers. With the mode off it
        // stays -1, which _Record skips.
        if (Recording::CurrentMode() != Recording::Mode::Off)
            transfer->_recordId = Recording::NoteTransferStart(transfer->_request.method, transfer->_request.url);
        _transfers.push_back(transfer.Pointer());
    }

    std::function<bool(int)> isHeld;

private:
    void _Pump()
    {
        // The loops below lock without checking and rely on this. A transfer that ends during this
        // pass stays listed until the next, so _Record still sees its end.
        std::erase_if(_transfers, [](const auto& weak) { return weak.expired() || weak.lock()->IsDone(); });
        if (Recording::IsReplaying())
            return _Replay();
        for (const auto& weak : _transfers) {
            HttpTransfer& transfer = *weak.lock();
            _Open(transfer);
            if (net::FramesRunAhead())
                _WaitFor(transfer);
        }
        if (!_transfers.empty())
            _Perform();
        // Silence is measured after libcurl has run, so that bytes which came in during a long
        // frame count first. A finished transfer has no connection, hence the order of the tests.
        for (const auto& weak : _transfers) {
            HttpTransfer& transfer = *weak.lock();
            if (!transfer.IsDone() && Time::RealNow() - transfer._connection->lastHeard > transfer._request.timeout)
                _TimeOut(transfer);
        }
        if (Recording::IsRecording())
            _Record();
    }

    /// What each transfer received in this frame.
    void _Record()
    {
        for (const auto& weak : _transfers) {
            HttpTransfer& transfer = *weak.lock();
            // An end is recorded even without new bytes, since it carries the status and error,
            // but only once.
            if (transfer._recordId < 0 || transfer._recordedEnd ||
                (transfer._body.size() == transfer._recordedBytes && !transfer.IsDone()))
                continue;
            // _Finish has already dropped the connection when the last part is noted, so that part
            // announces 0; Progress gives 1 by then anyway.
            const int64_t announced =
                transfer._connection ? transfer._connection->Get<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T) : 0;
            Recording::NoteTransferPart({.transfer = transfer._recordId,
                                         .bytes = transfer._body.substr(transfer._recordedBytes),
                                         .announcedLength = announced,
                                         .finished = transfer.IsDone(),
                                         .status = transfer._status,
                                         .error = transfer._error,
                                         .timedOut = transfer._timedOut});
            transfer._recordedBytes = transfer._body.size();
            transfer._recordedEnd = transfer.IsDone();
        }
    }

    /// Hands over what the record says arrived in this frame.
    void _Replay()
    {
        for (const RecordedTransferPart& part : Recording::TransferPartsOfStep()) {
            const auto found = std::ranges::find_if(
                _transfers, [&](const auto& weak) { return weak.lock()->_recordId == part.transfer; });
            // The caller may have let go of the transfer.
            if (found == _transfers.end())
                continue;
            HttpTransfer& transfer = *found->lock();
            transfer._body += part.bytes;
            transfer._announcedLength = part.announcedLength;
            if (part.finished) {
                transfer._status = part.status;
                transfer._timedOut = part.timedOut;
                transfer._Finish(part.error);
            }
        }
    }

    void _Open(HttpTransfer& transfer) const
    {
        // Each pass calls this for the whole list, so transfers already under way are left alone.
        if (transfer.IsDone() || transfer._connection)
            return;
        // libcurl would guess at a scheme. Plain HTTP stays on this machine, where nobody can listen in.
        const std::string url = ToLower(transfer.Url());
        if (url.starts_with("https://") || (url.starts_with("http://") && IsLoopback(transfer.Url())))
            transfer._connection = std::make_unique<HttpTransfer::Connection>(transfer, _multi);
        else if (url.starts_with("http://"))
            transfer._Finish("Only HTTPS may leave this machine");
        else
            transfer._Finish("Not an HTTP address");
    }

    void _WaitFor(HttpTransfer& transfer)
    {
        constexpr int kPollMilliseconds = 1;
        const auto giveUp =
            std::chrono::steady_clock::now() + Patient(std::chrono::duration<double>(transfer._request.timeout));
        // _Perform moves every open transfer, so others may finish during this wait too.
        for (_Perform(); !transfer.IsDone(); _Perform()) {
            if (isHeld && isHeld(int(transfer._connection->Get<long>(CURLINFO_LOCAL_PORT))))
                return;
            if (std::chrono::steady_clock::now() > giveUp)
                return _TimeOut(transfer);
            // Sleeps until a socket stirs, but at most 1 ms, so that the hold check and the
            // deadline are soon looked at again.
            curl_multi_poll(_multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
        }
    }

    void _Perform() const
    {
        int count = 0;
        curl_multi_perform(_multi.get(), &count);
        while (const CURLMsg* message = curl_multi_info_read(_multi.get(), &count)) {
            HttpTransfer::Connection* connection = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &connection);
            HttpTransfer& transfer = connection->transfer;
            // All that is needed from the connection is read before _Finish, which destroys it
            // together with the easy handle that the message names.
            transfer._status = int(connection->Get<long>(CURLINFO_RESPONSE_CODE));
            // The order matters: an oversized body also shows up as a libcurl error, and a bad
            // status is none to libcurl, so it is tested after those.
            if (message->data.result == CURLE_COULDNT_RESOLVE_HOST)
                transfer._Finish(HttpTransfer::kUnknownHost);
            else if (connection->tooLarge)
                transfer._Finish("The answer is larger than allowed");
            else if (message->data.result != CURLE_OK)
                transfer._Finish(curl_easy_strerror(message->data.result));
            else if (transfer._status >= kFirstErrorStatus)
                transfer._Finish(connection->statusText);
            else
                transfer._Finish({});
        }
    }

    static void _TimeOut(HttpTransfer& transfer)
    {
        transfer._timedOut = true;
        transfer._Finish("Timed out");
    }

    /// Shared with the connections, which may outlast a reset of the world.
    Multi _multi{curl_multi_init(), curl_multi_cleanup};
    std::vector<std::weak_ptr<HttpTransfer>> _transfers;
};

namespace {
Global<HttpPump> pump;
}

HttpTransfer::HttpTransfer(HttpRequest request) : _request(std::move(request)) {}

// Defined here because unique_ptr needs the complete Connection to delete it.
HttpTransfer::~HttpTransfer() = default;

float HttpTransfer::Progress() const
{
    if (_done)
        return 1;
    const curl_off_t length =
        _connection ? _connection->Get<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T) : _announcedLength;
    // libcurl gives -1 for an unknown length, which counts as no progress. 50 bytes of an
    // announced 200 give 0.25.
    return length > 0 ? std::min(1.0f, float(_body.size()) / float(length)) : 0;
}

std::string HttpTransfer::Header(std::string_view name) const
{
    const std::string wanted = ToLower(name);
    for (const auto& [key, value] : _headers) {
        if (ToLower(key) == wanted)
            return value;
    }
    return {};
}

// An empty error means success. It is taken by value because the caller may pass the connection's
// own statusText, which dies with the reset.
void HttpTransfer::_Finish(std::string error)
{
    _error = std::move(error);
    _done = true;
    _connection.reset();
}

Shared<HttpTransfer> Http::Start(HttpRequest request)
{
    const auto transfer = Make<HttpTransfer>(std::move(request));
    pump->Add(transfer);
    return transfer;
}

Shared<HttpTransfer> Http::Get(std::string url)
{
    return Start({.url = std::move(url)});
}

// The url, method and body in `options` are overwritten. Fields a = "1" and b = "x y" become
// "a=1&b=x%20y", and libcurl adds the form content type unless a header sets another.
Shared<HttpTransfer> Http::PostForm(std::string url, const HttpFields& fields, HttpRequest options)
{
    std::vector<std::string> pairs;
    for (const auto& [name, value] : fields)
        pairs.push_back(UrlEncode(name) + "=" + UrlEncode(value));
    options.url = std::move(url);
    options.method = "POST";
    options.body = Join(pairs, "&");
    return Start(std::move(options));
}

std::string Http::UrlEncode(std::string_view text)
{
    // A length of 0 would make libcurl measure the text itself.
    if (text.empty())
        return {};
    // The explicit length matters, as a string_view need not end in a zero. The result is
    // libcurl's allocation, so curl_free releases it after the copy.
    const std::unique_ptr<char, decltype(&curl_free)> encoded(curl_easy_escape(nullptr, text.data(), int(text.size())),
                                                              curl_free);
    return encoded.get();
}

void Http::SetHoldCheck(std::function<bool(int)> isHeld)
{
    pump->isHeld = std::move(isHeld);
}

} // namespace engine
