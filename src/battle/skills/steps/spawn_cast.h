#pragma once

#include "battle/skills/skill_behaviour.h"
#include "data/battle/skill_info.h"

/// A unit channels a summoning: a casting animation loops with a periodic action, damage may break it off, and at its
/// end the skill's spawns are reported to the battle server, which makes them.
class SkillSpawnCast : public SkillStateBase {
public:
    void OnStartState() override;
    void OnEndState() override;
    void Damaged(float damage, float hpRatio);

    float castTime = 10;
    /// Seconds of casting before each action.
    float spawnTickTime = 3;
    std::vector<SKILL_SPAWN_SLOT_NUM> spawnIds;
    SKILL_CAST_INTURRUPT_TYPE inturruptType = SKILL_CAST_INTURRUPT_TYPE::NONE;
    float inturruptValue = 0;
    int32_t castStartAniNum = 0;
    int32_t castLoopAniNum = 0;
    int32_t skillActionAniNum = 0;
    int32_t castSuccessAniNum = 0;
    int32_t castFailAniNum = 0;
    OptionalRef<SceneObject> actionEffect;
    OptionalRef<ZantoHpBar> hpBar;
    bool end = false;
    float nowInturruptValue = 0;
    Ref<HealthSystem> healthSystem;

private:
    Routine _StartRoutine();
    Routine _LoopRoutine();
    Routine _SuccessRoutine();
    void _ActionSkill();
    void _CallbackAction();
    void _End();
    void _Spawn();
    void _Play(int32_t animation) const;

    int32_t spawnCount = 0;

    ENGINE_COMPONENT(SkillSpawnCast, SkillStateBase, castTime, spawnTickTime, spawnIds, inturruptType, inturruptValue,
                     castStartAniNum, castLoopAniNum, skillActionAniNum, castSuccessAniNum, castFailAniNum,
                     actionEffect, hpBar)
};
