/*
 * Checks the tables that turn master rows into the objects used at run time, following ids from
 * one table to the next. The RuntimeTables fixture loads a small set of rows that refer to each
 * other, indexes them, and keeps the shared CSVManager and a log capture for the tests. The tests
 * then convert, clone, change or reload that data and compare the logged errors as strictly as the
 * values. The two ClientTables tests need no fixture, since they fill a table of their own from
 * CSV text.
 */
#include "battle/guns/gun_base_stat.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/gun_tables.h"
#include "data/master/tables/map_tables.h"
#include "data/master/tables/service_tables.h"
#include "data/master/tables/skill_tables.h"
#include "data/master/tables/story_tables.h"
#include "data/master/tables/unit_tables.h"
#include "support/log_capture.h"
#include "support/master_data.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Key;

/// One computer player, 300, with a part of every kind.
class RuntimeTables : public testing::Test {
protected:
    // The ids form one chain: player 300 has car 41 with skin 31, and character 21 as driver and
    // in two passenger seats. The character has gun 11 and personality 1. The gun leads to skill
    // 7, on to status effect 70 and to condition 4. Changing an id here breaks the chain for
    // several tests.
    RuntimeTables()
    {
        LoadMasterTable("master_skill_condition", "ConditionID,Condition,Value1\n4,6,5\n");
        LoadMasterTable("master_skill_status_effect",
                        "StatusEffectID,Value1,EndConditionID,NextSE5,EffectPrefab01\n70,2,4,71,Glow\n");
        LoadMasterTable("master_skill", "ID,StackMax,CoolTime,StatusEffectID_2,BehaviourName\n7,0,6.5,70,Throw\n");
        LoadMasterTable("master_gun_npc_client", "ID,Damage,BulletAtOnce,MagazineSize,DualGun,Category,SkillID_TSkill_"
                                                 "ID,Level\n11,90,6,12.99,3,Shotgun,7,4\n");
        LoadMasterTable("master_costume", "ID,Category,Prefab\n1,Head,Hat\n2,Body,Coat\n3,Head,Cap\n");
        LoadMasterTable("master_ai_pool", "ID,PoolID,BehaviourTreePrefab\n1,1,Tree\n2,1\n3,2\n");
        LoadMasterTable("master_character_npc_client", "ID,HP,GunID2,AIID,DriverCooltime\n21,1500,11,1,3\n");
        LoadMasterTable("master_car_skin", "ID,Prefab\n31,Van\n");
        LoadMasterTable("master_car_npc_client", "ID,DefaultSkin_TCarSkin_ID,Mobility\n41,31,2\n");
        // Player 301 is incomplete on purpose: 0 for car and driver means none, while passenger 22
        // is an id without a row.
        LoadMasterTable("master_player", "ID,Name,PlayerType,CarID,Driver,Passenger2,Passenger4\n300,Thug,Minion,41,21,"
                                         "21,21\n301,Lost,Minion,0,0,22,21\n");
        LoadMasterTable("master_spawn", "ID,Player_TPlayer_ID\n11,300\n12,301\n");
        LoadMasterTable("master_battle_wave", "ID,F2_TSpawn_ID,M1_TSpawn_ID,M2_TSpawn_ID\n5,12,11,99\n6,0,11,0\n");
        // Indexing comes last, so that it sees the full set of rows.
        IndexMasterData();
    }

    // Members are set up before the constructor's body runs, so errors logged while the rows load
    // are captured too.
    LogCapture log;
    Ref<CSVManager> tables = CSVManager::Instance();
};

