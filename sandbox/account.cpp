#include "sandbox/account.h"

namespace sandbox {

uint32_t Account::GunLevel(uint32_t gunId) const
{
    const Gun* gun = Find(guns, gunId);
    return gun ? gun->level : 0;
}

uint32_t Account::UnspentTalentPoints() const
{
    uint32_t spent = 0;
    for (const Talent& talent : talents) {
        if (talent.page == talentPage)
            spent += talent.points;
    }
    return talentPoints - std::min(spent, talentPoints);
}

} // namespace sandbox
