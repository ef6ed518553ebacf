#pragma once

#include "battle/skills/skill_info.h"
#include "core/prelude.h"

namespace engine {
class BehaviourTree;
}
class SkillStateCommander;

/// The skill buttons of the battle screen.
// TODO(unbuilt): the buttons, their cool-downs and positions.
class SkillButtonManager : public Component {
public:
    void OnLoaded_Battle() {}
    void ShowUI(bool show, bool /*gun*/, bool /*character*/, bool /*throwBtn*/) { SetActive(show); }
    void SkillButtonLock(bool lock) { locked = lock; }

    bool locked = false;

    ENGINE_COMPONENT(SkillButtonManager, Component)
};

/// The driver's fire-skill button.
// TODO(unbuilt): the skill behind it.
class FriendFireBtn : public Component {
public:
    float curCoolTime = 0;
    float maxCoolTime = 0;

    ENGINE_COMPONENT(FriendFireBtn, Component)
};

/// One skill of a unit or gun.
// TODO(unbuilt): steps, cool-downs and the server's confirmation.
class zqSkillBase : public Component {
public:
    bool StartSkill_Net() { return false; }
    /// With `checkState`, only while ready; otherwise its can-use flag.
    // TODO(unbuilt): the skill's states; until they exist no skill can be used.
    bool CanUse(bool /*checkState*/) const { return false; }
    /// While the skill acts.
    // TODO(unbuilt): the skill's own state machine.
    bool IsDoingSkill() const { return false; }

    zqSkillKeyId skillKeyId;
    Shared<cSkillInfo> skillData;
    /// The skill's sub-tree for computer gunners, or none.
    Shared<engine::BehaviourTree> skillBTAsset;
    bool customSkillFlag = false;
    /// Told when the skill asks to end.
    Event<> endReqCallback;
    /// The template until the skill is initialised, then the skill's own copy.
    OptionalRef<SkillStateCommander> commander;

    ENGINE_COMPONENT(zqSkillBase, Component, commander)
};
