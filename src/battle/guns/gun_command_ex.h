#pragma once

#include "core/prelude.h"

class GunBase;

/// Builders of the commands that drive a gun's state machine. Each ignores a missing gun.
namespace GunCommandEx {
// TODO(unbuilt): queue the commands on the gun's command manager.
inline void cmd_Gun_Trigger(const Ref<GunBase>& /*gun*/, bool /*force*/) {}
inline void cmd_Gun_Detrigger(const Ref<GunBase>& /*gun*/, bool /*force*/) {}
inline void cmd_Gun_Pack(const Ref<GunBase>& /*gun*/, uint32_t /*unPackGunId*/, bool /*force*/) {}
inline void cmd_Gun_Reload_Smart(const Ref<GunBase>& /*gun*/, bool /*force*/) {}
} // namespace GunCommandEx