TEST_F(RuntimeTables, ConvertAPlayerDownToItsStatusEffects)
{
    const Shared<cPlayerInfo> player = tables->playerTable->TocPlayerInfo(300);

    EXPECT_EQ(player->playerData->playerName, "Thug");
    EXPECT_EQ(player->playerData->spawnType, ZantoPacket::SpawnTypeEnum::Minion);
    EXPECT_EQ(player->playerData->playerCutsceneName, "");
    EXPECT_EQ(player->carInfo->skinInfo.at(0)->assetName, "Van");
    // The row's DriverCooltime is 3, so the value expected here is not that column handed on.
    EXPECT_EQ(player->driver->driverSkillCoolTime, 10);
    // Only the two filled passenger seats make shooters; the driver is kept apart.
    ASSERT_EQ(player->shooters.size(), 2u);

    const cShooterBaseInfo& shooter = *player->shooters[0]->shooterBaseInfo;
    EXPECT_EQ(shooter.hpInfo->maxHP, 1500);
    EXPECT_EQ(shooter.AIInfo->BehaviourTreeTemplate, "Tree");

    const cGunInfo& gun = *shooter.gunInfos.at(0);
    // The gun comes first in the list but remembers the column it came from, GunID2.
    EXPECT_EQ(gun.slot, GunSlot::Slot2);
    EXPECT_FALSE(gun.gunAI);
    // The row's damage is for the whole shot: 90 over 6 bullets is 15 for one. The magazine's
    // 12.99 is cut to 12, not rounded.
    EXPECT_EQ(gun.stat->damageOneBullet, 15);
    EXPECT_EQ(gun.stat->magazineSize, 12);
    EXPECT_EQ(gun.stat->gunHandType, GunHandFireType::DualFire);
    EXPECT_EQ(gun.stat->reloadType, GunReloadType::Count);

    const cSkillInfo& skill = *gun.skills.at(7);
    // A StackMax of 0 still gives one charge, and the cooldown of 6.5 is cut to 6. Effects are
    // found by their own id, whichever column named them.
    EXPECT_EQ(skill.maxChargeCount, 1u);
    EXPECT_EQ(skill.coolTime, 6);
    EXPECT_EQ(skill.statusEffectInfos.at(70)->endCondition.conditionValue1, 5);
    // Effect 71 has no row, yet the empty log below shows that the link is kept as a bare id and
    // not looked up.
    EXPECT_EQ(skill.statusEffectInfos.at(70)->NextSEId(NEXT_SE_SLOT::NEXTSLOT05), 71);
    EXPECT_THAT(log.TakeErrors(), ElementsAre());
}

TEST_F(RuntimeTables, LogAMissUnlessTheIdIsZero)
{
    EXPECT_FALSE(tables->playerTable->TocPlayerInfo(0));
    // Gun 11 exists among the guns of non-player characters, which is a separate table, so it is a
    // miss here.
    EXPECT_FALSE(tables->gunTable->TocGunInfo(11));
    // The car and driver with id 0 are passed over in silence. The missing passenger 22 is logged
    // and dropped, and passenger 21 still gets in, so one bad id does not lose the player.
    EXPECT_EQ(tables->playerTable->TocPlayerInfo(301)->shooters.size(), 1u);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Cant find GunTableID!! : ID:11"),
                                              HasSubstr("Cant find CharacterNPCTableID!! : ID:22")));
}

TEST_F(RuntimeTables, PutEachCostumeWhereItBelongs)
{
    using enum DefsCostume::COSTUME_AVATA_TYPE;
    // Dresses a character and returns "head/body". A head entry must exist in every case, since
    // at() would throw without one; a missing body entry is written as none, to tell it from an
    // entry with an empty name.
    const auto wear = [&](uint32_t head, uint32_t body) {
        MasterData::MasterCharacterInfo row;
        std::tie(row.HeadCostumeID, row.BodyCostumeID) = std::tie(head, body);
        const auto costumes = tables->characterTable->TocShooterBaseInfo(row)->costumeInfos;
        return costumes.at(Head)->assetName + "/" + (costumes.contains(Body) ? costumes.at(Body)->assetName : "none");
    };

    EXPECT_EQ(wear(0, 0), "/");
    // Costume 2 is a body costume given in the head column. Its category decides where it goes, so
    // head and body may even be swapped, as in the next line, without an error.
    EXPECT_EQ(wear(2, 0), "/Coat");
    EXPECT_EQ(wear(2, 1), "Hat/Coat");
    EXPECT_THAT(log.TakeErrors(), ElementsAre());
    // Both costumes are for the head. The first keeps the place, the second is logged, and no
    // empty body entry is filled in.
    EXPECT_EQ(wear(1, 3), "Hat/none");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("duplicated costume type")));
}

