#pragma once

#include "data/master/defs/defs_league.h"
#include "data/master/master_array.h"
#include "data/master/rows/accessories.h"
#include "data/master/rows/row_types.h"

/// The master rows by key and by group, for screens that would otherwise walk whole tables. Keys come in the order in
/// which their tables first name them, and the rows of a group in table order.
class MasterTableClassified {
public:
    template <class Key, class Row>
    using Groups = OrderedMap<Key, MasterRows<Row>>;

    /// It outlives a restart of the game.
    static MasterTableClassified* Instance();

    /// Rebuilds every index from `MasterTable`, and has the achievements regrouped.
    void Classify();

    // One row per key; of rows that share a key the first is kept.
    OrderedMap<uint32_t, Shared<MasterData::MasterPlayerInfo>> master_player_dic;
    OrderedMap<std::string, Shared<MasterData::MasterCutSceneDialogueInfo>> master_cutscene_dialogue_dic;
    OrderedMap<uint32_t, Shared<MasterData::MasterGunInfo>> master_gun_dic; ///< By row id.

    Groups<uint32_t, MasterData::MasterStoryChapterInfo> master_chapter_dic; ///< By difficulty.
    Groups<uint32_t, MasterData::MasterStoryEpisodeInfo> master_episode_dic; ///< By chapter group.
    Groups<uint32_t, MasterData::MasterStorySpotInfo> master_spot_dic;       ///< By chapter group.

    /// The level-1 row of each gun, by company.
    Groups<uint32_t, MasterData::MasterGunInfo> player_gun_classified;
    /// By gun: the levels at which its skill changes, lowest first.
    OrderedMap<uint32_t, std::vector<uint32_t>> player_gun_skillLevel_classified;
    Groups<uint32_t, MasterData::MasterGunCompanyFriendShip> master_gun_company_friendship_classified; ///< By company.
    Groups<uint32_t, MasterData::MasterGunAddOn> master_gunaddon_classified; ///< The levels of each add-on.

    Groups<uint32_t, MasterData::MasterCharacterCostumeInfo> master_costume_classified; ///< By character.
    Groups<uint32_t, MasterData::MasterShop_Costume> shop_costume_classified;           ///< By character.
    Groups<uint32_t, MasterData::MasterShop_CarSkin> shop_car_skin_classified;          ///< By car.
    /// The levels of each accessory.
    Groups<MasterData::MasterAcc::MasterAccClassifiedKey, MasterData::MasterAcc> master_acc_classified;

    Groups<DefsLeague::LeagueGrade, MasterData::MasterLeagueInfo> master_league_classified;
    Groups<uint32_t, MasterData::MasterMemberCollection> master_member_collection_classified; ///< By group.

private:
    void _ClassifyGuns();
    void _ClassifyShop();
};
