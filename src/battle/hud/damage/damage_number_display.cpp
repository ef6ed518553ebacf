#include "battle/hud/damage/damage_number_display.h"

ENGINE_REGISTER(DamageNumberDisplay)

// TODO(unbuilt): the numbers, their pools and kinds.
void DamageNumberDisplay::OnLoadEnd_Battle() {}
void DamageNumberDisplay::OnEnd_Battle() {}
void DamageNumberDisplay::DamageDisplay(float /*damage*/, const Ref<Unit>& /*unit*/,
                                        const Shared<ZantoPacket::DamageTypeUnit>& /*record*/)
{
}
