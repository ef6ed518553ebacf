#pragma once

#include "core/singleton.h"

/// The bar of emoticons on the battle screen.
class EmojiManager : public Singleton<EmojiManager> {
public:
    // TODO(unbuilt): the emoticon bar of the battle screen.
    void ShowUI(bool /*show*/) {}

    ENGINE_COMPONENT(EmojiManager, Component)
};
