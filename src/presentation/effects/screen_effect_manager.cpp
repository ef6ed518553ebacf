#include "presentation/effects/screen_effect_manager.h"

ENGINE_REGISTER(ScreenEffectManager)
