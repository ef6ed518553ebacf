#pragma once

#include "battle/hud/gauges/hp_gauge.h"
#include "battle/units/battle_object.h"
#include "data/battle/char_type.h"

#include <map>

namespace ZANTO {
class Player;
}
class Emoji;
class StatusEffectIconManager;

/// The gauges of one player's units, by unit id, and the player's emote bubble.
class PlayerUIController : public Component {
public:
    void ActivateUIAll(bool excludeDrvier);
    void ActivateUI(int32_t unitId, bool actibate);
    void Enable();
    void Disable();
    Ref<ZantoHPGauge> GetHpGauge(ZANTO::CharType type) const;
    Ref<PositionFollow> GetHpPosition(ZANTO::CharType type) const;
    Ref<PositionFollow> GetHpPosition(int32_t unitId) const;
    Ref<ZantoHPGauge> GetHpBar(int32_t unitID) const;
    Ref<ZantoHPGauge> RegistHpGauge(ZANTO::CharType type, int32_t unitId);
    /// An anchor places the gauge over its target with an offset; none leaves it where it is.
    HPGaugeElement CreateHPBar(int32_t UnitId, BATTLE_OBJECT_TYPE type, const Ref<SceneObject>& anchor = {},
                               Vec3 offset = {});
    void AddHpBar(int32_t UnitId, const Ref<ZantoHPGauge>& gauge, const Ref<PositionFollow>& follow);
    /// Plays the emote of that index in the bubble.
    void ShowEmoji(int32_t emoji_id);

    /// Gauges placed on the player, not yet bound to units.
    std::vector<Ref<ZantoHPGauge>> placedGauges;
    OptionalRef<StatusEffectIconManager> statusEffectUI;
    OptionalRef<Emoji> emoji;
    OptionalRef<ZANTO::Player> ownerPlayer;

private:
    void OnCreate() override;
    void _HandToHud(int32_t unitId, const HPGaugeElement& element, bool activate);

    std::map<int32_t, HPGaugeElement> hpGauges;
    std::vector<HPGaugeElement> hpGaugeList;

    ENGINE_COMPONENT(PlayerUIController, Component, placedGauges, statusEffectUI, emoji)
};
