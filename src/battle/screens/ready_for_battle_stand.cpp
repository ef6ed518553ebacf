/*
 * Dresses the stands of the ready scene and runs the strip of equipped guns. A stand reads a
 * profile, sets the car and the character, then finds the body of the new model and hangs the gun
 * on its sockets. The strip opens the gun selection, sends the choice to be equipped and, on
 * success, raises the events that make the strip and the stands draw themselves again. The order
 * within a stand matters, because the gun needs the body and the body comes with the character.
 */
#include "battle/screens/ready_for_battle_stand.h"

#include "battle/flow/battle_data_convertor.h"
#include "battle/guns/hands/gun_hands.h"
#include "battle/units/zanto_animators.h"
#include "core/ceo.h"
#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "data/master/rows/guns.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/gun_tables.h"
#include "engine/anim/animator.h"
#include "lobby/armory/guns/gun_select_popup.h"
#include "lobby/crew/stands/car_stand.h"
#include "lobby/crew/stands/character_stand.h"
#include "lobby/crew/stands/npc_stands.h"
#include "net/web/local_user_data.h"
#include "net/web/records/car_records.h"
#include "net/web/records/gun_records.h"
#include "net/web/user_data.h"
#include "presentation/models/item_models.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

ENGINE_REGISTER(ReadyForBattleStand)
ENGINE_REGISTER(ReadyForPVEBattleStand)
ENGINE_REGISTER(RedyForBattleEquippedGunInfo, ChangeMainGun, ChangeSubGun, ChangeDriverGun)

namespace {

/// The opponents of the tutorial's battles: a character and its gun under the same id.
constexpr uint32_t kJackOfThirdBattle = 3001;
constexpr uint32_t kJack = 4001;

// Hangs an object on a socket with no offset, turn or scaling of its own. A missing object or
// socket leaves everything as it is, so a model without the socket is allowed.
void PlaceAt(const Ref<SceneObject>& object, const OptionalRef<SceneObject>& socket)
{
    if (!object || !socket)
        return;
    PluginUtil::AttachObject(object, socket);
    // The local values are reset after attaching, since they are measured from the new parent.
    object->SetLocalPosition({});
    object->SetLocalRotation(Quat{1, 0, 0, 0});
    object->SetLocalScale(Vec3{1});
}

/// The gun in one hand, and its moving part on that hand's own socket.
void Mount(const Ref<SceneObject>& gun, const OptionalRef<SceneObject>& hand,
           const OptionalRef<SceneObject>& partSocket)
{
    if (!hand)
        return;
    PlaceAt(gun, hand);
    // The gun takes the layer of the hand, so that a camera that draws the body draws the gun with
    // it.
    PluginUtil::SetLayerRecursive(gun, hand->layer);
    if (const Ref<GunController> controller = gun->GetComponentInChildren<GunController>(true))
        PlaceAt(controller->GetMovingGunPart(), partSocket);
}

} // namespace

// The stand of one side.

void ReadyForBattleStand::OnActivate()
{
    RadioStation::OnGunEquipped.Add(this, &ReadyForBattleStand::_OnGunEquipped);
}

void ReadyForBattleStand::OnDeactivate()
{
    RadioStation::OnGunEquipped.Remove(this, &ReadyForBattleStand::_OnGunEquipped);
}

Ref<ZantoBaseAnimator> ReadyForBattleStand::_Body() const
{
    // The body is looked up on each call and not kept, because setting a character can replace the
    // model. The result is null while there is no model.
    const Ref<SceneObject> model = characterStand->characterModel;
    return model ? model->GetComponentInChildren<ZantoBaseAnimator>() : nullptr;
}

