#include "battle/hud/emoji_manager.h"

ENGINE_REGISTER(EmojiManager)
