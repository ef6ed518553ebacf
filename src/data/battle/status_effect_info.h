#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_skill.h"

ENGINE_ENUM(NEXT_SE_SLOT, NONE, NEXTSLOT01, NEXTSLOT02, NEXTSLOT03, NEXTSLOT04, NEXTSLOT05, MAX_COUNT);

/// What a status effect does.
struct sSEActionInfo {
    StatusEffectActionFuntionType actionFuntionType = StatusEffectActionFuntionType::NONE;
    float actionValue1 = 0; ///< Whether the amount is absolute or a share.
    float actionValue2 = 0; ///< The stat, or the kind of utility.
    float actionValue3 = 0; ///< The amount.
    float actionValue4 = 0; ///< A second amount, or a parameter.
};

struct sSEConditionInfo {
    uint32_t SEConditionId = 0;
    StatusEffectCondtionFuntionType conditionFunctionType = StatusEffectCondtionFuntionType::NONE;
    float conditionValue1 = 0;
    float conditionValue2 = 0;
    float conditionValue3 = 0;
};

/// The definition of a status effect: a timed change laid on a unit or a gun.
struct cSatausEffectInfo {
    Shared<cSatausEffectInfo> Clone() const { return Make<cSatausEffectInfo>(*this); }

    /// The follow-up effect in a slot; 0 for none.
    int32_t NextSEId(NEXT_SE_SLOT slot) const;

    uint32_t SEId = 0;
    std::string desc; ///< The text key of its name.
    std::string descShort;
    bool CrossHairIndicator = false; ///< It drives the gauge at the crosshair.
    std::string icon_AssetBundleName;
    std::string icon;
    StatusEffectBuffType buffType = StatusEffectBuffType::NONE;

    // Shown while the effect lives.
    std::string EffectTemplate01;
    std::string EffectTemplate02;
    std::string EffectTemplate03;
    // Shown only while its action is on.
    std::string ActionEffectTemplate01;
    std::string ActionEffectTemplate02;
    std::string ActionEffectTemplate03;
    std::string statusEffectBehaviourName;

    sSEActionInfo action;
    sSEConditionInfo startCondition;  ///< Lets the effect begin.
    sSEConditionInfo updateCondition; ///< Switches the action on and off.
    sSEConditionInfo endCondition;

    int32_t nextSEId01 = 0;
    int32_t nextSEId02 = 0;
    int32_t nextSEId03 = 0;
    int32_t nextSEId04 = 0;
    int32_t nextSEId05 = 0;
};

/// On a target that has the effect of `conditionSlot`: remove one follow-up effect and start another.
struct NextSE_Data {
    NEXT_SE_SLOT deleteSlot = NEXT_SE_SLOT::NONE;
    NEXT_SE_SLOT conditionSlot = NEXT_SE_SLOT::NONE;
    NEXT_SE_SLOT castActionSlot = NEXT_SE_SLOT::NONE;

    ENGINE_RECORD(NextSE_Data, deleteSlot, conditionSlot, castActionSlot)
};

/// The follow-up effects to ask for once an effect has been started so many times.
struct CallNextSE_OverlapData {
    int32_t overlapCount = 0;
    std::vector<NEXT_SE_SLOT> nextSEIDs;

    ENGINE_RECORD(CallNextSE_OverlapData, overlapCount, nextSEIDs)
};
