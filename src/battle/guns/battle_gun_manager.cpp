/*
 * Builds a shooter's guns, keeps them by slot and passes input to the selected one. Set-up runs
 * from CreateGuns, which fills the slots, through AttachGun, which ties a gun to the hand sockets,
 * to Init, which prepares the guns and enables the one in Slot1. On each frame the target is
 * brought up to date, and while the aim is locked the direction is worked out afresh from the
 * muzzle to the target's core. A relayed aim point takes another way, through SettleAim, and the
 * last of the two to be written is what the gun fires along.
 */
#include "battle/guns/battle_gun_manager.h"

#include "battle/flow/item_manager.h"
#include "battle/guns/bullet_gun.h"
#include "battle/guns/gun_battle.h"
#include "battle/guns/gun_command_ex.h"
#include "battle/guns/hands/gun_hands.h"
#include "battle/guns/hits/bullet_board.h"
#include "battle/roster/player.h"
#include "battle/units/cars/car_body_effects.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/zanto_animators.h"
#include "core/debug.h"

ENGINE_REGISTER(BattleGunManager)

namespace {

constexpr char kRightHandDummy[] = "Dummy_WeaponHandR";
constexpr char kLeftHandDummy[] = "Dummy_WeaponHandL";

// Searches depth first and returns the first match, so a deep match under an early child wins over
// a direct child further on. The root's own name is not tested.
Ref<SceneObject> FindDescendant(const SceneObject& root, std::string_view name)
{
    for (const Ref<SceneObject>& child : root.Children()) {
        if (child->name == name)
            return child;
        if (const Ref<SceneObject> found = FindDescendant(*child, name))
            return found;
    }
    return {};
}

} // namespace

BattleGunManager::BattleGunManager() = default;

void BattleGunManager::OnCreate()
{
    SkillFsm = SceneObject::Create("SkillFsm", Ref<SceneObject>{GetObject()});
}

// Toggles between the first two slots. With one gun the answer is Slot1 again, so a swap reselects
// the same gun. Only the number of guns is looked at, which relies on the slots being filled from
// Slot1 up.
GunSlot BattleGunManager::GetNexGuntSlot() const
{
    if (curSlot == GunSlot::Slot1)
        return GunCount() >= 2 ? GunSlot::Slot2 : GunSlot::Slot1;
    return GunSlot::Slot1;
}

void BattleGunManager::CreateGuns(const std::vector<Shared<cGunInfo>>& gunInfos, const Ref<ShooterBase>& owner)
{
    for (const Shared<cGunInfo>& info : gunInfos) {
        // A gun that cannot be made leaves its slot out of the map and the rest are still created,
        // so lookups by slot must allow for none.
        if (const Ref<GunBase> gun = CreateGun(info, owner))
            _AddGun(info->slot, gun);
    }
}

Ref<GunBase> BattleGunManager::CreateGun(const Shared<cGunInfo>& info, const Ref<ShooterBase>& owner)
{
    Ref<SceneObject> model;
    // The call gives two results, the gun and, through the second argument, its model. Both are
    // needed below, so a gun that came without a model is destroyed before the method gives up.
    Ref<GunBase> gun = ItemManager::Instance()->CreateBattleGun(info, model);
    if (!gun || !model) {
        Debug::LogError(Format("[Gun] gun {0} cannot be made and is left out", info->ID));
        if (gun)
            gun->GetObject().Destroy();
        return {};
    }
    gun->Owner = owner;
    gun->OwnerManager = this;
    if (const Ref<ZANTO::Player> player = owner ? owner->player() : nullptr)
        gun->noTremor = player->GetComponentInChildren<NoTremor>(true);
    gun->SetGun(model, info);
    gun->gunController->AddGun(GunHandType::RightHand, model);
    gun->gunController->AddDualGun();
    gun->InitializeAudioComponents();
    gun->GetObject().SetParent(Ref<SceneObject>{GetObject()}, SceneObject::Keep::LocalPlacement);
    const Ref<GunController>& hand = gun->gunController->controllers[GunHandType::RightHand];
    // The moving part hangs from the animator's weapon bone, and its local transform is reset so
    // that it sits exactly on the bone. If any link in this chain is absent, the part stays where
    // the model has it.
    if (owner && owner->zantoAnimator && owner->zantoAnimator->weaponPartBone && hand && hand->objectMovingGunPart) {
        hand->objectMovingGunPart->SetParent(owner->zantoAnimator->weaponPartBone, SceneObject::Keep::LocalPlacement);
        hand->objectMovingGunPart->ResetLocalTransform();
    }
    if (gun->gunStat)
        gun->gunStat->GetObject().name = "MyGun";
    return gun;
}

