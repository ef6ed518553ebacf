#pragma once

#include "ui/popup_base.h"
#include "ui/widgets.h"

namespace MasterData {
struct Member;
struct WASObject_JobInfo;
} // namespace MasterData
namespace ZANTO::Member {
class MemberCardJobSelect;
class MemberListGrid;
} // namespace ZANTO::Member
class BingoBoard;
class ZantoNewBuyButton;

struct JobMemberSelectPopupData {
    uint32_t job_slot_master_id = 0;
};

/// Picks up to three free crew members for a ready job: shows what they would earn, levels a picked member up on the
/// spot, previews on the bingo board which cards the job could bring, and starts the job.
class JobMemberSelectPopup : public PopupBase {
public:
    static constexpr size_t kPlaces = 3;

    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnCloseEnter() override;
    /// Sent by the member grid with the member of a tapped cell.
    void OnMemberSelected(const Any& member);

    void OnStartJob();
    void ShowBingoBoard();
    void CloseBingoBoard();
    void SortMember() {}
    void RemoveSelectedMember(int index);
    void SendLevelUpMember(int index);

private:
    static constexpr float kHiddenBoardX = -465;
    static constexpr float kBoardSlideSeconds = 0.2f;

    void OnCreated() override;

    void _LoadResource();
    void _InitPopup();
    void _ShowBingoBoard(bool show, bool force);
    void _InitUpgradeButton(size_t index);
    void _UpdateSelectedMember();
    void _ShowUpgradeButton(size_t index, const Shared<MasterData::Member>& member);
    void _CheckJobReward();
    uint32_t _GetRewardAmount() const;
    void _CheckCollableBingos(bool check);
    void _UpdateUI();
    void ResetSelectedMember();
    void _SendLevelUpMember(size_t index);
    void _OnMemberLevelledUp();
    float _JobHours() const;

    Ref<ZANTO::Member::MemberListGrid> memberGrid;
    std::vector<Ref<Button>> buttonSelectedMember;
    std::vector<Ref<ZantoNewBuyButton>> upgradeMemberButtons;
    Ref<ZANTO::Member::MemberCardJobSelect> memberCardTemplate;
    Ref<Button> startJobButton;
    Ref<Label> labelJobTime;
    Ref<Picture> jobTexture;
    Ref<Label> labelJobName;
    Ref<Label> rewardCardAmount;
    Ref<Label> rewardGoldAmount;
    Ref<Label> rewardGoldMax;
    Ref<SceneObject> bingoBoardPivot;
    Ref<BingoBoard> bingoBoard;

    Vec3 _bingoBoardPosition{};
    bool _showBingoBoard = false;
    JobMemberSelectPopupData _popupData;
    Shared<MasterData::WASObject_JobInfo> _currentJob;
    std::vector<Shared<MasterData::Member>> _selectedMemberList;
    std::vector<Ref<ZANTO::Member::MemberCardJobSelect>> loadedMemberCard;
    Shared<MasterData::Member> _levellingMember;

    ENGINE_COMPONENT(JobMemberSelectPopup, PopupBase, memberGrid, buttonSelectedMember, upgradeMemberButtons,
                     memberCardTemplate, startJobButton, labelJobTime, jobTexture, labelJobName, rewardCardAmount,
                     rewardGoldAmount, rewardGoldMax, bingoBoardPivot, bingoBoard)
};
