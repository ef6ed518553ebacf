#pragma once

#include "core/prelude.h"

namespace ZantoPacket {
struct DamageTypeUnit;
}
class Unit;

/// The damage numbers that float up from where shots hit, styled by hit kind.
class DamageNumberDisplay : public Component {
public:
    void OnLoadEnd_Battle();
    void OnEnd_Battle();
    void DamageDisplay(float damage, const Ref<Unit>& unit, const Shared<ZantoPacket::DamageTypeUnit>& record);

    ENGINE_COMPONENT(DamageNumberDisplay, Component)
};
