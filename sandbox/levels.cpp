/*
 * Works out from the content tables what an item's next level costs, and takes that cost when the
 * item is raised. The cost functions only read; LevelUp spends what its caller hands it, so the
 * cost must be worked out from the item's present level, and again after each raise.
 */
#include "sandbox/levels.h"

#include "sandbox/handler.h"
#include "sandbox/refusal.h"

namespace sandbox {

namespace {

/// Cost tables have a column for each of three rarities; rarer things cost what epic ones do.
NextLevel CostByRarity(const Row& costs, const std::string& cardsColumn, const Row& rarity)
{
    // Rarity 1 reads the Common columns, 2 the Rare ones and any other the Epic ones: a gun of
    // rarity 2 costs CardsRare and GoldRare. `costs` is the row of the present level, not of the
    // next.
    const uint32_t id = rarity.Number("ID");
    const std::string suffix = id == 1 ? "Common" : id == 2 ? "Rare" : "Epic";
    return {rarity.Number("MaxLevel"), costs.Number(cardsColumn + suffix), costs.Number("Gold" + suffix)};
}

uint32_t MemberColumn(const Tables& tables, const Collectable& member, const std::string& prefix)
{
    // The grade's text ends the column's name, so a new grade needs a column for each prefix.
    const std::string& grade = tables["member"].Get(member.id).Text("Grade");
    return tables["member_level"].Get({{"Level", member.level}}).Number(prefix + grade);
}

} // namespace

NextLevel NextGunLevel(const Tables& tables, const Gun& gun)
{
    const uint32_t rarity = tables["gun_client"].Get({{"GunID", gun.id}}).Number("Rarity_TGunRarity_ID");
    return CostByRarity(tables["gun_level"].Get({{"GunLevel", gun.level}}), "Cards", tables["gun_rarity"].Get(rarity));
}

NextLevel NextAddOnLevel(const Tables& tables, const Collectable& addOn)
{
    const uint32_t rarity = tables["gunaddon"].Get(addOn.id).Number("Rarity_TGunAddonRarity_ID");
    return CostByRarity(tables["gunaddon_level"].Get({{"Level", addOn.level}}), "Addons",
                        tables["gunaddon_rarity"].Get(rarity));
}

NextLevel NextAccessoryLevel(const Tables& tables, const Collectable& accessory)
{
    const uint32_t rarity = tables["acc"].Get(accessory.id).Number("Rarity_TAccRarity_ID");
    return CostByRarity(tables["acc_level"].Get({{"Level", accessory.level}}), "Acc", tables["acc_rarity"].Get(rarity));
}

NextLevel NextMemberLevel(const Tables& tables, const Collectable& member)
{
    // The highest level is the largest in the table, the same for every grade.
    return {tables["member_level"].Max("Level"), MemberColumn(tables, member, "NeedCount_"),
            MemberColumn(tables, member, "NeedDM_")};
}

uint32_t MemberGoldPerHour(const Tables& tables, const Collectable& member)
{
    return MemberColumn(tables, member, "GoldPerHour_");
}

uint32_t ExpForNextJobLevel(const Account& account)
{
    constexpr uint32_t kExpPerLevel = 100;
    // Grows evenly: job level 3 needs 300.
    return kExpPerLevel * account.jobLevel;
}

void LevelUp(Call& call, Collectable& item, const NextLevel& next, Currency currency, const std::string& atHighest)
{
    // With a highest level of 10, an item at 9 may still rise and one at 10 may not. The level
    // goes up last, so an exception from an earlier step leaves it as it was.
    Require(item.level < next.maxLevel, atHighest);
    SpendCards(item.cards, next.cards);
    call.Charge(currency, next.price);
    ++item.level;
}

} // namespace sandbox
