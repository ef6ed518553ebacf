#include "engine/net/tls_transport.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <fmt/format.h>

#include <deque>

namespace engine::net {

namespace asio = boost::asio;
using asio::ip::tcp;
using ErrorCode = boost::system::error_code;

namespace {

/// What a client reads: all that comes, as a game reads each frame.
constexpr ReadAhead kReadAll{.records = 0, .bytes = 0};

// Naming the executor's type spares every operation a type-erased call.
using Socket = asio::basic_stream_socket<tcp, asio::io_context::executor_type>;

/// A socket with its pending operations, which keep it alive until the last of them has ended.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    /// Where the connection puts its results, for as long as someone is interested.
    struct Sink {
        Bytes* arrived = nullptr;
        Error* failure = nullptr;
    };

    /// With a `readAhead`, reading stops once that much has arrived and waits to be taken; without, it reads all that
    /// comes.
    Connection(Socket socket, asio::ssl::context& context, Sink sink, std::size_t maxUnsentBytes,
               ReadAhead readAhead = kReadAll)
        : _tls(std::move(socket), context),
          _resolver(_tls.get_executor()),
          _sink(sink),
          _maxUnsent(maxUnsentBytes),
          _readAhead(readAhead)
    {
    }

    void OpenAsClient(const std::string& host, std::uint16_t port)
    {
        _tls.set_verify_mode(asio::ssl::verify_peer);
        _tls.set_verify_callback(asio::ssl::host_name_verification(host));

        ErrorCode notNumeric;
        const asio::ip::address address = asio::ip::make_address(host, notNumeric);
        if (!notNumeric) {
            _ConnectToAny(std::vector{tcp::endpoint(address, port)});
            return;
        }
        SSL_set_tlsext_host_name(_tls.native_handle(), host.c_str());
        _resolver.async_resolve(host, std::to_string(port),
                                [self = shared_from_this()](ErrorCode error, const tcp::resolver::results_type& found) {
                                    if (self->_Survives(error, ErrorType::ConnectFailed))
                                        self->_ConnectToAny({found.begin(), found.end()});
                                });
    }

    void Handshake(asio::ssl::stream_base::handshake_type side)
    {
        ErrorCode ignored;
        static_cast<void>(_tls.next_layer().set_option(tcp::no_delay(true), ignored));
        _tls.async_handshake(side, [self = shared_from_this()](ErrorCode error) {
            const bool trusted = SSL_get_verify_result(self->_tls.native_handle()) == X509_V_OK;
            if (!self->_Survives(error, trusted ? ErrorType::ConnectFailed : ErrorType::UntrustedServer))
                return;
            self->_open = true;
            self->_Flush();
            self->_Read();
        });
    }

    void Write(ByteView bytes)
    {
        if (_closed)
            return;
        // A peer that does not read would have us keep all that we send it: past the bound it is given up.
        if (_queued.size() + _writing.size() + bytes.size() > _maxUnsent) {
            if (_sink.failure)
                *_sink.failure = {ErrorType::TooFarBehind,
                                  fmt::format("The peer reads too slowly: {} bytes were waiting to go out",
                                              _queued.size() + _writing.size())};
            _queued = {};
            _Close();
            return;
        }
        // Room for a busy frame's messages in both buffers, which take turns, so that neither grows in play.
        constexpr std::size_t kWriteRoom = std::size_t{8} * 1024;
        if (_queued.capacity() < kWriteRoom)
            _queued.reserve(kWriteRoom);
        _queued.insert(_queued.end(), bytes.begin(), bytes.end());
        // Collects the end of the write before, so that this one need not wait for the next frame.
        if (!_writing.empty())
            _tls.get_executor().context().poll();
        _Flush();
    }

    /// What arrived is being taken: reading goes on if it had stopped for that, and what it reads comes with a later
    /// poll.
    void ReadOn()
    {
        _readsUntaken = 0;
        if (_waitingToBeTaken && !_closed) {
            _waitingToBeTaken = false;
            _Read();
        }
    }

    /// Closes once what was written has gone out.
    void Release()
    {
        _sink = {};
        if (_writing.empty())
            _Close();
    }

    static constexpr std::size_t kReadSize = std::size_t{16} * 1024;

private:
    void _ConnectToAny(const std::vector<tcp::endpoint>& endpoints)
    {
        asio::async_connect(_tls.next_layer(), endpoints,
                            [self = shared_from_this()](ErrorCode error, const tcp::endpoint&) {
                                if (self->_Survives(error, ErrorType::ConnectFailed))
                                    self->Handshake(asio::ssl::stream_base::client);
                            });
    }

