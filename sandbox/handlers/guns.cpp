#include "sandbox/handler.h"

namespace sandbox {

SANDBOX_HANDLER(LEVEL_UP_GUN)
{
    Gun& gun = Owned(call.Me().guns, call.Number("gun_master_id"));
    const NextLevel next = NextGunLevel(call.tables, gun);
    Require(gun.level < next.maxLevel, "That gun is at its highest level.");
    SpendCards(gun.cards, next.cards);
    call.Charge(Currency::Gold, call.Number("is_tutorial") ? 0 : next.price);
    ++gun.level;

    const uint32_t friendship = 5 * gun.level;
    const Row& row = call.tables["gun_client"].Get({{"GunID", gun.id}});
    AddFriendship(call, call.Me(), row.Number("Company_TGunCompany_ID"), friendship);
    call.reply["increase_gun_company_friendship_point"] = friendship;
}

} // namespace sandbox
