/*
 * Registers three components that hold settings and have no logic here.
 */
#include "tools/overlays/developer_holders.h"

#include "engine/render/camera.h"

ENGINE_REGISTER(FrameStopper)
ENGINE_REGISTER(IconMaker)
ENGINE_REGISTER(ZantoEditorOption)
