/*
 * Registers FamilyMarkButton with the engine; its Init is in the header.
 */
#include "social/family/family_mark_button.h"

ENGINE_REGISTER(FamilyMarkButton)