TEST_F(RuntimeTables, AClonedPlayerSharesNothingAndKeepsItsDamage)
{
    const Shared<cPlayerInfo> player = tables->playerTable->TocPlayerInfo(300);
    // The car is replaced by a derived type before cloning, so that the last check can tell
    // whether the copy is still a cGoldTruck.
    player->carInfo = Make<cGoldTruck>(*player->carInfo, Make<cPropInfo>(), nullptr);
    const Shared<cPlayerInfo> clone = player->Clone();
    const auto gunOf = [](const Shared<cPlayerInfo>& each) { return each->driver->shooterBaseInfo->gunInfos.at(0); };

    EXPECT_EQ(gunOf(clone)->stat->damage, 90);
    // The gun's row has Level 4, but the clone reports 0, so a clone is no place to read the level
    // from.
    EXPECT_EQ(gunOf(clone)->Level, 0u);
    // From here handles are compared, not contents: equal values in separate objects are what a
    // deep copy should give. The lockInfo at the end is the exception and is the same for both.
    EXPECT_NE(gunOf(clone)->stat, gunOf(player)->stat);
    EXPECT_NE(gunOf(clone)->skills.at(7)->statusEffectInfos.at(70),
              gunOf(player)->skills.at(7)->statusEffectInfos.at(70));
    EXPECT_NE(clone->shooters[1]->shooterBaseInfo->hpInfo, player->shooters[1]->shooterBaseInfo->hpInfo);
    EXPECT_NE(clone->carInfo->stat, player->carInfo->stat);
    EXPECT_EQ(clone->carInfo.As<cGoldTruck>()->lockInfo, player->carInfo.As<cGoldTruck>()->lockInfo);
}

TEST_F(RuntimeTables, AddedStatsReachTheGunsOwnRecordAndCanBeTakenBack)
{
    const Shared<cGunStat> stat = tables->gunNpcTable->TocGunInfo(11)->stat;
    GunBaseStat holder;
    holder.InitData(stat);

    // The setter takes the whole added amount and not a further step, which is why the old amount
    // is read first. 5 and then 7 over the base of 12 gives 19, and setting 0 brings back exactly
    // 12.
    holder.SetAddMagazineSize(holder.AddMagazineSize() + 5);
    holder.SetAddMagazineSize(holder.AddMagazineSize() + 2);
    EXPECT_EQ(stat->magazineSize, 19);
    holder.SetAddMagazineSize(0);
    EXPECT_EQ(stat->magazineSize, 12);

    // Every added value starts at 0, whatever the default of its stat.
    EXPECT_EQ(holder.AddReloadRatio() + holder.AddAccuracy() + holder.AddAmplitudeX() + holder.AddRecoilSpeed(), 0);
}

TEST_F(RuntimeTables, ListWhatAMapSpawnsAndWhatAWaveMustLoad)
{
    // The list of waves is text with a word, a space and an unknown wave 7 in it; waves 5 and 6
    // are what can be used.
    LoadMasterTable("master_map", "ID,Spawn_TBattleWave_ID\n1,\"[5,x, 6,7]\"\n");
    LoadMasterTable("master_character_client", "ID,Prefab,SkillID5,AIID\n21,Body,7,1\n");
    IndexMasterData();

    std::vector<int32_t> players;
    for (const SpawnInfoId& spawn : tables->mapTable->GetAllSpawnInfoId(1))
        players.push_back(spawn.spawn_id);
    // Wave 5 gives its M spawn 11 before its F spawn 12, although the F column comes first in the
    // file, and skips the unknown spawn 99. Wave 6 adds player 300 once more.
    EXPECT_THAT(players, ElementsAre(300, 301, 300));

    // The car is in the table of non-player cars only, and so is not listed.
    std::string assets;
    for (const PrepareAsset& asset :
         tables->battleWaveTable->GetInfo(6)->GetLoadAssetKeyList(LoadedAssetType::InGameAsset))
        assets += asset.assetKey.assetName + " ";
    // The driver and both passengers of player 300 are character 21, and repeated assets are not
    // merged. Each of them brings a body, a skill, its effect and a behaviour tree.
    EXPECT_EQ(assets, "Body Throw Glow Tree Body Throw Glow Tree Body Throw Glow Tree ");
}

