#pragma once

#include "core/util.h"
#include "data/master/defs/defs_gun.h"
#include "ui/controls/grades.h"
#include "ui/template_holder.h"
#include "ui/widgets.h"

class GunIndicator_List;
class ObjectSelector;
namespace MasterData {
struct MasterGunInfo;
struct WAS_GunInfo;
} // namespace MasterData

/// Colours a label by a gun's grade, with a paler pair for when the gun cannot be had.
class GunLabelGrade : public Component {
public:
    void SetGrade(GunGrade grade);
    void SetGrade(uint32_t grade, std::string text) { SetGrade(static_cast<GunGrade>(grade), std::move(text)); }
    void SetGrade(GunGrade grade, std::string text);
    void SetDisable(bool disable);
    void HideGradeLabel();
    /// The grade's own name as the text.
    void SetGradeLabel(GunGrade grade);

private:
    /// Looked up at each use: a card is often filled while it is still inactive, before any OnCreate has run.
    Ref<Label> _Label() const { return GetComponent<Label>(); }
    void _Paint(const std::array<Color, 4>& text, const std::array<Color, 4>& effect) const;

    Color labelColorNormal, labelColorRare, labelColorEpic, labelColorLegendary;
    Color labelEffectColorNormal, labelEffectColorRare, labelEffectColorEpic, labelEffectColorLegendary;
    Color disableLabelColorNormal = Util::HexToRGB("f1f1f1");
    Color disableLabelColorRare = Util::HexToRGB("c7c7c7");
    Color disableLabelColorEpic = Util::HexToRGB("cacaca");
    Color disableLabelColorLegendary = Util::HexToRGB("f1f1f1");
    Color disableLabelEffectColorNormal = Util::HexToRGB("464646");
    Color disableLabelEffectColorRare = Util::HexToRGB("464646");
    Color disableLabelEffectColorEpic = Util::HexToRGB("464646");
    Color disableLabelEffectColorLegendary = Util::HexToRGB("464646");

    GunGrade _grade = GunGrade::Count;

    ENGINE_COMPONENT(GunLabelGrade, Component, labelColorNormal, labelColorRare, labelColorEpic, labelColorLegendary,
                     labelEffectColorNormal, labelEffectColorRare, labelEffectColorEpic, labelEffectColorLegendary,
                     disableLabelColorNormal, disableLabelColorRare, disableLabelColorEpic, disableLabelColorLegendary,
                     disableLabelEffectColorNormal, disableLabelEffectColorRare, disableLabelEffectColorEpic,
                     disableLabelEffectColorLegendary)
};

/// A gun's grade frame. Legendary guns keep the Epic frame; the selector shows the grade's own child.
class GunSpriteGrade : public SpriteGrade {
public:
    void SetGrade(GunGrade grade);
    using SpriteGrade::SetGrade;

private:
    OptionalRef<ObjectSelector> gradeSelector;

    ENGINE_COMPONENT(GunSpriteGrade, SpriteGrade, gradeSelector)
};

/// Shows the child of the grade.
class GunGradeSelector : public Component {
public:
    void SetGrade(GunGrade grade);

private:
    Ref<ObjectSelector> gradeSelector;

    ENGINE_COMPONENT(GunGradeSelector, Component, gradeSelector)
};

/// A strip of stars as wide as their number.
class ZantoGunGrade : public Component {
public:
    void SetGunGrade(int count);
    /// `quality` 0 to 3 picks the star; another value keeps the one there is.
    void SetGunGrade(int count, uint32_t quality);
    Ref<Sprite> GradeSprite();

private:
    OptionalRef<Sprite> starSprite;
    int widthOrigin = 0;

    ENGINE_COMPONENT(ZantoGunGrade, Component)
};

/// Which of the three gun slots a gun sits in.
class GunSlotIcon : public Component {
public:
    void UpdateSlot(GunSlot slot);

private:
    engine::SpriteName slot1, slot2, slotDriver;
    engine::TextKey slot1LocalKey, slot2LocalKey, slotDriberLocalKey;
    OptionalRef<Label> labelSlot;

    ENGINE_COMPONENT(GunSlotIcon, Component, slot1, slot2, slotDriver, slot1LocalKey, slot2LocalKey, slotDriberLocalKey,
                     labelSlot)
};

