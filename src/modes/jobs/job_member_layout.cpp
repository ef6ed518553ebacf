/*
 * Gives the number of members on a job, and the offset and turn of each card for that number;
 * other counts give empty lists.
 */
#include "modes/jobs/job_member_layout.h"

#include "modes/jobs/defs_job.h"

using ZANTO::Job::MemberLayout;

int MemberLayout::CountOf(const MasterData::WASObject_JobInfo& info)
{
    if (info.job_member_master_id1 == 0)
        return 0;
    if (info.job_member_master_id2 == 0)
        return 1;
    return info.job_member_master_id3 == 0 ? 2 : 3;
}

std::vector<float> MemberLayout::PivotsX(int count)
{
    constexpr float width = DefsJob::jobMemberCardWidth;
    switch (count) {
    case 1: return {0};
    // Centred on 0: a width of 100 would put two cards at -50 and 50.
    case 2: return {-width / 2, width / 2};
    case 3: return {-width, 0, width};
    default: return {};
    }
}

std::vector<float> MemberLayout::TurnsZ(int count)
{
    switch (count) {
    case 1: return {-2};
    case 2: return {11, -4};
    case 3: return {11, -1, -4};
    default: return {};
    }
}
