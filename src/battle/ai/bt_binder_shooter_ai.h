#pragma once

#include "core/prelude.h"

class GunBase;
class ShooterAI;
class zqSkillBase;
namespace engine {
class BehaviourRig;
class BehaviourTree;
} // namespace engine
namespace ZANTO {
class Player;
}

/// One skill slot of a gunner's tree.
struct shooterAIBTBinderDataSet {
    bool Binded = false;
    std::string BTName;
    OptionalRef<zqSkillBase> skill;
};

/// Plugs the trees of the player's skills and of the gunner's guns into the named slots of its behaviour tree, and
/// tells the skill actions which skill the tree chose.
class BTBinder_ShooterAI {
public:
    static constexpr const char* kSkillSlots[] = {"bind_skill_01", "bind_skill_02", "bind_skill_03", "bind_skill_04",
                                                  "bind_skill_05"};
    static constexpr char kSwapSlot1[] = "bind_gun_swap_01";
    static constexpr char kSwapSlot2[] = "bind_gun_swap_02";

    void InitAssets(const Ref<ShooterAI>& ai);
    /// Binds every slot that is not bound yet, once: the player's skills in order, the default tree for the rest.
    void ResetSkillData(const Ref<ZANTO::Player>& player);
    /// Binds the gun's swap tree to its slot's name, once per gun.
    void AttachGunAIData(const Ref<GunBase>& gun);
    /// The skill of slot 1 to 5, or none.
    Ref<zqSkillBase> GetSkill(int index) const;

    int selectedSkillIndex = 0;
    Ref<ShooterAI> OwnerAI;
    Ref<engine::BehaviourRig> _mind;
    Shared<engine::BehaviourTree> _defalutBT;
    std::vector<shooterAIBTBinderDataSet> _skillBTs;

private:
    void _Reinitialise() const;
};
