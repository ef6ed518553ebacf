#pragma once

#include "core/prelude.h"
#include "net/protocol/battle_records.h"

namespace engine {
class Label;
class Picture;
} // namespace engine
class RewardCard;

/// The killed-by panel of a lost PvP battle: the gun, skill or cause of the final blow, how it landed and how much
/// it took; or that the time ran out.
class LastDamageInfoUI : public Component {
public:
    void Init(const ZantoPacket::LastDamageInfo& info);

    /// The skills whose icons stand for an engine fire and for the driver.
    static constexpr uint32_t kEngineFireSkill = 99999;
    static constexpr uint32_t kDriverSkill = 1901;

    Ref<RewardCard> rewardCardTemplate;
    Ref<SceneObject> lastDamageIconPivot;
    Ref<engine::Picture> skillIcon;
    Ref<SceneObject> lastDamagePanel;
    Ref<SceneObject> timeoverLabel;
    Ref<engine::Label> damageMethodName;
    Ref<engine::Label> damageAmount;

private:
    void _ShowGun(uint32_t gunId);
    /// The skill's icon, and its name unless `nameKey` names the cause instead.
    void _ShowSkill(uint32_t skillId, const std::string& nameKey = {});

    OptionalRef<RewardCard> _rewardCard;
    ZantoPacket::LastDamageInfo _curData;

    ENGINE_COMPONENT(LastDamageInfoUI, Component, rewardCardTemplate, lastDamageIconPivot, skillIcon, lastDamagePanel,
                     timeoverLabel, damageMethodName, damageAmount)
};

/// The key of the line that says how the final blow landed.
std::string KilledByDamageKey(const ZantoPacket::LastDamageInfo& info);
