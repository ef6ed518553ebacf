#include "battle/guns/gun_commands.h"

#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/bullet_gun.h"
#include "battle/guns/gun_command_ex.h"
#include "battle/guns/gun_state.h"
#include "battle/guns/magazine.h"
#include "battle/units/shooters/shooter_base.h"
#include "engine/graph/state_graph.h"

#include <algorithm>
#include <array>

namespace {

/// The value the shooter's STAND state carries; the shooter's states are not compared by kind here.
constexpr int32_t kShooterStand = 1;

constexpr char kForced[] = "_Force";

Ref<CommandManager> ManagerOf(const Ref<GunBase>& gun)
{
    return gun && gun->commander ? gun->commander->commandManager : nullptr;
}

bool OwnerStands(const GunBase& gun)
{
    if (!gun.Owner || !gun.Owner->commander)
        return false;
    const STATE_BASE* state = gun.Owner->commander->GetState();
    return state && state->InternalValue() == kShooterStand;
}

template <class Command, class... Args>
void Issue(const Ref<GunBase>& gun, bool force, Args... args)
{
    if (const Ref<CommandManager> manager = ManagerOf(gun))
        manager->AddCommand(Make<Command>(gun, args..., force));
}

/// The event that a command sends: the plain one, or with "_Force" appended when forced. Spelled out on the stack: a
/// gun hears a command or two in every frame that it fires.
class CommandEvent {
public:
    CommandEvent(std::string_view event, bool force)
    {
        constexpr std::string_view forced{kForced};
        if (!force) {
            _name = event;
        } else if (event.size() + forced.size() <= _spelled.size()) {
            std::ranges::copy(forced, std::ranges::copy(event, _spelled.begin()).out);
            _name = {_spelled.data(), event.size() + forced.size()};
        } else {
            _long = std::string{event} + kForced;
            _name = _long;
        }
    }
    CommandEvent(const CommandEvent&) = delete;
    CommandEvent& operator=(const CommandEvent&) = delete;

    std::string_view Name() const { return _name; }

private:
    std::array<char, 64> _spelled;
    std::string _long;
    std::string_view _name;
};

/// A command's event with "_Force" appended, spelled out once and for all.
template <size_t N>
constexpr std::array<char, N + sizeof kForced - 1> Forced(const char (&event)[N])
{
    std::array<char, N + sizeof kForced - 1> spelled{};
    std::copy_n(event, N - 1, spelled.begin());
    std::copy_n(kForced, sizeof kForced, spelled.begin() + (N - 1));
    return spelled;
}
template <class Command>
constexpr auto kForcedEvent = Forced(Command::kEvent);
/// The plain event, copied here: the command's own spelling lies in an object that the program may reach only through
/// a table of addresses, which choosing between the two names would read at every command, though the name itself is
/// read only when the gun's state has not yet numbered the event.
template <class Command>
constexpr auto kPlainEvent = std::to_array(Command::kEvent);

/// The event that a command sends, forced or not, spelled out at compile time: another player's zoom comes forced with
/// every magazine it fires.
template <class Command>
std::string_view EventOf(bool force)
{
    return force ? std::string_view{kForcedEvent<Command>.data(), kForcedEvent<Command>.size() - 1}
                 : std::string_view{kPlainEvent<Command>.data(), kPlainEvent<Command>.size() - 1};
}

/// The command made after all, when another is in flight.
template <class Command>
[[gnu::noinline, gnu::cold]] void IssueInFlight(const Ref<GunBase>& gun, bool force)
{
    Issue<Command>(gun, force);
}

/// For a command that only sends `sent`: the event goes to the gun's graph at once, as the command would have sent
/// it, unless another command of the gun is in flight, which adding one would step: then `issue` makes the command.
/// Every time a gunner takes cover, leaving its standing state cancels and releases its gun's fire, another player's
/// gun zooms in at every magazine, and a command made, stepped and dropped for each cost more than the graph's answer;
/// one that the graph ignores costs nothing.
/// The gun's state keeps the event's number in `kept`. One body serves every such command, so that a gunner's dive
/// into cover, which cancels and releases its gun's fire, and another player's zoom run the same code, which the frames
/// between them have pushed out of the cache; each builder only passes its arguments on.
[[gnu::noinline]] void SendAtOnce(const Ref<GunBase>& gun, bool force, std::string_view sent,
                                  engine::GraphEventHandle GunStateData::* kept,
                                  void (*issue)(const Ref<GunBase>&, bool))
{
    // A gun's commander is its gun commander, which it is given with it: read once for its manager, its graph and its
    // state. The graph is the one that the commander's set-up, which also makes the state, handed the manager: read
    // from the commander beside the manager rather than after it.
    const GunStateCommander* commander = gun ? gun->gunCommander.Get() : nullptr;
    CommandManager* manager = commander ? commander->commandManager.Get() : nullptr;
    if (!manager)
        return;
    if (manager->ImmediateCount() > 0) [[unlikely]]
        return issue(gun, force);
    GunStateData* data = commander->gunStateData.Get();
    const Ref<engine::StateGraph>& graph = commander->mainState;
    if (data && graph)
        graph->Send(sent, data->*kept);
}

template <class Command>
void SendOrIssue(const Ref<GunBase>& gun, bool force, std::string_view sent,
                 engine::GraphEventHandle GunStateData::* kept)
{
    SendAtOnce(gun, force, sent, kept, &IssueInFlight<Command>);
}

} // namespace

