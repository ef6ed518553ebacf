/*
 * Turns the client's LocalUserData and a sandbox account each into a map from a thing's name to
 * its text, then walks the names of both maps and reports each one whose texts differ. The
 * comparison is between strings, so the two builders must spell a name and lay out its value in
 * the same way. A field added to one builder alone is reported as a difference.
 */
#include "support/profile_match.h"

#include "engine/base/format.h"
#include "net/web/local_user_data.h"

#include <map>

namespace {

/// What the two sides say of one thing, keyed by its name.
using Facts = std::map<std::string, std::string>;

// Both sides go through the same formatting, so a figure may have a different number type on each
// side and still compare equal. A name that is put twice keeps the later value.
void Put(Facts& facts, const std::string& name, const auto& value)
{
    facts[name] = engine::Format("{0}", value);
}

/// One line per item, so that a missing item and a wrong level read differently.
template <class Items, class Describe>
void PutEach(Facts& facts, std::string_view kind, const Items& items, Describe describe)
{
    // `describe` gives an id and a text for the item. The kind goes before the id, as in "gun 12",
    // since all kinds share one map and a car may also have the id 12. Items of one kind with the
    // same id become one entry, the last.
    for (const auto& item : items) {
        const auto [id, description] = describe(item);
        Put(facts, engine::Format("{0} {1}", kind, id), description);
    }
}

// Used by both builders, so that the wording of a level cannot drift apart between them: "level 3,
// 20 cards".
std::string Levelled(uint32_t level, uint32_t cards)
{
    return engine::Format("level {0}, {1} cards", level, cards);
}

// Each name here has its twin in SandboxFacts, letter for letter; a renamed one would be reported
// twice, once as missing on either side.
Facts ClientFacts()
{
    const LocalUserData& me = *LocalUserData::Instance();
    Facts facts;
    Put(facts, "nickname", me.user_nickname());
    Put(facts, "level", me.user_level);
    Put(facts, "experience", me.user_exp());
    Put(facts, "job level", me.user_job_level);
    Put(facts, "job experience", me.user_job_exp);
    Put(facts, "gold", me.user_gold());
    Put(facts, "gems", me.user_gem());
    Put(facts, "dirty money", me.user_dm());
    Put(facts, "family points", me.family_point());
    Put(facts, "wins", me.user_win);
    Put(facts, "losses", me.user_lose);
    Put(facts, "highest fame", me.user_highest_fame);
    // One fact for the three choices, in a fixed order that the sandbox's list shares: the same
    // two guns in swapped places count as a difference.
    Put(facts, "guns chosen",
        engine::Format("{0} {1} {2}", me.gun_master_id1, me.gun_master_id2, me.driver_gun_master_id));
    Put(facts, "shooter", me.character_master_id);
    Put(facts, "driver", me.driver_master_id);
    Put(facts, "car", me.car_master_id);
    Put(facts, "hideout", me.agit_master_id);
    Put(facts, "talent page", me.user_talent_page);
    // The add-ons are listed by slot, so a gun reads "level 3, 20 cards, add-ons 5 0 0" and the
    // same add-on in another slot differs.
    PutEach(facts, "gun", me.gun, [](const auto& gun) {
        return std::pair{gun->gun_master_id,
                         engine::Format("{0}, add-ons {1} {2} {3}", Levelled(gun->gun_level, gun->gun_count),
                                        gun->gun_addon_master_id1, gun->gun_addon_master_id2,
                                        gun->gun_addon_master_id3)};
    });
    PutEach(facts, "add-on", me.gun_addon, [](const auto& addOn) {
        return std::pair{addOn->gun_addon_master_id, Levelled(addOn->gun_addon_level, addOn->gun_addon_count)};
    });
    PutEach(facts, "accessory", me.acc, [](const auto& accessory) {
        return std::pair{accessory->acc_master_id, Levelled(accessory->acc_level, accessory->acc_count)};
    });
    PutEach(facts, "member", me.members, [](const auto& member) {
        return std::pair{member->member_master_id, Levelled(member->member_level, member->member_count)};
    });
    // Characters and cars are described without a card count, unlike the kinds that go through
    // Levelled.
    PutEach(facts, "character", me.character, [](const auto& character) {
        return std::pair{character->character_master_id,
                         engine::Format("level {0}, wears {1} {2}, accessories {3} {4} {5}", character->character_level,
                                        character->head_costume_master_id, character->body_costume_master_id,
                                        character->acc_master_id1, character->acc_master_id2,
                                        character->acc_master_id3)};
    });
    PutEach(facts, "car", me.car, [](const auto& car) {
        return std::pair{car->car_master_id,
                         engine::Format("level {0}, skin {1}", car->car_level, car->car_skin_master_id)};
    });
    return facts;
}

Facts SandboxFacts(const sandbox::Account& account)
{
    Facts facts;
    Put(facts, "nickname", account.nickname);
    Put(facts, "level", account.level);
    Put(facts, "experience", account.exp);
    Put(facts, "job level", account.jobLevel);
    Put(facts, "job experience", account.jobExp);
    Put(facts, "gold", account.gold);
    Put(facts, "gems", account.gems);
    Put(facts, "dirty money", account.dirtyMoney);
    Put(facts, "family points", account.familyPoints);
    Put(facts, "wins", account.wins);
    Put(facts, "losses", account.losses);
    Put(facts, "highest fame", account.highestFame);
    const std::vector<uint32_t>& chosen = account.equippedGuns;
    // `at` throws when the account has fewer than three chosen guns, which ends the comparison
    // instead of reporting a difference. Entries after the third are not compared.
    Put(facts, "guns chosen", engine::Format("{0} {1} {2}", chosen.at(0), chosen.at(1), chosen.at(2)));
    Put(facts, "shooter", account.shooter);
    Put(facts, "driver", account.driver);
    Put(facts, "car", account.car);
    Put(facts, "hideout", account.hideout);
    Put(facts, "talent page", account.talentPage);
    PutEach(facts, "gun", account.guns, [](const sandbox::Gun& gun) {
        return std::pair{gun.id, engine::Format("{0}, add-ons {1} {2} {3}", Levelled(gun.level, gun.cards),
                                                gun.addOns.at(0), gun.addOns.at(1), gun.addOns.at(2))};
    });
    // The sandbox keeps these three kinds in one type, so one description serves them; the
    // client's items have field names of their own and need a lambda for each kind.
    const auto levelled = [](const sandbox::Collectable& item) {
        return std::pair{item.id, Levelled(item.level, item.cards)};
    };
    PutEach(facts, "add-on", account.addOns, levelled);
    PutEach(facts, "accessory", account.accessories, levelled);
    PutEach(facts, "member", account.members, levelled);
    PutEach(facts, "character", account.characters, [](const sandbox::Character& character) {
        return std::pair{character.id,
                         engine::Format("level {0}, wears {1} {2}, accessories {3} {4} {5}", character.level,
                                        character.head, character.body, character.accessories.at(0),
                                        character.accessories.at(1), character.accessories.at(2))};
    });
    PutEach(facts, "car", account.cars, [](const sandbox::Car& car) {
        return std::pair{car.id, engine::Format("level {0}, skin {1}", car.level, car.skin)};
    });
    return facts;
}

} // namespace

// An empty result means that the two agree. The lines come in the order of the names as text, so
// "gun 10" stands before "gun 9".
std::vector<std::string> ProfileDifferences(const sandbox::Account& account)
{
    const Facts client = ClientFacts();
    const Facts server = SandboxFacts(account);
    std::vector<std::string> differences;
    // Gives the absent side a text too, so that an item held by one side alone is reported like a
    // wrong value: "car 4: the client has nothing, the sandbox level 1, skin 0".
    const auto said = [](const Facts& facts, const std::string& name) {
        const auto fact = facts.find(name);
        return fact == facts.end() ? std::string{"nothing"} : fact->second;
    };
    // Serves as a sorted set, the values being unused. It takes the names of both sides, since
    // walking only the client's would miss what the sandbox alone holds.
    std::map<std::string, bool> names;
    for (const auto& [name, value] : client)
        names[name] = true;
    for (const auto& [name, value] : server)
        names[name] = true;
    for (const auto& [name, unused] : names) {
        if (said(client, name) != said(server, name))
            differences.push_back(engine::Format("{0}: the client has {1}, the sandbox {2}", name, said(client, name),
                                                 said(server, name)));
    }
    return differences;
}
