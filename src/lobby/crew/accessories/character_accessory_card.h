#pragma once

#include "data/master/defs/defs_character.h"
#include "ui/template_holder.h"
#include "ui/widgets.h"

namespace MasterData {
struct MasterAcc;
struct WAS_CharacterAcc;
} // namespace MasterData
class ObjectSelector;

/// Which accessory goes where: the data of the equip, select and information popups.
struct CharacterAccessoryEquipData {
    uint32_t characterID = 0;
    CharacterAccessorySlotNumber slotNumber = CharacterAccessorySlotNumber::None;
    uint32_t accessoryID = 0;
};

/// One accessory as a card: its icon framed by rarity, its level and cards for one that is owned, and a mark while
/// it is worn.
class CharacterAccessoryCard : public Component {
public:
    /// With `useGrayScale` an accessory not owned is drawn grey; without it the grey state is left alone.
    void UpdateMyAccessoryCard(uint32_t accID, bool useGrayScale);
    Shared<MasterData::WAS_CharacterAcc> GetCurrentAccessory() const;
    virtual void EnableGauge(bool enable);

    Shared<MasterData::MasterAcc> MasterAccessory;
    bool IsMyCard = false;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void _OnAccessoryUpdate(uint32_t accID);
    void _Redraw();

    Ref<Sprite> icon;
    Ref<Sprite> grade;
    Ref<Label> levelLabel;
    OptionalRef<Slider> gauge;
    OptionalRef<Label> gaugeLabel;
    Ref<SceneObject> equippedMark;

    uint32_t _accID = 0;
    bool _useGrayScale = true;

    ENGINE_COMPONENT(CharacterAccessoryCard, Component, icon, grade, levelLabel, gauge, gaugeLabel, equippedMark)
};

class AccessoryCardTemplate : public TemplateHolder<CharacterAccessoryCard> {
    ENGINE_COMPONENT(AccessoryCardTemplate, TemplateHolder)
};
