#pragma once

#include "core/prelude.h"

namespace MasterData {
struct MasterShop_Box;
}

/// Descriptors of the reward boxes that screens show and open.
namespace DefsBox {

ENGINE_ENUM(BoxType, None, StoryBox, PvpBox, SponsorBox, StarBox, GunBox, MemberBox);
ENGINE_ENUM(PvpBoxType, PVP_BOX_1 = 1, PVP_BOX_2, PVP_BOX_3, PVP_BOX_4, PVP_BOX_5);
ENGINE_ENUM(SponsorBoxType, SPONSOR_BOX_1 = 1, SPONSOR_BOX_2, SPONSOR_BOX_3, SPONSOR_BOX_4, SPONSOR_BOX_5);

struct BaseBoxObject {
    virtual ~BaseBoxObject() = default;

    /// Boxes are the same when they look the same: kind and index count, the id does not.
    bool Equals(const BaseBoxObject& other) const
    {
        return BoxIndex == other.BoxIndex && BaseBoxType == other.BaseBoxType;
    }

    uint32_t ID = 0;
    uint32_t BoxIndex = 0; ///< Grade or slot, from 0.
    BoxType BaseBoxType = BoxType::None;
    Shared<MasterData::MasterShop_Box> ShopBox; ///< Set when the box is on sale.
};

struct StoryBoxObject : BaseBoxObject {
    StoryBoxObject(Shared<MasterData::MasterShop_Box> shopbox, uint32_t id);
};

struct PvpBoxObject : BaseBoxObject {
    PvpBoxObject(uint32_t league, uint32_t pvpBoxIndex, Shared<MasterData::MasterShop_Box> shopbox, uint32_t pvpBoxID);

    uint32_t leagudID = 0;
};

struct SponsorBoxObject : BaseBoxObject {
    SponsorBoxObject(uint32_t sponsorBoxGrade, uint32_t sponsorBoxID);

    SponsorBoxType sponsorBoxType{};
};

struct StarBoxObject : BaseBoxObject {
    StarBoxObject();
};

} // namespace DefsBox
