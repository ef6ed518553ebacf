/*
 * Turns a family's members into ranked rows and draws each row in a grid cell. Both list updates
 * pass the members through RankMembers and give the result to the grid; a cell keeps the data it
 * was filled with, so that selecting it later can open that member's profile.
 */
#include "social/family/family_member_list.h"

#include "engine/ui/tweens.h"
#include "net/web/local_user_data.h"
#include "ui/popup_manager.h"

namespace ZANTO::Family {

ENGINE_REGISTER(FamilyMemberList)
ENGINE_REGISTER(FamilyMemberCell, SelectCell)

namespace {

constexpr float kPopInSeconds = 0.2f;
constexpr float kDelayPerRank = 0.1f;

} // namespace

// Null members are dropped before the ranks are given, so the ranks have no gaps and
// UpdateCellData can dereference memberInfo. Fames of 50, null, 80 and 50 give rank 1 to the 80,
// then 2 and 3 to the two 50s in their given order.
std::vector<FamilyMemberCellData> RankMembers(const FamilyMemberList::Members& members, bool animation)
{
    FamilyMemberList::Members ranked;
    for (const auto& member : members) {
        if (member)
            ranked.push_back(member);
    }
    std::ranges::stable_sort(ranked, std::greater{}, [](const auto& member) { return member->user_fame; });
    std::vector<FamilyMemberCellData> rows;
    for (size_t i = 0; i < ranked.size(); ++i)
        rows.push_back({static_cast<int>(i + 1), ranked[i], animation});
    return rows;
}

void FamilyMemberList::UpdateMemberList(const Members& members)
{
    memberListGrid->ClearChilds();
    memberListGrid->AddCells(RankMembers(members, true));
    scrollview->ResetPosition();
}

void FamilyMemberList::ForceUpdateMemberList(const Members& members)
{
    memberListGrid->UpdateCells(RankMembers(members, false));
}

void FamilyMemberCell::UpdateCellData(const Any& data)
{
    const auto* row = data.TryGet<FamilyMemberCellData>();
    // Data of another type leaves the cell without a member, and SelectCell then does nothing.
    if (!row) {
        _curMemberInfo.reset();
        return;
    }
    _curMemberInfo = *row;
    const MasterData::WASObject_FamilyMember& member = *_curMemberInfo->memberInfo;
    rank->SetText(std::to_string(_curMemberInfo->rank));
    nickName->SetText(member.user_nickname);
    grade->SetText(member.LocalGrade());
    weekDonationCount->SetText(std::to_string(member.season_donation));
    fame->SetText(std::to_string(member.user_fame));

    _isMyInfo = member.account_idx == LocalUserData::Instance()->account_idx;
    const char* image = _isMyInfo ? "Family_Members_Pop_Field_Me_Bg" : "Family_Members_Pop_Field_Bg";
    if (background->ImageName() != image)
        background->SetImage(image);

    // The delay grows with the rank: rank 1 starts after 0.1 s, rank 10 after 1 s and is done at
    // 1.2 s. The old tween is cancelled first, as it would scale the same object as the new one.
    if (_curMemberInfo->animation) {
        const Ref<SceneObject> row = &background->GetObject();
        row->SetLocalScale(Vec3{0});
        engine::Tweens::Cancel(row);
        engine::Tweens::Scale(row, Vec3{1}, kPopInSeconds,
                              {.ease = engine::Ease::easeOutBack,
                               .delay = static_cast<float>(_curMemberInfo->rank) * kDelayPerRank,
                               .unscaled = true});
    }
}

void FamilyMemberCell::SelectCell()
{
    if (_curMemberInfo)
        PopupManager::Open("UserProfilePopup", _curMemberInfo->memberInfo->account_idx);
}

} // namespace ZANTO::Family
