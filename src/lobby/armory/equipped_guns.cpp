/*
 * Registers the gun strip component, whose update takes three guns and draws nothing.
 */
#include "lobby/armory/equipped_guns.h"

ENGINE_REGISTER(EquippedGuns)
