#pragma once

#include "battle/guns/command/state_commander_base.h"

class zqSkillBase;

/// The states of a skill's graph. Each of the graph's skill actions sets the one it stands for.
class SKILL_STATE : public STATE_BASE {
public:
    using STATE_BASE::STATE_BASE;

    /// Recharging without a charge: the skill cannot be used.
    static const SKILL_STATE COOL;
    /// At least one charge and recharging further.
    static const SKILL_STATE COOLREADY;
    /// Every charge present.
    static const SKILL_STATE READY;
    /// The skill runs.
    static const SKILL_STATE DOSKILL;

    /// In the order they were made.
    static const std::vector<const SKILL_STATE*>& states();
    static const SKILL_STATE* FromInt(int32_t value) { return FirstStateOf(states(), value); }
};

/// A skill's state, and the skill it belongs to.
class SkillStateData : public StateDataBase {
public:
    Ref<zqSkillBase> skill;
};

/// The commander of one skill: its command manager and its graph, and the slide input that a step may ask for.
class SkillStateCommander : public StateCommanderBase {
public:
    void Init() override;
    /// Once, after the skill made its copy of the commander.
    void InitData(const Ref<zqSkillBase>& OwnerSkill);
    /// A step asks for the slide input.
    void ReqSlideBtn() { ReqSlideBtnCallBack(); }
    /// The slide input was given.
    void InputSlideBtn(float inputValue) { InputSlideBtnCallBack(inputValue); }

    Shared<SkillStateData> skillStateData;
    Callback<> ReqSlideBtnCallBack;
    Callback<float> InputSlideBtnCallBack;

    ENGINE_COMPONENT(SkillStateCommander, StateCommanderBase)
};
