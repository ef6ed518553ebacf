#pragma once

#include "ui/popup_base.h"
#include "ui/widgets.h"

class GunCompany;
class GunIcon;
class GunSkillUI;
namespace MasterData {
struct WAS_GunInfo;
}

struct GunLevelUpPopupData {
    GunLevelUpPopupData(uint32_t gunmasterid, uint32_t increasefriendshippoint)
        : gunMasterID{gunmasterid}, increaseFriendshipPoint{increasefriendshippoint}
    {
    }

    uint32_t gunMasterID = 0;
    uint32_t increaseFriendshipPoint = 0;
};

/// The result of a gun level-up: the main stats count up from the level before, then the skill that came with the
/// level, then the friendship the gun's company gained. The player taps to go on.
class GunLevelUpPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnCloseEnter() override;
    void OnEventCustomBackBtn() override;
    /// Starts the presentation; the layout calls it when the popup has come in.
    void CountUp();
    /// A tap goes on to the next part, and after the last one closes the popup.
    void OnPassGunCompany();

    bool IsWaiting() const { return waitGunCompany; }

private:
    Routine PlayCountUp();
    Routine _CountRow(Ref<SceneObject> row, Ref<Label> label, Ref<Label> added, float newValue, float oldValue);
    Routine _WaitForTap();

    Ref<GunIcon> templateGunIcon;
    Ref<SceneObject> pivotGunIcon;
    Ref<Label> labelDamage, labelStability, labelArmorPierce, labelFirerate;
    Ref<Label> labelDamageAdd, labelStabilityAdd, labelArmorPierceAdd, labelFirerateAdd;
    Ref<SceneObject> objectDamage, objectDecrement, objectMagazine, objectFirerate;
    float timeStatUp = 0.6f;
    float timeStatWait = 0.15f;
    int countBounce = 3;
    Vec3 scaleBounce{0.12f, 0.12f, 0};
    Ref<SceneObject> objectGunStat;
    Ref<GunSkillUI> gunSkill;
    Ref<GunCompany> gunCompany;
    OptionalRef<SceneObject> objectTapHint;
    Shared<MasterData::WAS_GunInfo> currentGunInfo;
    OptionalRef<GunIcon> loadedGunIcon;
    bool waitGunCompany = false;
    bool _presented = false;
    std::optional<GunLevelUpPopupData> _levelUpdata;

    ENGINE_COMPONENT(GunLevelUpPopup, PopupBase, templateGunIcon, pivotGunIcon, labelDamage, labelStability,
                     labelArmorPierce, labelFirerate, labelDamageAdd, labelStabilityAdd, labelArmorPierceAdd,
                     labelFirerateAdd, objectDamage, objectDecrement, objectMagazine, objectFirerate, timeStatUp,
                     timeStatWait, countBounce, scaleBounce, objectGunStat, gunSkill, gunCompany, objectTapHint,
                     loadedGunIcon)
};
