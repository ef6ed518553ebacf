/*
 * Sends web API calls and sees them through to a reply or a failure. Add registers a packet under
 * a UID, _Send encrypts and posts it, and _WaitForRequest then delivers the reply, posts again or
 * fails the packet. Calls handed to Keep are also held in a list outside the client, from which
 * OnFrame sends them again at intervals while the player is signed in. A packet must be registered
 * before it is sent, since _Send looks up its owning pointer by UID.
 */
#include "net/web/was_client.h"

#include "core/debug.h"
#include "engine/base/global.h"
#include "engine/net/http.h"
#include "engine/scene/time.h"
#include "net/protocol/aes_cipher.h"
#include "net/protocol/web_headers.h"
#include "net/web/build_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/was_client_packet_manager.h"
#include "net/web/was_packet.h"

#include <random>

namespace {

/// The login key of a player who has not signed in.
constexpr char kNoSession[] = "None";

/// A call kept until the server answers it, and whether it is on its way now.
struct KeptCall {
    Shared<WASPacketBase> packet;
    bool sending = false;
};

/// Beyond the client itself, which a restart of the game makes anew.
engine::Global<std::vector<KeptCall>> keptCalls;

// The pointer leads into the vector, so it is good only until a call is added or dropped.
KeptCall* FindKept(std::string_view callId)
{
    const auto found =
        std::ranges::find_if(*keptCalls, [&](const KeptCall& kept) { return kept.packet->callId == callId; });
    return found == keptCalls->end() ? nullptr : &*found;
}

void DropKept(std::string_view callId)
{
    std::erase_if(*keptCalls, [&](const KeptCall& kept) { return kept.packet->callId == callId; });
}

bool SignedIn()
{
    const std::string& session = LocalUserData::Instance()->login_key;
    return !session.empty() && session != kNoSession;
}

std::string RandomCallIdStart()
{
    std::random_device entropy;
    return std::to_string((uint64_t(entropy()) << 32) | entropy());
}

} // namespace

ENGINE_REGISTER(WASClient)

WASClient::WASClient() : localTestMode(Settings::Current().localTestMode), _callIdStart(RandomCallIdStart())
{
    // A client made anew, as by a restart of the game, has none of them on its way.
    for (KeptCall& kept : *keptCalls)
        kept.sending = false;
}

void WASClient::Add(const Shared<WASPacketBase>& packet)
{
    if (!packet)
        return;
    packet->UID = _GenUID();
    // The UID is a local map key and changes when a kept call is sent again; the callId stays the
    // same and goes to the server in a header. With a start of 123, the first two are 123-1 and
    // 123-2.
    packet->callId = Format("{0}-{1}", _callIdStart, ++_calls);
    _packets[packet->UID] = packet;
}

int32_t WASClient::_GenUID()
{
    constexpr int32_t kWrapAbove = 65000;
    // Counts up and skips numbers still in use. _genUID starts at 1, so the first result is 2; if
    // 65001 is taken, the search goes on from 1.
    ++_genUID;
    while (_packets.contains(_genUID))
        _genUID = _genUID > kWrapAbove ? 1 : _genUID + 1;
    return _genUID;
}

Shared<WASPacketBase> WASClient::_GetPacket(int32_t uID) const
{
    const auto found = _packets.find(uID);
    return found == _packets.end() ? nullptr : found->second;
}

void WASClient::_Send(WASPacketBase& packet)
{
    Debug::LogFormat("[WAS]", "SendWasPacket {0} - {1}", EnumName(packet.API_ID), packet.BodyTextForLog());

    std::string params;
    try {
        params = AESCipher(DefsWasCipherKey::K(), DefsWasCipherKey::I()).Encrypt(packet.BodyText());
    } catch (const std::invalid_argument& failure) {
        Debug::LogErrorFormat("The settings cipherKey and cipherIV cannot be used: {0}", failure.what());
        // Failing a frame later keeps the packet's handlers from running inside its own Send.
        StartRoutine(_FailNextFrame(_GetPacket(packet.UID), "No cipher key"));
        return;
    }
    engine::HttpRequest options{.headers = {{kCallIdHeader, packet.callId}}, .largestBody = kLargestReply};
    if (SignedIn())
        options.headers.emplace_back(kSessionHeader, LocalUserData::Instance()->login_key);
    const auto request =
        engine::Http::PostForm(BuildManager::Instance()->GetWASAPIAddress(), {{"params", params}}, std::move(options));

    // The request has been posted even when a recording exists: _LetFinish waits for it and
    // ignores its reply, while the recording answers the packet before _Send returns.
    if (auto recorded = localTestMode ? WASClientPacketManager::LoadWASPacket(packet.API_ID) : std::nullopt) {
        StartRoutine(_LetFinish(request));
        packet.SetResponse(std::move(*recorded));
        packet.Recv();
        return;
    }
    StartRoutine(_WaitForRequest(_GetPacket(packet.UID), request));
}

