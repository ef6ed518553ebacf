/*
 * Registers the MenuLockChecker component, which adds no behaviour of its own.
 */
#include "lobby/shell/guides/menu_lock_checker.h"

ENGINE_REGISTER(MenuLockChecker)
