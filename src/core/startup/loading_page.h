#pragma once

#include "core/prelude.h"

/// Puts up the loading page for a scene, or joins the one that is up. `opened` runs as soon as the page covers the
/// screen, which may be at once, and `closed` when it has gone.
void ShowLoadingPage(const std::string& sceneName, const Callback<>& opened, const Callback<>& closed);