void BattleGunManager::_AddGun(GunSlot slot, const Ref<GunBase>& gun)
{
    // The first gun in a slot keeps it; a later one for the same slot is not stored.
    if (guns.contains(slot)) {
        Debug::Log("[Gun]", "Already has same slot");
        return;
    }
    gun->slot = slot;
    guns.Add(slot, gun);
    // Stored guns start disabled, and SetGunSlot enables the one that is selected.
    gun->Enable(false);
}

// Selects by gun ID and does not enable the gun, which is left to SetGunSlot. An ID that no gun
// has leaves the selection as it was.
void BattleGunManager::AttachGun(uint32_t gunIdx)
{
    for (const auto& [slot, gun] : guns) {
        if (gun && gun->gunInfo && gun->gunInfo->ID == gunIdx) {
            selectedGunBase = gun;
            curSlot = gun->gunInfo->slot;
            _AttachGun(gun);
            return;
        }
    }
}

void BattleGunManager::_AttachGun(const Ref<GunBase>& gun)
{
    if (!Owner)
        return;
    // The sockets are looked up once and kept on the owner, so attaching a second gun reuses them.
    // A hand whose socket is not found is passed over.
    if (!Owner->weaponSocket[GunHandType::RightHand])
        Owner->weaponSocket[GunHandType::RightHand] = FindDescendant(GetObject(), kRightHandDummy);
    if (!Owner->weaponSocket[GunHandType::LeftHand])
        Owner->weaponSocket[GunHandType::LeftHand] = FindDescendant(GetObject(), kLeftHandDummy);
    if (Owner->weaponSocket[GunHandType::RightHand])
        gun->gunController->Hand(GunHandType::RightHand, Owner->weaponSocket[GunHandType::RightHand]);
    if (Owner->weaponSocket[GunHandType::LeftHand])
        gun->gunController->Hand(GunHandType::LeftHand, Owner->weaponSocket[GunHandType::LeftHand]);
    // The callback goes to the manager rather than to the gun, so after a swap the animator's
    // sounds reach the gun then selected.
    if (Owner->zantoAnimator)
        Owner->zantoAnimator->playSoundCallback = Callback<int>{this, &BattleGunManager::PlaySound};
}

void BattleGunManager::Init()
{
    PrepareGuns();
    // Slot1 is selected only after this call, so the muzzle it reads belongs to the gun that
    // AttachGun chose.
    InitAim();
    SetGunSlot(GunSlot::Slot1);
}

void BattleGunManager::PrepareGuns()
{
    for (const Ref<GunBase>& gun : Guns())
        gun->PrepareGun();
    PreLoadPoolData();
}

void BattleGunManager::PreLoadPoolData()
{
    for (const Ref<GunBase>& gun : Guns()) {
        if (gun->gunController)
            gun->gunController->PreloadPoolObject();
    }
}

// Gives an AI shooter a first direction towards its target's position. OnFrame, when the aim is
// locked, uses the target's core instead.
void BattleGunManager::InitAim()
{
    if (!Owner || !Owner->AI || !_lastTarget || !selectedGunBase)
        return;
    if (const Ref<SceneObject> muzzle = selectedGunBase->GetNowGunMuzzle())
        SetAim(_lastTarget->GetObject().Position() - muzzle->Position());
}