GunCommandBase::GunCommandBase(const Ref<GunBase>& gun, bool force)
    : CommandBase{ManagerOf(gun), force, true}, _myGun{gun}
{
}

void GunCommandBase::_Send(std::string_view event) const
{
    _SendAlways(CommandEvent{event, isForceCommand}.Name());
}

void GunCommandBase::_SendAlways(std::string_view event) const
{
    if (_fsm)
        _fsm->SendEvent(event);
}

void GunCommandBase::_SetBool(std::string_view variable, bool value) const
{
    if (_fsm)
        _fsm->Set(variable, value);
}

void cmd_Gun_Trigger::OnEnter()
{
    _canTrigger = _myGun && OwnerStands(*_myGun) && _myGun->magazine && _myGun->magazine->GetCurMagazineSize() >= 1;
    _Finish();
}

void cmd_Gun_Trigger::OnLeave()
{
    if (isForceCommand || _canTrigger)
        _Send("cmd_Gun_Trigger");
}

void cmd_Gun_Fire::OnEnter()
{
    _canTrigger = _myGun && _myGun->commander && _myGun->commander->GetState() == &GUN_STATE_NEW::FIRE;
    _Finish();
}

void cmd_Gun_Fire::OnLeave()
{
    if (isForceCommand || _canTrigger)
        _Send("cmd_Gun_Fire");
}

BulletGunCommandBase::BulletGunCommandBase(const Ref<GunBase>& gun, bool force)
    : GunCommandBase{gun, force}, _bulletGun{gun ? gun.As<BulletGun>() : nullptr}
{
}

bool BulletGunCommandBase::_IsFiring() const
{
    return _bulletGun && _bulletGun->IsDoingFireAction();
}

namespace {

bool CanReload(const Ref<BulletGun>& gun)
{
    return gun && gun->magazine && !gun->magazine->IsFull();
}

} // namespace

void cmd_Gun_Reload::OnEnter()
{
    _CanReload = CanReload(_bulletGun);
    _Finish();
}

void cmd_Gun_Reload::OnLeave()
{
    if (!isForceCommand && !_CanReload)
        return;
    _Send("cmd_Gun_Reload");
    _SetBool("CheckReload", true);
}

void cmd_Gun_Reload_Wait_NetFire::OnEnter()
{
    _CanReload = CanReload(_bulletGun);
}

void cmd_Gun_Reload_Wait_NetFire::OnUpdate()
{
    if (_bulletGun && !_IsFiring())
        _Finish();
}

void cmd_Gun_ReloadBreak::OnEnter()
{
    _CanReload = CanReload(_bulletGun);
    _Finish();
}

void cmd_Gun_ReloadBreak::OnLeave()
{
    _SetBool("CheckReload", true);
    if (isForceCommand || _CanReload)
        _Send("cmd_Gun_ReloadBreak");
}

void cmd_Gun_ReloadBreak_Wait_NetFire::OnEnter()
{
    _CanReload = CanReload(_bulletGun);
}

void cmd_Gun_ReloadBreak_Wait_NetFire::OnUpdate()
{
    if (_bulletGun && !_IsFiring())
        _Finish();
}

cmd_Gun_Pack::cmd_Gun_Pack(const Ref<GunBase>& gun, uint32_t unpackGunId, bool force)
    : GunCommandBase{gun, force}, _unpackGunId{unpackGunId}
{
}

void cmd_Gun_Pack::OnEnter()
{
    _canPack = _myGun && _myGun->OwnerManager && _myGun->OwnerManager->GunCount() > 1;
    _Finish();
}

void cmd_Gun_Pack::OnLeave()
{
    if (!_canPack)
        return;
    _Send("cmd_Gun_Pack");
    _SetBool("CheckSwap", true);
    if (_fsm)
        _fsm->Set("UnpackGunID", static_cast<int>(_unpackGunId));
}