TEST_F(RuntimeTables, DrawEveryPersonalityOfAPoolAndNoOther)
{
    std::set<uint32_t> drawn;
    // With even draws from two personalities, the chance that 40 of them miss one is about 2 in a
    // million million.
    for (int i = 0; i < 40; ++i)
        drawn.insert(tables->aiTable->GetRandomAIInfo(1)->ID);
    EXPECT_THAT(drawn, ElementsAre(1, 2));
    EXPECT_FALSE(tables->aiTable->GetRandomAIInfo(9));
}

TEST_F(RuntimeTables, FollowTheMasterDataExceptInClientMode)
{
    LoadMasterTable("master_contents_guide", "ID\n3\n4\n");
    LoadMasterTable("master_dialogue", "DialougeID\nHello\n");
    MasterTable::Instance()->LoadMasterFile("master_spawn", std::nullopt);
    tables->LoadFromServer();
    // The spawn table was emptied in the master data, yet the reload keeps the old rows. The
    // dialogue row was loaded there, yet does not reach the dialogue table.
    EXPECT_TRUE(tables->spawnTable->GetInfo(11));
    EXPECT_FALSE(tables->dialogueTable->GetInfo("Hello"));

    tables->contentsGuideTable->RemoveData(3);
    tables->clinetMode = true;
    tables->LoadFromServer();
    // In client mode the reload changes nothing, so the removed row 3 stays away until the mode is
    // off again.
    EXPECT_THAT(tables->contentsGuideTable->tableData, ElementsAre(Key(4)));
    // The manager is shared, so the mode must not be left on.
    tables->clinetMode = false;
    tables->LoadFromServer();
    EXPECT_TRUE(tables->contentsGuideTable->IsContainData(3));
}

TEST(ClientTables, AreReadByPosition)
{
    TutorialTable table;
    // The header's words do not matter, only the places of the cells. The text also holds a blank
    // line, a second row with ID 1, which loses to the first, and a row with nothing but its ID,
    // which is still accepted.
    table.LoadTable(CSVReader{"ignored\r\n1,2,\"a \"\"b\"\"\",TRUE,Intro\r\n\n1,9\n5\n"});

    EXPECT_THAT(table.tableData, ElementsAre(Key(1), Key(5)));
    const MasterData::MasterTutorialData& row = *table.GetInfo(1);
    EXPECT_EQ(std::tie(row.NextID, row.PrefabName, row.CutSceneIDs), std::tuple(2u, "a \"b\"", "Intro"));
}

TEST(ClientTables, HandOutConversationsThatCanBeUsedUp)
{
    StoryDialogueTable table;
    table.LoadTable(CSVReader{"ID,GroupID\n1,10\n2,11\n3,10\n"});

    const Shared<StoryDialogueNode> talk = table.GetDialogueNode(10);
    // The node is a cursor over the rows of group 10, IDs 1 and 3, and is finished once moved past
    // the last. Asking the table again gives a fresh one at the start, so using up a conversation
    // does not spoil it for the next caller.
    talk->Next();
    EXPECT_EQ(talk->Current()->ID, 3u);
    talk->Next();
    EXPECT_TRUE(talk->isFinished());
    EXPECT_EQ(table.GetDialogueNode(10)->Current()->ID, 1u);
    EXPECT_FALSE(table.GetDialogueNode(12));
}

} // namespace
