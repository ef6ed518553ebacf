#pragma once

#include "core/prelude.h"

namespace MasterData {
struct WASObject_JobInfo;
}

namespace ZANTO::Job {

/// Where the member cards of a running or finished job stand: one pivot per member sent, spread about the middle
/// and each card turned a little, as if dealt.
struct MemberLayout {
    /// How many of the slot's three places are filled; a slot fills them from the first.
    static int CountOf(const MasterData::WASObject_JobInfo& info);
    /// The pivots' x and the cards' z turn, for 1 to 3 members.
    static std::vector<float> PivotsX(int count);
    static std::vector<float> TurnsZ(int count);
};

} // namespace ZANTO::Job