void cmd_Gun_Unpack::OnEnter()
{
    _canUnpack = _myGun && _myGun->OwnerManager && _myGun->OwnerManager->GunCount() > 1;
    _Finish();
}

void cmd_Gun_Unpack::OnLeave()
{
    if (isForceCommand || _canUnpack)
        _Send("cmd_Gun_Unpack");
}

void cmd_Gun_Zoom_Out_Wait_NetFire::OnUpdate()
{
    if (step == Step::Start && _IsFiring())
        step = Step::Wait_FireNetData;
    if (step == Step::Wait_FireNetData && _bulletGun && !_IsFiring()) {
        step = Step::Wait_Fire;
        _Finish();
    } else if (step == Step::Wait_Fire) {
        _Finish();
    }
}

void cmd_Gun_Cancle_Fire_Wait_NetFire::OnUpdate()
{
    if (_bulletGun && !_IsFiring())
        _Finish();
}

namespace GunCommandEx {

void cmd_Gun_Idle(const Ref<GunBase>& gun, bool force)
{
    Issue<::cmd_Gun_Idle>(gun, force);
}

void cmd_Gun_Trigger(const Ref<GunBase>& gun, bool force)
{
    Issue<::cmd_Gun_Trigger>(gun, force);
}

void cmd_Gun_Detrigger(const Ref<GunBase>& gun, bool force)
{
    SendOrIssue<::cmd_Gun_Detrigger>(gun, force, EventOf<::cmd_Gun_Detrigger>(force),
                                     force ? &GunStateData::forcedRelease : &GunStateData::release);
}

void cmd_Gun_Reload(const Ref<GunBase>& gun, bool force)
{
    Issue<::cmd_Gun_Reload>(gun, force);
}

void cmd_Gun_ReloadBreak(const Ref<GunBase>& gun, bool force)
{
    Issue<::cmd_Gun_ReloadBreak>(gun, force);
}

void cmd_Gun_Reload_Smart(const Ref<GunBase>& gun, bool force)
{
    if (gun && gun->ReloadType() == GunReloadType::Add_Bullet)
        Issue<::cmd_Gun_ReloadBreak>(gun, force);
    else
        Issue<::cmd_Gun_Reload>(gun, force);
}

void cmd_Gun_Reload_Smart_Wait_NetFire(const Ref<GunBase>& gun, bool force)
{
    if (gun && gun->ReloadType() == GunReloadType::Add_Bullet)
        Issue<::cmd_Gun_ReloadBreak_Wait_NetFire>(gun, force);
    else
        Issue<::cmd_Gun_Reload_Wait_NetFire>(gun, force);
}

void cmd_Gun_Pack(const Ref<GunBase>& gun, uint32_t unPackGunId, bool force)
{
    if (const Ref<CommandManager> manager = ManagerOf(gun))
        manager->AddCommand(Make<::cmd_Gun_Pack>(gun, unPackGunId, force));
}

void cmd_Gun_Unpack(const Ref<GunBase>& gun, bool force)
{
    Issue<::cmd_Gun_Unpack>(gun, force);
}

void cmd_Gun_Zoom_In(const Ref<GunBase>& gun, bool force)
{
    // Another player's zoom comes with every magazine it fires, forced.
    SendOrIssue<::cmd_Gun_Zoom_In>(gun, force, EventOf<::cmd_Gun_Zoom_In>(force),
                                   force ? &GunStateData::forcedZoomIn : &GunStateData::zoomIn);
}

void cmd_Gun_Zoom_Out(const Ref<GunBase>& gun, bool force)
{
    Issue<::cmd_Gun_Zoom_Out>(gun, force);
}

void cmd_Gun_Zoom_Out_Wait_NetFire(const Ref<GunBase>& gun, bool force)
{
    Issue<::cmd_Gun_Zoom_Out_Wait_NetFire>(gun, force);
}

void cmd_Gun_Cancle_Fire(const Ref<GunBase>& gun, bool force)
{
    // Sent as it is, forced or not.
    SendOrIssue<::cmd_Gun_Cancle_Fire>(gun, force, ::cmd_Gun_Cancle_Fire::kEvent, &GunStateData::cancel);
}

void cmd_Gun_Cancle_Fire_Then_Detrigger(const Ref<GunBase>& gun)
{
    cmd_Gun_Cancle_Fire(gun, false);
    cmd_Gun_Detrigger(gun, false);
}

void cmd_Gun_Cancle_Fire_Wait_NetFire(const Ref<GunBase>& gun, bool force)
{
    Issue<::cmd_Gun_Cancle_Fire_Wait_NetFire>(gun, force);
}

void cmd_Gun_Die(const Ref<GunBase>& gun, bool force)
{
    Issue<::cmd_Gun_Die>(gun, force);
}

} // namespace GunCommandEx
