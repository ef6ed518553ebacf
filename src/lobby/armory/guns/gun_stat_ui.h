#pragma once

#include "data/master/defs/defs_gun.h"
#include "ui/widgets.h"

class SpriteGradeColorArray;
namespace MasterData {
struct MasterGunInfo;
struct WAS_GunInfo;
} // namespace MasterData

/// A gun's name, level, category and rarity, and its eight main stats with their bonuses. A held stat name shows
/// where its value comes from.
class GunStatUI : public Component {
public:
    static constexpr size_t kRows = 8;

    void UpdateGunStat(const Shared<MasterData::WAS_GunInfo>& gunInfo);
    void UpdateGunStat(const Shared<MasterData::MasterGunInfo>& masterInfo);
    std::string _GetToolTipMsg(GunMainStatType mainStatType, bool isPercentValue) const;

    void OnToolTipDamage() { _ShowToolTip(GunMainStatType::DAMAGE); }
    void OnToolTipStability() { _ShowToolTip(GunMainStatType::STABILITY); }
    void OnToolTipMagazine() { _ShowToolTip(GunMainStatType::MAGAZINE_SIZE); }
    void OnToolTipFirerate() { _ShowToolTip(GunMainStatType::FIRERATE); }
    void OnToolTipPiercing() { _ShowToolTip(GunMainStatType::PIERCING); }
    void OnToolTipHeadShot() { _ShowToolTip(GunMainStatType::HEAD_SHOT_MULTIPLIER); }
    void OnToolTipCriticalMultiplier() { _ShowToolTip(GunMainStatType::CRITICAL_MULTIPLIER); }
    void OnToolTipCriticalOdds() { _ShowToolTip(GunMainStatType::CRITICAL_ODDS); }
    void OnCloseToolTip();

private:
    /// The stat kind of the record that a row shows; `Count` for stability, which only the master row has.
    static GunStatType StatKindOf(GunMainStatType row);
    void _UpdateStat(const Ref<Label>& statLabel, const Ref<Label>& statNameLabel, float stat, float addStat,
                     bool isPercentValue) const;
    void _ShowHeader(const MasterData::MasterGunInfo& row, std::string level);
    void _ShowToolTip(GunMainStatType type);

    Ref<Label> labelLevel;
    Ref<Label> labelGunName;
    Ref<Label> labelCategory;
    Ref<Label> labelGrade;
    OptionalRef<SpriteGradeColorArray> spriteGunTier;
    std::vector<Ref<Label>> labelStat;
    std::vector<Ref<Label>> labelStatName;
    Color colorStatName;
    Color colorStatNameUpgrade;
    Color colorStat;
    Color colorStatUpgrade;
    Shared<MasterData::WAS_GunInfo> _gunWASInfo;
    Shared<MasterData::MasterGunInfo> _gunMasterInfo;

    ENGINE_COMPONENT(GunStatUI, Component, labelLevel, labelGunName, labelCategory, labelGrade, spriteGunTier,
                     labelStat, labelStatName, colorStatName, colorStatNameUpgrade, colorStat, colorStatUpgrade)
};

/// An older panel of one stat, of which only the cancel does anything.
class StatPanel : public Component {
public:
    virtual void ApplyGunInfo(const Shared<MasterData::WAS_GunInfo>& /*gun*/) {}
    virtual void OnUpgradeBtn() {}
    virtual void OnUpgradeCancel();
    virtual void OnUpgradeConfirmBtn() {}

private:
    int statType = 0;
    OptionalRef<Label> level, stat, statName, statNew;
    OptionalRef<Slider> slider, sliderMax, sliderUpgrade;
    OptionalRef<SceneObject> upgradeBtn, upgradable, upgraded, eventListener, upgradeConfirmBtn;
    int upgradeMax = 0;
    int upgradeLevel = 0;

    ENGINE_COMPONENT(StatPanel, Component, statType, level, stat, statName, statNew, slider, sliderMax, sliderUpgrade,
                     upgradeBtn, upgradable, upgraded, eventListener, upgradeConfirmBtn, upgradeMax, upgradeLevel)
};
