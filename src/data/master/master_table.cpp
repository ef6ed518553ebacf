/*
 * Links the names of master-data tables to the typed fields of MasterTable. A constexpr list pairs
 * each listed name with its row type and with functions instantiated for that one field, so code
 * that holds only a string can parse, store or view a table. A file passes through in two calls:
 * GetParsedMasterData turns its text into a RecordArray without touching any field, then
 * LoadMasterFile puts that array into the field of the same name. The shop lookups read the stored
 * fields, so they find nothing until the load is done.
 */
#include "data/master/master_table.h"

#include "core/debug.h"
#include "data/master/rows/all_rows.h"
#include "data/master/update/master_data_parser.h"

using namespace MasterData;
using MasterObject::kLogCategory;

namespace {

/// A table as seen by someone who knows only its name.
struct NamedTable {
    std::string_view name;
    RecordArray::Type rowType;
    // Empty rows reset the field instead of leaving it as it was.
    void (*store)(MasterTable& holder, const std::optional<RecordArray>& rows);
    // Set for every table, product or not; where the rows are of another kind the function just
    // returns nullopt, so callers need no null check.
    std::optional<MasterRows<MasterShopProduct_Base>> (*asShopProducts)(const MasterTable& holder);
    std::optional<MasterRows<MasterShopStoreProduct_Base>> (*asStoreProducts)(const MasterTable& holder);
};

// The field is a template argument, which gives each table its own plain function that fits the
// pointer in NamedTable. Share runs before the assignment, so if it throws on a wrong row type the
// field keeps its old rows.
template <class Row, MasterArray<Row> MasterTable::* table>
void Store(MasterTable& holder, const std::optional<RecordArray>& rows)
{
    holder.*table = rows ? MasterArray<Row>{rows->Share<Row>()} : MasterArray<Row>{};
}

template <class Base, class Row, MasterArray<Row> MasterTable::* table>
std::optional<MasterRows<Base>> SeenAs(const MasterTable& holder)
{
    // The test is made at compile time: for a row type not derived from Base the body is
    // discarded, so the conversion to MasterRows<Base> need not compile for it.
    if constexpr (std::derived_from<Row, Base>) {
        if (const MasterArray<Row>& rows = holder.*table; rows.IsLoaded())
            return MasterRows<Base>(rows.begin(), rows.end());
    }
    return std::nullopt;
}

// The unnamed second parameter serves only to deduce Row; the pointer must also come as a template
// argument because Store and SeenAs need it as a constant.
template <auto table, class Row>
constexpr NamedTable Describe(std::string_view name, MasterArray<Row> MasterTable::*)
{
    return {name, &RecordArray::Of<Row>, &Store<Row, table>, &SeenAs<MasterShopProduct_Base, Row, table>,
            &SeenAs<MasterShopStoreProduct_Base, Row, table>};
}

// TABLE(master_acc) becomes Describe<&MasterTable::master_acc>("master_acc",
// &MasterTable::master_acc). The lookup name is thus the field's spelling, and renaming a field
// changes which file fills it.
#define TABLE(field) Describe<&MasterTable::field>(#field, &MasterTable::field)
// A field of MasterTable can be reached by name only if it has an entry here, so a new table needs
// a line in this list as well as its declaration.
constexpr NamedTable kTables[] = {
    TABLE(master_character_client),
    TABLE(master_character_npc_client),
    TABLE(master_costume),
    TABLE(master_acc),
    TABLE(master_acc_level),
    TABLE(master_acc_rarity),
    TABLE(master_acc_slot),
    TABLE(master_acc_effects),
    TABLE(master_driver),
    TABLE(master_loadingpage_character),
    TABLE(master_gun_client),
    TABLE(master_gun_npc_client),
    TABLE(master_gun_level),
    TABLE(master_gun_rarity),
    TABLE(master_gun_tier),
    TABLE(master_gun_stats_ui),
    TABLE(master_gun_score),
    TABLE(master_gun_score_league_score),
    TABLE(master_gun_company),
    TABLE(master_gun_company_friendship),
    TABLE(master_gunaddon),
    TABLE(master_gunaddon_level),
    TABLE(master_gunaddon_rarity),
    TABLE(master_gunaddon_slot),
    TABLE(master_gunai),
    TABLE(master_car_client),
    TABLE(master_car_npc_client),
    TABLE(master_car_skin),
    TABLE(master_player),
    TABLE(master_map),
    TABLE(master_battle_map),
    TABLE(master_battle_wave),
    TABLE(master_spawn),
    TABLE(master_spawn_type),
    TABLE(master_ai_pool),
    TABLE(master_skill),
    TABLE(master_skill_damage),
    TABLE(master_skill_status_effect),
    TABLE(master_skill_condition),
    TABLE(master_bgm),
    TABLE(master_emoji),
    TABLE(master_dialogue),
    TABLE(master_game_result),
    TABLE(master_pvp_performance),
    TABLE(master_pvp_performance_grade),
    TABLE(master_pvp_result_desc),
    TABLE(master_attdefscore),
    TABLE(master_attdefscore_buff),
    TABLE(master_attdefscore_difficulty),
    TABLE(master_league),
    TABLE(master_league_group_name),
    TABLE(master_league_pvp_box),
    TABLE(master_league_pvp_mission),
    TABLE(master_league_pvp_mission_condition),
    TABLE(master_league_season_reward),
    TABLE(master_league_star_box_reward),
    TABLE(master_leaguedummy),
    TABLE(master_leaderboard),
    TABLE(master_story_chapter),
    TABLE(master_story_episodes),
    TABLE(master_story_spot),
    TABLE(master_story_step),
    TABLE(master_story_cutscene),
    TABLE(master_story_dialog),
    TABLE(master_story_box),
    TABLE(master_story_box_pool),
    TABLE(master_sponsor_company),
    TABLE(master_sponsor_event),
    TABLE(master_sponsor_reward),
    TABLE(master_member),
    TABLE(master_member_level),
    TABLE(master_member_collection),
    TABLE(master_talent),
    TABLE(master_job_background),
    TABLE(master_bingo_card),
    TABLE(master_family_buff),
    TABLE(master_family_mark),
    TABLE(master_family_gun_request),
    TABLE(master_shop),
    TABLE(master_shop_box),
    TABLE(master_shop_gold),
    TABLE(master_shop_gem),
    TABLE(master_shop_wildcard),
    TABLE(master_shop_car),
    TABLE(master_shop_car_skin),
    TABLE(master_shop_character),
    TABLE(master_shop_costume),
    TABLE(master_shop_package),
    TABLE(master_shop_item),
    TABLE(master_shop_product_android),
    TABLE(master_shop_product_ios),
    TABLE(master_gacha_option),
    TABLE(master_gacha_option_company),
    TABLE(master_reward_type),
    TABLE(master_login_reward),
    TABLE(master_login_reward_schedule),
    TABLE(master_reward_mail_category),
    TABLE(master_user_level_exp),
    TABLE(master_agit),
    TABLE(master_achievement),
    TABLE(master_quest_func),
    TABLE(master_contents_guide),
    TABLE(master_tutorial),
    TABLE(master_system_alarm),
    TABLE(master_local_push_message_client),
    TABLE(master_loadingpage),
    TABLE(master_loadingpageimage),
    TABLE(master_loadingpagetip),
};
#undef TABLE

// Compares whole names with case, one entry after another: "master_acc" does not match
// "master_acc_level". The result points into the static list and stays valid.
const NamedTable* FindTable(std::string_view name)
{
    const auto found = std::ranges::find(kTables, name, &NamedTable::name);
    return found != std::end(kTables) ? found : nullptr;
}

// For parsing and loading, where an unknown name is worth a log entry; the other lookups use
// FindTable and report a miss only through their result.
const NamedTable* FindTableOrLog(std::string_view name)
{
    const NamedTable* table = FindTable(name);
    if (!table)
        Debug::LogErrorFormat("클라에 없는 테이블 입니다. {0}", name);
    return table;
}

} // namespace

