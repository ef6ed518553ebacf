/*
 * Carries messages between a host and the protocols attached to it. Outgoing ones pass from a
 * `Sender` to its host's `Send`; incoming ones go through `_Deliver` to each attachment in turn
 * until a `Receiver` finds a slot with the message's id, and that slot runs the handler through
 * `_Call`. Host and attachment point at each other, and whichever is destroyed first removes the
 * link from the other. Warnings end in `onWarning` or, without it, in the log.
 */
#include "engine/net/host.h"

#include "engine/base/log.h"
#include "engine/net/transport.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

namespace engine::net {

namespace {
/// The arguments' text that a receiver noting only the names is given: made once, with the program.
const std::string kUnspelled;
} // namespace

CallContext CallContext::Of(HostId sender, Delivery delivery)
{
    return {.sender = sender,
            .encryption = delivery == Delivery::SecureReliable ? Encryption::Secure : Encryption::None};
}

Attachment::~Attachment()
{
    if (_host)
        std::erase(_host->_attachments, this);
}

bool Sender::Send(HostList targets, Delivery delivery, const Message& message, MessageId id, std::string_view name)
{
    if (!_host)
        return false;
    // Notified before the host is asked, so a send that the host then refuses has been announced
    // too.
    NotifySend(targets, {id, name, message.Size(), CallContext::Of(HostId::None, delivery)}, delivery, message);
    return _host->Send(targets, delivery, message);
}

// True means that the id belongs to this receiver, even when the call is dropped; otherwise the
// host would offer it to the next attachment.
bool Receiver::Dispatch(Message& message, const CallContext& context)
{
    const std::size_t start = message.ReadPosition();
    MessageId id = 0;
    const auto slot = message.Read(id) ? std::ranges::find(_slots, id, &SlotBase::_id) : _slots.end();
    if (slot == _slots.end()) {
        // Puts the id back, so that the next attachment, or the host's own warning, can read it
        // again.
        message.SetReadPosition(start);
        return false;
    }

    const CallSummary call{.id = id, .name = (*slot)->_name, .context = context};
    if (context.sender == HostId::None)
        _Warn("comes from an unknown host", call);
    if (_origin == Origin::ServerOnly && context.sender != HostId::Server)
        _Warn("was dropped: only the server may send it", call);
    else if (mayRead.Count() == 0 || mayRead.Raise(call))
        (*slot)->_ReadAndCall(message, context);
    return true;
}

void Receiver::_Warn(std::string_view problem, const CallSummary& call) const
{
    // Avoids a double space for a nameless call: "Message 7 is not implemented", but "Message 7
    // Move is not implemented".
    const std::string_view gap = call.name.empty() ? "" : " ";
    if (_host)
        _host->_WarnOfCall(call.context.sender, "Message {}{}{} {}", call.id, gap, call.name, problem);
    else
        Log::Write(LogLevel::Warning, "[Net] Message {}{}{} {}", call.id, gap, call.name, problem);
}

// The receiver keeps a bare pointer that is not taken out again, and the name is only a view, so
// slot and text must last as long as the receiver dispatches.
SlotBase::SlotBase(Receiver& receiver, MessageId id, std::string_view name) : _receiver(receiver), _id(id), _name(name)
{
    receiver._slots.push_back(this);
}

void SlotBase::_Call(const Message& message, const CallContext& context, const std::function<std::string()>& describe,
                     const std::function<bool()>& invoke)
{
    const CallSummary call{.id = _id, .name = _name, .context = context};
    if (message.IsMalformed()) {
        _receiver._Warn("was dropped: it is malformed", call);
        return;
    }
    // A wrong length only draws a warning, and the handler still runs; a malformed message has
    // already returned above.
    if (message.RanShort() || message.Remaining() > 0)
        _receiver._Warn("does not have the length of its arguments", call);

    if (_receiver.notifiesCalls) {
        // A receiver that notes only the names, as the battle's does for each message, makes no text for them.
        if (_receiver.spellsArguments)
            _receiver.NotifyCall(_id, _name, describe());
        else
            _receiver.NotifyCall(_id, _name, kUnspelled);
    }
    // Read once, because a handler may flip the switch: `afterCall` then still pairs with
    // `beforeCall` and has a real start time.
    const bool profiles = _receiver.profiles;
    if (profiles)
        _receiver.beforeCall(call);
    const Milliseconds start = profiles ? SteadyTime() : Milliseconds{};
    if (!invoke())
        _receiver._Warn("is not implemented", call);
    if (profiles)
        _receiver.afterCall(call, SteadyTime() - start);
}

Host::~Host()
{
    for (Attachment* attachment : _attachments)
        attachment->_host = nullptr;
}

void Host::Attach(Attachment& attachment)
{
    // Attaching again moves the protocol to the end of the order, and never lists it twice.
    if (attachment._host)
        std::erase(attachment._host->_attachments, &attachment);
    attachment._host = this;
    _attachments.push_back(&attachment);
}

void Host::_Deliver(Message& message, CallContext context)
{
    context.hostTag = tag;
    // Leaves the list alone once a call is claimed, as its handler may have changed the list.
    for (Attachment* attachment : _attachments) {
        if (attachment->Dispatch(message, context))
            return;
    }
    _WarnOfCall(context.sender, "Message {} belongs to no attached protocol", message.Take<MessageId>());
}

void Host::_Warn(const std::string& warning) const
{
    if (onWarning)
        onWarning(warning);
    else
        Log::Write(LogLevel::Warning, "[Net] {}", warning);
}

void Host::_WarnFormatted(fmt::string_view format, fmt::format_args arguments) const
{
    if (!onWarning && !Log::Reaches(LogLevel::Warning))
        return;
    _warning.clear();
    fmt::vformat_to(std::back_inserter(_warning), format, arguments);
    _Warn(_warning);
}

} // namespace engine::net
