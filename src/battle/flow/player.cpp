#include "battle/flow/player.h"

#include "battle/flow/battle_player_manager.h"
#include "battle/flow/player_state.h"

namespace ZANTO {

ENGINE_REGISTER(Player, _ShowOn, _ShowOff, _ThrowGun, Reset)

namespace {

constexpr float kShowOnDelay = 1;
constexpr float kShowOffDelay = 5;
constexpr float kDeactivateDelay = 5;

} // namespace

Player::Player() = default;

Ref<Unit> Player::GetUnit(CharType /*type*/) const
{
    // TODO(unbuilt): the car, or the seat's shooter.
    return nullptr;
}

Ref<Unit> Player::GetUnit(int32_t unitId) const
{
    return units.ValueOr(unitId);
}

Ref<ShooterBase> Player::GetShooter(CharType type) const
{
    const auto seat = passengers_charType.find(type);
    return seat != passengers_charType.end() ? seat->second.shooter : nullptr;
}

Ref<SceneObject> Player::getCameraDefalutTransform() const
{
    return isBackPos ? cameraPostionDefaultFront : cameraPostionDefaultBack;
}

bool Player::IsCarDead() const
{
    // TODO(unbuilt): the car's health.
    return false;
}

bool Player::IsDead() const
{
    // TODO(unbuilt): the health of every seated shooter and of the car.
    return false;
}

void Player::RunFunctionAllUnit(const std::function<void(Unit&)>& /*action*/) const
{
    // TODO(unbuilt): every seat's shooter, then the car.
}

void Player::RunFunctionShooter(SHOOTER_TYPE /*kind*/, const std::function<void(ShooterBase&)>& /*action*/) const
{
    // TODO(unbuilt): the seats' shooters of that kind.
}

void Player::Setup(bool isLocal)
{
    playerInfo->playerData->localUser = isLocal;
    // TODO(unbuilt): the HUD controller, the tracker, the driver, shooters and car, their seats and layers.
    if (bombingPlace)
        bombingPlace->SetActive(false);
    if (!state)
        state = PlayerState::Create(this);
    state->InitState();
    OnInitBattle();
}

void Player::InitForBattle()
{
    // TODO(unbuilt): the tracker, the back-runner side and the car's culling.
    OnPlay();
    OnStart();
}

void Player::OnReady()
{
    // TODO(unbuilt): every unit's OnReady.
}

void Player::OnStart()
{
    // TODO(unbuilt): every unit's OnStart.
}

void Player::OnInitBattle()
{
    // TODO(unbuilt): the skill manager, every shooter's Init and the player's cut-scene machines.
}

void Player::OnPlay()
{
    _ArrangeUnitDictionary();
    BattlePlayerManager::Instance()->AddInGamePlayer(this);
}

void Player::StartBattlePlay(float time, bool battleStart)
{
    StartRoutine(_StartBattlePlay(time, battleStart), "_StartBattlePlay");
}

Routine Player::_StartBattlePlay(float time, bool battleStart)
{
    co_await engine::Seconds(time);
    if (battleStart)
        OnStartBattle();
}

void Player::OnStartBattle()
{
    // TODO(unbuilt): every unit's InitBattle and OnStartBattle, the tracker, skills and effects.
    eventCallbackHandler.CallEvent(PLAYER_BATTLE_EVENT::PLAYER_ONSTART, Ref<Player>{this});
}

void Player::OnEndBattle()
{
    // TODO(unbuilt): every unit's OnEndBattle; target picking off.
}

void Player::OnDie()
{
    if (state && state->GetState() == STATE_PAYER::DIE)
        return;
    if (state)
        state->NextState(STATE_PAYER::DIE);
    const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    registry->deadPlayer = this;
    registry->RemoveInGamePlayer(this);
    // TODO(unbuilt): the spawn controller's Despawn, the HUD controller, every unit's OnDie, focus and boids.
    StartRoutine(_Deactivate(kDeactivateDelay), "_Deactivate");
}

Routine Player::_Deactivate(float time)
{
    co_await engine::Seconds(time);
    _ReleaseCamera();
    GetObject().SetActive(false);
    Disable();
}

void Player::_ReleaseCamera() const
{
    // TODO(unbuilt): the main camera lets go of cameraPostionTransform.
}

void Player::Disable()
{
    // TODO(unbuilt): every unit's Disable, then the tracker's.
}

void Player::Reset()
{
    // TODO(unbuilt): the car's ResetExplosion.
}

void Player::EnableAI(bool /*value*/)
{
    // TODO(unbuilt): every shooter's AI.
}

void Player::EnableAllAI(bool /*value*/)
{
    // TODO(unbuilt): every unit's AI.
}

void Player::SetBackRunner(bool bBack)
{
    isBackPos = bBack;
    // TODO(unbuilt): every shooter's SetBack and the bullet board's facing.
}

void Player::Runway(float runawayTime)
{
    StartRoutine(_Runaway(runawayTime), "_Runaway");
}

Routine Player::_Runaway(float runawayTime)
{
    co_await engine::Seconds(runawayTime);
    _ReleaseCamera();
    Disable();
    GetObject().SetActive(false);
    BattlePlayerManager::Instance()->RemoveInGamePlayer(this);
}

void Player::Emoji(int32_t /*emoji_id*/)
{
    // TODO(unbuilt): the HUD controller's bubble.
}

void Player::Show(bool bEnable)
{
    if (bEnable)
        CallAfter(kShowOnDelay, "_ShowOn");
    else
        CallAfter(kShowOffDelay, "_ShowOff");
}

void Player::_ShowOn()
{
    GetObject().SetActive(true);
}

void Player::_ShowOff()
{
    GetObject().SetActive(false);
}

void Player::_ThrowGun()
{
    // TODO(unbuilt): every gunner's gun manager throws its gun.
}

void Player::AddUnit(const Ref<Unit>& unit)
{
    if (std::ranges::find(unitList, unit) == unitList.end())
        unitList.push_back(unit);
}

void Player::_ArrangeUnitDictionary()
{
    // TODO(unbuilt): each unit of unitList under its unit id, the first of an id winning.
}

void Player::InitLayer()
{
    // TODO(unbuilt): the team's layer below the player.
}

void Player::BindUnitForEditor()
{
    // TODO(unbuilt): seat the units found below the player.
}

} // namespace ZANTO
