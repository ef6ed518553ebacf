/*
 * Plain data about the account: its settings, the hideouts it owns and its tutorials, each tied to
 * it by account_idx.
 */
#pragma once

#include "net/web/records/record.h"

namespace MasterData {

struct WasObject_Account {
    uint64_t account_idx = 0;
    std::string user_nickname;
    uint32_t account_type = 0;
    uint32_t sms_alarm = 0;
    uint32_t push_alarm = 0;

    ENGINE_RECORD(WasObject_Account, account_idx, user_nickname, account_type, sms_alarm, push_alarm)
};

/// One owned hideout.
struct WASObject_Agit {
    uint64_t account_idx = 0;
    uint32_t agit_master_id = 0;

    ENGINE_RECORD(WASObject_Agit, account_idx, agit_master_id)
};

struct TutorialInfo {
    uint64_t account_idx = 0;
    uint32_t tutorial_master_id = 0;
    // Also 0 in a record that nothing has filled in yet.
    uint32_t tutorial_status = 0; ///< a TutorialState

    ENGINE_RECORD(TutorialInfo, account_idx, tutorial_master_id, tutorial_status)
};

} // namespace MasterData
