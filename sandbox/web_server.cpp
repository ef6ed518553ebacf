/*
 * Takes gateway calls, files and registered pages through one path, `_Serve`, which files the
 * visit, picks a fault for it and then answers, delays or cuts the reply. A `Producer` does the
 * real handling and is not run when the fault is a status or a ready answer. The routes run on the
 * library's worker threads, so `_mutex` guards the visits, faults, held ports and door that they
 * share with callers of the public methods. Going offline has to wake held requests before it
 * stops the library's server, and a fork waits until nothing is being served.
 */
#include "sandbox/web_server.h"

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "net/protocol/aes_cipher.h"
#include "net/protocol/web_headers.h"
#include "sandbox/handler.h"
#include "sandbox/sandbox.h"

#include <httplib.h>
#include <iostream>
#include <unistd.h>

namespace sandbox {

using httplib::Request;
using httplib::Response;

namespace {

constexpr char kHost[] = "127.0.0.1";
// A request that is held or delayed keeps its worker, so twelve of them at once leave none for
// other requests.
constexpr size_t kWorkers = 12;
constexpr size_t kVisitsKept = 1000;
constexpr int kNotFound = 404;

struct RegisteredPage {
    Page page;
    bool isAction;
};

// The map is made on first use, so pages can be registered during static initialization, whatever
// order the files are initialized in.
std::map<std::string, RegisteredPage>& Pages()
{
    static std::map<std::string, RegisteredPage> pages;
    return pages;
}

constexpr int kBadRequest = 400;
constexpr int kMethodNotAllowed = 405;

const char* ContentType(std::string_view content)
{
    // Only the first character decides, so JSON must start with its brace, without leading spaces.
    // Empty content counts as a byte stream.
    return content.starts_with('{')   ? "application/json"
           : content.starts_with('<') ? "text/html; charset=utf-8"
                                      : "application/octet-stream";
}

/// Announces all of the content and sends only its beginning.
void SendPart(Response& response, std::string content, size_t count)
{
    // One byte more than there is, so that even an empty reply falls short of its announced
    // length. A cut-off reply of 10 bytes announces 11 and sends 5. Returning false from the
    // provider then makes the library give up the connection.
    const size_t announced = content.size() + 1;
    response.set_content_provider(announced, ContentType(content), [=](size_t, size_t, httplib::DataSink& sink) {
        sink.write(content.data(), count);
        return false;
    });
}

} // namespace

bool RegisterPage(const char* path, Page page, bool isAction)
{
    // A second registration of the same path replaces the first.
    Pages()[path] = {page, isAction};
    return true;
}

Fault Fault::Refuse(const Refusal& refusal)
{
    return Answer(boost::json::serialize(Gateway::ErrorReply(refusal)));
}

WebServer::WebServer(Sandbox& server, int port) : _server(server), _port(port)
{
    SetOnline(true);
}

WebServer::~WebServer()
{
    try {
        SetOnline(false);
    } catch (const std::exception& failure) {
        // Going away all the same: the process is ending or the test is over.
        std::cerr << "The web server did not stop cleanly: " << failure.what() << '\n';
    }
}

std::string WebServer::Address() const
{
    return engine::Format("http://{0}:{1}", kHost, _port);
}

void WebServer::SetOnline(bool online)
{
    // The server object exists exactly while online, so asking for the present state again does
    // nothing.
    if (online == bool(_http))
        return;
    {
        const std::scoped_lock lock(_mutex);
        // Set before `Release`, because a request may begin to wait just after the held ports are
        // cleared. It then sees this flag and goes on; otherwise joining the listener could wait
        // for it for ever.
        _closing = !online;
    }
    if (!online) {
        Release();
        _http->stop();
        _listener.join();
        _http.reset();
        return;
    }

    _http = std::make_unique<httplib::Server>();
    _http->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // An idle connection would tie up a worker, and stopping would wait for it.
    _http->set_keep_alive_max_count(1);
    _http->set_tcp_nodelay(true);
    // The library's default would let two sandboxes share one port.
    _http->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    _AddRoutes();

    // Port 0 asks the system for a free port, and -1 stands for failure in either case. The port
    // found is stored below, so going offline and online again comes back to the same address.
    const int bound = _port == 0 ? _http->bind_to_any_port(kHost) : _http->bind_to_port(kHost, _port) ? _port : -1;
    if (bound < 0) {
        _http.reset();
        throw std::runtime_error(engine::Format("cannot listen on port {0}", _port));
    }
    _port = bound;
    _listener = std::thread([this] { _http->listen_after_bind(); });
    // Until it runs it would ignore being stopped.
    while (!_http->is_running())
        std::this_thread::yield();
}

void WebServer::_AddRoutes()
{
    _http->Post(R"((/zanto)?/gw\.php)", [this](const Request& in, Response& out) { _ServeCall(in, out); });
    _http->Get(R"(/(cdn|was)/master\.zip)", [this](const Request& in, Response& out) {
        _ServeFile(in, out, _server.options.content / "master.zip");
    });
    // A language's bundles sit a folder or two down ("localization/ko/..."); each part of the name starts with a
    // letter or digit, so that none can climb out of the bundles.
    _http->Get(R"(/cdn/AssetBundle/\w+/Android/\w+/(\w[\w.-]*(?:/\w[\w.-]*)*))",
               [this](const Request& in, Response& out) {
                   _ServeFile(in, out, _server.options.content / "bundles" / in.matches[1].str());
               });

    // Routes are made from the pages registered by now. One registered later is reached only after
    // the server has gone offline and online again.
    for (const auto& [path, registered] : Pages()) {
        const auto serve = [this, page = registered.page](const Request& in, Response& out) {
            const Query query(in.params.begin(), in.params.end());
            _Serve(in, out, {in.path}, [&](bool) {
                std::string content;
                try {
                    _server.Transact([&](World& world) { content = page(world, query); });
                } catch (const Refusal& refusal) {
                    out.status = kBadRequest;
                    content = boost::json::serialize(Gateway::ErrorReply(refusal));
                }
                return content;
            });
        };
        // A GET of an action page is turned away here without reaching `_Serve`, so it is not
        // filed as a visit and uses up no fault.
        if (registered.isAction) {
            _http->Get(path, [](const Request&, Response& out) {
                out.status = kMethodNotAllowed;
                out.set_content("This page changes the servers' state: POST to it.", "text/plain; charset=utf-8");
            });
        } else {
            _http->Get(path, serve);
        }
        _http->Post(path, serve);
    }
}

void WebServer::_ServeCall(const Request& request, Response& response)
{
    Visit visit;
    try {
        const AESCipher cipher(_server.keys.key, _server.keys.iv);
        visit.body = boost::json::parse(cipher.Decrypt(request.get_param_value("params"))).as_object();
        // A failed decryption, broken JSON, a body that is no object and a missing `api_id` all
        // end in the catch below. Such a call is refused before `_Serve`, so `Received` does not
        // show it.
        visit.target = engine::EnumName(WASAPI(visit.body.at("api_id").to_number<int>()));
    } catch (const std::exception&) {
        const Fault refusal = Fault::Refuse(Refusal("The server cannot read the request."));
        response.set_content(refusal.text, ContentType(refusal.text));
        return;
    }
    const Envelope envelope{request.get_header_value(kSessionHeader), request.get_header_value(kCallIdHeader)};
    // The visit is passed as a copy, because the producer still reads `visit.body` after `_Serve`
    // has moved its own into the list.
    _Serve(request, response, visit, [&](bool willArrive) {
        GatewayReply answer = _server.gateway.Answer(visit.body, envelope, willArrive);
        if (!answer.ticket.empty())
            response.set_header(kTicketHeader, answer.ticket);
        return boost::json::serialize(answer.body);
    });
}

void WebServer::_ServeFile(const Request& request, Response& response, const std::filesystem::path& file)
{
    _Serve(request, response, {request.path}, [&](bool) {
        const std::optional<std::string> content = engine::Files::Read(file);
        // A missing file gives an empty 404, yet the visit still counts in `Hits`.
        if (!content)
            response.status = kNotFound;
        return content.value_or("");
    });
}

class WebServer::Serving {
public:
    explicit Serving(WebServer& web) : _web(web)
    {
        std::unique_lock lock(_web._mutex);
        _web._door.wait(lock, [this] { return !_web._doorShut; });
        ++_web._serving;
    }
    Serving(const Serving&) = delete;
    Serving& operator=(const Serving&) = delete;
    ~Serving()
    {
        {
            const std::scoped_lock lock(_web._mutex);
            --_web._serving;
        }
        // Both requests waiting for the door to open and a fork waiting for the count to reach 0
        // sleep on `_door`. Waking just one could wake the wrong kind.
        _web._door.notify_all();
    }

private:
    WebServer& _web;
};

pid_t WebServer::ForkWhileIdle()
{
    {
        std::unique_lock lock(_mutex);
        // The door shuts before the wait, so the count can only fall: new requests stop in
        // `Serving`, and held ones stop at the end of `_Wait`.
        _doorShut = true;
        _door.wait(lock, [this] { return _serving == 0; });
    }
    const pid_t forked = fork();
    // The parent reopens the door, also when the fork failed with -1. The child, which gets 0,
    // leaves its copy shut.
    if (forked != 0) {
        {
            const std::scoped_lock lock(_mutex);
            _doorShut = false;
        }
        _door.notify_all();
    }
    return forked;
}

void WebServer::_Serve(const Request& request, Response& response, Visit visit, const Producer& produce)
{
    const Serving serving(*this);
    const auto [fault, serial] = _Admit(std::move(visit));
    switch (fault.kind) {
    case Fault::Kind::Status: response.status = fault.status; break;
    case Fault::Kind::Answer: response.set_content(fault.text, ContentType(fault.text)); break;
    // The reply is lost but the call is still handled, so its effects remain and a client that
    // retries meets them.
    case Fault::Kind::Drop: SendPart(response, produce(false), 0); break;
    case Fault::Kind::CutOff: {
        const std::string content = produce(false);
        SendPart(response, content, content.size() / 2);
        break;
    }
    case Fault::Kind::Hold:
    case Fault::Kind::Delay: _Wait(fault, request.remote_port); [[fallthrough]];
    case Fault::Kind::None: {
        const std::string content = produce(true);
        response.set_content(content, ContentType(content));
        // Only whole replies reach this line, so visits that were cut off, dropped or answered by
        // a fault stay without a reply.
        _Remember(serial, content);
        break;
    }
    }
}

std::pair<Fault, uint64_t> WebServer::_Admit(Visit visit)
{
    const std::scoped_lock lock(_mutex);
    if (_visits.size() == kVisitsKept)
        _visits.pop_front();
    visit.serial = ++_lastSerial;
    const std::string& target = _visits.emplace_back(std::move(visit)).target;

    // The first fault that fits and has times left wins. Paths match by their end, so
    // "/master.zip" fits both "/cdn/master.zip" and "/was/master.zip", while an API's name must
    // match in full. Used-up faults stay in the list with 0 times and are passed over.
    for (Injected& injected : _faults) {
        const bool isPath = target.starts_with('/');
        if (injected.times > 0 && (isPath ? target.ends_with(injected.pathEnd) : target == injected.pathEnd)) {
            --injected.times;
            return {injected.fault, _lastSerial};
        }
    }
    // The order of these tests matters: files, pages and calls that met an injected fault draw no
    // number, so they do not shift the seeded stream. With one in 4, a draw from 1 to 4 hits when
    // it is 1.
    if (_unsettledOneIn > 0 && !target.starts_with('/') &&
        std::uniform_int_distribution(1, _unsettledOneIn)(_unsettledDraws) == 1) {
        ++_unsettled;
        return {_unsettling[std::uniform_int_distribution<size_t>(0, _unsettling.size() - 1)(_unsettledDraws)],
                _lastSerial};
    }
    // The general latency applies only when no other fault was picked, so it never adds to one.
    return {_server.options.latency > 0 ? Fault::Delay(_server.options.latency) : Fault{}, _lastSerial};
}

void WebServer::_Remember(uint64_t serial, const std::string& reply)
{
    {
        const std::scoped_lock lock(_mutex);
        const auto visit = std::ranges::find(_visits, serial, &Visit::serial);
        if (visit == _visits.end() || visit->target.starts_with('/'))
            return; // Files and pages are not kept.
    }
    boost::system::error_code error;
    // Parsing runs without the lock so that a long reply does not hold up other requests. The
    // visit is searched for again afterwards, since the list may have changed and dropped it
    // meanwhile.
    boost::json::value parsed = boost::json::parse(reply, error);
    const std::scoped_lock lock(_mutex);
    const auto visit = std::ranges::find(_visits, serial, &Visit::serial);
    if (!error && parsed.is_object() && visit != _visits.end())
        visit->reply = std::move(parsed.as_object());
}

void WebServer::_Wait(const Fault& fault, int clientPort)
{
    std::unique_lock lock(_mutex);
    _heldPorts.insert(clientPort);
    // A request held back holds nothing else, so a fork need not wait for it.
    --_serving;
    _door.notify_all();
    // `Release` works by emptying the set of ports, so it ends delays early as well as holds. The
    // condition also covers wake-ups without cause.
    const auto mayGoOn = [&] { return _closing || !_heldPorts.contains(clientPort); };
    if (fault.kind == Fault::Kind::Hold)
        _released.wait(lock, mayGoOn);
    else
        _released.wait_for(lock, std::chrono::duration<double>(fault.seconds), mayGoOn);
    _heldPorts.erase(clientPort);
    // The request counts as served again only once the door is open, under the same lock, so it
    // cannot slip in during a fork. The count taken off above must be put back, because `Serving`
    // subtracts it at the end.
    _door.wait(lock, [this] { return !_doorShut; });
    ++_serving;
}

void WebServer::Inject(std::string pathEnd, Fault fault, int times)
{
    const std::scoped_lock lock(_mutex);
    _faults.push_back({std::move(pathEnd), std::move(fault), times});
}

void WebServer::Unsettle(int oneIn, std::vector<Fault> faults, uint32_t seed)
{
    const std::scoped_lock lock(_mutex);
    // An empty list switches this off, which keeps `_Admit` from picking out of no faults, where
    // the size less 1 would wrap around.
    _unsettledOneIn = faults.empty() ? 0 : oneIn;
    _unsettling = std::move(faults);
    _unsettledDraws.seed(seed);
    _unsettled = 0;
}

int WebServer::Unsettled() const
{
    const std::scoped_lock lock(_mutex);
    return _unsettled;
}

void WebServer::ClearFaults()
{
    const std::scoped_lock lock(_mutex);
    // Requests that are already waiting stay held; only `Release` or going offline frees them
    // before their time.
    _faults.clear();
    _unsettledOneIn = 0;
}

void WebServer::Release()
{
    const std::scoped_lock lock(_mutex);
    _heldPorts.clear();
    _released.notify_all();
}

bool WebServer::IsHolding(int clientPort) const
{
    const std::scoped_lock lock(_mutex);
    return _heldPorts.contains(clientPort);
}

std::vector<JsonObject> WebServer::Received(WASAPI api) const
{
    const std::scoped_lock lock(_mutex);
    std::vector<JsonObject> bodies;
    for (const Visit& visit : _visits) {
        if (visit.target == engine::EnumName(api))
            bodies.push_back(visit.body);
    }
    return bodies;
}

std::vector<JsonObject> WebServer::Replies(WASAPI api) const
{
    const std::scoped_lock lock(_mutex);
    std::vector<JsonObject> replies;
    for (const Visit& visit : _visits) {
        // Calls without a kept reply are skipped, so an index here need not point to the same call
        // in `Received`.
        if (visit.target == engine::EnumName(api) && visit.reply)
            replies.push_back(*visit.reply);
    }
    return replies;
}

int WebServer::Hits(std::string_view pathEnd) const
{
    const std::scoped_lock lock(_mutex);
    return int(std::ranges::count_if(_visits, [&](const Visit& visit) { return visit.target.ends_with(pathEnd); }));
}

} // namespace sandbox
