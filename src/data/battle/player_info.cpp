/*
 * Deep-copies a player with its parts and finds the item bound to a way of use.
 */
#include "data/battle/player_info.h"

#include "data/battle/clone.h"

Shared<cPlayerData> cPlayerData::Clone() const
{
    auto copy = Make<cPlayerData>(*this);
    Unshare(copy->itemInfos);
    return copy;
}

ConsumableItemType_new cPlayerData::GetItem(ConsumableItemActionType_new actionType) const
{
    for (const Shared<cBattleItemInfo>& item : itemInfos) {
        // List order decides: of two items with the same action type, the earlier wins.
        if (item->itemActionType == actionType)
            return item->itemType;
    }
    return ConsumableItemType_new::None;
}

Shared<cPlayerInfo> cPlayerInfo::Clone() const
{
    auto copy = Make<cPlayerInfo>(*this);
    // Until replaced here, the parts are still the source's own; an empty driver or car stays
    // empty.
    Unshare(copy->playerData);
    Unshare(copy->shooters);
    Unshare(copy->driver);
    Unshare(copy->carInfo);
    return copy;
}
