/*
 * Shows a finished job and collects its reward. Collect sends the request, whose key handlers
 * gather the rewards and bingo cards in members before _OnCollected reads them. Each bingo card
 * becomes a pooled object flying to the button, and the end of the last flight leads to
 * _ShowRewardPopup; without cards that step follows at once. Either the reward dialog receives
 * endJobReward to run later, or it is called directly when no dialog can be shown. The cell has to
 * set bingoButton and endJobReward before the card is tapped.
 */
#include "modes/jobs/done_job.h"

#include "core/ceo.h"
#include "core/object_pool.h"
#include "core/radio_station.h"
#include "engine/ui/tweens.h"
#include "lobby/crew/members/member_card.h"
#include "lobby/shell/notification_manager.h"
#include "modes/jobs/bingo/bingo_fly_effect.h"
#include "modes/jobs/defs_job.h"
#include "modes/jobs/job_member_layout.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/job_requests.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(DoneJob, Collect)

using DefsReward::RewardType;
using ZANTO::Job::DefsJob;
using ZANTO::Job::MemberLayout;

namespace {

constexpr float kCardBackTurn = -50;
/// The lobby's dialog that shows what the job paid.
constexpr char kRewardDialog[] = "NotificationPopup";
const engine::TweenOptions kFlip{.ease = engine::Ease::easeOutBack, .unscaled = true};
const engine::TweenOptions kPunch{.ease = engine::Ease::punch, .unscaled = true};

/// The centre of `object` as the local position of a card that is anchored in the middle of `space`.
Vec3 CentreIn(const SceneObject& object, const SceneObject& space)
{
    const Widget* widget = Widget::Of(object);
    const Widget* spaceWidget = Widget::Of(space);
    // Without both widgets there is nothing to measure, and the zero vector stands for the middle
    // of the space.
    if (!widget || !spaceWidget)
        return {};
    // Taking away the space's own centre makes the position relative to a middle anchor: a centre
    // at (30, 10) in a space centred on (50, 0) gives (-20, 10).
    return Vec3{widget->BoundsIn(space).Center() - spaceWidget->LocalBounds().Center(), 0};
}

} // namespace

void DoneJob::OnCreate()
{
    const OptionalRef<SceneObject> pivots[] = {memberCardPivot1, memberCardPivot2, memberCardPivot3};
    for (size_t i = 0; i < _loadedMemberCard.size(); ++i) {
        if (!pivots[i])
            continue;
        // Front and back are made together under the same pivot, so _SetMembers can switch between
        // them by activating one and hiding the other.
        _loadedMemberCard[i] = engine::Instantiate(memberCardTemplate, pivots[i]);
        _loadedMemberCardBack[i] = engine::Instantiate(memberCardBackTemplate, pivots[i]);
    }
}

void DoneJob::InitData(const Shared<JobInfo>& info)
{
    BaseJob::InitData(info);
    _ShowTitle(*info, jobName);
    rewardAmount->SetText(std::to_string(info->job_reward_gold));
    const uint32_t rewarded = info->job_reward_member_master_id;
    // Unused member slots may hold 0, and so may the rewarded id. Without the zero test such a
    // pair would count as a match.
    const auto selected = [&](uint32_t id) { return rewarded != 0 && rewarded == id; };
    _SetMembers(info->job_member_master_id1, info->job_member_master_id2, info->job_member_master_id3,
                selected(info->job_member_master_id1), selected(info->job_member_master_id2),
                selected(info->job_member_master_id3));
}

void DoneJob::_SetMembers(uint32_t m1, uint32_t m2, uint32_t m3, bool selectedM1, bool selectedM2, bool selectedM3)
{
    // The count comes from _curData rather than from the arguments, so the base class has to take
    // the new data before this is called.
    const int count = MemberLayout::CountOf(*_curData);
    if (count == 0)
        return;
    const uint32_t ids[] = {m1, m2, m3};
    const bool selected[] = {selectedM1, selectedM2, selectedM3};
    const OptionalRef<SceneObject> pivots[] = {memberCardPivot1, memberCardPivot2, memberCardPivot3};
    const std::vector<float> xs = MemberLayout::PivotsX(count);
    const std::vector<float> turns = MemberLayout::TurnsZ(count);
    for (size_t i = 0; i < 3; ++i) {
        const Ref<ZANTO::Member::MemberCard>& card = _loadedMemberCard[i];
        const Ref<SceneObject>& back = _loadedMemberCardBack[i];
        if (!card || !back)
            continue;
        // With two members, index 2 hides both its front and its back, which may still be showing
        // from an earlier job.
        if (int(i) >= count) {
            card->SetActive(false);
            back->SetActive(false);
            continue;
        }
        pivots[i]->SetLocalPosition({xs[i], 0, 0});
        const float turn = turns[i];
        if (selected[i]) {
            card->SetActive(true);
            back->SetActive(false);
            card->Init(LocalUserData::Instance()->GetMemberInfo(ids[i]));
            SceneObject& object = card->GetObject();
            object.SetLocalRotation(engine::FromEuler({0, 0, turn}));
            // A tween left from an earlier InitData would otherwise compete with the new one on
            // the same object.
            engine::Tweens::Cancel(object);
            engine::Tweens::Scale(object, Vec3{1}, DefsJob::selctingMemberCardTime, kPunch);
        } else {
            card->SetActive(false);
            back->SetActive(true);
            // Set at an angle first, so that the tween swings the back into place while keeping
            // its layout tilt around z.
            back->SetLocalRotation(engine::FromEuler({0, kCardBackTurn, turn}));
            engine::Tweens::Cancel(back);
            engine::Tweens::Rotate(back, {0, 0, turn}, DefsJob::selctingMemberCardTime, kFlip);
        }
        // A lone card sits exactly on its pivot, whatever offset its template brought along.
        if (count == 1) {
            card->GetObject().SetLocalPosition({});
            back->SetLocalPosition({});
        }
    }
}

