#pragma once

#include "battle/skills/skill_info.h"
#include "core/prelude.h"
#include "net/protocol/battle_records.h"

#include <deque>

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

/// What a skill does once started; it keeps the records that the peers relay for its waiting steps, in order.
class SkillBehaviour : public Component {
public:
    void RecvPacket(const ZantoPacket::SkillRelayDataInfos& data) { relayData.push_back(data); }

    std::deque<ZantoPacket::SkillRelayDataInfos> relayData;

    ENGINE_COMPONENT(SkillBehaviour, Component)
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

    /// Ends the skill as the server told.
    // TODO(unbuilt): the skill's end step, cool-down and effects.
    void EndSkill() {}

    zqSkillKeyId skillKeyId;
    Shared<cSkillInfo> skillData;
    OptionalRef<SkillBehaviour> skillBehaviour;
    /// The skill's sub-tree for computer gunners, or none.
    Shared<engine::BehaviourTree> skillBTAsset;
    bool customSkillFlag = false;
    /// Told when the skill asks to end.
    Event<> endReqCallback;
    /// The template until the skill is initialised, then the skill's own copy.
    OptionalRef<SkillStateCommander> commander;

    ENGINE_COMPONENT(zqSkillBase, Component, commander)
};
