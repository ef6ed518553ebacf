/*
 * Shows a member's request for copies of a gun, sends gifts for it and lists who gave. A request
 * message fills the row and starts a routine that hides the message when its time runs out. Donate
 * asks the web server, and the reply updates the chat manager, tells the chat server and floats
 * the rewards up from the row. Currency updates are stopped before the request goes out and taken
 * up again by its outcome. The popup works from a record passed on opening and moves its gauge
 * from the gifts already seen to the present total.
 */
#include "social/chat/rows/request_donation_ui.h"

#include "core/object_pool.h"
#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "core/util.h"
#include "data/assets/resource_manager.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/guns.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/tween.h"
#include "engine/ui/tweens.h"
#include "lobby/armory/guns/gun_info_popup.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/family_requests.h"
#include "social/chat/chat_list.h"
#include "social/chat/chat_manager.h"
#include "social/chat/chat_server_client.h"
#include "social/family/defs_family.h"
#include "ui/controls/duration_indicator.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

namespace ZANTO::Chat {

ENGINE_REGISTER(DonationReward, EndFly)
ENGINE_REGISTER(RequestDonationUI, Donate, OnPressDonateButton, OnReleaseDonateButton, OnDonateDisable,
                ShowDonationCapacity, HideDonationCapacity, ShowGunInfo, EndTime)
ENGINE_REGISTER(DonationListPopup)

namespace {

using Availability = RequestDonation::DonationAvailableType;
/// A gift is announced once no other has followed for this long.
constexpr float kDonationNoticeDelay = 1;
// Transparency of the gun's picture while the request cannot be given to.
constexpr float kGrayAlpha = 0.7f;
// Seconds the popup's gauge rests at the old value before it moves.
constexpr float kGaugeWait = 0.5f;

} // namespace

void ShowGunPicture(const Ref<Picture>& picture, uint32_t gunMasterID, bool gray)
{
    // An unknown gun leaves the picture as it was.
    const auto row = MasterTable::Instance()->GetMasterGunInfo(gunMasterID);
    if (!row)
        return;
    // The grey picture lies in the same bundle under the icon's name with a suffix: "Icon" becomes
    // "Icon_Gray".
    picture->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
        row->Icon_AssetBundleName, gray ? row->Icon + "_Gray" : row->Icon, LoadedAssetType::OutGameAsset));
}

// Flying rewards.

void DonationReward::FlyAway(uint32_t rewardAmount, Callback<> endCallback)
{
    // Kept until EndFly, which the delayed call below runs when the flight is over.
    _endCallback = std::move(endCallback);
    // Fade, rise and delayed call share one duration, so the label vanishes as it arrives.
    alphaTween->duration = duration;
    alphaTween->Restart();
    amount->SetText(std::to_string(rewardAmount));
    const Ref<SceneObject> label = &amount->GetObject();
    engine::Tweens::Cancel(label);
    engine::Tweens::MoveLocal(label, label->LocalPosition() + Vec3{0, flyHeight, 0}, duration,
                              {.ease = engine::Ease::easeInBack, .unscaled = true});
    CallAfter(duration, &DonationReward::EndFly);
}

void DonationReward::EndFly()
{
    // An empty callback is normal; the row passes one for both of its rewards.
    if (_endCallback)
        _endCallback();
}

// The request.

void RequestDonationUI::OnActivate()
{
    // OnDeactivate clears the message, so one found here was given to the row while it was
    // inactive.
    if (_curData)
        _UpdateData(_curData);
}

void RequestDonationUI::OnDeactivate()
{
    _curData = nullptr;
    // The routine was started under this name so that it can be stopped by it.
    StopRoutine("_CheckExpiredTime");
    // Ends the repeats of a button still held when the row goes away.
    CancelCall(&RequestDonationUI::Donate);
}

// Needs _curData to be set. Negative once the request has run out: with a limit of 3600 seconds,
// one sent at 12:00 has ten minutes left at 12:50 and minus ten at 13:10. The server's clock is
// used, so the device's own setting does not matter.
TimeSpan RequestDonationUI::GetLeftTime() const
{
    const DateTime end = _curData->sentTime.AddSeconds(GlobalValue::Instance()->family_gun_request_cooltime);
    return end - Util::GetServerTime();
}

