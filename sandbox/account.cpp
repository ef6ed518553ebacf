/*
 * Reads a gun's level by linear search through the owned guns.
 */
#include "sandbox/account.h"

namespace sandbox {

uint32_t Account::GunLevel(uint32_t gunId) const
{
    const Gun* gun = Find(guns, gunId);
    return gun ? gun->level : 0;
}

} // namespace sandbox
