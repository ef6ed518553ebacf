#pragma once

#include "net/protocol/was_api.h"
#include "sandbox/world.h"

#include <condition_variable>
#include <deque>
#include <random>
#include <set>
#include <sys/types.h>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace sandbox {

/// Something to go wrong with a request.
struct Fault {
    enum class Kind { None, Hold, Delay, Status, Answer, CutOff, Drop };

    /// Keeps the request waiting until `WebServer::Release`, then handles it.
    static Fault Hold() { return {Kind::Hold}; }
    /// The same for a stretch of real time.
    static Fault Delay(double seconds) { return {.kind = Kind::Delay, .seconds = seconds}; }
    /// Answers with an HTTP status and does not handle the request.
    static Fault Status(int status) { return {.kind = Kind::Status, .status = status}; }
    /// Answers with this text and does not handle the request.
    static Fault Answer(std::string text) { return {.kind = Kind::Answer, .text = std::move(text)}; }
    /// Answers with an error object and does not handle the request.
    static Fault Refuse(const Refusal& refusal);
    /// Handles the request, and hangs up halfway through the reply.
    static Fault CutOff() { return {Kind::CutOff}; }
    /// Handles the request, and hangs up before the reply.
    static Fault Drop() { return {Kind::Drop}; }

    Kind kind = Kind::None;
    double seconds = 0;
    int status = 0;
    std::string text;
};

/// The sandbox's HTTP side, on loopback: the gateway, the content server and the registered pages.
class WebServer {
public:
    static constexpr int kAlways = std::numeric_limits<int>::max();

    /// Port 0 picks a free one.
    WebServer(Sandbox& server, int port);
    ~WebServer();

    /// Scheme, host and port.
    std::string Address() const;

    /// Makes the next calls of an API go wrong.
    void Inject(WASAPI api, Fault fault, int times = 1) { Inject(engine::EnumName(api), std::move(fault), times); }
    /// The same for files and pages whose path ends so: "/cdn/master.zip", "/ui_popup".
    void Inject(std::string pathEnd, Fault fault, int times = 1);
    /// Makes one call of the API in `oneIn` go wrong in one of these ways, picked by a stream of this seed. Calls
    /// keep their order on the virtual clock, so a seed gives the same faults each time. 0 stops it.
    void Unsettle(int oneIn, std::vector<Fault> faults = {}, uint32_t seed = 1);
    /// How many calls have gone wrong since `Unsettle`.
    int Unsettled() const;
    /// Stops the faults of `Inject` and of `Unsettle`.
    void ClearFaults();
    /// Lets every waiting request go on.
    void Release();
    bool IsHolding(int clientPort) const;
    /// While offline, connections are refused.
    void SetOnline(bool online);
    /// Forks this process once no request is halfway through being served, holding those that arrive meanwhile at
    /// the door until the fork is done: the copy then finds no lock of the servers' that a request had taken, and its
    /// own web server serves nothing, for it has none of this one's threads. Returns what `fork` does.
    pid_t ForkWhileIdle();

    /// The bodies of the latest calls of an API, oldest first, whether or not they were handled.
    std::vector<JsonObject> Received(WASAPI api) const;
    /// What the gateway answered to them, oldest first: only the calls whose answer was sent whole and was JSON.
    std::vector<JsonObject> Replies(WASAPI api) const;
    /// How many of the latest requests were for a path that ends so.
    int Hits(std::string_view pathEnd) const;

private:
    struct Injected {
        std::string pathEnd;
        Fault fault;
        int times;
    };
    struct Visit {
        std::string target; ///< a path, or the name of an API
        JsonObject body;
        uint64_t serial = 0;
        std::optional<JsonObject> reply;
    };
    /// Makes the reply; it is told whether that will arrive.
    using Producer = std::function<std::string(bool willArrive)>;

    void _AddRoutes();
    void _ServeCall(const httplib::Request& request, httplib::Response& response);
    void _ServeFile(const httplib::Request& request, httplib::Response& response, const std::filesystem::path& file);
    void _Serve(const httplib::Request& request, httplib::Response& response, Visit visit, const Producer& produce);
    /// Files the visit under a serial number of its own and says what should go wrong with it.
    std::pair<Fault, uint64_t> _Admit(Visit visit);
    void _Remember(uint64_t serial, const std::string& reply);
    void _Wait(const Fault& fault, int clientPort);
    /// Counts a request as being served while it lives, once the door is open.
    class Serving;

    Sandbox& _server;
    int _port;
    std::unique_ptr<httplib::Server> _http;
    std::thread _listener;

    mutable std::mutex _mutex;
    std::condition_variable _released;
    std::vector<Injected> _faults;
    int _unsettledOneIn = 0;
    std::vector<Fault> _unsettling;
    std::mt19937 _unsettledDraws;
    int _unsettled = 0;
    std::set<int> _heldPorts;
    bool _closing = false;
    /// Requests being served, less those waiting out a fault; none starts while the door is shut.
    int _serving = 0;
    bool _doorShut = false;
    std::condition_variable _door;
    std::deque<Visit> _visits;
    uint64_t _lastSerial = 0;
};

} // namespace sandbox
