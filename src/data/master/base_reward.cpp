/*
 * Finds a reward's sort position in the master table once and keeps it in the object.
 */
#include "data/master/base_reward.h"

#include "core/debug.h"
#include "data/master/master_table.h"
#include "data/master/rows/rewards.h"

namespace MasterData {

uint32_t BaseReward::Order() const
{
    // Set both types before the first call, as later changes to them do not refresh the kept
    // value. A failed lookup is kept too, so it is logged once.
    if (!_order) {
        const Shared<MasterRewardTable> kind = MasterTable::Instance()->GetMasterRewardInfo(type1, type2);
        if (!kind)
            Debug::LogErrorFormat("Master data: no reward kind for ({0}, {1})", type1, type2);
        _order = kind ? kind->Order : std::numeric_limits<uint32_t>::max();
    }
    return *_order;
}

} // namespace MasterData
