#include "engine/net/tls_transport.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <deque>
#include <system_error>

// Once a connection is open its bytes move by plain non-blocking calls on its socket, and the engine encrypts into and
// decrypts from memory: a turn asks the system once which sockets are ready, reads each ready one once and writes as
// soon as there is something to write. An event loop's rounds would add a wait for events, a read that finds nothing
// and another wait to each message. The event loop still resolves names and connects.

namespace engine::net {

namespace asio = boost::asio;
using asio::ip::tcp;
using ErrorCode = boost::system::error_code;

namespace {

/// What a client reads: all that comes, as a game reads each frame.
constexpr ReadAhead kReadAll{.records = 0, .bytes = 0};
/// As much as a record holds, so that one read of the socket or of the engine takes a whole one.
constexpr std::size_t kReadSize = std::size_t{16} * 1024 + 512;
/// Room for a busy frame's messages, so that the buffers do not grow in play.
constexpr std::size_t kWriteRoom = std::size_t{8} * 1024;
/// How long a wait may go on while the event loop resolves or connects, which the wait for sockets does not hear.
constexpr Milliseconds kWaitWhileConnecting{1};

// Naming the executor's type spares every operation a type-erased call.
using Socket = asio::basic_stream_socket<tcp, asio::io_context::executor_type>;

std::string SystemError(int number)
{
    return std::system_category().message(number);
}

/// The reason of the engine's last failure, which it is then cleared of, so that it is not taken for the next one's.
std::string EngineError(const char* otherwise)
{
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return otherwise;
    std::array<char, 256> text{};
    ERR_error_string_n(code, text.data(), text.size());
    return text.data();
}

/// A socket's own settings for its life here: it never blocks, and small messages go out at once.
void Prepare(int socket)
{
    const int flags = fcntl(socket, F_GETFL, 0);
    if (flags >= 0 && (flags & O_NONBLOCK) == 0)
        fcntl(socket, F_SETFL, flags | O_NONBLOCK);
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

/// One TLS connection over a socket. The transport moves its bytes when the socket is ready; its stream writes into it
/// and reads what it took in.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    /// Where the connection puts its results, for as long as someone is interested.
    struct Sink {
        Bytes* arrived = nullptr;
        Error* failure = nullptr;
    };

    /// With a `readAhead`, reading stops once that much has arrived and waits to be taken; without, it reads all that
    /// comes.
    Connection(asio::io_context& io, SSL_CTX* context, Sink sink, std::size_t maxUnsentBytes,
               ReadAhead readAhead = kReadAll)
        : _connecting(io),
          _resolver(io),
          _context(context),
          _sink(sink),
          _maxUnsent(maxUnsentBytes),
          _readAhead(readAhead)
    {
        _unsent.reserve(kWriteRoom);
    }

    ~Connection()
    {
        SSL_free(_ssl);
        if (_socket >= 0)
            close(_socket);
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void OpenAsClient(const std::string& host, std::uint16_t port)
    {
        _stage = Stage::Connecting;
        _host = host;
        ErrorCode notNumeric;
        const asio::ip::address address = asio::ip::make_address(host, notNumeric);
        if (!notNumeric) {
            _ConnectToAny(std::vector{tcp::endpoint(address, port)});
            return;
        }
        // What the event loop finishes after the connection has gone finds it gone.
        _resolver.async_resolve(host, std::to_string(port),
                                [weak = weak_from_this()](ErrorCode error, const tcp::resolver::results_type& found) {
                                    const std::shared_ptr<Connection> self = weak.lock();
                                    if (!self || self->_stage != Stage::Connecting)
                                        return;
                                    if (error)
                                        return self->_Fail(ErrorType::ConnectFailed, error.message());
                                    self->_ConnectToAny({found.begin(), found.end()});
                                });
    }

    /// Takes a socket that a listener accepted, and waits for the client's greeting.
    void OpenAsServer(int socket)
    {
        _socket = socket;
        Prepare(_socket);
        _StartTls(false);
    }

    void Write(ByteView bytes)
    {
        if (_stage == Stage::Closed || bytes.empty())
            return;
        // A peer that does not read would have us keep all that we send it: past the bound it is given up.
        const std::size_t waiting = _early.size() + _unsent.size() - _sent;
        if (waiting + bytes.size() > _maxUnsent) {
            _Fail(ErrorType::TooFarBehind,
                  fmt::format("The peer reads too slowly: {} bytes were waiting to go out", waiting));
            return;
        }
        if (_stage != Stage::Open) {
            _early.insert(_early.end(), bytes.begin(), bytes.end());
            return;
        }
        _Encrypt(bytes);
        _Send();
    }

    /// What arrived is being taken: reading goes on if it had stopped for that, and what it reads comes with a later
    /// poll.
    void ReadOn()
    {
        _readsUntaken = 0;
        if (std::exchange(_waitingToBeTaken, false))
            _undecrypted = true;
    }

    /// Closes once what was written has gone out.
    void Release()
    {
        _sink = {};
        _released = true;
        if (_sent == _unsent.size())
            _Close();
    }

    /// Whether the event loop has work for it: a name to resolve or a socket to connect.
    bool IsConnecting() const { return _stage == Stage::Connecting; }
    /// Whether the transport may forget it.
    bool IsDone() const { return _stage == Stage::Closed && _released; }
    /// Whether it has something to do before its socket is ready again.
    bool HasWorkInHand() const { return _stage == Stage::Open && _undecrypted && !_HasReadEnough(); }

    int Handle() const { return _socket; }

    /// The system's smoothed round trip of the open connection; none before it is open, or where the system has
    /// measured nothing yet.
    std::optional<std::chrono::microseconds> RoundTrip() const
    {
        tcp_info info{};
        socklen_t size = sizeof info;
        if (_socket < 0 || _stage != Stage::Open || getsockopt(_socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 ||
            info.tcpi_rtt == 0)
            return std::nullopt;
        return std::chrono::microseconds{info.tcpi_rtt};
    }

    /// What to wait for on its socket; nothing while it connects or has closed, or while reading waits to be taken.
    short Interest() const
    {
        if (_socket < 0 || _stage == Stage::Connecting || _stage == Stage::Closed)
            return 0;
        short events = _sent < _unsent.size() ? POLLOUT : 0;
        if (!_waitingToBeTaken)
            events |= POLLIN;
        return events;
    }

    /// Moves what its socket is ready for, as `ready` says, and decrypts what waits. True when anything happened.
    bool Serve(short ready)
    {
        bool happened = false;
        if ((ready & POLLOUT) != 0 && _sent < _unsent.size()) {
            _Send();
            happened = true;
        }
        _readable = (ready & (POLLIN | POLLHUP | POLLERR)) != 0;
        if (_stage == Stage::Handshaking && _readable)
            happened |= _Receive() && _Handshake();
        if (_stage == Stage::Open && (_readable || _undecrypted))
            happened |= _Decrypt();
        return happened;
    }

private:
    enum class Stage { Connecting, Handshaking, Open, Closed };

    void _ConnectToAny(const std::vector<tcp::endpoint>& endpoints)
    {
        asio::async_connect(_connecting, endpoints, [weak = weak_from_this()](ErrorCode error, const tcp::endpoint&) {
            const std::shared_ptr<Connection> self = weak.lock();
            if (!self || self->_stage != Stage::Connecting)
                return;
            if (error)
                return self->_Fail(ErrorType::ConnectFailed, error.message());
            // From here on the socket is served without the event loop.
            ErrorCode ignored;
            self->_socket = self->_connecting.release(ignored);
            Prepare(self->_socket);
            self->_StartTls(true);
        });
    }

    void _StartTls(bool asClient)
    {
        _stage = Stage::Handshaking;
        _ssl = SSL_new(_context);
        BIO* const input = BIO_new(BIO_s_mem());
        BIO* const output = BIO_new(BIO_s_mem());
        if (!_ssl || !input || !output) {
            BIO_free(input);
            BIO_free(output);
            return _Fail(ErrorType::ConnectFailed, EngineError("The connection could not be set up"));
        }
        // An empty input means "more to come", never the end.
        BIO_set_mem_eof_return(input, -1);
        SSL_set_bio(_ssl, input, output);
        if (asClient) {
            SSL_set_connect_state(_ssl);
            SSL_set_verify(_ssl, SSL_VERIFY_PEER, nullptr);
            _NameTheServer();
        } else {
            SSL_set_accept_state(_ssl);
        }
        _Handshake();
    }

    /// The server's certificate must name the host that was asked for.
    void _NameTheServer()
    {
        ErrorCode notNumeric;
        asio::ip::make_address(_host, notNumeric);
        if (!notNumeric) {
            X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(_ssl), _host.c_str());
            return;
        }
        SSL_set_tlsext_host_name(_ssl, _host.c_str());
        SSL_set1_host(_ssl, _host.c_str());
    }

    /// Takes the handshake as far as what has arrived allows. True once it is done.
    bool _Handshake()
    {
        ClearStaleErrors();
        const int result = SSL_do_handshake(_ssl);
        const int error = result == 1 ? SSL_ERROR_NONE : SSL_get_error(_ssl, result);
        _Send();
        if (error == SSL_ERROR_WANT_READ && !_peerClosed)
            return false;
        if (error != SSL_ERROR_NONE) {
            const bool trusted = SSL_get_verify_result(_ssl) == X509_V_OK;
            _Fail(trusted ? ErrorType::ConnectFailed : ErrorType::UntrustedServer,
                  _peerClosed ? "The peer closed the connection" : EngineError("The handshake failed"));
            return false;
        }
        _stage = Stage::Open;
        _undecrypted = true;
        if (!_early.empty()) {
            _Encrypt(_early);
            _early = {};
            _Send();
        }
        return true;
    }

    /// A failure elsewhere on this thread may have left its reason behind, where the engine would take it for ours.
    static void ClearStaleErrors()
    {
        if (ERR_peek_error() != 0)
            ERR_clear_error();
    }

    /// Reads the socket once into the engine. False when nothing came.
    bool _Receive()
    {
        if (!_readable || _peerClosed)
            return false;
        const ssize_t size = recv(_socket, _chunk.data(), _chunk.size(), 0);
        if (size > 0) {
            BIO_write(SSL_get_rbio(_ssl), _chunk.data(), static_cast<int>(size));
            // A read that did not fill the chunk emptied the socket: another would find nothing until it is ready
            // again.
            _readable = static_cast<std::size_t>(size) == _chunk.size();
            _undecrypted = true;
            return true;
        }
        _readable = false;
        if (size == 0) {
            _peerClosed = true;
            return true;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            _Fail(_stage == Stage::Handshaking ? ErrorType::ConnectFailed : ErrorType::ConnectionLost,
                  SystemError(errno));
        return false;
    }

    /// Decrypts the records that have arrived, reading the socket for more while it is ready, until reading has to
    /// wait for them to be taken. What came before the connection broke is taken first.
    bool _Decrypt()
    {
        ClearStaleErrors();
        bool happened = false;
        while (_stage == Stage::Open && !_HasReadEnough()) {
            std::size_t size = 0;
            if (SSL_read_ex(_ssl, _chunk.data(), _chunk.size(), &size) == 1) {
                _Arrived(size);
                happened = true;
                continue;
            }
            const int error = SSL_get_error(_ssl, 0);
            if (error == SSL_ERROR_WANT_READ && !_peerClosed) {
                _undecrypted = false;
                if (_Receive()) {
                    happened = true;
                    continue;
                }
                break;
            }
            _Fail(ErrorType::ConnectionLost, error == SSL_ERROR_WANT_READ || error == SSL_ERROR_ZERO_RETURN
                                                 ? "The peer closed the connection"
                                                 : EngineError("The connection broke"));
            return true;
        }
        if (_HasReadEnough())
            _waitingToBeTaken = true;
        // Reading may have had the engine answer something, such as a new key.
        if (BIO_ctrl_pending(SSL_get_wbio(_ssl)) > 0)
            _Send();
        return happened;
    }

    void _Arrived(std::size_t size)
    {
        if (Bytes* arrived = _sink.arrived)
            arrived->insert(arrived->end(), _chunk.data(), _chunk.data() + size);
        ++_readsUntaken;
    }

    bool _HasReadEnough() const
    {
        const Bytes* arrived = _sink.arrived;
        return arrived && _readAhead.records != 0 &&
               (_readsUntaken >= _readAhead.records || arrived->size() >= _readAhead.bytes);
    }

    void _Encrypt(ByteView bytes)
    {
        ClearStaleErrors();
        std::size_t written = 0;
        if (SSL_write_ex(_ssl, bytes.data(), bytes.size(), &written) != 1)
            _Fail(ErrorType::ConnectionLost, EngineError("The connection could not encrypt"));
    }

    /// Sends what the engine wrote, as far as the socket takes it; the rest waits for the socket to be ready.
    void _Send()
    {
        if (_ssl)
            _TakeEncrypted();
        while (_sent < _unsent.size() && _socket >= 0 && !_writeBroken) {
            const ssize_t size = send(_socket, _unsent.data() + _sent, _unsent.size() - _sent, MSG_NOSIGNAL);
            if (size >= 0) {
                _sent += static_cast<std::size_t>(size);
            } else if (errno != EINTR) {
                // A broken socket is reported by the reading side, after the last words that did arrive.
                _writeBroken = errno != EAGAIN && errno != EWOULDBLOCK;
                break;
            }
        }
        if (_sent == _unsent.size() || _writeBroken) {
            _unsent.clear();
            _sent = 0;
        }
        if (_released && _unsent.empty())
            _Close();
    }

    void _TakeEncrypted()
    {
        BIO* const output = SSL_get_wbio(_ssl);
        char* data = nullptr;
        const long size = BIO_get_mem_data(output, &data);
        if (size <= 0)
            return;
        _unsent.insert(_unsent.end(), data, data + size);
        static_cast<void>(BIO_reset(output));
    }

    void _Fail(ErrorType meaning, std::string comment)
    {
        if (_stage == Stage::Closed)
            return;
        if (_sink.failure)
            *_sink.failure = {meaning, std::move(comment)};
        _early = {};
        _unsent = {};
        _sent = 0;
        _Close();
    }

    void _Close()
    {
        _stage = Stage::Closed;
        ErrorCode ignored;
        _resolver.cancel();
        static_cast<void>(_connecting.close(ignored));
        if (_socket >= 0)
            close(std::exchange(_socket, -1));
    }

    Socket _connecting;
    tcp::resolver _resolver;
    SSL_CTX* const _context;
    SSL* _ssl = nullptr;
    int _socket = -1;
    std::string _host;
    Stage _stage = Stage::Handshaking;
    Sink _sink;
    const std::size_t _maxUnsent;
    const ReadAhead _readAhead;
    std::size_t _readsUntaken = 0;
    bool _waitingToBeTaken = false;
    /// Whether the engine may hold records that have not been asked for since they came.
    bool _undecrypted = false;
    /// Whether the socket was ready at this turn and has not yet been emptied.
    bool _readable = false;
    bool _peerClosed = false;
    bool _writeBroken = false;
    bool _released = false;
    /// Written before the handshake was done.
    Bytes _early;
    /// Encrypted, and from `_sent` on still to go out.
    Bytes _unsent;
    std::size_t _sent = 0;
    std::array<std::uint8_t, kReadSize> _chunk{};
};

class TlsStream final : public Stream {
public:
    TlsStream(asio::io_context& io, SSL_CTX* context, std::size_t maxUnsentBytes, ReadAhead readAhead = kReadAll)
        : connection(std::make_shared<Connection>(io, context, Connection::Sink{&_arrived, &_failure}, maxUnsentBytes,
                                                  readAhead))
    {
        // Room for a whole read, so that what arrives in play goes into room the stream has.
        _arrived.reserve(kReadSize + readAhead.bytes);
    }
    ~TlsStream() override { connection->Release(); }

    void Write(ByteView bytes) override { connection->Write(bytes); }
    std::optional<std::chrono::microseconds> RoundTrip() const override { return connection->RoundTrip(); }

    const std::shared_ptr<Connection> connection;

private:
    void _BeforeRead() override { connection->ReadOn(); }
};

/// A listening socket and the streams that came in on it and have not been taken yet.
struct Door {
    asio::basic_socket_acceptor<tcp, asio::io_context::executor_type> acceptor;
    std::deque<std::unique_ptr<Stream>> waiting;
};

template <class T>
auto Own(T* object, void (*release)(T*))
{
    if (!object)
        throw std::runtime_error("Could not make a certificate");
    return std::unique_ptr<T, void (*)(T*)>(object, release);
}

std::string ToPem(const std::function<int(BIO*)>& write)
{
    const auto memory = Own(BIO_new(BIO_s_mem()), BIO_free_all);
    if (write(memory.get()) != 1)
        throw std::runtime_error("Could not write a certificate");
    char* text = nullptr;
    const long size = BIO_get_mem_data(memory.get(), &text);
    return {text, static_cast<std::size_t>(size)};
}

} // namespace

Identity Identity::Generate(const std::string& names)
{
    constexpr long kDay = 24L * 60 * 60;
    constexpr long kValidDays = 3650;

    const auto key = Own(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const auto owned = Own(X509_new(), X509_free);
    X509* certificate = owned.get();
    X509_set_version(certificate, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -kDay);
    X509_gmtime_adj(X509_getm_notAfter(certificate), kValidDays * kDay);
    X509_set_pubkey(certificate, key.get());

    X509_NAME* subject = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Self-signed"), -1,
                               -1, 0);
    X509_set_issuer_name(certificate, subject);
    const auto validFor =
        Own(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, names.c_str()), X509_EXTENSION_free);
    X509_add_ext(certificate, validFor.get(), -1);
    X509_sign(certificate, key.get(), EVP_sha256());

    return {
        .certificate = ToPem([&](BIO* out) { return PEM_write_bio_X509(out, certificate); }),
        .privateKey = ToPem(
            [&](BIO* out) { return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr); }),
    };
}

struct TlsTransport::State {
    ~State()
    {
        if (wakeUp >= 0)
            close(wakeUp);
    }

