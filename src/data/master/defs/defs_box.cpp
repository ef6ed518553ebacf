/*
 * Fills the common box fields for each kind of box, in the constructor bodies because a derived
 * class cannot initialise base members in its list.
 */
#include "data/master/defs/defs_box.h"

namespace DefsBox {

StoryBoxObject::StoryBoxObject(Shared<MasterData::MasterShop_Box> shopbox, uint32_t id)
{
    ID = id;
    // `BoxIndex` stays 0, so any two story boxes pass `Equals`.
    BaseBoxType = BoxType::StoryBox;
    ShopBox = std::move(shopbox);
}

PvpBoxObject::PvpBoxObject(uint32_t league, uint32_t pvpBoxIndex, Shared<MasterData::MasterShop_Box> shopbox,
                           uint32_t pvpBoxID)
    : leagudID{league}
{
    ID = pvpBoxID;
    BoxIndex = pvpBoxIndex;
    BaseBoxType = BoxType::PvpBox;
    ShopBox = std::move(shopbox);
}

SponsorBoxObject::SponsorBoxObject(uint32_t sponsorBoxGrade, uint32_t sponsorBoxID)
{
    ID = sponsorBoxID;
    // Grades start at 1, so grade 3 gives index 2.
    BoxIndex = sponsorBoxGrade - 1;
    BaseBoxType = BoxType::SponsorBox;
}

StarBoxObject::StarBoxObject()
{
    BaseBoxType = BoxType::StarBox;
}

} // namespace DefsBox
