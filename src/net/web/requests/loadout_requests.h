/*
 * Declares the requests that change character, car, guns, talents, costume and hideout. Those for
 * character, car, gun and talents run AfterSuccess::MyATKChanged, including a mere switch of the
 * talent page; hideout and costume name no step after success.
 */
#pragma once

// What the player takes into battle, and the hideout they come home to.

#include "net/web/was_request.h"

struct REQ_CHANGE_CHARACTER : REQ_Base {
    uint32_t character_master_id = 0;
    ENGINE_RECORD(REQ_CHANGE_CHARACTER, character_master_id)
};
using WAS_CHANGE_CHARACTER =
    WASRequest<WASAPI::CHANGE_CHARACTER, REQ_CHANGE_CHARACTER, Attempts::One, AfterSuccess::MyATKChanged>;

struct REQ_CHANGE_CAR : REQ_Base {
    uint32_t car_master_id = 0;
    // Car and skin are sent together, so a change of skin alone still needs the car's id, and a
    // change of car needs a skin or sends 0.
    uint32_t car_skin_master_id = 0;
    ENGINE_RECORD(REQ_CHANGE_CAR, car_master_id, car_skin_master_id)
};
using WAS_CHANGE_CAR = WASRequest<WASAPI::CHANGE_CAR, REQ_CHANGE_CAR, Attempts::Three, AfterSuccess::MyATKChanged>;

struct REQ_EQUIP_GUN : REQ_Base {
    uint32_t gun_master_id = 0;
    uint32_t gun_position = 0; ///< a GunSlot
    ENGINE_RECORD(REQ_EQUIP_GUN, gun_master_id, gun_position)
};
using WAS_EQUIP_GUN = WASRequest<WASAPI::EQUIP_GUN, REQ_EQUIP_GUN, Attempts::One, AfterSuccess::MyATKChanged>;

struct REQ_RESET_TALENT : REQ_Base {
    // Resets by page, so the sender names the page even if it is the selected one.
    uint32_t talent_page = 0;
    ENGINE_RECORD(REQ_RESET_TALENT, talent_page)
};
using WAS_RESET_TALENT =
    WASRequest<WASAPI::RESET_TALENT, REQ_RESET_TALENT, Attempts::Three, AfterSuccess::MyATKChanged>;

struct REQ_APPLY_TALENT : REQ_Base {
    // One entry of apply_talent. It has its own ENGINE_RECORD so that reflection can describe the
    // fields inside the list too.
    struct TALENT_POINT {
        uint32_t talent_master_id = 0;
        uint32_t talent_point = 0;
        ENGINE_RECORD(TALENT_POINT, talent_master_id, talent_point)
    };

    // Applies to the whole list, since an entry has no page of its own; points for two pages take
    // two requests.
    uint32_t talent_page = 0;
    OptionalList<TALENT_POINT> apply_talent{};
    ENGINE_RECORD(REQ_APPLY_TALENT, talent_page, apply_talent)
};
using WAS_APPLY_TALENT =
    WASRequest<WASAPI::APPLY_TALENT, REQ_APPLY_TALENT, Attempts::Three, AfterSuccess::MyATKChanged>;

struct REQ_SELECT_TALENT_PAGE : REQ_Base {
    uint32_t talent_page = 0;
    ENGINE_RECORD(REQ_SELECT_TALENT_PAGE, talent_page)
};
using WAS_SELECT_TALENT_PAGE =
    WASRequest<WASAPI::SELECT_TALENT_PAGE, REQ_SELECT_TALENT_PAGE, Attempts::Three, AfterSuccess::MyATKChanged>;

struct REQ_CHANGE_AGIT : REQ_Base {
    uint32_t agit_master_id = 0;
    ENGINE_RECORD(REQ_CHANGE_AGIT, agit_master_id)
};
using WAS_CHANGE_AGIT = WASRequest<WASAPI::CHANGE_AGIT, REQ_CHANGE_AGIT, Attempts::Three>;

struct REQ_CHANGE_COSTUME : REQ_Base {
    uint32_t character_master_id = 0;
    uint32_t costume_master_id = 0; ///< the id of the costume's shop row
    ENGINE_RECORD(REQ_CHANGE_COSTUME, character_master_id, costume_master_id)
};
using WAS_CHANGE_COSTUME = WASRequest<WASAPI::CHANGE_COSTUME, REQ_CHANGE_COSTUME, Attempts::Three>;
