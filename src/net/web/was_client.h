#pragma once

#include "core/singleton.h"
#include "net/web/was_error.h"

#include <map>

class WASPacketBase;

namespace engine {
class HttpTransfer;
}

/// Carries every request of the web API: encrypts it, posts it, posts it again while the network fails and attempts
/// remain, and hands it its reply. Any number may be on their way; replies are handled as they complete.
class WASClient : public Singleton<WASClient> {
public:
    using ErrorType = WASErrorType;

    WASClient();

    /// Gives the packet a UID and keeps it alive until it is retired.
    void Add(const Shared<WASPacketBase>& packet);
    void SendPacket(WASPacketBase& packet) { _Send(packet); }
    /// Retires the packet at the next frame, so that its own handlers can finish.
    void ReserveRemove(const WASPacketBase& packet);

    /// Takes a call that asked to be kept until answered and whose last attempt has failed: it is sent again, as
    /// itself, every `kKeptCallPause` while the player is signed in, until a reply comes. A reply that succeeds
    /// stores its keys in the profile, and the call is done; one that refuses it is logged, and the call is done; one
    /// that says the session has ended, or a network that still fails, keeps it for the next time. Kept calls
    /// outlast a restart of the game, but not the program.
    void Keep(WASPacketBase& packet);
    /// Sends the kept calls that are not on their way.
    void SendKeptCalls();
    /// How many calls are kept.
    size_t KeptCalls() const;
    static constexpr double kKeptCallPause = 10;

    /// Replay mode: records replies, and answers from a recording where there is one.
    bool localTestMode;

    /// What the real-time servers take to let this player join: the newest that a reply brought.
    const std::string& Ticket() const { return _ticket; }

    /// A reply larger than this is a network failure.
    static constexpr size_t kLargestReply = size_t{4} << 20;
    /// How much of a reply that cannot be read goes into the log.
    static constexpr size_t kLoggedUnreadable = 2048;

private:
    void OnFrame() override;

    int32_t _GenUID();
    Shared<WASPacketBase> _GetPacket(int32_t uID) const;
    void _Send(WASPacketBase& packet);
    Routine _WaitForRequest(Shared<WASPacketBase> packet, Shared<engine::HttpTransfer> request);
    Routine _FailNextFrame(Shared<WASPacketBase> packet, std::string reason);
    Routine _LetFinish(Shared<engine::HttpTransfer> request);
    void _Deliver(WASPacketBase& packet, std::string reply);
    void _RemoveUsedPacket();

    int32_t _genUID = 1;
    /// Call ids are this client's own: a random start, then counted.
    std::string _callIdStart;
    uint64_t _calls = 0;
    std::string _ticket;
    /// When the kept calls are sent next, by the real clock.
    double _nextKeptSend = 0;
    std::map<int32_t, Shared<WASPacketBase>> _packets;
    std::vector<int32_t> _removePacket;

    ENGINE_COMPONENT(WASClient, Component)
};
