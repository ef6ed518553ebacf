/*
 * Takes a player's skills from newly active to usable. AddSkill files a skill in `allSkills` and
 * queues it in `_registeredSkills`; once OnStartBattle has set the flag, OnFrame prepares and
 * enables what is queued and moves it to `nowSkills`, and EraseSkill takes it out again. Uses and
 * runs look only in `nowSkills`, while the general lookups search `allSkills`. The maps hold
 * copies of each skill's key, so a change of unit id has to go through RebindSkillId.
 */
#include "battle/skills/zq_skill_manager.h"

#include "battle/ai/unit_ai.h"
#include "battle/hud/input/input_controller_base.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/shooters/shooter_base.h"
#include "data/battle/player_info.h"
#include "data/battle/unit_info.h"

ENGINE_REGISTER(zqSkillManager)

namespace {

using SkillMap = OrderedMap<zqSkillKeyId, Ref<zqSkillBase>>;

// A key also holds a unit and a gun, so one skill id can occur several times; the first in the
// map's order is returned. A negative id finds nothing.
Ref<zqSkillBase> FirstWithId(const SkillMap& skills, int64_t skillId)
{
    if (skillId < 0)
        return nullptr;
    for (const auto& [key, skill] : skills) {
        if (key.skillId == skillId)
            return skill;
    }
    return nullptr;
}

// Changing a skill's key does not move its map entry, so the map is built anew and swapped in. A
// second pass over the same skill in another map gives it the same unit id again.
void Rekey(SkillMap& skills)
{
    SkillMap rekeyed;
    for (const auto& [key, skill] : skills) {
        if (!skill)
            continue;
        // Skills without a shooter, or whose shooter has no record yet, keep the unit id they
        // have.
        if (skill->OwnerShooter && skill->OwnerShooter->unitBaseInfo)
            skill->skillKeyId.UnitId = skill->OwnerShooter->unitBaseInfo->nUnitId;
        // Add refuses a key that is present. If 1/0/7 and 2/0/7 both move to unit 3, the second
        // 3/0/7 is logged and dropped from this map.
        if (!rekeyed.Add(skill->skillKeyId, skill))
            Debug::LogErrorFormat("Two skills share the key {0}/{1}/{2}; the first is kept", skill->skillKeyId.UnitId,
                                  skill->skillKeyId.gunId, skill->skillKeyId.skillId);
    }
    skills = std::move(rekeyed);
}

size_t SkillsOf(const cShooterBaseInfo& unit)
{
    size_t count = unit.skills.size();
    for (const Shared<cGunInfo>& gun : unit.gunInfos)
        count += gun ? gun->skills.size() : 0;
    return count;
}

/// Every skill that the player's records give it: its car's, its driver's, and its shooters' own and their guns'.
size_t SkillsOf(const cPlayerInfo& player)
{
    // A car with 1 skill, a driver with 2 and a shooter with 1 of its own and guns of 2 and 1 give
    // 7. The number only sizes the maps, so counting too many costs memory and nothing else.
    size_t count = player.carInfo ? player.carInfo->skills.size() : 0;
    if (player.driver && player.driver->shooterBaseInfo)
        count += SkillsOf(*player.driver->shooterBaseInfo);
    for (const Shared<cShooterInfo>& shooter : player.shooters)
        count += shooter && shooter->shooterBaseInfo ? SkillsOf(*shooter->shooterBaseInfo) : 0;
    return count;
}

} // namespace

void zqSkillManager::OnCreate()
{
    // An owner assigned beforehand is kept; otherwise it is searched for up the parents.
    if (!OwnerPlayer)
        OwnerPlayer = GetComponentInParent<ZANTO::Player>();
}

void zqSkillManager::AddPlayerSkill(const Ref<zqSkillBase>& skill)
{
    if (skill)
        allSkills.Add(skill->skillKeyId, skill);
}

void zqSkillManager::AddSkill(const Ref<zqSkillBase>& skill)
{
    if (!skill)
        return;
    AddPlayerSkill(skill);
    // Nothing is prepared here, so this may be called before the battle starts.
    if (!_registeredSkills.contains(skill->skillKeyId) && !nowSkills.contains(skill->skillKeyId))
        _registeredSkills.Add(skill->skillKeyId, skill);
}

void zqSkillManager::EraseSkill(const Ref<zqSkillBase>& skill)
{
    if (!skill || !nowSkills.contains(skill->skillKeyId))
        return;
    // The skill is disabled while still filed as active. Its entry in `allSkills` stays, so
    // lookups by key still find it when its gun is put away.
    skill->EnableSkill(false);
    nowSkills.Remove(skill->skillKeyId);
}

void zqSkillManager::OnInitBattle()
{
    if (!OwnerPlayer || !OwnerPlayer->playerInfo || !OwnerPlayer->playerInfo->playerData)
        return;
    _MakeRoom();
    const cPlayerData& data = *OwnerPlayer->playerInfo->playerData;
    // A controlled target is tested first and so wins over the user type. If no branch fits, the
    // controller type stays as it was.
    if (data.controlledTarget)
        controllerType = SKILL_CONTROLLER_TYPE::MANUAL;
    else if (data.userType == BATTLE_USER_TYPE::AI)
        // Only the client that hosts a computer player decides for it; the others follow its relays.
        controllerType = data.hostAI ? SKILL_CONTROLLER_TYPE::AUTO : SKILL_CONTROLLER_TYPE::RECEIVER;
    else if (data.userType == BATTLE_USER_TYPE::USER)
        controllerType = SKILL_CONTROLLER_TYPE::RECEIVER;
}

