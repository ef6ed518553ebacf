#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_member.h"

namespace MasterData {

/// A crew member: collected as cards, raised with dirty money and sent on jobs.
struct MasterMember {
    std::string MemberName() const;
    DefsMember::MemberGrade MemberGrade() const;
    /// What a member of this grade earns at level 1.
    uint32_t GoldPerHour() const;
    const std::string& GetIcon() const { return Icon; }

    uint32_t ID = 0;
    uint32_t ColorGroup = 0;
    std::string Name;  ///< A text key.
    std::string Desc;  ///< A text key.
    std::string Grade; ///< Names a `DefsMember::MemberGrade`.
    uint32_t Card1_TBingoCard_ID = 0;
    uint32_t Card2_TBingoCard_ID = 0;
    uint32_t Card3_TBingoCard_ID = 0;
    std::string Icon;

    ENGINE_RECORD(MasterMember, ID, ColorGroup, Name, Desc, Grade, Card1_TBingoCard_ID, Card2_TBingoCard_ID,
                  Card3_TBingoCard_ID, Icon)
};

/// What a member earns at one level, and the price of the next.
struct MasterMemberLevel {
    uint32_t GetGoldPerHour(DefsMember::MemberGrade grade) const;
    uint32_t GetNeedCount(DefsMember::MemberGrade grade) const;
    uint32_t GetLevelUpPrice(DefsMember::MemberGrade grade) const;

    uint32_t Level = 0;
    uint32_t NeedCount_Common = 0;
    uint32_t NeedDM_Common = 0;
    uint32_t GoldPerHour_Common = 0;
    uint32_t NeedCount_Rare = 0;
    uint32_t NeedDM_Rare = 0;
    uint32_t GoldPerHour_Rare = 0;
    uint32_t NeedCount_Epic = 0;
    uint32_t NeedDM_Epic = 0;
    uint32_t GoldPerHour_Epic = 0;

    ENGINE_RECORD(MasterMemberLevel, Level, NeedCount_Common, NeedDM_Common, GoldPerHour_Common, NeedCount_Rare,
                  NeedDM_Rare, GoldPerHour_Rare, NeedCount_Epic, NeedDM_Epic, GoldPerHour_Epic)
};

/// A member that a collection asks for, and the level that member must have.
struct MemberRequirement {
    uint32_t memberID = 0;
    uint32_t memberLevel = 0;
};

/// One level of a set of members that, once complete, strengthens characters or cars.
struct MasterMemberCollection {
    /// Whether the player meets one requirement. An id or level of 0 asks for nothing.
    static bool CheckMemberCollectable(uint32_t memberID, uint32_t memberLevel);

    std::vector<MemberRequirement> GetMemberList() const;
    bool IsClear() const;
    DefsMember::MemberCollectionType CollectionType() const;
    bool CheckMemberCollectionBuffType(DefsMember::MemberCollectionBuffType buffType) const;

    uint32_t CollectionID = 0;
    uint32_t Group = 0; ///< Shared by all levels of a collection.
    uint32_t Level = 0;
    std::string Name; ///< A text key.
    std::string Func; ///< Names a `DefsMember::MemberCollectionType`.
    float Value = 0;
    uint32_t Type = 0; ///< A `DefsMember::MemberCollectionBuffType`.
    uint32_t MemberID1 = 0;
    uint32_t MemberLevel1 = 0;
    uint32_t MemberID2 = 0;
    uint32_t MemberLevel2 = 0;
    uint32_t MemberID3 = 0;
    uint32_t MemberLevel3 = 0;
    uint32_t MemberID4 = 0;
    uint32_t MemberLevel4 = 0;
    uint32_t MemberID5 = 0;
    uint32_t MemberLevel5 = 0;

    ENGINE_RECORD(MasterMemberCollection, CollectionID, Group, Level, Name, Func, Value, Type, MemberID1, MemberLevel1,
                  MemberID2, MemberLevel2, MemberID3, MemberLevel3, MemberID4, MemberLevel4, MemberID5, MemberLevel5)
};

/// A bonus that the player buys with talent points.
struct MasterTalent {
    uint32_t ID = 0;
    uint32_t Order = 0;
    uint32_t Type = 0;      ///< The page: 1 attack, 2 character, 3 car.
    uint32_t NeedPoint = 0; ///< Points that the page must hold first.
    std::string Name;       ///< A text key.
    std::string ValueDesc;  ///< A format, not a text key; {0} is the bonus.
    std::string IconName_RSprite;
    std::string DisableIconName_RSprite;
    uint32_t MaxPoint = 0;
    std::string Func;
    float Value = 0; ///< Per point.

    ENGINE_RECORD(MasterTalent, ID, Order, Type, NeedPoint, Name, ValueDesc, IconName_RSprite, DisableIconName_RSprite,
                  MaxPoint, Func, Value)
};

} // namespace MasterData
