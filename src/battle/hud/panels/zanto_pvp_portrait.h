#pragma once

#include "core/prelude.h"

namespace engine {
class Sprite;
}
namespace ZANTO {
class Player;
}

/// The faces of a portrait. A higher face wins over a lower one until the portrait returns to normal.
ENGINE_ENUM(PortraitState, None = 0, Normal = 1, Panic = 2, Acid = 3, Agony1 = 4, Agony2 = 5, Fury = 6, ToNormal = 7);

/// A small portrait of a player's character that winces on head shots and shows panic.
class ZantoPvpPortrait : public Component {
public:
    void Init(const Ref<ZANTO::Player>& player);
    void SetPortrait(PortraitState state);
    /// A plain shot in the head winces for a second; anything else changes nothing.
    void NotifyHitType(int32_t atkType, int32_t defType);
    void SetHeadShot();
    void SetNormal() { SetPortrait(PortraitState::ToNormal); }
    void SetPanic(bool panic);

    Ref<engine::Sprite> portrait;
    bool isPanic = false;
    std::string spritePrefix;
    PortraitState currentState = PortraitState::None;

private:
    std::string GetPortraitSprite(PortraitState state) const;

    ENGINE_COMPONENT(ZantoPvpPortrait, Component, portrait, isPanic, spritePrefix)
};
