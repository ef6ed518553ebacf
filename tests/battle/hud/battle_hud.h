#pragma once

#include "battle/flow/game_manager.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/input/user_input_controller.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter.h"
#include "core/event_messenger.h"
#include "engine/scene/templates.h"
#include "engine/ui/widget.h"
#include "support/battle_players.h"
#include "support/frames.h"
#include "support/master_data.h"
#include "support/widget_fixture.h"
#include "ui/popup_base.h"

/// Where a component's widget is on the screen.
engine::Rect BoundsOf(const auto& part)
{
    return engine::Widget::Of(part->GetObject())->ScreenBounds();
}

/// A battle manager that counts what the HUD asks of it.
class CountingBattleManager : public BattleSceneManagerBase {
public:
    void SendLoadEnd() override { ++loadEnds; }
    void ExitGameToLobby(GAME_ZONE_TYPE zone) override { exits.push_back(zone); }

    int loadEnds = 0;
    std::vector<GAME_ZONE_TYPE> exits;

    ENGINE_COMPONENT(CountingBattleManager, BattleSceneManagerBase)
};

/// Counts the closings that popups ask for, in place of the popup manager.
class CloseListener : public Component {
public:
    static Ref<CloseListener> Listen()
    {
        const auto closer = SceneObject::Create("Closer")->AddComponent<CloseListener>();
        EventMessenger<PopupData>::AddListener(EventID::POPUP_CLOSE, closer.Get(), &CloseListener::OnClose);
        return closer;
    }
    void OnClose(PopupData /*record*/) { ++closes; }

    int closes = 0;

    ENGINE_COMPONENT(CloseListener, Component)
};

/// The battle screen as the battle scene holds it, over an open manager, with a local player and an enemy whose main
/// shooters stand and are at full health. `hud` comes to life on the first frame.
class BattleHudTest : public WidgetTest {
protected:
    explicit BattleHudTest(BattleType type = BattleType::PVP_AI)
    {
        LoadSampleMasterData();
        manager->battleType = type;
        manager->battleState = BattleState::Wating;
        GameManager::Instance()->battleSceneManagerHolder->selectedBattleManager = manager;
        engine::Templates::Add(R"(<Templates>
            <Template name="TestPlayer"><Object with="Player">
              <Object name="Shooter" with="Shooter HealthSystem"/>
            </Object></Template>
        </Templates>)");
        me = MakePlayer(1, true, "Character_Vera");
        enemy = MakePlayer(2, false, "Character_Dutch");
        const auto controllerObject = SceneObject::Create("UserInputController");
        manager->battleShooterContoller = controllerObject->AddComponent<UserInputController>();
    }

    Ref<ZANTO::Player> MakePlayer(int32_t id, bool local, const std::string& character)
    {
        const auto player = engine::Templates::Instantiate("TestPlayer")->GetComponent<ZANTO::Player>();
        auto info = Make<cPlayerInfo>();
        info->playerData = Make<cPlayerData>();
        info->playerData->player_id = id;
        info->playerData->localUser = local;
        info->playerData->team = local ? BATTLE_TEAM::FRIENDLY : BATTLE_TEAM::ENEMY;
        info->playerData->playerName = local ? "Me" : "Rival";
        auto shooter = Make<cShooterInfo>();
        shooter->shooterBaseInfo = Make<cShooterBaseInfo>();
        shooter->shooterBaseInfo->name = character;
        info->shooters.push_back(shooter);
        player->playerInfo = info;
        const Ref<Shooter> unit = BattlePlayers::SeatMainShooter<Shooter>(player);
        unit->health = unit->GetComponent<HealthSystem>();
        unit->health->SetOwnerUnit(Ref<Unit>{unit});
        unit->health->maxHP = 100;
        unit->SetPlayer(player);
        BattlePlayers::Register(player);
        return player;
    }

    /// The HUD, brought to life with a frame.
    Ref<InGameUI> OpenHud()
    {
        hud = engine::Templates::Instantiate("InGameUI")->GetComponent<InGameUI>();
        RunFrames(1);
        return hud;
    }

    Ref<CountingBattleManager> manager = SceneObject::Create("BattleManager")->AddComponent<CountingBattleManager>();
    Ref<ZANTO::Player> me;
    Ref<ZANTO::Player> enemy;
    Ref<InGameUI> hud;
};
