/*
 * Fills the named slots of a gunner's behaviour tree with the trees of its player's skills and of
 * its guns. InitAssets has to come first, as it takes the tree from the AI, loads the default tree
 * and lays out the empty skill slots. ResetSkillData and AttachGunAIData then bind into those
 * names and restart the tree so that it runs with the new parts.
 */
#include "battle/ai/bt_binder_shooter_ai.h"

#include "battle/ai/ai_units.h"
#include "battle/ai/shooter_ai.h"
#include "battle/guns/gun_base.h"
#include "battle/roster/player.h"
#include "battle/skills/zq_skill_manager.h"
#include "core/path_getter.h"
#include "data/assets/resource_manager.h"
#include "engine/base/log.h"
#include "engine/behaviour/behaviour_tree.h"

#include <algorithm>

void BTBinder_ShooterAI::InitAssets(const Ref<ShooterAI>& ai)
{
    OwnerAI = ai;
    _mind = ai ? ai->AIObj : nullptr;
    _defalutBT = ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::BehaviourTree>(
        "battle_ai", std::string{ZANTO::PathGetter::AIFalseBTPath}, LoadedAssetType::InGameAsset);
    _skillBTs.clear();
    for (const char* name : kSkillSlots)
        _skillBTs.push_back({false, name, nullptr});
}

// Skills are dealt out by position, and one without a tree still uses up its slot. With three
// skills of which the second has no tree, slots 1 and 3 get their skills, and slots 2, 4 and 5 get
// the default tree, so GetSkill(2) returns null.
void BTBinder_ShooterAI::ResetSkillData(const Ref<ZANTO::Player>& player)
{
    if (!_mind)
        return;
    // Asked again at every change of the player's skills, such as a swap of guns, long after every slot is bound.
    if (std::ranges::all_of(_skillBTs, &shooterAIBTBinderDataSet::Binded))
        return;
    const Ref<zqSkillManager> manager = player ? AIUnits::SkillManagerOf(*player) : nullptr;
    const auto* skills = manager ? &manager->allSkills : nullptr;
    size_t next = 0;
    bool bound = false;
    for (shooterAIBTBinderDataSet& slot : _skillBTs) {
        if (slot.Binded)
            continue;
        // Marked even when the slot only gets the default tree, so a skill gained later does not
        // replace it until InitAssets lays the slots out again.
        slot.Binded = bound = true;
        const Ref<zqSkillBase> skill =
            skills && next < skills->size() ? (skills->begin() + std::ptrdiff_t(next++))->second : nullptr;
        if (skill && skill->skillBTAsset) {
            slot.skill = skill;
            _mind->Mind().Bind(slot.BTName, skill->skillBTAsset);
        } else {
            slot.skill = nullptr;
            _mind->Mind().Bind(slot.BTName, _defalutBT);
        }
    }
    if (bound)
        _Reinitialise();
}

// The mark sits on the gun itself, so a second call with the same gun neither binds nor restarts
// the tree.
void BTBinder_ShooterAI::AttachGunAIData(const Ref<GunBase>& gun)
{
    if (!gun || gun->BTBind)
        return;
    gun->BTBind = true;
    if (_mind && gun->swapBTAsset) {
        if (gun->slot == GunSlot::Slot1)
            _mind->Mind().Bind(kSwapSlot1, gun->swapBTAsset);
        else if (gun->slot == GunSlot::Slot2)
            _mind->Mind().Bind(kSwapSlot2, gun->swapBTAsset);
    }
    _Reinitialise();
}

// The index counts from 1, while the list counts from 0; 0 and anything past the last slot give
// null.
Ref<zqSkillBase> BTBinder_ShooterAI::GetSkill(int index) const
{
    if (index < 1 || index > static_cast<int>(_skillBTs.size()))
        return nullptr;
    return _skillBTs[index - 1].skill;
}

void BTBinder_ShooterAI::_Reinitialise() const
{
    if (!_mind)
        return;
    // A standard exception from the restart is logged and goes no further, so the caller's
    // bindings stay in place.
    try {
        _mind->Mind().AIInit();
    } catch (const std::exception& error) {
        engine::Log::Error(Format("A gunner's tree could not start again: {0}", error.what()));
    }
}