MasterTable* MasterTable::Instance()
{
    static Global<MasterTable> holder;
    return &*holder;
}

std::optional<RecordArray> MasterTable::GetParsedMasterData(std::string_view fieldName, std::string_view text,
                                                            std::string* image)
{
    // Comes before the lookup and the parsing; the failure message below lacks the table name, so
    // this entry supplies it.
    Debug::LogFormat(kLogCategory, "MasterDataManager GetParsedMasterData {0}", fieldName);
    const NamedTable* table = FindTableOrLog(fieldName);
    if (!table)
        return std::nullopt;
    try {
        return MasterObject::MasterDataParser::ParseCsv(text, table->rowType, image);
    } catch (const std::exception& failure) {
        Debug::LogErrorFormat("마스터데이터 파일을 파싱할 수 없습니다. - {0}", failure.what());
        // Rethrows the same exception with its type intact, so the caller must still handle the
        // failure.
        throw;
    }
}

// For a known name, nullopt clears the table.
void MasterTable::LoadMasterFile(std::string_view fieldName, const std::optional<RecordArray>& parsedData)
{
    const NamedTable* table = FindTableOrLog(fieldName);
    if (!table)
        return;
    Debug::LogFormat(kLogCategory, "MasterTable LoadMasterFile {0}", fieldName);
    try {
        // Row types are checked, not names: rows parsed for master_gun_client are refused by
        // master_acc, but master_gun_npc_client takes them, as both hold MasterGunInfo.
        table->store(*this, parsedData);
    } catch (const std::exception& failure) {
        Debug::LogErrorFormat("마스터데이터 파일을 로드 할 수 없습니다. - {0}", failure.what());
        throw;
    }
}

RecordArray::Type MasterTable::RowTypeOf(std::string_view fieldName)
{
    const NamedTable* table = FindTable(fieldName);
    return table ? table->rowType : nullptr;
}

// Lists the names in the order of kTables, whether or not the tables are loaded.
std::vector<std::string> MasterTable::TableNames()
{
    std::vector<std::string> names;
    for (const NamedTable& table : kTables)
        names.emplace_back(table.name);
    return names;
}

// An unknown name, rows that are not of this product kind and a table not yet loaded all give
// nullopt, so the result does not tell these cases apart.
std::optional<MasterRows<MasterShopProduct_Base>> MasterTable::GetShopProducts(std::string_view fieldName) const
{
    const NamedTable* table = FindTable(fieldName);
    return table ? table->asShopProducts(*this) : std::nullopt;
}

std::optional<MasterRows<MasterShopStoreProduct_Base>> MasterTable::GetStoreProducts(std::string_view fieldName) const
{
    const NamedTable* table = FindTable(fieldName);
    return table ? table->asStoreProducts(*this) : std::nullopt;
}
