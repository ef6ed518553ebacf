/*
 * Turns the flat tables of MasterTable into maps by key and by group, held by one shared instance.
 * Classify drives the work: it fills the single-row indexes through IndexBy, the plain groups
 * through GroupBy, then hands over to _ClassifyGuns and _ClassifyShop for views that need
 * filtering or a join of two tables. The maps are a snapshot, so Classify must run after the
 * tables are filled and again whenever they are replaced. The achievements are set up last, when
 * the maps are complete.
 */
#include "data/master/master_table_classified.h"

#include "core/achievement_link.h"
#include "data/master/master_table.h"
#include "data/master/rows/all_rows.h"

using namespace MasterData;

namespace {

/// An absent table leaves the index as it was.
template <class Key, class Row>
void IndexBy(OrderedMap<Key, Shared<Row>>& index, const MasterArray<Row>& table, Key Row::* column)
{
    if (!table.IsLoaded())
        return;
    // Add keeps the row that is already there, so without the clear a second run would hold on to
    // rows of the previous tables.
    index.clear();
    index.reserve(table.size());
    for (const Shared<Row>& row : table)
        index.Add((*row).*column, row);
}

// Collects the rows in a new map, whose key type is what keyOf returns without reference or const.
// std::invoke accepts a member pointer as well as a lambda. Callers assign the result over the old
// map, so a repeated run does not double the groups.
template <class Row, class KeyOf>
auto GroupBy(const MasterRows<Row>& rows, KeyOf keyOf)
{
    MasterTableClassified::Groups<std::decay_t<std::invoke_result_t<KeyOf, Row&>>, Row> groups;
    for (const Shared<Row>& row : rows)
        groups[std::invoke(keyOf, *row)].push_back(row);
    return groups;
}

// Takes the rows of one gun by value because it sorts them by level before comparing neighbours.
// Skills 0, 5, 5, 7 at levels 1 to 4 give {2, 4}.
std::vector<uint32_t> SkillChanges(MasterRows<MasterGunInfo> levels)
{
    std::ranges::stable_sort(levels, {}, [](const Shared<MasterGunInfo>& row) { return row->Level; });
    std::vector<uint32_t> changes;
    uint32_t skill = 0;
    for (const Shared<MasterGunInfo>& row : levels) {
        // The exchange stores the new skill and returns the previous one, so one expression both
        // compares and moves on. As the start value is 0, a gun that has a skill at its lowest
        // level reports that level too.
        if (std::exchange(skill, row->SkillID_TSkill_ID) != row->SkillID_TSkill_ID)
            changes.push_back(row->Level);
    }
    return changes;
}

} // namespace

MasterTableClassified* MasterTableClassified::Instance()
{
    static Global<MasterTableClassified> holder;
    return &*holder;
}

void MasterTableClassified::Classify()
{
    const MasterTable& tables = *MasterTable::Instance();
    IndexBy(master_player_dic, tables.master_player, &MasterPlayerInfo::ID);
    IndexBy(master_cutscene_dialogue_dic, tables.master_dialogue, &MasterCutSceneDialogueInfo::DialougeID);
    IndexBy(master_gun_dic, tables.master_gun_client, &MasterGunInfo::ID);

    master_chapter_dic = GroupBy(tables.master_story_chapter, &MasterStoryChapterInfo::Difficulty);
    master_episode_dic = GroupBy(tables.master_story_episodes, &MasterStoryEpisodeInfo::GroupID);
    master_spot_dic = GroupBy(tables.master_story_spot, &MasterStorySpotInfo::GroupID);
    master_gun_company_friendship_classified =
        GroupBy(tables.master_gun_company_friendship, &MasterGunCompanyFriendShip::GunCompanyID_TGunCompany_ID);
    master_costume_classified =
        GroupBy(tables.master_costume, &MasterCharacterCostumeInfo::CharacterID_TCharacter_CharacterID);
    master_league_classified = GroupBy(tables.master_league, &MasterLeagueInfo::Grade);
    master_member_collection_classified = GroupBy(tables.master_member_collection, &MasterMemberCollection::Group);
    master_gunaddon_classified = GroupBy(tables.master_gunaddon, &MasterGunAddOn::ID);
    // The key joins accessory and character, so the same ID under two characters makes two groups.
    master_acc_classified = GroupBy(tables.master_acc, [](const MasterAcc& row) {
        return MasterAcc::MasterAccClassifiedKey{row.ID, row.CharacterID_TCharacter_CharacterID};
    });
    _ClassifyGuns();
    _ClassifyShop();

    AchievementLink::Get().InitAchievementMasterData();
}

void MasterTableClassified::_ClassifyGuns()
{
    const MasterArray<MasterGunInfo>& table = MasterTable::Instance()->master_gun_client;
    player_gun_classified.clear();
    if (!table.IsLoaded())
        return;

    Groups<uint32_t, MasterGunInfo> levelsByGun;
    for (const Shared<MasterGunInfo>& row : table) {
        // A gun without a company is not one that a player can own.
        if (row->Company_TGunCompany_ID == 0)
            continue;
        levelsByGun[row->GunID].push_back(row);
        if (row->Level == 1)
            player_gun_classified[row->Company_TGunCompany_ID].push_back(row);
    }
    player_gun_skillLevel_classified.clear();
    // The rows may be moved out because levelsByGun is local and not read again.
    for (auto& [gunID, levels] : levelsByGun)
        player_gun_skillLevel_classified.Add(gunID, SkillChanges(std::move(levels)));
}

void MasterTableClassified::_ClassifyShop()
{
    const MasterTable& tables = *MasterTable::Instance();
    if (tables.master_shop_costume.IsLoaded()) {
        // An offer names a costume but is grouped by character, so the costume has to be found
        // first. The temporary index spares a walk through the costume table for each offer.
        OrderedMap<uint32_t, Shared<MasterCharacterCostumeInfo>> costumes;
        IndexBy(costumes, tables.master_costume, &MasterCharacterCostumeInfo::ID);
        shop_costume_classified.clear();
        for (const Shared<MasterShop_Costume>& offer : tables.master_shop_costume) {
            // An offer whose costume is not in the costume table has no character to go under and
            // is left out.
            if (const Shared<MasterCharacterCostumeInfo> costume = costumes.ValueOr(offer->ID_TCostume_ID))
                shop_costume_classified[costume->CharacterID_TCharacter_CharacterID].push_back(offer);
        }
    }
    // Without this check an absent table would replace the existing groups.
    if (tables.master_shop_car_skin.IsLoaded())
        shop_car_skin_classified = GroupBy(tables.master_shop_car_skin, &MasterShop_CarSkin::CarID_TCar_CarID);
}