void BattleGunManager::Ready()
{
    if (selectedGunBase) {
        selectedGunBase->UpdateGunAIData();
        GunCommandEx::cmd_Gun_Idle(selectedGunBase, true);
    }
    for (const Ref<GunBase>& gun : Guns())
        gun->OnStart();
}

void BattleGunManager::SetGunSlot(GunSlot slot)
{
    const Ref<GunBase>* gun = guns.Find(slot);
    if (!gun || !*gun)
        return;
    // An empty slot has returned by now, so the gun in hand is never given up for nothing. The old
    // gun is disabled before the new one is enabled; in the other order, reselecting the same gun
    // would leave it disabled.
    curSlot = slot;
    if (selectedGunBase)
        selectedGunBase->Enable(false);
    selectedGunBase = *gun;
    selectedGunBase->Enable(true);
    if (gunSwapUI)
        GunBattle::SwapWidgetChangeEnd(gunSwapUI, slot);
}

void BattleGunManager::ChangeGuntSlot()
{
    SetGunSlot(GetNexGuntSlot());
    // The selection has already changed, so this reaches the gun now in hand.
    if (selectedGunBase)
        selectedGunBase->SwapOut();
}

Ref<GunBase> BattleGunManager::GetNextGun() const
{
    return GetGun(GetNexGuntSlot());
}

uint32_t BattleGunManager::GetNextGunId() const
{
    const Ref<GunBase> next = GetNextGun();
    return next && next->gunInfo ? next->gunInfo->ID : 0;
}

GunSlot BattleGunManager::GetNextSlot(GunSlot slot) const
{
    const int next = static_cast<int>(slot) + 1;
    // With two guns, slot value 1 gives 2, while value 2 gives 3, which is over the count and
    // wraps to Slot1.
    return GunCount() >= next ? static_cast<GunSlot>(next) : GunSlot::Slot1;
}

Ref<GunBase> BattleGunManager::GetGun(int32_t id) const
{
    // Checked before the cast below, which would turn -1 into 4294967295.
    if (id < 0)
        return {};
    for (const auto& [slot, gun] : guns) {
        if (gun && gun->gunInfo && gun->gunInfo->ID == static_cast<uint32_t>(id))
            return gun;
    }
    return {};
}

Ref<GunBase> BattleGunManager::GetGun(GunSlot slot) const
{
    return guns.ValueOr(slot);
}

Ref<GunBase> BattleGunManager::GetOtherGun(int32_t id) const
{
    for (const auto& [slot, gun] : guns) {
        // Compared as 64-bit signed values, so a negative id equals no gun's ID and the first gun
        // is returned.
        if (gun && gun->gunInfo && static_cast<int64_t>(gun->gunInfo->ID) != id)
            return gun;
    }
    return {};
}

// The list is a copy, so a call made on a gun while looping over it may change the map without
// upsetting the loop.
std::vector<Ref<GunBase>> BattleGunManager::Guns() const
{
    std::vector<Ref<GunBase>> all;
    for (const auto& [slot, gun] : guns) {
        if (gun)
            all.push_back(gun);
    }
    return all;
}

void BattleGunManager::Trigger()
{
    if (selectedGunBase)
        selectedGunBase->Trigger();
}

void BattleGunManager::Detrigger()
{
    if (selectedGunBase)
        selectedGunBase->DeTrigger();
}

void BattleGunManager::End()
{
    if (selectedGunBase)
        GunCommandEx::cmd_Gun_Detrigger(selectedGunBase, true);
}

void BattleGunManager::ThrowGun()
{
    if (selectedGunBase)
        selectedGunBase->gunController->ThrowGun();
}

void BattleGunManager::BlowUpGun(bool enable)
{
    if (!selectedGunBase)
        return;
    if (enable)
        selectedGunBase->gunController->BlowUpGun(GunBattle::RunnerVelocityOf(Owner));
    else
        selectedGunBase->gunController->ResetBlowUpGun();
}

