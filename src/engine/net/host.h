#pragma once

#include "engine/base/callback.h"
#include "engine/base/handler_chain.h"
#include "engine/net/message.h"

#include <fmt/core.h>

#include <chrono>
#include <functional>

namespace engine::net {

/// Names the server, a client or a group of clients. The server hands out all values but these two.
enum class HostId : std::int32_t { None = 0, Server = 1 };
using HostList = std::span<const HostId>;
using MessageId = std::uint16_t;

/// What a sender asks of a send. The transports here encrypt either everything or nothing, so the choice only
/// shows in the receiver's call context.
enum class Delivery : std::uint8_t { Reliable, SecureReliable };
enum class Encryption { None, Secure };
enum class Compression { None };

/// How a call arrived.
struct CallContext {
    HostId sender = HostId::None;
    /// It came from a peer by way of the server.
    bool relayed = false;
    const void* hostTag = nullptr;
    Encryption encryption = Encryption::None;
    Compression compression = Compression::None;

    static CallContext Of(HostId sender, Delivery delivery);
};

struct CallSummary {
    MessageId id = 0;
    std::string_view name;
    /// Known when sending.
    std::size_t payloadLength = 0;
    /// For a call that is received, how it arrived; for one that is sent, how it will.
    CallContext context;
};

class Host;

/// The half of a protocol that is attached to a host. Either of the two may be destroyed first.
class Attachment {
public:
    Attachment() = default;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;
    virtual ~Attachment();

    virtual std::span<const MessageId> IdList() const = 0;
    std::size_t IdCount() const { return IdList().size(); }

    /// Offers a message that has arrived. Returns false, with the read position unchanged, when it is not ours.
    virtual bool Dispatch(Message&, const CallContext&) { return false; }

protected:
    Host* _host = nullptr;

    friend class Host;
};

class Sender : public Attachment {
public:
    /// Hands a whole message to the host. False when unattached or when the host cannot send it.
    bool Send(HostList targets, Delivery delivery, const Message& message, MessageId id, std::string_view name);

protected:
    virtual void NotifySend(HostList, const CallSummary&, Delivery, const Message&) {}
};

class SlotBase;

class Receiver : public Attachment {
public:
    /// Who may send a protocol's messages. Calls from anyone else are dropped.
    enum class Origin { AnyHost, ServerOnly };

    explicit Receiver(Origin origin) : _origin(origin) {}

    /// Reads the message's arguments and calls the handlers of its slot.
    bool Dispatch(Message& message, const CallContext& context) final;

    /// Switches `NotifyCall` on.
    bool notifiesCalls = false;
    /// Whether `NotifyCall` is given the text of the arguments, which costs more than reading them; else it gets "".
    bool spellsArguments = true;
    /// Switches the two hooks on.
    bool profiles = false;
    Callback<const CallSummary&> beforeCall;
    Callback<const CallSummary&, std::chrono::milliseconds> afterCall;
    /// Asked with a call's id and sender before its arguments are read; a false answer drops it unread, so that a call
    /// that would be refused anyway costs no more than its header. Every call is read while it is unset.
    HandlerChain<const CallSummary&> mayRead;

protected:
    /// `arguments` holds the text of each argument followed by a comma.
    virtual void NotifyCall(MessageId, std::string_view /*name*/, const std::string& /*arguments*/) {}

private:
    friend class SlotBase;

    void _Warn(std::string_view problem, const CallSummary& call) const;

    Origin _origin;
    std::vector<SlotBase*> _slots;
};

/// The part of a message's handler slot that does not depend on its arguments.
class SlotBase {
protected:
    SlotBase(Receiver& receiver, MessageId id, std::string_view name);
    SlotBase(const SlotBase&) = delete;
    ~SlotBase() = default;

    /// Runs `invoke` unless the message was malformed, with the receiver's checks, notification and hooks around it.
    void _Call(const Message& message, const CallContext& context, const std::function<std::string()>& describe,
               const std::function<bool()>& invoke);

private:
    friend class Receiver;

    virtual void _ReadAndCall(Message& message, const CallContext& context) = 0;

    Receiver& _receiver;
    MessageId _id;
    std::string_view _name;
};

/// What clients and servers have in common: protocols attach to them.
class Host {
public:
    Host() = default;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    virtual ~Host();

    /// Receivers are offered each message in the order they were attached, until one claims it.
    void Attach(Attachment& attachment);

    /// False when not connected, when there is no target or when the message is too large.
    virtual bool Send(HostList targets, Delivery delivery, const Message& message) = 0;

    /// Gets the warnings about odd messages instead of the log.
    Callback<const std::string&> onWarning;
    /// Handed to every handler in its call context.
    const void* tag = nullptr;

protected:
    void _Deliver(Message& message, CallContext context);
    void _Warn(const std::string& warning) const;
    /// The same, formatted only when someone reads it and into room kept for the next, as a peer may send the same odd
    /// message again and again.
    template <class... Args>
    void _Warn(fmt::format_string<Args...> format, Args&&... args) const
    {
        _WarnFormatted(format, fmt::make_format_args(args...));
    }
    /// The same about a call that `sender` made. A host that hears many senders may tell of each one's less often.
    template <class... Args>
    void _WarnOfCall(HostId sender, fmt::format_string<Args...> format, Args&&... args)
    {
        _WarnOfCallFormatted(sender, format, fmt::make_format_args(args...));
    }
    virtual void _WarnOfCallFormatted(HostId /*sender*/, fmt::string_view format, fmt::format_args arguments)
    {
        _WarnFormatted(format, arguments);
    }
    void _WarnFormatted(fmt::string_view format, fmt::format_args arguments) const;

private:
    friend class Attachment;
    friend class Receiver;

    std::vector<Attachment*> _attachments;
    mutable std::string _warning;
};

} // namespace engine::net
