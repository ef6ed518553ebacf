/*
 * Makes the tyre component known to the engine; its methods are inline in the header.
 */
#include "presentation/effects/tire_effect.h"

ENGINE_REGISTER(TireEffect)
