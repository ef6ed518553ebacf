// Looking at another player.

#include "sandbox/families.h"
#include "sandbox/handler.h"
#include "sandbox/profile.h"

namespace sandbox {

namespace {

/// What one player may see of another's "user": not what they hold.
constexpr std::string_view kPrivateUserKeys[] = {"user_gold",    "user_gem",          "user_dm",
                                                 "family_point", "user_talent_point", "bingo_start_datetime"};

Json PublicUser(World& world, Account& account)
{
    Json user = ProfilePart(world, account, "user");
    for (const std::string_view key : kPrivateUserKeys)
        user.as_object().erase(key);
    return user;
}

Json GunInSlot(World& world, const Account& account, size_t slot)
{
    const Gun* gun = Find(account.guns, account.equippedGuns.at(slot));
    return gun ? GunView(world, account, *gun) : Json();
}

} // namespace

SANDBOX_HANDLER(GET_USER_INFO)
{
    Account& target = call.Load(call.Get<uint64_t>("target_account_idx"));
    const Character* character = Find(target.characters, target.shooter);
    const Car* car = Find(target.cars, target.car);
    const Family* family = FamilyOf(call, target);
    const FamilyMember* membership = family ? Find(family->members, target.idx) : nullptr;

    call.reply["target_user"] = PublicUser(call, target);
    call.reply["target_account"] = JsonObject{{"account_idx", target.idx}, {"user_nickname", target.nickname}};
    call.reply["target_gun1"] = GunInSlot(call, target, 0);
    call.reply["target_gun2"] = GunInSlot(call, target, 1);
    call.reply["target_driver_gun"] = GunInSlot(call, target, 2);
    call.reply["target_character"] = character ? CharacterView(call, target, *character) : Json();
    call.reply["target_car"] = car ? CarView(call, target, *car) : Json();
    call.reply["target_league"] = ProfilePart(call, target, "league");
    call.reply["target_donation_count"] = membership ? membership->seasonDonation : 0;
    if (family) {
        call.reply["target_family"] = FamilyView(call, *family, call.Me().language);
        call.reply["target_family_member"] = FamilyMembersView(call, *family);
    }
}

} // namespace sandbox