void ReadyForBattleStand::UpdateStand(bool isEnemy)
{
    // The opponent's stand is hidden by Init and by Cancel, so it has to be switched on again
    // here.
    GetObject().SetActive(true);
    const UserData& profile = isEnemy ? static_cast<UserData&>(*EnemyUserData::Instance())
                                      : static_cast<UserData&>(*LocalUserData::Instance());
    // An opponent without a car keeps the one shown before.
    if (profile.selectedCar)
        carStand->SetCar(profile.selectedCar->car_skin_master_id);
    // The character is set before _Body is called, so that the gun goes to the new model and not
    // to the one it replaces.
    characterStand->SetBattleCharacterInfo(profile.selectedShooter);
    const Ref<ZantoBaseAnimator> body = _Body();
    const auto& mainGun = profile.selectedShooterGun1;
    // The stand poses by the gun's own id; battle bodies take its animation id.
    if (body && body->animator && mainGun)
        body->animator->SetInteger("GunType", static_cast<int>(mainGun->gun_master_id));
    // The pose is played after GunType is set and before the check for a gun, so a character
    // without a gun still takes its pose.
    characterStand->PlayReadyAnimation(isEnemy);
    if (!body || !mainGun)
        return;
    const Shared<cGunInfo> gun = BattleDataConvertor::TocGunInfo(*mainGun, GunSlot::Slot1);
    // A gun that cannot be converted, or that has no stats, is not mounted; the stand keeps its
    // character and car.
    if (gun && gun->stat)
        UpdateGun(gun->gunTemplate_assetBundleName, gun->gunTemplate, body, gun->stat->gunHandType,
                  LoadedAssetType::InGameAsset);
}

void ReadyForBattleStand::UpdateStandToJack()
{
    GetObject().SetActive(true);
    // The third tutorial battle uses 3001, and any other state of the tutorial falls to 4001. The
    // one id picks both the character and the row of its gun.
    const uint32_t id =
        TutorialManager::Instance()->PlayingTutorialID() == TutorialID::BATTLE_03 ? kJackOfThirdBattle : kJack;
    characterStand->SetBattleJackCharacter(id);
    const auto row = CSVManager::Instance()->gunNpcTable->GetInfo(id);
    if (const Ref<ZantoBaseAnimator> body = _Body(); body && row)
        UpdateGun(row->Prefab_AssetBundleName, row->Prefab, body, GunHandFireType::SingleFire,
                  LoadedAssetType::InGameAsset);
}

void ReadyForBattleStand::TrigSearchAnimation()
{
    characterStand->TrigSearchAnimation();
}

void ReadyForBattleStand::SetCharacterToCar()
{
    PluginUtil::SetLayerRecursive(Ref<SceneObject>{carStand->GetObject()}, GetObject().layer);
    // Without a car, or with a car that lacks the socket, the character stays where it stands.
    const Ref<SceneObject> car = carStand->car;
    const Ref<SceneObject> seat = car ? car->FindDescendant("Socket_Passenger") : nullptr;
    if (seat)
        PluginUtil::AttachObject(Ref<SceneObject>{characterStand->GetObject()}, seat);
}

void ReadyForBattleStand::UpdateGun(const std::string& gunBundleName, const std::string& gunAssetName,
                                    const Ref<ZantoBaseAnimator>& zantoAnimator, GunHandFireType gunHandType,
                                    LoadedAssetType assetType)
{
    const Ref<SceneObject> gun = ItemModels::CreateGun(gunBundleName, gunAssetName, assetType);
    if (!gun || !zantoAnimator)
        return;
    Mount(gun, zantoAnimator->weaponBone, zantoAnimator->weaponPartBone);
    // Dual fire puts a copy of the same gun in the left hand, with that hand's own socket for the
    // moving part.
    if (gunHandType == GunHandFireType::DualFire)
        Mount(engine::Instantiate(gun), zantoAnimator->weaponBone_left, zantoAnimator->weaponPartBone_left);
}

// The stand of a mission's opponents.

