#pragma once

#include "core/feature_link.h"
#include "net/protocol/battle_enums.h"

namespace engine {
class SceneObject;
}

/// The battle as the common layers see it: what kind is open, the way out of it, and the object of the battle's root
/// that hears messages meant for the battle. The battle's root answers.
class BattleLink : public FeatureLink<BattleLink> {
public:
    /// The open battle's type, NONE while none is open.
    virtual BattleType battleType() const = 0;
    virtual void EndBattle() = 0;
    virtual engine::SceneObject& RootObject() = 0;
};
