/*
 * Declares the requests that raise levels and those that fit or remove parts. A level-up sends the
 * master id of the thing and no target level, and each one runs AfterSuccess::CurrencyUpdated.
 * Fitting names the holder, the slot and the part, while removing leaves out the part; these four
 * calls have Attempts::Three and no step after success.
 */
#pragma once

// Levelling things up, and fitting add-ons and accessories. Slots count from 1; 0 is no slot.

#include "net/web/was_request.h"

/// Replies with "increase_gun_company_friendship_point".
struct REQ_LEVEL_UP_GUN : REQ_Base {
    uint32_t gun_master_id = 0;
    // This record declares no Init to fill the flag, unlike REQ_LEVEL_UP_CHARACTER, so it stays 0
    // unless the sender sets it.
    uint32_t is_tutorial = 0;
    ENGINE_RECORD(REQ_LEVEL_UP_GUN, gun_master_id, is_tutorial)
};
using WAS_LEVEL_UP_GUN =
    WASRequest<WASAPI::LEVEL_UP_GUN, REQ_LEVEL_UP_GUN, Attempts::One, AfterSuccess::CurrencyUpdated>;

struct REQ_EQUIP_GUN_ADDON : REQ_Base {
    uint32_t gun_master_id = 0;
    // The default 0 is no slot, so the sender has to choose one. An index that counts from 0 needs
    // 1 added: index 2 goes out as slot 3.
    uint32_t gun_addon_slot_number = 0;
    uint32_t gun_addon_master_id = 0;
    ENGINE_RECORD(REQ_EQUIP_GUN_ADDON, gun_master_id, gun_addon_slot_number, gun_addon_master_id)
};
using WAS_EQUIP_GUN_ADDON = WASRequest<WASAPI::EQUIP_GUN_ADDON, REQ_EQUIP_GUN_ADDON, Attempts::Three>;

// Gun and slot are enough to tell which add-on comes off, so its id is not sent.
struct REQ_UNEQUIP_GUN_ADDON : REQ_Base {
    uint32_t gun_master_id = 0;
    uint32_t gun_addon_slot_number = 0;
    ENGINE_RECORD(REQ_UNEQUIP_GUN_ADDON, gun_master_id, gun_addon_slot_number)
};
using WAS_UNEQUIP_GUN_ADDON = WASRequest<WASAPI::UNEQUIP_GUN_ADDON, REQ_UNEQUIP_GUN_ADDON, Attempts::Three>;

struct REQ_LEVEL_UP_GUN_ADDON : REQ_Base {
    // Add-ons and accessories level up with Attempts::Three; guns, cars, characters and members
    // have Attempts::One.
    uint32_t gun_addon_master_id = 0;
    ENGINE_RECORD(REQ_LEVEL_UP_GUN_ADDON, gun_addon_master_id)
};
using WAS_LEVEL_UP_GUN_ADDON =
    WASRequest<WASAPI::LEVEL_UP_GUN_ADDON, REQ_LEVEL_UP_GUN_ADDON, Attempts::Three, AfterSuccess::CurrencyUpdated>;

struct REQ_LEVEL_UP_CAR : REQ_Base {
    uint32_t car_master_id = 0;
    ENGINE_RECORD(REQ_LEVEL_UP_CAR, car_master_id)
};
using WAS_LEVEL_UP_CAR =
    WASRequest<WASAPI::LEVEL_UP_CAR, REQ_LEVEL_UP_CAR, Attempts::One, AfterSuccess::CurrencyUpdated>;

struct REQ_LEVEL_UP_CHARACTER : REQ_Base {
    uint32_t character_master_id = 0;
    // Init assigns 1 or 0 whatever was here before, so a value set ahead of Init is lost.
    uint32_t is_tutorial = 0;

    /// Fills `is_tutorial`.
    void Init(WASPacketBase& packet);

    ENGINE_RECORD(REQ_LEVEL_UP_CHARACTER, character_master_id, is_tutorial)
};
using WAS_LEVEL_UP_CHARACTER =
    WASRequest<WASAPI::LEVEL_UP_CHARACTER, REQ_LEVEL_UP_CHARACTER, Attempts::One, AfterSuccess::CurrencyUpdated>;

struct REQ_LEVEL_UP_ACC : REQ_Base {
    uint32_t acc_master_id = 0;
    ENGINE_RECORD(REQ_LEVEL_UP_ACC, acc_master_id)
};
using WAS_LEVEL_UP_ACC =
    WASRequest<WASAPI::LEVEL_UP_ACC, REQ_LEVEL_UP_ACC, Attempts::Three, AfterSuccess::CurrencyUpdated>;

struct REQ_LEVEL_UP_MEMBER : REQ_Base {
    uint32_t member_master_id = 0;
    ENGINE_RECORD(REQ_LEVEL_UP_MEMBER, member_master_id)
};
using WAS_LEVEL_UP_MEMBER =
    WASRequest<WASAPI::LEVEL_UP_MEMBER, REQ_LEVEL_UP_MEMBER, Attempts::One, AfterSuccess::CurrencyUpdated>;

struct REQ_COMPLETE_MEMBER_COLLECTION : REQ_Base {
    // The id of a collection, not of a member. Completing one runs AfterSuccess::MyATKChanged
    // instead of CurrencyUpdated.
    uint32_t member_collection_master_id = 0;
    ENGINE_RECORD(REQ_COMPLETE_MEMBER_COLLECTION, member_collection_master_id)
};
using WAS_COMPLETE_MEMBER_COLLECTION = WASRequest<WASAPI::COMPLETE_MEMBER_COLLECTION, REQ_COMPLETE_MEMBER_COLLECTION,
                                                  Attempts::One, AfterSuccess::MyATKChanged>;

// Built like REQ_EQUIP_GUN_ADDON, but the holder is a character and the part an accessory.
struct REQ_EQUIP_ACC : REQ_Base {
    uint32_t character_master_id = 0;
    uint32_t acc_slot_number = 0;
    uint32_t acc_master_id = 0;
    ENGINE_RECORD(REQ_EQUIP_ACC, character_master_id, acc_slot_number, acc_master_id)
};
using WAS_EQUIP_ACC = WASRequest<WASAPI::EQUIP_ACC, REQ_EQUIP_ACC, Attempts::Three>;

struct REQ_UNEQUIP_ACC : REQ_Base {
    uint32_t character_master_id = 0;
    uint32_t acc_slot_number = 0;
    ENGINE_RECORD(REQ_UNEQUIP_ACC, character_master_id, acc_slot_number)
};
using WAS_UNEQUIP_ACC = WASRequest<WASAPI::UNEQUIP_ACC, REQ_UNEQUIP_ACC, Attempts::Three>;