void RequestDonationUI::UpdateMessage(const Shared<MessageData>& message)
{
    const Shared<RequestDonation> request = message.As<RequestDonation>();
    // A message of another kind is logged and leaves the row as it was.
    if (!request) {
        Debug::LogError("Can't set message data");
        return;
    }
    // Set before the time check, because GetLeftTime reads it.
    _curData = request;
    if (GetLeftTime() < TimeSpan{}) {
        // Run out while nobody looked: it goes at once.
        ChatManager::Instance()->InvisibleRequestDonationMessage(request->chatIndex);
        return;
    }
    StartRoutine(_CheckExpiredTime(), "_CheckExpiredTime");

    nickName->SetMarkup(false);
    nickName->SetText(request->IsMyMessage() ? Localize("Label_Family_You") : request->userName);
    familyGrade->SetText(LocalGradeOf(request->userIndex));
    const auto row = MasterTable::Instance()->GetMasterGunInfo(request->gunMasterIndex);
    gunName->SetText(row ? row->GetLocalName() : "");
    if (row && spriteCompanyIcon) {
        const auto company = MasterTable::Instance()->GetMasterGunCompany(row->Company_TGunCompany_ID);
        // A missing company or sprite hides the icon, so a reused row does not keep that of the
        // gun before.
        const bool drawn = company && engine::SpriteLibrary::Find(company->IconNameSmall_RSprite);
        spriteCompanyIcon->SetActive(drawn);
        if (drawn)
            spriteCompanyIcon->SetImage(company->IconNameSmall_RSprite);
    }
    // Counts of the player's own copies, not the requester's; a gun the player does not hold reads
    // 0/2.
    const auto held = LocalUserData::Instance()->GetGunInfo(request->gunMasterIndex);
    totalCount->SetText(held ? std::to_string(held->gun_count) : "0");
    levelUpCount->SetText(held ? Format("/{0}", held->gun_max_count) : "/2");

    const uint32_t asked = request->totalDonationCount;
    // Three copies of eight asked fill the gauge to 0.375. A request for none shows an empty gauge
    // and avoids dividing by zero.
    gauge->SetValue(asked ? static_cast<float>(request->recvDonationCount) / asked : 0);
    donatedCount->SetText(Format("{0}/{1}", request->recvDonationCount, asked));
    dotatedFromMe->SetActive(request->donatedCountFromMe > 0);
    if (request->donatedCountFromMe > 0)
        dotatedFromMe->SetText(Localize("Label_Donated", request->donatedCountFromMe));

    dailyLimitCheck->SetActive(false);
    // One verdict sets the picture, tint, transparency and button together, so they cannot
    // disagree.
    const Availability availability = request->IsDonationable();
    const bool can = availability == Availability::Donationable;
    ShowGunPicture(textureGunImage, request->gunMasterIndex, !can);
    gunBackground->SetColor(can ? Color::White() : disabledBackground);
    textureGunImage->SetAlpha(can ? 1 : kGrayAlpha);
    donationButton->SetIsEnabled(can);
    // Of the reasons for refusal, only the daily limit has a mark on the row; the others are told
    // by OnDonateDisable.
    dailyLimitCheck->SetActive(availability == Availability::DailyDonationLimit);
}

// Sleeps for the time left and then has the chat manager hide the message.
Routine RequestDonationUI::_CheckExpiredTime()
{
    if (!_curData)
        co_return;
    // Copied before the wait, since _curData may be empty or another message by the time it ends.
    const uint64_t chatIndex = _curData->chatIndex;
    const double left = GetLeftTime().TotalSeconds();
    if (left > 0)
        co_await engine::RealSeconds(left);
    ChatManager::Instance()->InvisibleRequestDonationMessage(chatIndex);
}

