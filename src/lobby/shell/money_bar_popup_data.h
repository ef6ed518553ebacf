#pragma once

#include "engine/base/enum.h"

// TODO(unbuilt): MoneyBarPopup and its other layouts.
ENGINE_ENUM(MoneyBarType, Default = 7289);

struct MoneyBarPopupData {
    MoneyBarType type = MoneyBarType::Default;
    std::string title;
};
