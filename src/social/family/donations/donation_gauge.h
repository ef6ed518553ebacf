#pragma once

#include "ui/grid_base.h"
#include "ui/widgets.h"

namespace ZANTO::Family {

/// Today's family points against the day's cap, the current pick on top of them, and the family's level.
class DonationGaugeController : public Component {
public:
    /// Forgets the pick.
    void Reset();
    void AddDonationGauge(uint32_t donationIncrement);
    /// Whether today's points, the pick and that much more stay within the cap.
    bool IsAbleToDonation(uint32_t addedFamilyPoint) const;
    void UpdateFamilyLevel(float curValue);
    Routine UpdatingFamilyGauge(float to);

private:
    void CheckFamilyLevelGauge();

    void OnActivate() override { CheckFamilyLevelGauge(); }

    Ref<Slider> donatedGauge;
    Ref<Slider> donationAmountGauge;
    Ref<Label> curFPLabel;
    Ref<Label> increasedLabel;
    Ref<Label> familyLevelLabel;
    Ref<Label> familyEXPLabel;
    Ref<Slider> familyEXPGauge;
    Ref<SceneObject> maxFamilyLevel;
    uint32_t _increasingFamilyPoint = 0;

    ENGINE_COMPONENT(DonationGaugeController, Component, donatedGauge, donationAmountGauge, curFPLabel, increasedLabel,
                     familyLevelLabel, familyEXPLabel, familyEXPGauge, maxFamilyLevel)
};

/// A part over a whole that may be 0: then the gauge is empty, not undefined.
float SafeRatio(double part, double whole);

struct DonationInfoCellData {
    std::string content;
    uint32_t familyPoint = 0;
    float delay = 0;
};

/// One grade and the points a copy of it earns.
class DonationInfoCell : public GridCellBase {
public:
    void UpdateCellData(const Any& data) override;

private:
    Routine Routine_MoveIn(float delay, float duration, float startX);

    Ref<SceneObject> contentPivot;
    Ref<Label> contentLabel;
    Ref<Label> familyPointLabel;

    ENGINE_COMPONENT(DonationInfoCell, GridCellBase, contentPivot, contentLabel, familyPointLabel)
};

/// One member who gave to the player's request.
class DonationInfoGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& data) override;

private:
    Ref<Label> info;
    Ref<SceneObject> newIcon;

    ENGINE_COMPONENT(DonationInfoGridCell, GridCellBase, info, newIcon)
};

/// The common and rare guns given to requests today, against the limits, and when they start again.
class DonationInfoUI : public Component {
    void OnActivate() override;

    Ref<Label> commonDonated;
    Ref<Label> commonDonatedCount;
    Ref<Label> commonMaxDonationCount;
    Ref<Label> rareDonated;
    Ref<Label> rareDonatedCount;
    Ref<Label> rareMaxDonationCount;
    Ref<Label> refreshAfter;
    Ref<Label> refreshAfterTime;

    ENGINE_COMPONENT(DonationInfoUI, Component, commonDonated, commonDonatedCount, commonMaxDonationCount, rareDonated,
                     rareDonatedCount, rareMaxDonationCount, refreshAfter, refreshAfterTime)
};

class DonationInfo : public Component {
    ENGINE_COMPONENT(DonationInfo, Component)
};

} // namespace ZANTO::Family
