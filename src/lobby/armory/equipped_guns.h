#pragma once

#include "core/prelude.h"

namespace MasterData {
struct WAS_GunInfo;
}

/// The three cards of a player's guns: the shooter's two and the driver's.
class EquippedGuns : public Component {
public:
    using Gun = Shared<MasterData::WAS_GunInfo>;

    // TODO(unbuilt): the three gun cards and their slot checks.
    void UpdateGuns(const Gun& /*mainGun*/, const Gun& /*subGun*/, const Gun& /*driverGun*/) {}

    ENGINE_COMPONENT(EquippedGuns, Component)
};
