#pragma once

#include "net/web/was_request.h"

ENGINE_ENUM(GUN_SELECT_POPUP_TYPE, WILDCARD_GEM = 0, WILDCARD_FP = 1, DONATE = 2, CHANGE_GUN_SPONSOR = 4,
            WILDCARD_MAIL = 6);

/// What the gun selection is opened with. The confirm callback receives the chosen guns.
// TODO(unbuilt): GunSelectPopup itself, which chooses guns within the limits that `data` sets.
struct GunSelectPopupData {
    GUN_SELECT_POPUP_TYPE type = GUN_SELECT_POPUP_TYPE::WILDCARD_GEM;
    Any data;
    Callback<const std::vector<GunSelectInfo>&> onConfirm;
    bool autoClose = true;
};
