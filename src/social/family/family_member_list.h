#pragma once

#include "social/family/defs_family.h"
#include "ui/grid_base.h"
#include "ui/widgets.h"

namespace ZANTO::Family {

/// A family's members, ranked by fame.
class FamilyMemberList : public Component {
public:
    using Members = std::vector<Shared<MasterData::WASObject_FamilyMember>>;

    /// Builds the rows again, each popping in after the one above it.
    void UpdateMemberList(const Members& members);
    /// Refills the rows in place, without moving or animating.
    void ForceUpdateMemberList(const Members& members);

private:
    Ref<ScrollView> scrollview;
    Ref<GridBase> memberListGrid;

    ENGINE_COMPONENT(FamilyMemberList, Component, scrollview, memberListGrid)
};

struct FamilyMemberCellData {
    int rank = 0;
    Shared<MasterData::WASObject_FamilyMember> memberInfo;
    bool animation = false;
};

/// The ranks, by fame, highest first; members of equal fame keep their order.
std::vector<FamilyMemberCellData> RankMembers(const FamilyMemberList::Members& members, bool animation);

class FamilyMemberCell : public GridCellBase {
public:
    void UpdateCellData(const Any& data) override;
    void SelectCell();

private:
    Ref<Sprite> background;
    Ref<Label> rank;
    Ref<Label> nickName;
    Ref<Label> grade;
    Ref<Label> weekDonationCount;
    Ref<Label> fame;
    std::optional<FamilyMemberCellData> _curMemberInfo;
    bool _isMyInfo = false;

    ENGINE_COMPONENT(FamilyMemberCell, GridCellBase, background, rank, nickName, grade, weekDonationCount, fame)
};

} // namespace ZANTO::Family
