#pragma once

#include <functional>
#include <optional>

/// Runs `check` in a child process that has given up root's powers over others' files, in a user namespace of its
/// own, so that it is held to the files' permissions as a player is. Tells whether the check held; nothing where the
/// machine gives no user namespace to run it in. The child is a copy of this process: what it changes stays there.
std::optional<bool> HoldsWithoutRootPowers(const std::function<bool()>& check);
