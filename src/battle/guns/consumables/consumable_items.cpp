/*
 * Decides when an AI may use a grenade or potion and translates client item types into the
 * battle's own. Each condition draws a random threshold in ReSet and keeps it until the next
 * ReSet; Init stores the bounds first because the draw reads them.
 */
#include "battle/guns/consumables/consumable_items.h"

#include "battle/units/health_system.h"
#include "battle/units/unit.h"
#include "engine/base/random.h"

namespace ZANTO {

ENGINE_REGISTER(ZantoClientSideItemIdentifier)

void ItemConditionGerenadeType::Init(float conditionMaxTime, float conditionMinTime)
{
    maxTime = conditionMaxTime;
    minTime = conditionMinTime;
    ReSet();
}

void ItemConditionGerenadeType::ReSet()
{
    goalTime = engine::Random::Range(minTime, maxTime);
    timer.ResetCallback();
    timer.Init(goalTime);
    // Each wait gets its own flag. The callback shares that flag and does not touch the condition
    // itself, so a callback left from an earlier wait can only set a flag that nobody reads any
    // more.
    _timeUp = Make<bool>(false);
    timer.SetCallBack(Unowned{[timeUp = _timeUp] { *timeUp = true; }});
    timer.StartTimer();
    ret = false;
}

void ItemConditionGerenadeType::Update(float dt)
{
    timer.Update(dt);
    // Once true, this stays true until ReSet, so the grenade remains ready however late it is
    // asked for.
    ret = ret || *_timeUp;
}

void ItemConditionPotionType::Init(float conditionMaxHPRatio, float conditionMinHPRatio)
{
    maxHPRatio = conditionMaxHPRatio;
    minHPRatio = conditionMinHPRatio;
    ReSet();
}

void ItemConditionPotionType::ReSet()
{
    goalHp = engine::Random::Range(minHPRatio, maxHPRatio);
}

bool ItemConditionPotionType::IsCanUse()
{
    if (!Onwer || !Onwer->health)
        return false;
    const float ratio = Onwer->health->GetCurrentHPRatio();
    // A dead owner has ratio 0 and cannot drink. With goalHp at 0.5, a ratio of 0.49 allows the
    // potion and 0.5 does not.
    return ratio > 0 && ratio < goalHp;
}

bool ItemStatics::IsThrowableItem(ClientSideItemType type)
{
    return type == ClientSideItemType::Grenade || type == ClientSideItemType::AcidGrenade ||
           type == ClientSideItemType::Molotov;
}

GrenadeType ItemStatics::ChangeToThrowableType(ClientSideItemType type)
{
    switch (type) {
    case ClientSideItemType::Grenade: return GrenadeType::Grenade;
    case ClientSideItemType::AcidGrenade: return GrenadeType::Acid;
    case ClientSideItemType::Molotov: return GrenadeType::Molotov;
    default: return GrenadeType::None;
    }
}

ConsumableItemType ItemStatics::ChangeToConsumableType(ClientSideItemType type)
{
    switch (type) {
    case ClientSideItemType::Potion: return ConsumableItemType::POTION;
    case ClientSideItemType::Repair: return ConsumableItemType::REPAIRKIT;
    case ClientSideItemType::Stimpack: return ConsumableItemType::STIMPACK;
    default: return ConsumableItemType::NONE;
    }
}

int32_t ItemStatics::GrenadeTemplateIndex(GrenadeType type)
{
    // Types without a case of their own, Grenade among them, share template 0.
    switch (type) {
    case GrenadeType::Molotov: return 1;
    case GrenadeType::Acid: return 2;
    default: return 0;
    }
}

} // namespace ZANTO
