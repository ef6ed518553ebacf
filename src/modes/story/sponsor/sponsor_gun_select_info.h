#pragma once

#include "core/prelude.h"

/// One gun slot of a sponsor battle, for the screens that choose its gun.
struct SponsorGunSelectInfo {
    uint32_t sponsor_idx = 0;
    uint32_t gun_slot_number = 0;

    /// Puts the gun in the slot while the sponsor's day lasts; `done` runs when the server has agreed.
    void WAS_SetGun(uint32_t gunID, Callback<> done) const;

    ENGINE_RECORD(SponsorGunSelectInfo, sponsor_idx, gun_slot_number)
};