// Gives one copy. It is also what the held button repeats, so each round checks the message and
// its time again.
void RequestDonationUI::Donate()
{
    if (!_curData)
        return;
    const Shared<RequestDonation> request = _curData;
    if (GetLeftTime() <= TimeSpan{}) {
        ChatManager::Instance()->InvisibleRequestDonationMessage(request->chatIndex);
        return;
    }
    // Has to be lifted on every outcome: success goes through DoCurrencyAnimation, failure lifts
    // it directly.
    RadioStation::SetStopCurrencyUpdate(true);
    donationButton->SetIsEnabled(false);
    // This handler and the success handler capture nothing, so the chat is brought up to date
    // without any help from the row. The reward handlers are tied to the row, as they draw on it.
    const auto changed = [](const MasterData::WASObject_FamilyChat& row) {
        ChatManager::Instance()->ForceUpdateMessage(row);
        // Each reply reports one copy, under the player's own nickname.
        ChatServerClient::Instance()->SendDonatedWASUpdateDone(
            row.family_chat_idx, row.account_idx, row.family_chat_gun_master_id, 1,
            LocalUserData::Instance()->user_nickname(), kDonationNoticeDelay);
    };
    const auto done = [] {
        ChatServerClient::Instance()->SendGuildInfoUpdate();
        RadioStation::DoCurrencyAnimation();
    };
    WAS_DONATE::Create({.family_chat_idx = request->chatIndex})
        .OnKey<uint32_t>("reward_family_point",
                         {this, [this](uint32_t amount) { FlyDonationFamilyPointReward(amount, {}); }})
        .OnKey<uint32_t>("reward_family_exp", {this, &RequestDonationUI::FlyDonationFamilyExpReward})
        .OnKey<MasterData::WASObject_FamilyChat>("family_chat", Unowned(changed))
        .OnSuccess(Unowned(done))
        .OnFailure(Unowned([] { RadioStation::SetStopCurrencyUpdate(false); }))
        .Send();
}

void RequestDonationUI::OnPressDonateButton()
{
    // The first call comes after the threshold and the rest at the repeat rate, so a press
    // released sooner gives nothing from here.
    CallEvery(Family::DefsFamily::pressedThreshold, Family::DefsFamily::pressedDonateRepeatRate,
              &RequestDonationUI::Donate);
}

void RequestDonationUI::OnReleaseDonateButton()
{
    CancelCall(&RequestDonationUI::Donate);
}

void RequestDonationUI::OnDonateDisable()
{
    if (!_curData)
        return;
    // Asks again for the reason instead of keeping it from the last drawing, then shows the
    // warning that belongs to it. A request that can be given to shows none.
    switch (_curData->IsDonationable()) {
    case Availability::MyRequest: SimpleInfoPopup::ShowWarning("Label_Simple_Info_Msg_MyRequest"); break;
    case Availability::LeastOwned: SimpleInfoPopup::ShowWarning("Label_Simple_Info_Msg_LeastOwned"); break;
    case Availability::LackOfGunCount: SimpleInfoPopup::ShowWarning("Label_Simple_Info_Msg_LackOfGun"); break;
    case Availability::AlreadyFullDonated:
        SimpleInfoPopup::ShowWarning("Label_Simple_Info_Msg_AlreadyFullDonated");
        break;
    case Availability::DailyDonationLimit: SimpleInfoPopup::ShowWarning("Label_Simple_Info_Msg_ReachDailyLimit"); break;
    case Availability::Donationable: break;
    }
}

void RequestDonationUI::ShowDonationCapacity()
{
    // The list draws the hint; the row only supplies the place, and does nothing without an owner.
    if (owner)
        owner->ShowDonationCapacity(donationCapacity->Position());
}

void RequestDonationUI::HideDonationCapacity()
{
    if (owner)
        owner->HideDonationCapacity();
}

void RequestDonationUI::ShowGunInfo()
{
    if (_curData)
        PopupManager::Open<GunInfoPopup>(GunInfoPopupData(_curData->gunMasterIndex, std::nullopt));
}

void RequestDonationUI::EndTime()
{
    if (!_curData)
        return;
    // Changed on the shared message first, so the list already finds it hidden when it is told.
    _curData->visible = false;
    _UpdateData(_curData);
}

void RequestDonationUI::FlyDonationFamilyPointReward(uint32_t amount, Callback<> endCallback)
{
    // Points rise from the donate button and experience from the gun's background, so the two
    // labels do not start in one place.
    _Fly(familyPointRewardTemplate, &donationButton->GetObject(), amount, std::move(endCallback));
}

