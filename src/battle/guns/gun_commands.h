#pragma once

#include "battle/guns/command/command_manager.h"

class BulletGun;
class GunBase;

/// A command to one gun. It decides in OnEnter and sends its event in OnLeave.
class GunCommandBase : public CommandBase {
public:
    GunCommandBase(const Ref<GunBase>& gun, bool force);

protected:
    /// Sends the plain event, or with "_Force" appended when forced.
    void _Send(std::string_view event) const;
    void _SendAlways(std::string_view event) const;
    void _SetBool(std::string_view variable, bool value) const;

    Ref<GunBase> _myGun;
};

/// The name of the event that a command sends, as a template argument.
template <size_t N>
struct GunEventName {
    // Not explicit: a command names its event by a plain string literal.
    constexpr GunEventName(const char (&name)[N])
    {
        for (size_t i = 0; i < N; ++i)
            text[i] = name[i];
    }
    char text[N]{};
};

/// How a command that decides nothing sends its event: with "_Force" appended when it is forced, or as it stands.
enum class GunEventSending { MarksForce, AsItStands };

/// A command that decides nothing: it finishes at once and sends its event on leaving.
template <GunEventName Event, GunEventSending Sending = GunEventSending::MarksForce>
class InstantGunCommand : public GunCommandBase {
public:
    using GunCommandBase::GunCommandBase;
    static constexpr const auto& kEvent = Event.text;
    void OnEnter() override { _Finish(); }
    void OnLeave() override
    {
        if constexpr (Sending == GunEventSending::MarksForce)
            _Send(kEvent);
        else
            _SendAlways(kEvent);
    }
};

class cmd_Gun_Idle : public InstantGunCommand<"cmd_Gun_Idle"> {
public:
    using InstantGunCommand::InstantGunCommand;
};

class cmd_Gun_Trigger : public GunCommandBase {
public:
    using GunCommandBase::GunCommandBase;
    void OnEnter() override;
    void OnLeave() override;

private:
    bool _canTrigger = false;
};

class cmd_Gun_Detrigger : public InstantGunCommand<"cmd_Gun_Detrigger"> {
public:
    using InstantGunCommand::InstantGunCommand;
};

/// No builder makes it: skills that wait for their gun's fire use it.
class cmd_Gun_Fire : public GunCommandBase {
public:
    using GunCommandBase::GunCommandBase;
    void OnEnter() override;
    void OnLeave() override;

private:
    bool _canTrigger = false;
};

/// A command whose target must be a hit-scan gun.
class BulletGunCommandBase : public GunCommandBase {
public:
    BulletGunCommandBase(const Ref<GunBase>& gun, bool force);

protected:
    /// Holds while the gun still has shots of its own or of a remote player to play.
    bool _IsFiring() const;

    Ref<BulletGun> _bulletGun;
};

/// The whole magazine at once.
class cmd_Gun_Reload : public BulletGunCommandBase {
public:
    using BulletGunCommandBase::BulletGunCommandBase;
    void OnEnter() override;
    void OnLeave() override;

protected:
    bool _CanReload = false;
};

class cmd_Gun_Reload_Wait_NetFire : public cmd_Gun_Reload {
public:
    using cmd_Gun_Reload::cmd_Gun_Reload;
    void OnEnter() override;
    void OnUpdate() override;
};

/// Bullet by bullet; a press of the trigger breaks it off.
class cmd_Gun_ReloadBreak : public BulletGunCommandBase {
public:
    using BulletGunCommandBase::BulletGunCommandBase;
    void OnEnter() override;
    void OnLeave() override;

protected:
    bool _CanReload = false;
};

class cmd_Gun_ReloadBreak_Wait_NetFire : public cmd_Gun_ReloadBreak {
public:
    using cmd_Gun_ReloadBreak::cmd_Gun_ReloadBreak;
    void OnEnter() override;
    void OnUpdate() override;
};

/// Puts the gun away for the one to be taken up. A gun with no other beside it is never put away, forced or not: the
/// unpack that would follow is refused for a lone gun, which would leave its gunner empty-handed for good.
class cmd_Gun_Pack : public GunCommandBase {
public:
    cmd_Gun_Pack(const Ref<GunBase>& gun, uint32_t unpackGunId, bool force);
    void OnEnter() override;
    void OnLeave() override;

private:
    uint32_t _unpackGunId;
    bool _canPack = false;
};

class cmd_Gun_Unpack : public GunCommandBase {
public:
    using GunCommandBase::GunCommandBase;
    void OnEnter() override;
    void OnLeave() override;

private:
    bool _canUnpack = false;
};

class cmd_Gun_Zoom_In : public InstantGunCommand<"cmd_Gun_Zoom_In"> {
public:
    using InstantGunCommand::InstantGunCommand;
};

class cmd_Gun_Zoom_Out : public InstantGunCommand<"cmd_Gun_Zoom_Out"> {
public:
    using InstantGunCommand::InstantGunCommand;
};

/// Waits until the remote player's next fire has begun and ended, then zooms out by force.
class cmd_Gun_Zoom_Out_Wait_NetFire : public BulletGunCommandBase {
public:
    enum class Step { Start, Wait_FireNetData, Wait_Fire, Call_Event };

    using BulletGunCommandBase::BulletGunCommandBase;
    void OnEnter() override { step = Step::Start; }
    void OnUpdate() override;
    void OnLeave() override { _SendAlways("cmd_Gun_Zoom_Out_Force"); }

    Step step = Step::Start;
};

class cmd_Gun_Cancle_Fire : public InstantGunCommand<"cmd_Gun_Cancle_Fire", GunEventSending::AsItStands> {
public:
    using InstantGunCommand::InstantGunCommand;
};

class cmd_Gun_Cancle_Fire_Wait_NetFire : public BulletGunCommandBase {
public:
    using BulletGunCommandBase::BulletGunCommandBase;
    void OnUpdate() override;
    void OnLeave() override { _SendAlways(cmd_Gun_Cancle_Fire::kEvent); }
};

class cmd_Gun_Die : public InstantGunCommand<"cmd_Gun_Die_Force", GunEventSending::AsItStands> {
public:
    using InstantGunCommand::InstantGunCommand;
};
