/*
 * Registers the touch recorder and names its ResetEvent method alongside.
 */
#include "tools/overlays/touch_event_writer.h"

ENGINE_REGISTER(TouchEventWriter, ResetEvent)
