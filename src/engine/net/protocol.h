#pragma once

#include "engine/base/handler_chain.h"
#include "engine/net/host.h"

#include <array>
#include <optional>
#include <tuple>

/// A protocol lists each message once, with its id, name and parameters:
///
///     namespace Lobby {
///     #define LOBBY_MESSAGES(MESSAGE) MESSAGE(1, Say, std::string text) MESSAGE(2, Leave)
///     ENGINE_PROTOCOL(LOBBY_MESSAGES, engine::net::Marshaler, AnyHost, Named)
///     }
///     ENGINE_DEFINE_PROTOCOL(Lobby) // in one .cpp file
///
/// That gives three classes: `Common` with the ids, the sender `Proxy` and the receiver `Stub`.
///
///     proxy.Say(HostId::Server, Delivery::Reliable, "hello");
///     stub.Say.Add(this, &Room::_OnSay); // bool _OnSay(HostId, const CallContext&, const std::string& text)
///
/// `Origin` is a `Receiver::Origin`. `Naming` says whether messages give their names to notifications and
/// warnings (`Named`) or go by their ids alone (`Unnamed`).
#define ENGINE_PROTOCOL(MESSAGES, MarshalerType, OriginName, NamingName)             \
    struct Common {                                                                  \
        using Marshaler = MarshalerType;                                             \
        static constexpr auto kOrigin = ::engine::net::Receiver::Origin::OriginName; \
        static constexpr auto kNaming = ::engine::net::Naming::NamingName;           \
        MESSAGES(ENGINE_PROTOCOL_ID)                                                 \
        static constexpr std::array kIds{MESSAGES(ENGINE_PROTOCOL_LIST_ENTRY)};      \
    };                                                                               \
    class Proxy : public ::engine::net::Sender {                                     \
    public:                                                                          \
        Proxy();                                                                     \
        std::span<const ::engine::net::MessageId> IdList() const override;           \
        MESSAGES(ENGINE_PROTOCOL_CALL)                                               \
    };                                                                               \
    class Stub : public ::engine::net::Receiver {                                    \
    public:                                                                          \
        Stub();                                                                      \
        ~Stub() override;                                                            \
        std::span<const ::engine::net::MessageId> IdList() const override;           \
        MESSAGES(ENGINE_PROTOCOL_SLOT)                                               \
    };

/// Keeps the code that reads every message out of the files that only use a few.
#define ENGINE_DEFINE_PROTOCOL(Family)                                      \
    Family::Proxy::Proxy() = default;                                       \
    Family::Stub::Stub() : Receiver(Common::kOrigin) {}                     \
    Family::Stub::~Stub() = default;                                        \
    std::span<const ::engine::net::MessageId> Family::Proxy::IdList() const \
    {                                                                       \
        return Common::kIds;                                                \
    }                                                                       \
    std::span<const ::engine::net::MessageId> Family::Stub::IdList() const  \
    {                                                                       \
        return Common::kIds;                                                \
    }

#define ENGINE_PROTOCOL_ID(id, Name, ...) static constexpr ::engine::net::MessageId Name = id;
#define ENGINE_PROTOCOL_LIST_ENTRY(id, Name, ...) Name,
#define ENGINE_PROTOCOL_CALL(id, Name, ...) ::engine::net::Call<Common, void(__VA_ARGS__)> Name{*this, id, #Name};
#define ENGINE_PROTOCOL_SLOT(id, Name, ...)                                \
    ::engine::net::Slot<Common, void(__VA_ARGS__)> Name{*this, id, #Name}; \
    using Name##Delegate = ::engine::net::Slot<Common, void(__VA_ARGS__)>::Handler;

namespace engine::net {

enum class Naming { Named, Unnamed };

/// One host or several, wherever a send takes its targets.
class Targets {
public:
    Targets(HostId host) : _one(host) {}
    template <std::convertible_to<HostList> Hosts>
    Targets(const Hosts& hosts) : _many(hosts)
    {
    }

    bool IsOneHost() const { return !_many; }
    HostList List() const { return _many.value_or(HostList(&_one, 1)); }

private:
    HostId _one = HostId::None;
    std::optional<HostList> _many;
};

template <class Protocol, class Signature>
class Call;

/// Sends one kind of message.
template <class Protocol, class... Args>
class Call<Protocol, void(Args...)> {
public:
    Call(Sender& sender, MessageId id, std::string_view name)
        : _sender(sender), _id(id), _name(Protocol::kNaming == Naming::Named ? name : "")
    {
    }

    bool operator()(Targets targets, Delivery delivery, const Args&... arguments) const
    {
        Message message = Message::ForWriting();
        message.Write(_id);
        (Protocol::Marshaler::Write(message, arguments), ...);
        return _sender.Send(targets.List(), delivery, message, _id, _name);
    }

private:
    Sender& _sender;
    MessageId _id;
    std::string_view _name;
};

template <class Protocol, class Signature>
class Slot;

/// The handlers of one kind of message. They answer whether they handled it.
///
/// A message's arguments are read into records that the slot keeps, so that their lists and texts keep their room
/// from one message to the next; a message that arrives while its handlers still run is read into records of its own.
template <class Protocol, class... Args>
class Slot<Protocol, void(Args...)> final : public HandlerChain<HostId, const CallContext&, const Args&...>,
                                            private SlotBase {
public:
    Slot(Receiver& receiver, MessageId id, std::string_view name)
        : SlotBase(receiver, id, Protocol::kNaming == Naming::Named ? name : "")
    {
        std::apply([](Args&... kept) { (Protocol::Marshaler::MakeRoom(kept), ...); }, _kept);
    }

private:
    void _ReadAndCall(Message& message, const CallContext& context) override
    {
        const auto readAndCall = [&](Args&... arguments) {
            (Protocol::Marshaler::Read(message, arguments), ...);
            const auto describe = [&] {
                return (std::string() + ... + (Protocol::Marshaler::Describe(arguments) + ","));
            };
            const auto invoke = [&] { return this->Raise(context.sender, context, arguments...); };
            _Call(message, context, std::ref(describe), std::ref(invoke));
        };
        if (_inUse) {
            std::tuple<Args...> arguments;
            std::apply(readAndCall, arguments);
            return;
        }
        _inUse = true;
        struct Release {
            bool& inUse;
            ~Release() { inUse = false; }
        } release{_inUse};
        std::apply(readAndCall, _kept);
    }

    std::tuple<Args...> _kept;
    bool _inUse = false;
};

} // namespace engine::net