void ReadyForPVEBattleStand::UpdateStand(uint32_t carID, uint32_t npcID1, uint32_t npcID2, uint32_t npcID3,
                                         ZANTO::PVE mode)
{
    using enum ZANTO::PVE;
    // Models of an earlier mission are removed first, so that a mission with fewer opponents does
    // not show the old ones.
    for (const Ref<NPCStand>& stand : {npcStand1, npcStand2, npcStand3, bossStand}) {
        if (stand->characterModel)
            stand->characterModel->Destroy();
    }
    GetObject().SetActive(true);
    switch (mode) {
    case TableBattle:
    case Story_Minions:
    case Event_Minions:
        carStand->SetCar(carID);
        // The ids decide how many stands are used, and 0 means no opponent. Ids 11, 12 and 13 use
        // stands 1, 2 and 3; 11, 12 and 0 use stands 1 and 3; 11, 0 and 0 use stand 1 with pose 2.
        // If the first id is 0, no stand is posed.
        if (npcID1 != 0 && npcID2 != 0 && npcID3 != 0) {
            npcStand1->PlayReadyAnimation(1);
            npcStand2->PlayReadyAnimation(2);
            npcStand3->PlayReadyAnimation(3);
        } else if (npcID1 != 0 && npcID2 != 0) {
            npcStand1->PlayReadyAnimation(1);
            npcStand3->PlayReadyAnimation(3);
        } else if (npcID1 != 0) {
            npcStand1->PlayReadyAnimation(2);
        }
        break;
    case Boss:
    case Event_Boss:
        carStand->SetCar(carID);
        bossStand->PlayReadyAnimation(1);
        break;
    case Event_Truck: truckStand->SetCar(carID); break;
    default: break;
    }
}

// The strip of guns.

void RedyForBattleEquippedGunInfo::OnActivate()
{
    // Drawing at once catches up with changes made while the strip was inactive and heard no
    // events.
    _UpdateUI();
    // A box opened from the screen brings cards of the guns on the strip, whose counts follow at once.
    RadioStation::OnUserDataUpdated.Add(this, &RedyForBattleEquippedGunInfo::_OnUserDataUpdated);
}

void RedyForBattleEquippedGunInfo::OnDeactivate()
{
    RadioStation::OnUserDataUpdated.Remove(this, &RedyForBattleEquippedGunInfo::_OnUserDataUpdated);
}

void RedyForBattleEquippedGunInfo::_UpdateUI()
{
    const auto user = LocalUserData::Instance();
    UpdateGuns(user->selectedShooterGun1, user->selectedShooterGun2, user->selectedDriverGun);
}

void RedyForBattleEquippedGunInfo::ChangeMainGun()
{
    // The slot is remembered because the choice comes back later, through a callback that carries
    // the gun but not the slot.
    _selectedSlot = GunSlot::Slot1;
    _OnChangeGun();
}

void RedyForBattleEquippedGunInfo::ChangeSubGun()
{
    _selectedSlot = GunSlot::Slot2;
    _OnChangeGun();
}

void RedyForBattleEquippedGunInfo::ChangeDriverGun()
{
    _selectedSlot = GunSlot::SlotDriver;
    _OnChangeGun();
}

void RedyForBattleEquippedGunInfo::_OnChangeGun()
{
    PopupManager::Open<GunSelectPopup>(GunSelectPopupData(GUN_SELECT_POPUP_TYPE::CHANGE_GUN, Any{_selectedSlot},
                                                          {this, &RedyForBattleEquippedGunInfo::OnSelectChangeGun},
                                                          true));
}

void RedyForBattleEquippedGunInfo::OnSelectChangeGun(const std::vector<GunSelectInfo>& selectList)
{
    // An empty selection means that nothing was picked, so no request is sent and the slot keeps
    // its gun.
    if (selectList.empty())
        return;
    SendEquipGun(selectList.front().gun_master_id, _selectedSlot,
                 {this, &RedyForBattleEquippedGunInfo::EquipGunSuccess});
}

void RedyForBattleEquippedGunInfo::EquipGunSuccess()
{
    // The profile event goes out before the gun event, so listeners that count cards are current
    // by the time the stands dress themselves again.
    RadioStation::UserDataUpdated();
    RadioStation::GunEquipped();
    _UpdateUI();
    CEO::Instance()->ShowLoadingIndicator(false);
    SimpleInfoPopup::ShowInfo("Label_Notification_Gun_Change");
}