    void _Read()
    {
        _tls.async_read_some(asio::buffer(_chunk), [self = shared_from_this()](ErrorCode error, std::size_t size) {
            if (!self->_Survives(error, ErrorType::ConnectionLost))
                return;
            self->_Arrived(size);
            // The records that came in the same read wait whole in the TLS engine. Taken here, each costs only its
            // decryption, where a read of its own would cost a round of the event loop as well.
            while (!self->_HasReadEnough() && self->_ReadWaitingRecord()) {
            }
            // A peer that sends faster than it is heard waits in its socket, and costs nothing more until it is.
            if (self->_HasReadEnough()) {
                self->_waitingToBeTaken = true;
                return;
            }
            self->_Read();
        });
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

    /// Decrypts the next record if the engine holds bytes of it already. False when it holds none, or not all of the
    /// record, or when the engine has something else to do: the next read carries on from there.
    bool _ReadWaitingRecord()
    {
        SSL* const ssl = _tls.native_handle();
        if (_closed || (BIO_ctrl_pending(SSL_get_rbio(ssl)) == 0 && SSL_has_pending(ssl) == 0))
            return false;
        // Its error queue needs no clearing: reading goes on only after reads that succeeded, which leave it empty, and
        // a failure is left for the next read to find out again.
        std::size_t size = 0;
        if (SSL_read_ex(ssl, _chunk.data(), _chunk.size(), &size) != 1)
            return false;
        _Arrived(size);
        return true;
    }

    void _Flush()
    {
        if (!_open || !_writing.empty() || _queued.empty())
            return;
        _writing.swap(_queued);
        if (_queued.capacity() < _writing.capacity())
            _queued.reserve(_writing.capacity());
        asio::async_write(_tls, asio::buffer(_writing), [self = shared_from_this()](ErrorCode error, std::size_t) {
            self->_writing.clear();
            // A broken socket is reported by the reading side, after the last words that did arrive.
            if (!error)
                self->_Flush();
            if (!self->_sink.arrived && self->_writing.empty())
                self->_Close();
        });
    }

    bool _Survives(ErrorCode error, ErrorType meaning)
    {
        if (error && !_closed) {
            if (_sink.failure)
                *_sink.failure = {meaning, error.message()};
            _Close();
        }
        return !_closed;
    }

    void _Close()
    {
        _open = false;
        _closed = true;
        ErrorCode ignored;
        _resolver.cancel();
        static_cast<void>(_tls.next_layer().close(ignored));
    }

    asio::ssl::stream<Socket> _tls;
    tcp::resolver _resolver;
    Sink _sink;
    const std::size_t _maxUnsent;
    const ReadAhead _readAhead;
    std::size_t _readsUntaken = 0;
    bool _waitingToBeTaken = false;
    Bytes _queued;
    Bytes _writing;
    std::array<std::uint8_t, kReadSize> _chunk{};
    bool _open = false;
    bool _closed = false;
};

class TlsStream final : public Stream {
public:
    TlsStream(Socket socket, asio::ssl::context& context, std::size_t maxUnsentBytes, ReadAhead readAhead = kReadAll)
        : connection(std::make_shared<Connection>(std::move(socket), context, Connection::Sink{&_arrived, &_failure},
                                                  maxUnsentBytes, readAhead))
    {
        // Room for a whole read, so that what arrives in play goes into room the stream has.
        _arrived.reserve(Connection::kReadSize + readAhead.bytes);
    }
    ~TlsStream() override { connection->Release(); }

    void Write(ByteView bytes) override { connection->Write(bytes); }

    const std::shared_ptr<Connection> connection;

private:
    void _BeforeRead() override { connection->ReadOn(); }
};

class TlsListener final : public Listener {
public:
    TlsListener(asio::io_context& io, asio::ssl::context& context, std::uint16_t port, std::size_t maxUnsentBytes,
                ReadAhead readAhead)
        : _door(std::make_shared<Door>(
              Door{{io, {asio::ip::address_v4::loopback(), port}}, context, maxUnsentBytes, readAhead, {}}))
    {
        _AcceptNext(_door);
    }

    std::unique_ptr<Stream> Accept() override
    {
        if (_door->waiting.empty())
            return nullptr;
        std::unique_ptr<Stream> stream = std::move(_door->waiting.front());
        _door->waiting.pop_front();
        return stream;
    }

    std::uint16_t Port() const override { return _door->acceptor.local_endpoint().port(); }

private:
    struct Door {
        asio::basic_socket_acceptor<tcp, asio::io_context::executor_type> acceptor;
        asio::ssl::context& context;
        std::size_t maxUnsentBytes;
        ReadAhead readAhead;
        std::deque<std::unique_ptr<Stream>> waiting;
    };

    static void _AcceptNext(const std::shared_ptr<Door>& door)
    {
        door->acceptor.async_accept([weakDoor = std::weak_ptr(door)](ErrorCode error, Socket socket) {
            const std::shared_ptr<Door> door = weakDoor.lock();
            if (!door)
                return;
            if (!error) {
                auto stream = std::make_unique<TlsStream>(std::move(socket), door->context, door->maxUnsentBytes,
                                                          door->readAhead);
                stream->connection->Handshake(asio::ssl::stream_base::server);
                door->waiting.push_back(std::move(stream));
            }
            _AcceptNext(door);
        });
    }

    std::shared_ptr<Door> _door;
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
    asio::ssl::context context{asio::ssl::context::tls};
    asio::io_context io{1};
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning{io.get_executor()};
    std::size_t maxUnsentBytes = 0;
    ReadAhead readAhead;
};

TlsTransport::TlsTransport(TlsOptions options) : _state(std::make_unique<State>())
{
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
    auto stream = std::make_unique<TlsStream>(Socket(_state->io), _state->context, _state->maxUnsentBytes);
    stream->connection->OpenAsClient(host, port);
    return stream;
}

std::unique_ptr<Listener> TlsTransport::Listen(std::uint16_t port)
{
    return std::make_unique<TlsListener>(_state->io, _state->context, port, _state->maxUnsentBytes, _state->readAhead);
}

bool TlsTransport::Poll(Milliseconds patience)
{
    if (patience > Milliseconds::zero())
        return _state->io.run_one_for(patience) > 0;
    return _state->io.poll() > 0;
}

void TlsTransport::Wake()
{
    asio::post(_state->io, [] {});
}

} // namespace engine::net
