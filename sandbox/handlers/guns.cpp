// The armory: levelling guns and their add-ons, choosing the three guns, and fitting add-ons to gun slots.

#include "sandbox/handler.h"
#include "sandbox/tutorial_step.h"

#include <string>

namespace sandbox {

namespace {

constexpr uint32_t kSlots = 3;

/// A slot number of the request, 1 to 3, as an index.
size_t SlotIndex(uint32_t number)
{
    Require(number >= 1 && number <= kSlots, "There is no such slot.");
    return number - 1;
}

/// The gun that carries an add-on, or null.
Gun* CarrierOf(Account& account, uint32_t addOn)
{
    for (Gun& gun : account.guns) {
        if (Contains(gun.addOns, addOn))
            return &gun;
    }
    return nullptr;
}

} // namespace

SANDBOX_HANDLER(LEVEL_UP_GUN)
{
    Gun& gun = Owned(call.Me().guns, call.Number("gun_master_id"));
    const NextLevel next = NextGunLevel(call.tables, gun);
    Require(gun.level < next.maxLevel, "That gun is at its highest level.");
    SpendCards(gun.cards, next.cards);
    call.Charge(Currency::Gold,
                TakeFreeStep(call.Me(), FreeStep::GunLevelUp, call.Number("is_tutorial")) ? 0 : next.price);
    ++gun.level;

    const uint32_t friendship = 5 * gun.level;
    const Row& row = call.tables["gun_client"].Get({{"GunID", gun.id}});
    AddFriendship(call, call.Me(), row.Number("Company_TGunCompany_ID"), friendship);
    call.reply["increase_gun_company_friendship_point"] = friendship;
}

/// A gun that already holds another slot swaps places with the gun of the slot asked for.
SANDBOX_HANDLER(EQUIP_GUN)
{
    Account& me = call.Me();
    const uint32_t gun = Owned(me.guns, call.Number("gun_master_id")).id;
    const size_t slot = SlotIndex(call.Number("gun_position"));
    std::vector<uint32_t>& equipped = me.equippedGuns;
    if (const auto held = std::ranges::find(equipped, gun); held != equipped.end())
        *held = equipped[slot];
    equipped[slot] = gun;
}

/// The slot must be open at the gun's level, and the add-on on no gun. What the slot held comes off.
SANDBOX_HANDLER(EQUIP_GUN_ADDON)
{
    Account& me = call.Me();
    Gun& gun = Owned(me.guns, call.Number("gun_master_id"));
    const uint32_t addOn = Owned(me.addOns, call.Number("gun_addon_master_id")).id;
    const size_t slot = SlotIndex(call.Number("gun_addon_slot_number"));
    const Row& slots = call.tables["gunaddon_slot"].Get({{"GunID_TGun_ID", gun.id}});
    Require(gun.level >= slots.Number("Unlock_Slot" + std::to_string(slot + 1)),
            "That slot opens at a higher gun level.");
    Require(!CarrierOf(me, addOn), "That add-on is on a gun already.");
    gun.addOns.resize(kSlots);
    gun.addOns[slot] = addOn;
}

SANDBOX_HANDLER(UNEQUIP_GUN_ADDON)
{
    Gun& gun = Owned(call.Me().guns, call.Number("gun_master_id"));
    const size_t slot = SlotIndex(call.Number("gun_addon_slot_number"));
    gun.addOns.resize(kSlots);
    Require(gun.addOns[slot] != 0, "That slot is empty.");
    gun.addOns[slot] = 0;
}

SANDBOX_HANDLER(LEVEL_UP_GUN_ADDON)
{
    Collectable& addOn = Owned(call.Me().addOns, call.Number("gun_addon_master_id"));
    LevelUp(call, addOn, NextAddOnLevel(call.tables, addOn), Currency::Gold, "That add-on is at its highest level.");
}

} // namespace sandbox
