#pragma once

#include "core/prelude.h"

/// Keeps a place for the menu's locks, which the contents guides handle.
class MenuLockChecker : public Component {
    ENGINE_COMPONENT(MenuLockChecker, Component)
};
