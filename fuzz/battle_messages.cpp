// Delivers any bytes, as the battle server and the other players would send them, to this client's battle receiver,
// over a battle of two players whose gunners stand at full health. The bytes are a run of messages, each after a byte
// that gives its length less one, so that a spawn, say, can come before the hit points of what it spawned.
// A frame runs after each message, so that what the messages queued plays out.

#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/game_manager.h"
#include "battle/relay/battle_player_rcv_packet_handler.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter.h"
#include "data/battle/player_info.h"
#include "engine/base/log.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "net/battle/battle_server_client.h"
#include "support/recording_host.h"

namespace {

constexpr int32_t kMe = 1;
constexpr int32_t kRival = 2;
constexpr int32_t kFirstUnit = 11;

Ref<ZANTO::Player> MakePlayer(int32_t id, bool local)
{
    const Ref<ZANTO::Player> player = engine::Templates::Instantiate("FuzzPlayer")->GetComponent<ZANTO::Player>();
    auto info = Make<cPlayerInfo>();
    info->playerData = Make<cPlayerData>();
    info->playerData->player_id = id;
    info->playerData->teamNum = id;
    info->playerData->localUser = local;
    info->playerData->userType = BATTLE_USER_TYPE::USER;
    info->playerData->team = local ? BATTLE_TEAM::FRIENDLY : BATTLE_TEAM::ENEMY;
    auto shooter = Make<cShooterInfo>();
    shooter->shooterBaseInfo = Make<cShooterBaseInfo>();
    info->shooters.push_back(shooter);
    player->playerInfo = info;

    const Ref<Shooter> unit = player->GetObject().Find("Shooter")->GetComponent<Shooter>();
    player->passengers_charType[ZANTO::CharType::Shooter00].shooter = unit;
    player->AddUnit(unit);
    unit->health = unit->GetComponent<HealthSystem>();
    unit->health->SetOwnerUnit(Ref<Unit>{unit});
    unit->health->maxHP = 100;
    unit->SetPlayer(player);

    const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    registry->BattlePlayers.Add(id, player);
    registry->InGamePlayers.Add(id, player);
    registry->battleUnits.Add(kFirstUnit + id, unit);
    return player;
}

/// The battle, made once: a fuzzer's inputs follow one another in the same process.
struct Battle {
    Battle()
    {
        engine::Log::PrintFrom(engine::LogLevel::Exception);
        engine::Templates::Add(R"(<Templates>
            <Template name="FuzzPlayer"><Object with="Player">
              <Object name="Shooter" with="Shooter HealthSystem"/>
            </Object></Template>
        </Templates>)");
        const Ref<BattleSceneManagerBase> manager =
            SceneObject::Create("BattleManager")->AddComponent<BattleSceneManagerBase>();
        manager->battleState = BattleState::Duel;
        GameManager::Instance()->battleSceneManagerHolder->selectedBattleManager = manager;
        MakePlayer(kMe, true);
        MakePlayer(kRival, false);
        receiver = SceneObject::Create("Receiver")->AddComponent<BattlePlayerRcvPacketHandler>();
        receiver->RegisterPacketFunctions();
        const Ref<BattleServerClient> client = BattleServerClient::Instance();
        host.Attach(client->S2CStub());
        host.Attach(client->C2CStub());
    }

    Ref<BattlePlayerRcvPacketHandler> receiver;
    RecordingHost host;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Battle battle;
    engine::net::ByteView bytes{data, size};
    while (!bytes.empty()) {
        const size_t length = std::min<size_t>(size_t(bytes[0]) + 1, bytes.size() - 1);
        battle.host.Deliver(bytes.subspan(1, length));
        bytes = bytes.subspan(1 + length);
        engine::World::Step(1.0f / 30);
    }
    battle.host.sent.clear();
    battle.host.warnings.clear();
    return 0;
}