void RequestDonationUI::FlyDonationFamilyExpReward(uint32_t amount)
{
    _Fly(familyExpRewardTemplate, &gunBackground->GetObject(), amount, {});
}

void RequestDonationUI::_Fly(const Ref<SceneObject>& rewardTemplate, const Ref<SceneObject>& from, uint32_t amount,
                             Callback<> endCallback)
{
    // Rewards come from a pool; if it gives none, the gift still counts and only the label is left
    // out.
    const Ref<zqObjectPoolElement> element = zqObjectPoolManager::Instance()->Spawn(rewardTemplate);
    if (!element)
        return;
    // It rises from what earned it, over the rest of the row.
    const Ref<SceneObject> object = &element->GetObject();
    PluginUtil::AttachObject(object, from);
    object->SetActive(true);
    const Ref<DonationReward> reward = object->GetComponent<DonationReward>();
    reward->FlyAway(amount, std::move(endCallback));
    // Goes back to the pool after the same duration as the flight, so a changed duration moves
    // both.
    element->Despawn(reward->duration);
}

// Who gave what.

void DonationListPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // Data of another type leaves _curData empty, and the popup then opens without any content.
    const auto* record = data.TryGet<DonationListPopupData>();
    _curData = record ? std::optional(*record) : std::nullopt;
    // Emptied before the popup shows, so the gifts of the previous request are not seen while it
    // opens.
    donationInfoGrid->ClearChilds();
    PopupBase::OnOpenEnter(data, open);
}

// Filling waits for the opening to end, so the gauge's movement is not lost in it.
void DonationListPopup::OnOpenEnd()
{
    if (_curData)
        UpdateDonationInfo(*_curData);
}

void DonationListPopup::UpdateDonationInfo(const DonationListPopupData& data)
{
    timer->SetTime(data.endTime);
    timer->StartTime();
    // The picture, counts and gauge appear only for a gun the player holds; the list of givers is
    // filled either way.
    const bool held = static_cast<bool>(LocalUserData::Instance()->GetGunInfo(data.gunMasterID));
    gunIconPivot->SetActive(held);
    if (held) {
        ShowGunPicture(gunPicture, data.gunMasterID, false);
        recvCount->SetText(std::to_string(data.recvCount));
        totalCount->SetText(std::to_string(data.maxCount));
        // Adds up the gifts that are not new. With 5 received of 10 and 2 of them new, seen is 3
        // and the gauge goes from 0.3 to 0.5.
        uint32_t seen = 0;
        for (const auto& gift : data.donationList)
            seen += gift.isNew ? 0 : gift.count;
        // A maximum of zero counts as 1 to keep the divisions valid; the clamps hold anything
        // received beyond the maximum at a full gauge.
        const float asked = data.maxCount ? static_cast<float>(data.maxCount) : 1;
        const float cur = engine::Clamp01(data.recvCount / asked);
        const float pre = engine::Clamp01(seen / asked);
        // Starts at the old share only if something new came in; otherwise the present share is
        // shown at once and no routine runs.
        donationGauge->SetValue(seen < data.recvCount ? pre : cur);
        if (seen < data.recvCount)
            StartRoutine(UpdateGauge(pre, cur));
    }
    donationInfoGrid->AddCells(data.donationList);
    // Comes after the cells are added, so the list starts at its beginning with the new content in
    // place.
    scrollview->ResetPosition();
}

// Moves the gauge in real time, quickly at first and slower towards the end.
Routine DonationListPopup::UpdateGauge(float preRatio, float curRatio)
{
    co_await engine::RealSeconds(kGaugeWait);
    // The wait for the next frame sits in the loop's step, so the gauge is drawn once per frame. A
    // time of zero skips the loop and with it the division.
    for (float elapsed = 0; elapsed < updateGaugeTime; co_await engine::NextFrame()) {
        elapsed += Time::RealDelta();
        const float t = engine::Clamp01(elapsed / updateGaugeTime);
        donationGauge->SetValue(preRatio + (curRatio - preRatio) * engine::Eased(engine::Ease::easeOutQuint, t));
    }
    // Sets the exact end value, also when the loop was skipped.
    donationGauge->SetValue(curRatio);
}

} // namespace ZANTO::Chat
