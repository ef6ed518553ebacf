#pragma once

#include "core/prelude.h"

struct LoadingPlayerInfo;

/// The two sides of a battle on its loading page.
class LoadingPlayerUI : public Component {
public:
    // TODO(unbuilt): the two grids, and their place in the LoadingPagePopup template (content/loading/loading.xml).
    void UpdateUI(const Shared<LoadingPlayerInfo>& /*info*/) {}
};
