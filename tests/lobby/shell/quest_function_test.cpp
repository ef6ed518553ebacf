/*
 * Checks quest goals against a profile, both whether a goal is met and the progress text beside
 * it. The profile sets two levels and leaves the rest as it is, so the other goals show what an
 * empty profile gives.
 */
#include "engine/ui/localization.h"
#include "lobby/shell/quest_function.h"
#include "net/web/local_user_data.h"

#include <gmock/gmock.h>

using enum QuestFunctionType;

TEST(QuestFunction, GoalsAgainstTheProfile)
{
    // The progress text is built from this pattern, so it has to be loaded before the cases run.
    engine::Localization::Load("key,Korean,English\nLabel_QuestFunc_Goal_Default,{0}/{1},{0}/{1}\n");
    const Ref<LocalUserData> me = LocalUserData::Instance();
    me->user_level = 7;
    me->user_job_level = 2;
    struct Case {
        QuestFunctionType type;
        uint32_t value;
        bool met;
        const char* progress;
    };
    // A count that starts at 0 meets a goal of 0 but not of 1. JoinFamily, StoryClear and
    // WinPVPCount have no progress text, and StoryClear is met even at 99.
    for (const auto& [type, value, met, progress] : {
             Case{UserLevel, 7, true, "7/7"},
             Case{UserLevel, 8, false, "7/8"},
             Case{JobLevel, 2, true, "2/2"},
             Case{GunCompanyFriendship, 0, true, "0/0"},
             Case{GunCompanyFriendship, 1, false, "0/1"},
             Case{CarCount, 1, false, "0/1"},
             Case{JoinFamily, 0, false, ""},
             Case{StoryClear, 99, true, ""},
             Case{WinPVPCount, 0, false, ""},
         }) {
        EXPECT_EQ(QuestFunction::CheckQuestFunction(type, value), met) << EnumName(type) << " " << value;
        EXPECT_EQ(QuestFunction::GetQuestFunctionGoalState(type, value), progress) << EnumName(type) << " " << value;
    }
}