Routine WASClient::_WaitForRequest(Shared<WASPacketBase> packet, Shared<engine::HttpTransfer> request)
{
    co_await request;
    if (!request->Failed()) {
        if (std::string ticket = request->Header(kTicketHeader); !ticket.empty())
            _ticket = std::move(ticket);
        _Deliver(*packet, request->Body());
        co_return;
    }
    Debug::Log("WWW Error : " + request->Error());
    // A retry goes through _Send again, so it is encrypted afresh and carries the login key of
    // that moment, under the same callId.
    if (packet->DecreaseRetryCount())
        _Send(*packet);
    else
        packet->Fail(request->Error());
}

Routine WASClient::_FailNextFrame(Shared<WASPacketBase> packet, std::string reason)
{
    co_await engine::NextFrame();
    packet->Fail(reason);
}

Routine WASClient::_LetFinish(Shared<engine::HttpTransfer> request)
{
    co_await request;
}

void WASClient::_Deliver(WASPacketBase& packet, std::string reply)
{
    // The response must be set first, as the log line and the JSON check read it from the packet.
    // Recv runs even when the JSON could not be read.
    packet.SetResponse(reply);
    Debug::Log(Format("WWW OK! : {0}({1}) {2}", EnumName(packet.API_ID), int(packet.API_ID), packet.ResponseForLog()));
    if (!packet.responseJsonData())
        Debug::LogErrorFormat("Json Error \n{0}", packet.ResponseForLog());
    packet.Recv();
    if (localTestMode)
        WASClientPacketManager::SaveWASPacket(packet.API_ID, reply);
}

void WASClient::OnFrame()
{
    _RemoveUsedPacket();
    if (keptCalls->empty() || engine::Time::RealNow() < _nextKeptSend)
        return;
    // The time moves on even when nobody is signed in, so after signing in the kept calls may wait
    // up to 10 seconds.
    _nextKeptSend = engine::Time::RealNow() + kKeptCallPause;
    if (SignedIn())
        SendKeptCalls();
}

void WASClient::Keep(WASPacketBase& packet)
{
    // A call already in the list has its handlers in place, so it only becomes due again.
    if (KeptCall* kept = FindKept(packet.callId)) {
        kept->sending = false;
        return;
    }
    const Shared<WASPacketBase> held = _GetPacket(packet.UID);
    if (!held)
        return;
    Debug::LogWarning(Format("{0} is kept, to be sent again once the server answers", EnumName(packet.API_ID)));
    packet.ForgetHandlers();
    // Copied because the handlers outlive this method; they find the kept call by id, not by a
    // pointer into the list.
    const std::string callId = packet.callId;
    packet.OnSuccess(Unowned([callId](WASPacketBase& answered) {
        Debug::LogFormat("[WAS]", "{0}, kept, has been answered", EnumName(answered.API_ID));
        DropKept(callId);
    }));
    packet.OnErrorInstead(Unowned([callId](const MasterData::WASObject_Error& error) {
        if (error.type == WASErrorType::Popup_Restart) {
            if (KeptCall* kept = FindKept(callId))
                kept->sending = false;
            return;
        }
        Debug::LogWarning(Format("A kept call was refused: {0}", error.errmessage));
        DropKept(callId);
    }));
    packet.OnNetErrorInstead(Unowned([](WASPacketBase&) {}));
    keptCalls->push_back({held});
    _nextKeptSend = engine::Time::RealNow() + kKeptCallPause;
}

void WASClient::SendKeptCalls()
{
    // A reply may come inside `Send`, as in replay mode, and its handler drop its call from the list.
    std::vector<Shared<WASPacketBase>> due;
    for (KeptCall& kept : *keptCalls) {
        if (!std::exchange(kept.sending, true))
            due.push_back(kept.packet);
    }
    for (const Shared<WASPacketBase>& packet : due) {
        // The old UID may have been retired from _packets, where _Send looks the packet up, so the
        // call is registered again under a new one.
        packet->UID = _GenUID();
        _packets[packet->UID] = packet;
        packet->PrepareToSendAgain();
        packet->Send(false);
    }
}

size_t WASClient::KeptCalls() const
{
    return keptCalls->size();
}

void WASClient::ReserveRemove(const WASPacketBase& packet)
{
    _removePacket.push_back(packet.UID);
}

void WASClient::_RemoveUsedPacket()
{
    // The list is emptied before the packets are erased, so a UID queued during the erasing waits
    // for the next frame.
    for (const int32_t uID : std::exchange(_removePacket, {}))
        _packets.erase(uID);
}
