/*
 * Declares the chat row for a gun request, the reward label it sends up and the popup that lists
 * the gifts. The row keeps the shared message it shows and reads from it for every action, so its
 * handlers do nothing once that message is cleared. The popup keeps its own copy of a plain record
 * instead, taken when it starts to open and drawn when it has opened.
 */
#pragma once

#include "social/chat/rows/chat_rows.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"

namespace VantorTool {
class DurationIndicator;
}

namespace ZANTO::Chat {

/// A label that floats up from a row and fades: the points a gift earned.
class DonationReward : public Component {
public:
    // The callback runs once the flight is over and may be empty.
    void FlyAway(uint32_t rewardAmount, Callback<> endCallback);
    void EndFly();

    // Seconds of the flight; public because the row also times the label's return to the pool by
    // it.
    float duration = 1;

private:
    Ref<Label> amount;
    // How far the label rises from its local position.
    float flyHeight = 50;
    Ref<engine::Tween> alphaTween;
    Callback<> _endCallback;

    ENGINE_COMPONENT(DonationReward, Component, amount, flyHeight, duration, alphaTween)
};

/// A member's request for copies of a gun, with the button that gives one, or one every half second while held.
class RequestDonationUI : public BaseChatUI {
public:
    void UpdateMessage(const Shared<MessageData>& message) override;
    void Donate();
    // Starts the repeated gifts; the release or the row's deactivation ends them.
    void OnPressDonateButton();
    void OnReleaseDonateButton();
    void OnDonateDisable();
    void ShowDonationCapacity();
    void HideDonationCapacity();
    void ShowGunInfo();
    // Marks the message as no longer visible and reports the change to the list.
    void EndTime();

private:
    void FlyDonationFamilyPointReward(uint32_t amount, Callback<> endCallback);
    void FlyDonationFamilyExpReward(uint32_t amount);
    // Must not be called without a message; negative once the request has run out.
    TimeSpan GetLeftTime() const;
    void OnActivate() override;
    void OnDeactivate() override;
    Routine _CheckExpiredTime();
    // Takes a label from the pool, places it at the object that earned the reward and sends it
    // back after its flight.
    void _Fly(const Ref<SceneObject>& rewardTemplate, const Ref<SceneObject>& from, uint32_t amount,
              Callback<> endCallback);

    // Templates for the pool. Each must carry a DonationReward, which _Fly uses without a check.
    Ref<SceneObject> familyPointRewardTemplate;
    Ref<SceneObject> familyExpRewardTemplate;
    Ref<Label> nickName;
    Ref<Label> familyGrade;
    Ref<Label> gunName;
    Ref<Picture> textureGunImage;
    Ref<Sprite> gunBackground;
    // May be left unset, and the row then draws no company icon.
    OptionalRef<Sprite> spriteCompanyIcon;
    Ref<Label> totalCount;
    Ref<Label> levelUpCount;
    Ref<Slider> gauge;
    Ref<Label> donatedCount;
    Ref<Label> dotatedFromMe;
    Ref<Button> donationButton;
    // Marks the place where the list shows its capacity hint.
    Ref<SceneObject> donationCapacity;
    Ref<SceneObject> dailyLimitCheck;
    /// Behind a gun that cannot be given.
    Color disabledBackground{0.45f, 0.45f, 0.5f, 1};
    // The request on display. It is null before the first message and after deactivation, so
    // handlers check it first.
    Shared<RequestDonation> _curData;

    ENGINE_COMPONENT(RequestDonationUI, BaseChatUI, familyPointRewardTemplate, familyExpRewardTemplate, nickName,
                     familyGrade, gunName, textureGunImage, gunBackground, spriteCompanyIcon, totalCount, levelUpCount,
                     gauge, donatedCount, dotatedFromMe, donationButton, donationCapacity, dailyLimitCheck,
                     disabledBackground)
};

// What the popup needs to know about a request, filled by whoever opens it; the gifts are added
// one at a time through Add.
struct DonationListPopupData {
    struct DonationInfo {
        std::string name;
        uint32_t count = 0;
        // Not yet seen by the player: such a gift is left out of the gauge's starting value.
        bool isNew = false;
    };

    void Add(std::string name, uint32_t count, bool isNew) { donationList.push_back({std::move(name), count, isNew}); }

    // The total received, given separately from the list. The gauge moves when it exceeds the sum
    // of the gifts already seen.
    uint32_t recvCount = 0;
    uint32_t maxCount = 0;
    uint32_t gunMasterID = 0;
    // When the request runs out; the popup's timer counts down to it.
    DateTime endTime;
    std::vector<DonationInfo> donationList;
};

/// Who has given what to the player's own open request.
class DonationListPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;

private:
    void UpdateDonationInfo(const DonationListPopupData& data);
    Routine UpdateGauge(float preRatio, float curRatio);

    Ref<SceneObject> gunIconPivot;
    Ref<Picture> gunPicture;
    Ref<GridBase> donationInfoGrid;
    Ref<ScrollView> scrollview;
    Ref<VantorTool::DurationIndicator> timer;
    Ref<Label> recvCount;
    Ref<Label> totalCount;
    Ref<Slider> donationGauge;
    // Seconds the gauge takes to reach its new value, after its short rest.
    float updateGaugeTime = 0.5f;
    // Holds the record between the start and the end of opening; empty if the popup was opened
    // with other data.
    std::optional<DonationListPopupData> _curData;

    ENGINE_COMPONENT(DonationListPopup, PopupBase, gunIconPivot, gunPicture, donationInfoGrid, scrollview, timer,
                     recvCount, totalCount, donationGauge, updateGaugeTime)
};

/// A gun's picture, grey for one that cannot be given.
void ShowGunPicture(const Ref<Picture>& picture, uint32_t gunMasterID, bool gray);

} // namespace ZANTO::Chat
