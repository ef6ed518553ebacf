// Delivers any bytes, as the matchmaking server would send them, to the match flow of a battle that this client has
// just asked the web API for: the whole client, logged in against a sandbox once, with the battle scene's content
// downloaded. The first byte picks the kind of battle; the rest is a run of messages, each after a byte that gives its
// length less one. Frames run after each message and after the last, then the battle is cleared for the next input.
//
// The sandbox's matchmaker answers nothing, so that the flow hears only these messages. A match reply names any
// server: connections go to the sandbox's own ports alone, and any other is refused as an unreachable host would be.

#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/friendly_battle_info.h"
#include "battle/flow/game_manager.h"
#include "battle/modes/net_controller_base.h"
#include "engine/base/log.h"
#include "engine/net/tls_transport.h"
#include "engine/scene/world.h"
#include "net/battle/battle_server_client.h"
#include "net/battle/game_network.h"
#include "net/battle/matching_server_client.h"
#include "net/protocol/match_protocol.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/match_server.h"
#include "sandbox/chat/chat_server.h"
#include "support/journey.h"
#include "support/recording_host.h"
#include "ui/popup_manager.h"

#include <cstdlib>
#include <set>

namespace {

using namespace engine::net;

/// Reaches the listed ports on the sandbox's host; any other connection fails as it opens.
class SandboxOnly final : public Transport {
public:
    SandboxOnly(const std::string& certificate, std::set<uint16_t> ports)
        : _inner(TlsOptions{.trustedCertificates = certificate}), _ports(std::move(ports))
    {
    }

    std::unique_ptr<Stream> Connect(const std::string& host, std::uint16_t port) override
    {
        if (host == sandbox::RealtimeService::kHost && _ports.contains(port))
            return _inner.Connect(host, port);
        return std::make_unique<Unreachable>();
    }
    std::unique_ptr<Listener> Listen(std::uint16_t) override { throw std::logic_error{"no listening here"}; }
    bool Poll(Milliseconds patience) override { return _inner.Poll(patience); }

private:
    struct Unreachable final : Stream {
        Unreachable() { _failure = {ErrorType::ConnectFailed, "unreachable"}; }
        void Write(ByteView) override {}
    };

    TlsTransport _inner;
    std::set<uint16_t> _ports;
};

/// The kinds of battle whose flows go through the matchmaker, and what each is opened with.
struct Flow {
    BattleType type;
    Any data;
};

const Flow& PickFlow(uint8_t byte)
{
    static const Flow kFlows[] = {
        {BattleType::PVP_User, {}},
        {BattleType::PVP_AI, {}},
        {BattleType::PVP_AI_Test, {}},
        {BattleType::PVP_FriendlyBattle, FriendlyBattleInfo{.matchID = 1, .matchOwner = true, .mapID = 11}},
        {BattleType::PVP_FriendlyBattle, FriendlyBattleInfo{.matchID = 1, .matchOwner = false}},
    };
    return kFlows[byte % std::size(kFlows)];
}

/// The client in the lobby, made once: a fuzzer's inputs follow one another in the same process.
class MatchWorld : public Journey {
public:
    static constexpr int kMostFramesToTheMatchmaker = 300;
    static constexpr int kFramesPerMessage = 2;
    static constexpr int kFramesAfterTheLast = 30;

    MatchWorld()
    {
        auto& matchmaker = sandbox.Find<sandbox::MatchServer>();
        const auto& battles = sandbox.Find<sandbox::BattleServer>();
        GameNetwork::SetTransport(std::make_shared<SandboxOnly>(
            battles.Certificate(),
            std::set<uint16_t>{matchmaker.Port(), battles.Port(), sandbox.Find<sandbox::ChatServer>().Port()}));
        player.EnterLobby();
        matchmaker.withheld = {MM2CL::Common::Res_EnterMatchServer,    MM2CL::Common::Res_MatchRequest,
                               MM2CL::Common::Res_CancelMatchRequest,  MM2CL::Common::MatchReply,
                               MM2CL::Common::Res_FriendlMatchRequest, MM2CL::Common::Res_Error};
        host.Attach(MatchingServerClient::Instance()->MM2CStub());
    }

    void TestBody() override {}

    /// Asks for the battle, and waits until its flow has reached the matchmaker, or given up on it.
    void Open(const Flow& flow)
    {
        const Ref<BattleSceneManagerHolder> holder = GameManager::Instance()->battleSceneManagerHolder;
        holder->OpenBattle(flow.type, flow.data);
        holder->GameSceneNetCtrl()->Req_WAS_Match();
        for (int frame = 0; frame < kMostFramesToTheMatchmaker && holder->GetManager(); ++frame) {
            if (MatchingServerClient::Instance()->IsConnected())
                break;
            application.Step();
        }
    }

    void Deliver(ByteView message)
    {
        host.Deliver(message);
        for (int frame = 0; frame < kFramesPerMessage; ++frame)
            application.Step();
    }

    /// Lets what the messages started play out, then clears the battle and the dialogs it left.
    void Close()
    {
        for (int frame = 0; frame < kFramesAfterTheLast; ++frame)
            application.Step();
        GameManager::Instance()->battleSceneManagerHolder->ClearBattleData();
        MatchingServerClient::Instance()->Disconnect();
        BattleServerClient::Instance()->Disconnect();
        PopupManager::Close("InfoPopup");
        PopupManager::Close("LoadingPagePopup");
        for (int frame = 0; frame < kFramesAfterTheLast; ++frame)
            application.Step();
        host.sent.clear();
        host.warnings.clear();
        log.TakeErrors();
    }

    RecordingHost host;
};

MatchWorld& World()
{
    static MatchWorld* world = [] {
        engine::Log::PrintFrom(engine::LogLevel::Exception);
        // As the tests' own start gives each test: folders of its own and a virtual clock.
        char folder[] = "/tmp/zanto-fuzz-XXXXXX";
        if (!mkdtemp(folder))
            std::abort();
        setenv("XDG_DATA_HOME", (std::string{folder} + "/data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (std::string{folder} + "/cache").c_str(), 1);
        engine::Clock::UseVirtual(engine::DateTime{2026, 1, 15, 12, 0, 0});
        return new MatchWorld;
    }();
    return *world;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    MatchWorld& world = World();
    world.Open(PickFlow(data[0]));
    ByteView bytes{data + 1, size - 1};
    while (!bytes.empty()) {
        const size_t length = std::min<size_t>(size_t(bytes[0]) + 1, bytes.size() - 1);
        world.Deliver(bytes.subspan(1, length));
        bytes = bytes.subspan(1 + length);
    }
    world.Close();
    return 0;
}
