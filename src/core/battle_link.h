#pragma once

#include "core/feature_link.h"
#include "net/protocol/battle_enums.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}
struct PrepareAsset;

/// The battle as the common layers see it: what kind is open and how far it is, what it needs loaded before its
/// scene, the ways out of it, and the object of the battle's root that hears messages meant for the battle. The
/// battle's root answers.
class BattleLink : public FeatureLink<BattleLink> {
public:
    /// The open battle's type, NONE while none is open.
    virtual BattleType battleType() const = 0;
    /// The open battle's name, for the logs.
    virtual std::string BattleName() const = 0;
    /// Adds the assets that the open battle's players, waves and items need before its scene opens.
    virtual void GetPrepareList(std::vector<PrepareAsset>& list) const = 0;
    /// The scene that holds the battle's root, loaded beside the map's.
    virtual std::string BattleSceneName() const = 0;
    /// Switches the battle's root on once its scene has loaded.
    virtual void OnBattleSceneLoaded() = 0;
    /// Whether a battle is open and past its wait for the players.
    virtual bool BattleBegun() const = 0;
    virtual void EndBattle() = 0;
    /// Closes the open battle's scene and its manager, without a result.
    virtual void CloseBattle() = 0;
    /// Leaves the battle for the lobby, as after a fault.
    virtual void ExitGame() = 0;
    virtual engine::SceneObject& RootObject() = 0;
};
