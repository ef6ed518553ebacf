#pragma once

#include "core/prelude.h"
#include "engine/ui/localization.h"

/// The two shapes of dialog that the account flows are made of. The texts are shown as they stand.
namespace Dialogs {

/// A notice whose `next` runs once, when it has closed in whatever way.
void Tell(std::string text, Callback<> next = {});
/// A question between cancelling and the action that `yesKey` names.
void Ask(std::string text, std::string_view yesKey, Callback<> yes, Callback<> no = {});

} // namespace Dialogs