/// The card that shows a gun everywhere in the lobby: an owned gun from the profile, or any gun from its master row.
/// Every part of it is optional, so that small and large layouts share it.
class GunIcon : public Component {
public:
    /// Which slots the badge speaks of: none, the player's own three, or those of one sponsor battle.
    ENGINE_NESTED_ENUM(GunSlotCheckType, None, MyEquip, SponsorEquip);

    void UpdateGunIcon(Shared<MasterData::WAS_GunInfo> gunInfo, GunSlotCheckType slotCheck, uint32_t slotCheckVar);
    /// For screens that have set the badge's mode themselves.
    void _UpdateGunIcon(Shared<MasterData::WAS_GunInfo> gunInfo);
    /// A gun the player need not own. The owned record stays as it was.
    void UpdateGunIcon(Shared<MasterData::MasterGunInfo> gunInfo);
    /// Shows the card as if `count` more cards were added.
    void SetAddCount(int count);
    virtual void EnableGauge(bool enable);
    /// Greys the card of a gun that cannot be picked: its grey picture, company mark and frame, and a dim name.
    void ShowUnavailable(bool gray);
    void SpecifiedGunUpdate(uint32_t id);
    void SetSlotCheck(GunSlotCheckType type, uint32_t value)
    {
        _currentGunSlotCheckType = type;
        _slotCheckVar = value;
    }

    const Shared<MasterData::WAS_GunInfo>& CurrentWASGunInfo() const { return _curWASGunInfo; }
    const Shared<MasterData::MasterGunInfo>& CurrentMasterGunInfo() const { return _curMasterGunInfo; }
    /// The owned gun's id, else the master row's, else 0.
    uint32_t GunMasterID() const;

private:
    void UpdateGunSlot();
    void OnActivate() override;
    void OnDeactivate() override;
    void _UpdateGunIcon(const MasterData::MasterGunInfo& gunInfo);
    void _ShowPictures(const MasterData::MasterGunInfo& row, bool withTier);

    OptionalRef<GunSlotIcon> templateGunSlot;
    OptionalRef<Picture> textureGunImage;
    OptionalRef<Sprite> spriteCompanyIcon;
    OptionalRef<Picture> textureSkillIcon;
    OptionalRef<SpriteGrade> skillTier;
    OptionalRef<Label> labelGunName;
    OptionalRef<Label> labelGunLevel;
    OptionalRef<Label> labelGunCount;
    OptionalRef<Slider> progressGunUpgrade;
    OptionalRef<Slider> progressGunUpgradeAddCount;
    OptionalRef<GunSpriteGrade> gunSpriteGradeBackGround;
    OptionalRef<GunLabelGrade> gunLabelGradeGunName;
    OptionalRef<GunLabelGrade> gunLabelGradeGunLevel;
    OptionalRef<SceneObject> pivotGunSlot;
    OptionalRef<SceneObject> objectUpgrade;
    OptionalRef<Label> labelDPS;
    OptionalRef<SceneObject> objectGauge;
    OptionalRef<ObjectSelector> objectLevelSelector;

    Shared<MasterData::WAS_GunInfo> _curWASGunInfo;
    Shared<MasterData::MasterGunInfo> _curMasterGunInfo;
    OptionalRef<GunSlotIcon> gunSlotIcon;
    GunSlotCheckType _currentGunSlotCheckType = GunSlotCheckType::None;
    uint32_t _slotCheckVar = 0;

    ENGINE_COMPONENT(GunIcon, Component, templateGunSlot, textureGunImage, spriteCompanyIcon, textureSkillIcon,
                     skillTier, labelGunName, labelGunLevel, labelGunCount, progressGunUpgrade,
                     progressGunUpgradeAddCount, gunSpriteGradeBackGround, gunLabelGradeGunName, gunLabelGradeGunLevel,
                     pivotGunSlot, objectUpgrade, labelDPS, objectGauge, objectLevelSelector, gunSlotIcon)
};

/// Makes the shared gun card where it stands.
class GunIconTemplate : public TemplateHolder<GunIcon> {
    ENGINE_COMPONENT(GunIconTemplate, TemplateHolder)
};

namespace ZantoGunUI {
/// Marks the part of a layout that offers the upgrade.
class SelectUpgrade : public Component {
    ENGINE_COMPONENT(SelectUpgrade, Component)
};
} // namespace ZantoGunUI