void zqSkillManager::OnStartBattle()
{
    _battleStarted = true;
    // Nothing leaves this map before the flag is set, so the skills queued ahead of the battle are
    // all still here.
    for (const auto& [key, skill] : _registeredSkills) {
        if (skill)
            skill->OnStartBattle();
    }
}

void zqSkillManager::OnFrame()
{
    // This runs before the preparing below, so the computer's tree is bound again one frame after
    // new skills came in, when `nowSkills` already holds them.
    if (dirtySkillEdit) {
        dirtySkillEdit = false;
        if (const Ref<ShooterBase> shooter = OwnerPlayer ? OwnerPlayer->GetMainShooter() : nullptr;
            shooter && shooter->AI)
            shooter->AI->UpdataBTreeBinder();
    }
    if (_battleStarted)
        _PrepareSkills();
}

void zqSkillManager::_PrepareSkills()
{
    if (_registeredSkills.empty())
        return;
    dirtySkillEdit = true;
    // Skills made active while these are prepared wait for the next frame. Both maps keep their room, as a swap of
    // guns brings a gun's skills back again and again.
    std::swap(_preparing, _registeredSkills);
    for (const auto& [key, skill] : _preparing) {
        // A skill whose key is already active is not prepared or enabled again.
        if (!skill || nowSkills.contains(key))
            continue;
        skill->PrepareSkill();
        skill->EnableSkill(true);
        nowSkills.Add(key, skill);
    }
    // This map becomes the waiting one at the next swap, so anything left in it would be queued
    // again.
    _preparing.clear();
}

void zqSkillManager::UseSkill_Net(const zqSkillKeyId& key)
{
    if (!OwnerPlayer || !BattlePlayerManager::NeedSendNet(OwnerPlayer))
        return;
    const Ref<zqSkillBase> skill = GetActivatedSkill(key);
    // Only an active skill of the ACTIVE type can be used this way; a passive one is ignored.
    if (!skill || skill->skillData->skillType != SKILL_ACTION_TYPE::ACTIVE)
        return;
    // The use goes through the shooter's input controller, unlike RunSkill, which starts the
    // behaviour directly.
    if (skill->OwnerShooter && skill->OwnerShooter->inputController)
        skill->OwnerShooter->inputController->StartSkill(skill);
}

Ref<zqSkillBase> zqSkillManager::GetActivatedSkill(int64_t skillId) const
{
    return FirstWithId(nowSkills, skillId);
}

Ref<zqSkillBase> zqSkillManager::GetSkill(int64_t skillId) const
{
    return FirstWithId(allSkills, skillId);
}

std::vector<Ref<zqSkillBase>> zqSkillManager::GetSkills(uint32_t skillGroupId) const
{
    std::vector<Ref<zqSkillBase>> found;
    // Searching `allSkills` also finds the skills of holders that are switched off.
    for (const auto& [key, skill] : allSkills) {
        if (skill && skill->skillData->skillGroupID == skillGroupId)
            found.push_back(skill);
    }
    return found;
}

std::vector<Ref<zqSkillBase>> zqSkillManager::GetSkillsBySkillType(uint32_t skillType) const
{
    std::vector<Ref<zqSkillBase>> found;
    for (const auto& [key, skill] : allSkills) {
        if (skill && skill->skillData->skillTypeID == skillType)
            found.push_back(skill);
    }
    return found;
}

void zqSkillManager::RunSkill(int64_t skillId) const
{
    if (const Ref<zqSkillBase> skill = GetActivatedSkill(skillId); skill && skill->skillBehaviour)
        skill->skillBehaviour->StartBehaviour();
}

void zqSkillManager::RunSkill(const zqSkillKeyId& key) const
{
    if (const Ref<zqSkillBase> skill = GetActivatedSkill(key); skill && skill->skillBehaviour)
        skill->skillBehaviour->StartBehaviour();
}

void zqSkillManager::RunSkillByIndex(int32_t index) const
{
    int32_t at = 0;
    for (const auto& [key, skill] : nowSkills) {
        if (at++ == index) {
            RunSkill(static_cast<int64_t>(key.skillId));
            return;
        }
    }
    // The index counts from 0. With three active skills, 3 or -1 matches none and falls back to
    // skill id 0, which does nothing unless such a skill is active.
    RunSkill(int64_t{0});
}

void zqSkillManager::RebindSkillId()
{
    Rekey(_registeredSkills);
    Rekey(nowSkills);
    Rekey(allSkills);
    // Rekeying replaced the maps with fresh ones, so their reserved room has to be made again.
    _MakeRoom();
}

void zqSkillManager::_MakeRoom()
{
    if (!OwnerPlayer || !OwnerPlayer->playerInfo)
        return;
    // Room in each map for every skill that the player has, as a swap of guns brings a gun's skills back in the middle
    // of the duel.
    const size_t skills = SkillsOf(*OwnerPlayer->playerInfo);
    // The waiting and preparing maps trade storage on each swap, so both need the room.
    for (SkillMap* map : {&allSkills, &nowSkills, &_registeredSkills, &_preparing})
        map->reserve(skills);
}