    /// Waits for the sockets to be ready, or for `Wake`, up to `patience`, and serves those that are. True when
    /// anything happened.
    bool ServeSockets(Milliseconds patience);
    void AcceptAll(Door& door);
    /// Forgets the connections that have closed and that no stream reads any more.
    void ForgetDone();

    asio::ssl::context context{asio::ssl::context::tls};
    asio::io_context io{1};
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning{io.get_executor()};
    std::size_t maxUnsentBytes = 0;
    ReadAhead readAhead;
    /// Every connection that is open or has yet to send what it was given.
    std::vector<std::shared_ptr<Connection>> connections;
    std::vector<Door*> doors;
    /// Readable once another thread has called `Wake`.
    int wakeUp = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    /// The sockets of the last wait, in room that is kept: the wake-up, the doors, then the connections.
    std::vector<pollfd> ready;
    std::vector<Connection*> polled;
};

bool TlsTransport::State::ServeSockets(Milliseconds patience)
{
    ready.clear();
    polled.clear();
    ready.push_back({wakeUp, POLLIN, 0});
    for (Door* door : doors)
        ready.push_back({door->acceptor.native_handle(), POLLIN, 0});
    bool inHand = false;
    for (const std::shared_ptr<Connection>& connection : connections) {
        inHand |= connection->HasWorkInHand();
        if (const short interest = connection->Interest()) {
            ready.push_back({connection->Handle(), interest, 0});
            polled.push_back(connection.get());
        } else if (connection->HasWorkInHand()) {
            ready.push_back({-1, 0, 0});
            polled.push_back(connection.get());
        }
    }
    const int timeout = inHand ? 0 : static_cast<int>(patience.count());
    if (poll(ready.data(), ready.size(), timeout) < 0 && !inHand)
        return false;

    bool happened = false;
    if (ready[0].revents != 0) {
        std::uint64_t wakes = 0;
        static_cast<void>(read(wakeUp, &wakes, sizeof wakes));
        happened = true;
    }
    const std::size_t firstConnection = 1 + doors.size();
    for (std::size_t i = 0; i < polled.size(); ++i) {
        const short events = ready[firstConnection + i].revents;
        if (events != 0 || polled[i]->HasWorkInHand())
            happened |= polled[i]->Serve(events);
    }
    // Accepted last, so that the list of connections that was polled stays as it was while they are served.
    for (std::size_t i = 0; i < doors.size(); ++i) {
        if (ready[1 + i].revents != 0) {
            AcceptAll(*doors[i]);
            happened = true;
        }
    }
    ForgetDone();
    return happened;
}

void TlsTransport::State::AcceptAll(Door& door)
{
    for (;;) {
        const int socket = accept4(door.acceptor.native_handle(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0)
            return;
        auto stream = std::make_unique<TlsStream>(io, context.native_handle(), maxUnsentBytes, readAhead);
        connections.push_back(stream->connection);
        stream->connection->OpenAsServer(socket);
        door.waiting.push_back(std::move(stream));
    }
}

void TlsTransport::State::ForgetDone()
{
    std::erase_if(connections, [](const std::shared_ptr<Connection>& connection) { return connection->IsDone(); });
}

namespace {

/// Its transport accepts what comes in as it serves its sockets.
class TlsListener final : public Listener {
public:
    TlsListener(asio::io_context& io, std::vector<Door*>& doors, std::uint16_t port)
        : _doors(doors), _door{{io, {asio::ip::address_v4::loopback(), port}}, {}}
    {
        _door.acceptor.non_blocking(true);
        _doors.push_back(&_door);
    }

    ~TlsListener() override { std::erase(_doors, &_door); }

    std::unique_ptr<Stream> Accept() override
    {
        if (_door.waiting.empty())
            return nullptr;
        std::unique_ptr<Stream> stream = std::move(_door.waiting.front());
        _door.waiting.pop_front();
        return stream;
    }

    std::uint16_t Port() const override { return _door.acceptor.local_endpoint().port(); }

private:
    std::vector<Door*>& _doors;
    Door _door;
};

} // namespace

TlsTransport::TlsTransport(TlsOptions options) : _state(std::make_unique<State>())
{
    if (_state->wakeUp < 0)
        throw std::runtime_error("Could not make the transport's wake-up: " + SystemError(errno));
    _state->maxUnsentBytes = options.maxUnsentBytes;
    _state->readAhead = options.readAhead;
    asio::ssl::context& context = _state->context;
    SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);

    const bool listens = !options.identity.certificate.empty();
    if (listens) {
        // A server takes in one go all that has arrived of a client's records, rather than asking for each header and
        // body, so that a flooding client costs it fewer reads. A client, which reads its answers one at a time, is
        // slower for it.
        SSL_CTX_set_read_ahead(context.native_handle(), 1);
        context.use_certificate_chain(asio::buffer(options.identity.certificate));
        context.use_private_key(asio::buffer(options.identity.privateKey), asio::ssl::context::pem);
    }
    if (!options.trustedCertificates.empty())
        context.add_certificate_authority(asio::buffer(options.trustedCertificates));
    else if (!listens)
        context.set_default_verify_paths();
}

TlsTransport::~TlsTransport() = default;

std::unique_ptr<Stream> TlsTransport::Connect(const std::string& host, std::uint16_t port)
{
    auto stream = std::make_unique<TlsStream>(_state->io, _state->context.native_handle(), _state->maxUnsentBytes);
    _state->connections.push_back(stream->connection);
    stream->connection->OpenAsClient(host, port);
    return stream;
}

std::unique_ptr<Listener> TlsTransport::Listen(std::uint16_t port)
{
    return std::make_unique<TlsListener>(_state->io, _state->doors, port);
}

bool TlsTransport::Poll(Milliseconds patience)
{
    State& state = *_state;
    const Milliseconds deadline = SteadyTime() + patience;
    for (;;) {
        const bool connecting = std::ranges::any_of(state.connections, &Connection::IsConnecting);
        bool happened = connecting && state.io.poll() > 0;
        Milliseconds wait = std::max(deadline - SteadyTime(), Milliseconds::zero());
        if (happened)
            wait = Milliseconds::zero();
        else if (connecting)
            wait = std::min(wait, kWaitWhileConnecting);
        happened |= state.ServeSockets(wait);
        if (happened || SteadyTime() >= deadline)
            return happened;
    }
}

void TlsTransport::Wake()
{
    const std::uint64_t one = 1;
    static_cast<void>(write(_state->wakeUp, &one, sizeof one));
}

} // namespace engine::net
