/*
 * Declares the records of a family: the family itself, its members, chat, notices, shop and
 * donations. They are plain values linked by ids: family_idx ties members, chat rows and notices
 * to a family, and family_chat_idx ties a donation to a chat row. Grades, join types and rarities
 * are stored as numbers and cast to enums when asked for, so the enumerators must keep the
 * numbering of the stored data.
 */
#pragma once

#include "data/master/defs/defs_gun.h"
#include "net/web/records/record.h"

namespace ZANTO::Family {
// The order matters: PromoteGrade and DemoteGrade step by one through these values and clamp
// between Member and CoLeader.
ENGINE_ENUM(FamilyGrade, None, Member, Elder, CoLeader, Leader);
}

// Stored as a number in family_join_type, so reordering the names would change what existing
// values mean.
ENGINE_ENUM(FamilyJoinType, None, Public, Closed);

namespace MasterData {

struct WASObject_Family {
    uint64_t family_idx = 0;
    std::string family_name;
    std::string family_desc;
    uint32_t family_mark_master_id = 0;
    std::string family_tag;
    uint32_t family_fame = 0;
    uint32_t family_member_count = 0;
    // Holds an account id, in the same type as account_idx of the member records.
    uint64_t family_owner_account_idx = 0;
    uint32_t family_join_type = 0; ///< a FamilyJoinType
    uint32_t family_join_fame = 0;
    uint32_t family_join_available = 0;
    uint32_t family_level = 0;
    uint32_t family_exp = 0;
    uint32_t family_max_exp = 0;

    bool IsMaxLevel() const;
    // None, Public and any unlisted number all count as not closed.
    bool IsClosedFamily() const { return FamilyJoinType(family_join_type) == FamilyJoinType::Closed; }

    // The list names each field in declaration order, here and in the records below, so a field
    // added to a struct has to be considered here too.
    ENGINE_RECORD(WASObject_Family, family_idx, family_name, family_desc, family_mark_master_id, family_tag,
                  family_fame, family_member_count, family_owner_account_idx, family_join_type, family_join_fame,
                  family_join_available, family_level, family_exp, family_max_exp)
};

// One member of a family, identified by family_idx and account_idx together.
struct WASObject_FamilyMember {
    using FamilyGrade = ZANTO::Family::FamilyGrade;

    uint64_t family_idx = 0;
    uint64_t account_idx = 0;
    uint32_t user_fame = 0;
    uint32_t user_level = 0;
    std::string user_nickname;
    // Kept as a raw number; Grade() casts it without a range check, and LocalGrade returns an
    // empty text for None or an unlisted value.
    uint32_t family_member_grade = 0;
    uint32_t season_donation = 0;

    FamilyGrade Grade() const { return FamilyGrade(family_member_grade); }
    // The label in the player's language, empty when the number names no grade from Member to
    // Leader.
    std::string LocalGrade() const;
    /// One grade up, but never Leader.
    FamilyGrade PromoteGrade() const;
    /// One grade down, but never below Member.
    FamilyGrade DemoteGrade() const;

    ENGINE_RECORD(WASObject_FamilyMember, family_idx, account_idx, user_fame, user_level, user_nickname,
                  family_member_grade, season_donation)
};

/// One row of the family chat: a message, a notice, a request for guns or a friendly battle.
struct WASObject_FamilyChat {
    uint64_t family_chat_idx = 0;
    uint64_t family_idx = 0;
    uint64_t account_idx = 0;
    std::string user_nickname;
    uint32_t user_fame = 0;
    uint32_t family_chat_type = 0;
    std::string family_chat_msg;
    uint32_t family_chat_gun_master_id = 0;
    uint32_t family_chat_gun_request_cnt = 0;
    uint32_t family_chat_gun_recv_cnt = 0;
    uint32_t family_chat_gun_send_cnt = 0;
    // Names the other account by id, with the nickname held beside it in the row.
    uint64_t family_chat_battle_account_idx = 0;
    std::string family_chat_battle_user_nickname;
    uint32_t family_chat_battle_result = 0;
    uint32_t family_chat_visible = 0;
    // Dates are carried as text in these records and are not parsed here.
    std::string family_chat_datetime;

    ENGINE_RECORD(WASObject_FamilyChat, family_chat_idx, family_idx, account_idx, user_nickname, user_fame,
                  family_chat_type, family_chat_msg, family_chat_gun_master_id, family_chat_gun_request_cnt,
                  family_chat_gun_recv_cnt, family_chat_gun_send_cnt, family_chat_battle_account_idx,
                  family_chat_battle_user_nickname, family_chat_battle_result, family_chat_visible,
                  family_chat_datetime)
};

// One notice of a family, with its writer given by nickname and not by account id.
struct WASObject_FamilyNotice {
    uint32_t family_notice_idx = 0;
    uint64_t family_idx = 0;
    std::string family_notice_user_nickname;
    std::string family_notice_subject;
    std::string family_notice_text;
    std::string family_notice_datetime;

    ENGINE_RECORD(WASObject_FamilyNotice, family_notice_idx, family_idx, family_notice_user_nickname,
                  family_notice_subject, family_notice_text, family_notice_datetime)
};

// One product of the family shop as it stands for one account, including what that account has
// bought.
struct WASObject_FamilyShopProduct {
    uint32_t family_shop_idx = 0;
    uint64_t account_idx = 0;
    uint32_t family_shop_master_id = 0;
    uint32_t type1 = 0;
    uint32_t type2 = 0;
    uint32_t amount = 0;
    uint32_t buy_unit = 0;
    uint32_t unit_fp = 0;    ///< the price of one unit, in family points
    uint32_t buy_amount = 0; ///< bought so far
    std::string shop_datetime;

    ENGINE_RECORD(WASObject_FamilyShopProduct, family_shop_idx, account_idx, family_shop_master_id, type1, type2,
                  amount, buy_unit, unit_fp, buy_amount, shop_datetime)
};

// One donation, pointing through family_chat_idx to a row of the family chat.
struct WASObject_Donation {
    static constexpr uint32_t kGunDonation = 2;

    uint64_t family_donation_idx = 0;
    uint64_t family_chat_idx = 0;
    uint64_t account_idx = 0;
    uint32_t family_donation_type = 0;
    uint32_t family_donation_count = 0;
    std::string family_donation_datetime;
    uint32_t gun_rarity = 0;

    // Casts the stored number unchanged, so it has to follow GunGrade's numbering.
    GunGrade Rarity() const { return GunGrade(gun_rarity); }

    ENGINE_RECORD(WASObject_Donation, family_donation_idx, family_chat_idx, account_idx, family_donation_type,
                  family_donation_count, family_donation_datetime, gun_rarity)
};

/// Who answered the player's request for guns, and with how many.
struct WasObject_DonationRecvInfo {
    std::string user_nickname;
    uint32_t count = 0;
    uint32_t show_check = 0;

    // The field starts at 0, so an entry counts as new until show_check holds another value.
    bool isNew() const { return show_check == 0; }

    ENGINE_RECORD(WasObject_DonationRecvInfo, user_nickname, count, show_check)
};

} // namespace MasterData
