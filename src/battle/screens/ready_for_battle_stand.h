#pragma once

#include "core/prelude.h"
#include "data/assets/loaded_asset.h"
#include "data/battle/gun_info.h"
#include "engine/base/enum.h"
#include "lobby/armory/guns/equipped_guns.h"

class CarStand;
class CharacterStand;
class NPCStand;
class ZantoBaseAnimator;
struct GunSelectInfo;

namespace ZANTO {
/// The kinds of mission whose opponents a stand can show.
ENGINE_ENUM(PVE, None, TableBattle, Boss, Story_Minions, Event_Boss, Event_Minions, Event_Truck);
} // namespace ZANTO

/// One side of the ready scene: a car, and the character in front of it in the battle-ready pose, holding the main
/// gun, from the player's profile or the opponent's.
class ReadyForBattleStand : public Component {
public:
    void UpdateStand(bool isEnemy);
    /// The opponent of the tutorial's first battles.
    void UpdateStandToJack();
    void TrigSearchAnimation();
    /// Puts the character in the car's passenger seat.
    void SetCharacterToCar();

    Ref<CarStand> carStand;
    Ref<CharacterStand> characterStand;

private:
    /// Puts a gun model in the body's right hand, its moving part on the hand's own socket; a dual gun gets a second
    /// copy in the left hand.
    static void UpdateGun(const std::string& gunBundleName, const std::string& gunAssetName,
                          const Ref<ZantoBaseAnimator>& zantoAnimator, GunHandFireType gunHandType,
                          LoadedAssetType assetType);
    void OnActivate() override;
    void OnDeactivate() override;
    void _OnGunEquipped() { UpdateStand(false); }
    Ref<ZantoBaseAnimator> _Body() const;

    ENGINE_COMPONENT(ReadyForBattleStand, Component, carStand, characterStand)
};

/// The opponents of a mission: a car or a truck, and up to three characters or a boss. No screen opens it now.
class ReadyForPVEBattleStand : public Component {
public:
    void UpdateStand(uint32_t carID, uint32_t npcID1, uint32_t npcID2, uint32_t npcID3, ZANTO::PVE mode);

    Ref<CarStand> carStand;
    Ref<CarStand> truckStand;
    Ref<NPCStand> npcStand1, npcStand2, npcStand3;
    Ref<NPCStand> bossStand;

private:
    /// The characters of the mission are not built from their ids: the stands only take their places.
    void _SetStand(uint32_t npcID, const Ref<NPCStand>& stand, bool isBoss) {}

    ENGINE_COMPONENT(ReadyForPVEBattleStand, Component, carStand, truckStand, npcStand1, npcStand2, npcStand3,
                     bossStand)
};

/// The strip of the three equipped guns on the search screen, where a slot's gun can be changed before searching.
class RedyForBattleEquippedGunInfo : public EquippedGuns {
public:
    void ChangeMainGun();
    void ChangeSubGun();
    void ChangeDriverGun();
    void OnSelectChangeGun(const std::vector<GunSelectInfo>& selectList);
    void EquipGunSuccess();

protected:
    virtual void _UpdateUI();
    virtual void _OnChangeGun();

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void _OnUserDataUpdated() { _UpdateUI(); }

    GunSlot _selectedSlot = GunSlot::NONE;

    ENGINE_COMPONENT(RedyForBattleEquippedGunInfo, EquippedGuns)
};