void DoneJob::Collect()
{
    // _collecting stays set until the reply, so a second tap cannot send the request twice.
    if (!_curData || _collecting)
        return;
    _collecting = true;
    // The gold and experience handlers append to _rewardList, so entries left from a failed
    // attempt would be paid out twice in the dialog.
    _rewardList.clear();
    _bingoCards.clear();
    if (bingoButton)
        _flightStart = CentreIn(GetObject(), *bingoButton);

    RadioStation::SetStopCurrencyUpdate(true);
    // The indicator stays up until the reward dialog takes the screen.
    CEO::Instance()->ShowLoadingIndicator(true);
    // The reply's keys only fill members here; showing them waits for _OnCollected, which decides
    // between flights and an immediate dialog.
    WAS_GET_END_JOB_REWARD::Create({.job_slot_master_id = _curData->job_slot_master_id})
        .OnKey<uint32_t>("job_reward_gold",
                         {this, [this](uint32_t gold) { _rewardList.emplace_back(RewardType::GOLD, 0, gold); }})
        .OnKey<uint32_t>("job_reward_exp",
                         {this, [this](uint32_t exp) { _rewardList.emplace_back(RewardType::JOB_EXP, 0, exp); }})
        .OnKey<std::vector<uint32_t>>("job_reward_bingo_card_master_ids",
                                      {this, [this](const std::vector<uint32_t>& ids) { _bingoCards = ids; }})
        .OnSuccess({this, &DoneJob::_OnCollected})
        .OnFailure({this, &DoneJob::_OnCollectFailed})
        .Send(false);
}

void DoneJob::_OnCollected()
{
    Debug::Log("[Indicator]", "_WaitForJobReward post_update");
    _collecting = false;
    if (_bingoCards.empty()) {
        // Without a card to carry it, the dialog comes at once.
        _ShowRewardPopup();
        return;
    }
    // Only the last card carries the callback, so three cards lead to one dialog and not three.
    for (size_t i = 0; i < _bingoCards.size(); ++i) {
        const Ref<BingoFlyEffect> card = _CreateFlyBingo(_bingoCards[i], bingoButton, _flightStart);
        if (card && i + 1 == _bingoCards.size())
            card->onEndCallback = {this, &DoneJob::_ShowRewardPopup};
    }
}

void DoneJob::_OnCollectFailed()
{
    // Undoes what Collect set up: the tap guard, the currency hold and the indicator. The card can
    // then be tapped again.
    _collecting = false;
    RadioStation::SetStopCurrencyUpdate(false);
    CEO::Instance()->ShowLoadingIndicator(false);
}

Ref<BingoFlyEffect> DoneJob::_CreateFlyBingo(uint32_t bingoMasterID, const Ref<SceneObject>& target, Vec3 position)
{
    // The pool may have nothing to give, in which case the caller gets null and has to check for
    // it.
    const Ref<zqObjectPoolElement> spawned = zqObjectPoolManager::Instance()->Spawn(bingoTemplate->GetObject());
    if (!spawned)
        return nullptr;
    SceneObject& object = spawned->GetObject();
    // A pooled object may still carry the transform of its last flight, so rotation, scale and
    // position are all set anew.
    object.SetLocalRotation({});
    object.SetLocalScale(Vec3{1});
    object.SetLocalPosition(position);
    const Ref<BingoFlyEffect> card = object.GetComponent<BingoFlyEffect>();
    card->Init(bingoMasterID);
    card->SetStatus(ZANTO::Bingo::BingoElementStatus::Not_Found);
    card->SetDestination(target);
    return card;
}

bool DoneJob::_RewardDialogWouldBeDropped()
{
    const Ref<TutorialManager> tutorials = TutorialManager::Instance();
    // Either reason is enough: an active tutorial with a forced step available, or a dialog name
    // that the popup manager does not know.
    return (tutorials->TutorialActive && tutorials->CheckAvailableForced()) ||
           !PopupManager::IsKnownPopup(kRewardDialog);
}

void DoneJob::_ShowRewardPopup()
{
    // The list is moved out and left empty, so these rewards belong to this call alone.
    std::vector<MasterData::BaseReward> rewards = std::exchange(_rewardList, {});
    if (_RewardDialogWouldBeDropped()) {
        // No dialog will close, so do now what its closing would.
        CEO::Instance()->ShowLoadingIndicator(false);
        RadioStation::DoCurrencyAnimation();
        endJobReward();
        return;
    }
    // endJobReward travels with the notification instead of being called here, so the list is not
    // refreshed while the dialog is still to come.
    NotificationManager::Instance()->PushNotification(
        Make<NotificationRewardData>(NotificationRewardCategory::Category_MissionBoard, std::move(rewards)),
        endJobReward);
}
