#pragma once

#include "core/prelude.h"

class ShooterBase;

/// The badge of the controlled shooter's head-shot streak.
class HeadShotCountUIController : public Component {
public:
    void SetOwnerShooter(const Ref<ShooterBase>& shooter);

    ENGINE_COMPONENT(HeadShotCountUIController, Component)
};
