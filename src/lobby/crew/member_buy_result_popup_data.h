#pragma once

#include "net/web/records/crew_records.h"

/// The crew members that a draw or a purchase gave, for the member result screen.
// TODO(unbuilt): MemberBuyResultPopup itself, and whatever else its data carries.
struct MemberBuyResultPopupData {
    RecordList<MasterData::WasObject_GachaMemberInfo> results;
};