void BattleGunManager::PlaySound(int32_t type)
{
    if (selectedGunBase)
        selectedGunBase->PlaySound(type);
}

void BattleGunManager::OnEndBattle()
{
    for (const Ref<GunBase>& gun : Guns())
        gun->OnEnd();
}

void BattleGunManager::aimTarget(const Ref<Unit>& unit)
{
    // Without this return, aiming again at the same unit would go through removing and adding its
    // listener for nothing.
    if (unit == _lastTarget)
        return;
    if (_lastTarget)
        _lastTarget->eventCallbackHandler.EraseEvent(BATTLE_EVENT_TYPE::DIE,
                                                     Callback<float>{this, &BattleGunManager::_OnTargetDie});
    // Null or a dead player's unit leaves no target at all; the old target's listener is already
    // gone by this point.
    if (!unit || GunBattle::PlayerIsDead(*unit)) {
        _lastTarget = nullptr;
        return;
    }
    unit->eventCallbackHandler.AddEvent(BATTLE_EVENT_TYPE::DIE, Callback<float>{this, &BattleGunManager::_OnTargetDie});
    _lastTarget = unit;
}

void BattleGunManager::_OnTargetDie(float)
{
    // The listener stays on the dead unit.
    _lastTarget = nullptr;
}

void BattleGunManager::TargetAim()
{
    if (!_lastTarget && Owner && Owner->AI)
        aimTarget(GunBattle::SensorTargetOf(*Owner));
    // Goes through aimTarget so that the death listener is removed too. The sensor was asked
    // above, so an AI shooter looks for a replacement at the next call.
    if (_lastTarget && GunBattle::PlayerIsDead(*_lastTarget))
        aimTarget(nullptr);
    // A driver at the wheel cannot be struck: his car's body is round him, and its hit points show where his gauge
    // does not until he is out. A target drawn from the rival's units, or one who has sat down since he was hit, is
    // his car, so that a grenade thrown at what the gun aims at lands on what it can hurt.
    if (_lastTarget)
        if (const Ref<Unit> car = GunBattle::CarAroundSeatedDriver(*_lastTarget))
            aimTarget(car);
    // A wreck takes no more harm, and a duel's crew fights on from it: the aim passes from the wreck to its gunner, so
    // that what is thrown or fired at the target strikes what can still fall.
    if (_lastTarget)
        if (const Ref<Unit> gunner = GunBattle::GunnerOnWreck(*_lastTarget))
            aimTarget(gunner);
}

void BattleGunManager::OnFrame()
{
    TargetAim();
    if (!lockTargetAim || !_lastTarget || !selectedGunBase)
        return;
    const Ref<SceneObject> core = _lastTarget->GetTargetCoreTranform();
    const Ref<SceneObject> muzzle = selectedGunBase->GetNowGunMuzzle();
    if (core && muzzle)
        SetAim(core->Position() - muzzle->Position());
}

bool BattleGunManager::SettleAim()
{
    // Reading the flag also clears it, so each relayed point is used at most once.
    if (!std::exchange(_relayed, false))
        return false;
    const Vec3 point = _relayedPoint;
    // The point counts as settled even when it cannot be used: it is dropped and the former
    // direction stays.
    if (!_lastTarget || !selectedGunBase)
        return true;
    // The target's board and the muzzle are only looked at, so they are borrowed rather than copied: a peer's aim
    // settles once a frame for every gunner that it relays.
    const ZANTO::Player* player = _lastTarget->player().Get();
    const BulletBoard* board = player ? player->bulletBoard.Get() : nullptr;
    const GunControlManager* hands = selectedGunBase->gunController.Get();
    const SceneObject* muzzle = hands ? hands->NowMuzzleObject() : nullptr;
    // The point is turned from board to world space first. If it lands at (10, 0, 0) with the
    // muzzle at (2, 0, 0), the direction is (8, 0, 0), left unnormalised.
    if (board && muzzle)
        _aimDirection = board->GetObject().ToWorld(point) - muzzle->Position();
    return true;
}
