/*
 * Registers three battle effect and sound components with the engine.
 */
#include "presentation/effects/battle_effects.h"

ENGINE_REGISTER(BattleObjectEffectManagerSet)
ENGINE_REGISTER(SoundEffectSet)
ENGINE_REGISTER(BattleEarSoundController)
