#pragma once

#include "core/prelude.h"

class GunBase;

/// The only way to steer a gun from outside its graph. Each builder queues one immediate command on the gun's
/// command manager, which sends its event when it leaves; a missing gun is ignored. Forced requests always reach the
/// graph; unforced ones only when the gun can do what is asked. A release, a cancel or a zoom-in, with no other command
/// of the gun in flight, goes to the graph at once rather than through a queued command.
namespace GunCommandEx {
void cmd_Gun_Idle(const Ref<GunBase>& gun, bool force);
void cmd_Gun_Trigger(const Ref<GunBase>& gun, bool force);
void cmd_Gun_Detrigger(const Ref<GunBase>& gun, bool force);
void cmd_Gun_Reload(const Ref<GunBase>& gun, bool force);
void cmd_Gun_ReloadBreak(const Ref<GunBase>& gun, bool force);
/// Bullet by bullet when the gun's model reloads that way, else the whole magazine.
void cmd_Gun_Reload_Smart(const Ref<GunBase>& gun, bool force);
/// For a remote player's reload: waits until that player's shots have been replayed.
void cmd_Gun_Reload_Smart_Wait_NetFire(const Ref<GunBase>& gun, bool force);
/// `unPackGunId` is the gun to take up next.
void cmd_Gun_Pack(const Ref<GunBase>& gun, uint32_t unPackGunId, bool force);
void cmd_Gun_Unpack(const Ref<GunBase>& gun, bool force);
void cmd_Gun_Zoom_In(const Ref<GunBase>& gun, bool force);
void cmd_Gun_Zoom_Out(const Ref<GunBase>& gun, bool force);
/// For a remote player's zoom-off: waits for that player's next fire to begin and end.
void cmd_Gun_Zoom_Out_Wait_NetFire(const Ref<GunBase>& gun, bool force);
void cmd_Gun_Cancle_Fire(const Ref<GunBase>& gun, bool force);
/// A cancel and then a release, neither forced, as the two builders give them one after the other: what a gunner's
/// gun hears as the gunner leaves standing, in one call.
void cmd_Gun_Cancle_Fire_Then_Detrigger(const Ref<GunBase>& gun);
void cmd_Gun_Cancle_Fire_Wait_NetFire(const Ref<GunBase>& gun, bool force);
void cmd_Gun_Die(const Ref<GunBase>& gun, bool force);
} // namespace GunCommandEx
