/*
 * Makes copies of unit records that can be changed without touching the source. A plain
 * member-wise copy still points at the source's parts, so those parts are then unshared one by
 * one. A new pointer field stays shared until it is added to that step.
 */
#include "data/battle/unit_info.h"

#include "data/battle/clone.h"

namespace {

// `Unit` is the caller's own class, so each derived class overrides `Clone` to keep its extra
// fields from being sliced off.
template <class Unit>
Shared<Unit> CopyWithOwnSkills(const Unit& unit)
{
    auto copy = Make<Unit>(unit);
    Unshare(copy->skills);
    return copy;
}

} // namespace

Shared<cUnitBaseInfo> cUnitBaseInfo::Clone() const
{
    return CopyWithOwnSkills(*this);
}

Shared<cUnitBaseInfo> cShooterBaseInfo::Clone() const
{
    auto copy = CopyWithOwnSkills(*this);
    Unshare(copy->AIInfo);
    Unshare(copy->hpInfo);
    Unshare(copy->gunInfos);
    Unshare(copy->costumeInfos);
    return copy;
}

Shared<cShooterInfo> cShooterInfo::Clone() const
{
    auto copy = Make<cShooterInfo>(*this);
    Unshare(copy->shooterBaseInfo);
    Unshare(copy->itemInfos);
    return copy;
}

Shared<cDriverInfo> cDriverInfo::Clone() const
{
    auto copy = Make<cDriverInfo>(*this);
    Unshare(copy->shooterBaseInfo);
    return copy;
}

Shared<cUnitBaseInfo> cCarInfo::Clone() const
{
    auto copy = Make<cCarInfo>(*this);
    copy->_UnshareCarParts();
    return copy;
}

void cCarInfo::_UnshareCarParts()
{
    // A null stat is replaced by a default one, so a cloned car has a stat.
    stat = stat ? stat->Clone() : Make<cCarStat>();
    Unshare(skills);
    Unshare(skinInfo);
}

Shared<cUnitBaseInfo> cPropInfo::Clone() const
{
    return CopyWithOwnSkills(*this);
}

Shared<cUnitBaseInfo> cCarBoxInfo::Clone() const
{
    return CopyWithOwnSkills(*this);
}

Shared<cGoldTruckBox> cGoldTruckBox::Clone() const
{
    auto copy = Make<cGoldTruckBox>(*this);
    Unshare(copy->boxes);
    return copy;
}

cGoldTruck::cGoldTruck(const cCarInfo& car, Shared<cPropInfo> lock, Shared<cGoldTruckBox> load)
    : cCarInfo{car}, lockInfo{std::move(lock)}, boxInfo{std::move(load)}
{
    // Until this call the copied base still shares its parts with `car`.
    _UnshareCarParts();
}

Shared<cUnitBaseInfo> cGoldTruck::Clone() const
{
    // The constructor unshares the car parts, so nothing more is needed here.
    return Make<cGoldTruck>(*this, lockInfo, boxInfo);
}
