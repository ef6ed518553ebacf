/*
 * Registers the component, whose whole logic is inline in the header.
 */
#include "tools/overlays/speed_show.h"

ENGINE_REGISTER(SpeedShow)
