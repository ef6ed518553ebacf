/*
 * Runs the host's side of the network: takes in connections, keeps a member for each admitted
 * client and passes calls between clients, groups and the server. Pump polls the transport, then
 * hears visitors and members in rounds until a round brings nothing. By its first frame a visitor
 * becomes a member, takes up its old membership again or is refused. Close and Cut only mark a
 * member; within Pump, _RemoveClosed alone erases it, at the end of a round, so references to
 * members hold while frames are handled.
 */
#include "engine/net/server.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>
#include <utility>

namespace engine::net {

namespace {

bool Contains(HostList hosts, HostId host)
{
    return std::ranges::find(hosts, host) != hosts.end();
}

/// Whoever knows a ticket can take its client's place, so it must not come from a seeded generator.
std::uint64_t NewTicket()
{
    std::random_device entropy;
    // Starts at 1 because ticket 0 means that a client has no recovery.
    return std::uniform_int_distribution<std::uint64_t>(1)(entropy);
}

void Refuse(Channel& visitor, ErrorType reason)
{
    visitor.Send(FrameKind::Welcome, reason);
}

} // namespace

// Listen takes the port from `_options`, which must be declared before `_listener`, as `options`
// has been moved from. The transport must outlive the server, whose destructor still polls it.
Server::Server(Transport& transport, ServerOptions options)
    : _transport(transport), _options(std::move(options)), _listener(transport.Listen(_options.port))
{
}

Server::~Server()
{
    _listener.reset();
    _visitors.clear();
    _members.clear();
    _transport.Poll();
}

void Server::Pump()
{
    _transport.Poll();
    // Reset once per Pump, not per round, so the share of kFramesPerTurn holds over all rounds and
    // a member that keeps sending cannot keep the loop going.
    for (auto& [id, member] : _members)
        member.heardInTurn = 0;
    // Answering one client can bring in bytes from another, who may have had its turn already.
    for (bool heard = true; heard;) {
        heard = _HearVisitors();
        for (auto& [id, member] : _members)
            heard |= _Hear(id, member);
        _RemoveClosed();
    }
}

bool Server::Send(HostList targets, Delivery delivery, const Message& message)
{
    return _Forward(HostId::Server, targets, delivery, message.Data());
}

std::vector<HostId> Server::Clients() const
{
    std::vector<HostId> clients;
    for (const auto& [id, member] : _members) {
        if (!member.closed)
            clients.push_back(id);
    }
    return clients;
}

const std::string& Server::Credential(HostId client) const
{
    static const std::string none;
    const auto found = _members.find(client);
    return found == _members.end() ? none : found->second.credential;
}

void Server::Close(HostId client, std::string_view comment)
{
    if (const auto found = _members.find(client); found != _members.end()) {
        Member& member = found->second;
        // The goodbye has to be sent before the stream is let go. The entry stays in the map, so
        // Close may be called from a loop over the members or from a handler.
        member.channel.Send(FrameKind::Goodbye, comment);
        member.channel.SetStream(nullptr);
        member.closed = true;
    }
}

void Server::Cut(HostId client)
{
    if (const auto found = _members.find(client); found != _members.end()) {
        Member& member = found->second;
        member.channel.SetStream(nullptr);
        // Keeps the first moment: cut at 10 s and again at 14 s, a client counts as offline since
        // 10 s, so a second cut does not lengthen its time to return.
        member.offlineSince = member.offlineSince.value_or(_options.clock());
        member.closed |= member.ticket == 0;
    }
}

HostId Server::CreateGroup(HostList members)
{
    const HostId group = _NewId();
    // Makes the empty entry, as JoinGroup ignores a group that it does not find. Group and client
    // ids both come from _NewId.
    _groups[group];
    for (const HostId member : members)
        JoinGroup(member, group);
    return group;
}

void Server::JoinGroup(HostId client, HostId group)
{
    const auto found = _groups.find(group);
    if (found == _groups.end() || !_members.contains(client) || Contains(found->second, client))
        return;
    Channel& newcomer = _members.at(client).channel;
    // If 4 joins a group of 2 and 3, both are told of 4, and 4 is told of 2, of 3 and last of
    // itself. It is added after the loop, because growing the list would break the iteration.
    for (const HostId member : found->second) {
        _members.at(member).channel.Send(FrameKind::PeerJoined, client, group);
        newcomer.Send(FrameKind::PeerJoined, member, group);
    }
    newcomer.Send(FrameKind::PeerJoined, client, group);
    found->second.push_back(client);
}

void Server::LeaveGroup(HostId client, HostId group)
{
    const auto found = _groups.find(group);
    if (found == _groups.end() || !Contains(found->second, client))
        return;
    // The leaving client is still in the list here, so it is told as well.
    for (const HostId member : found->second)
        _members.at(member).channel.Send(FrameKind::PeerLeft, client, group);
    std::erase(found->second, client);
    if (found->second.empty())
        _groups.erase(found);
}

bool Server::_HearVisitors()
{
    while (std::unique_ptr<Stream> stream = _listener->Accept()) {
        _visitors.push_back({{}, _options.clock()});
        _visitors.back().channel.SetStream(std::move(stream));
    }
    // The first frame settles a visitor: admitted or refused, its entry goes, since the stream of
    // an admitted one has moved to a member. Silent visitors go when their time is up, and while
    // `_admitting` is false all go unanswered.
    const std::size_t gone = _visitors.remove_if([this](Visitor& visitor) {
        if (!_admitting)
            return true;
        if (std::optional<Frame> frame = visitor.channel.Receive()) {
            _Admit(visitor.channel, *frame);
            return true;
        }
        return visitor.channel.Failure() || _options.clock() - visitor.arrivedAt >= _Stretched(kGreetingTimeOut);
    });
    return gone > 0;
}

void Server::_Admit(Channel& visitor, Frame& hello)
{
    const auto version = hello.body.Take<std::string>();
    const auto wantsRecovery = hello.body.Take<bool>();
    const auto ticket = hello.body.Take<std::uint64_t>();
    const auto received = hello.body.Take<std::uint64_t>();
    if (hello.kind != FrameKind::Hello || hello.body.RanShort())
        return Refuse(visitor, ErrorType::BadFrame);
    if (version != _options.version)
        return Refuse(visitor, ErrorType::VersionMismatch);
    if (ticket != 0)
        return _Readmit(visitor, ticket, received);
    // A client that has none to give sends nothing after the count.
    auto credential = hello.body.Remaining() > 0 ? hello.body.Take<std::string>() : std::string{};
    if (hello.body.RanShort())
        return Refuse(visitor, ErrorType::BadFrame);
    if (_options.admits && !_options.admits(credential))
        return Refuse(visitor, ErrorType::NotAdmitted);

    const HostId id = _NewId();
    Member& member = _members[id];
    member.channel.TakeStream(visitor);
    member.credential = std::move(credential);
    if (wantsRecovery) {
        member.ticket = NewTicket();
        member.channel.KeepUnconfirmed();
    }
    member.channel.Send(FrameKind::Welcome, ErrorType::Ok, id, member.ticket, std::uint64_t{0});
    // Comes after the Welcome, so that whatever the handler sends to the client follows it.
    onClientJoined(id);
}

void Server::_Readmit(Channel& visitor, std::uint64_t ticket, std::uint64_t received)
{
    for (auto& [id, member] : _members) {
        // Confirm comes last so that it touches only the ticket's owner. Whether the member is
        // offline is not asked, since a client may be back before the server has noticed that its
        // old stream broke.
        if (member.ticket != ticket || member.closed || !member.channel.Confirm(received))
            continue;
        member.offlineSince.reset();
        member.channel.TakeStream(visitor);
        // Goes ahead of Resume, so that the client first learns how much the server has received.
        member.channel.Send(FrameKind::Welcome, ErrorType::Ok, id, ticket, member.channel.ReceivedCount());
        member.channel.Resume(received);
        return;
    }
    Refuse(visitor, ErrorType::RecoveryRefused);
}

bool Server::_Hear(HostId id, Member& member)
{
    Channel& channel = member.channel;
    bool heard = false;
    for (;;) {
        // Past its share the rest waits in the channel, and its failure, if any, is told after it.
        if (member.heardInTurn >= kFramesPerTurn)
            return heard;
        std::optional<Frame> frame = channel.Receive();
        if (!frame)
            break;
        heard = true;
        ++member.heardInTurn;
        if (frame->kind == FrameKind::Call) {
            _Route(id, frame->body);
        } else if (frame->kind == FrameKind::Ping) {
            channel.Confirm(frame->body.Take<std::uint64_t>());
            channel.Send(FrameKind::Pong, std::int64_t{_options.clock().count()}, channel.ReceivedCount());
        } else {
            Close(id, frame->kind == FrameKind::Goodbye ? "Goodbye" : "The client sent a frame that makes no sense");
        }
    }

    // A bad frame or falling too far behind ends the membership. Any other failure only cuts the
    // stream, which leaves a client with a ticket until kRecoveryTimeOut, stretched, to return.
    const Error failure = channel.Failure();
    if (failure.type == ErrorType::BadFrame) {
        Close(id, failure.comment);
    } else if (failure.type == ErrorType::TooFarBehind) {
        // Not kept for a recovery either, which would send all of it again.
        _Warn(fmt::format("Client {} is cut off: {}", static_cast<std::int32_t>(id), failure.comment));
        Close(id, failure.comment);
    } else if (failure)
        Cut(id);
    else if (channel.IsOverflowing() ||
             (member.offlineSince && _options.clock() - *member.offlineSince >= _Stretched(kRecoveryTimeOut)))
        Close(id, "The client does not keep up");
    return heard;
}

void Server::_Route(HostId sender, Message& body)
{
    const auto delivery = body.Take<Delivery>();
    const auto count = body.Take<std::uint32_t>();
    // Dividing cannot overflow, as count times the size could, and it bounds the vector below:
    // with ids of 4 bytes, 10 bytes left allow 2 targets.
    if (count > body.Remaining() / sizeof(HostId)) {
        Close(sender, "The client sent a call with more targets than it holds");
        return;
    }
    std::vector<HostId> targets(count);
    for (HostId& target : targets)
        body.Read(target);

    // A call for the server alone, as most are, has nobody to be relayed to, and is not looked at for that.
    const ByteView call = body.Data().subspan(body.ReadPosition());
    // True for an empty list too, so a call without targets is neither relayed nor delivered.
    const bool forServerAlone = std::ranges::all_of(targets, [](HostId target) { return target == HostId::Server; });
    if (!forServerAlone && (mayRelay.Count() == 0 || mayRelay.Raise(sender, call)))
        _Forward(sender, targets, delivery, call);
    if (Contains(targets, HostId::Server))
        _Deliver(body, CallContext::Of(sender, delivery));
}

bool Server::_Forward(HostId sender, HostList targets, Delivery delivery, ByteView message)
{
    bool sent = false;
    for (const HostId recipient : _Recipients(sender, targets)) {
        // Built anew for each recipient, since Send takes the frame over.
        Message frame = Channel::Begin(FrameKind::Call);
        frame.Write(delivery);
        frame.Write(sender);
        frame.WriteRaw(message);
        sent = _members.at(recipient).channel.Send(std::move(frame));
    }
    return sent;
}

/// Each client that the targets stand for, once. A client reaches only those it shares a group with.
std::vector<HostId> Server::_Recipients(HostId sender, HostList targets) const
{
    std::vector<HostId> recipients;
    // Leaves out repeats and ids without an open member, so a group of 2 and 3 together with
    // client 3 gives 2 and 3 once each. A sender that is in the group is not left out.
    const auto add = [&](HostId client) {
        const auto member = _members.find(client);
        if (member != _members.end() && !member->second.closed && !Contains(recipients, client))
            recipients.push_back(client);
    };
    for (const HostId target : targets) {
        if (const auto group = _groups.find(target); group == _groups.end()) {
            if (sender == HostId::Server || _ShareGroup(sender, target))
                add(target);
        } else if (sender == HostId::Server || Contains(group->second, sender)) {
            std::ranges::for_each(group->second, add);
        }
    }
    return recipients;
}

bool Server::_ShareGroup(HostId first, HostId second) const
{
    return std::ranges::any_of(
        _groups, [&](const auto& group) { return Contains(group.second, first) && Contains(group.second, second); });
}

void Server::_WarnOfCallFormatted(HostId sender, fmt::string_view format, fmt::format_args arguments)
{
    const auto found = _members.find(sender);
    if (found == _members.end())
        return _WarnFormatted(format, arguments);
    Member& member = found->second;
    const Milliseconds now = _options.clock();
    // With an interval of 10 s, warnings at 0, 3, 5 and 12 s tell the first, count the next two
    // and tell the last with "2 more". The interval runs from the last warning told.
    if (member.warnedAt && now - *member.warnedAt < kWarningInterval) {
        ++member.untold;
        return;
    }
    member.warnedAt = now;
    if (const int untold = std::exchange(member.untold, 0); untold > 0)
        _Warn("{} (and {} more about client {}'s calls since the last told)", fmt::vformat(format, arguments), untold,
              static_cast<std::int32_t>(sender));
    else
        _WarnFormatted(format, arguments);
}

void Server::_RemoveClosed()
{
    const auto isClosed = [](const auto& entry) { return entry.second.closed; };
    // Searched anew each time, since the callback may close others.
    for (auto closed = std::ranges::find_if(_members, isClosed); closed != _members.end();
         closed = std::ranges::find_if(_members, isClosed)) {
        const HostId client = closed->first;
        if (closed->second.untold > 0)
            _Warn("{} more warnings about client {}'s calls were not told", closed->second.untold,
                  static_cast<std::int32_t>(client));
        // The iterator moves on before the call, since LeaveGroup erases a group that becomes
        // empty. The member must still exist here, as LeaveGroup sends to it too.
        for (auto group = _groups.begin(); group != _groups.end();)
            LeaveGroup(client, (group++)->first);
        _members.erase(closed);
        // Called once the client is erased, so the handler finds it neither in Clients nor in any
        // group.
        onClientLeft(client);
    }
}

} // namespace engine::net
