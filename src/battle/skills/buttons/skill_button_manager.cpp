/*
 * Moves the battle's skill buttons between a hidden store under the manager and the slots where
 * the player sees them. Registering makes a button and parks it inactive; Show hangs it in a free
 * slot of the asked kind, and Hide brings it back. A slot's own button reference marks it as
 * taken, so it has to change together with the visible list. The gauge component at the end stands
 * apart and only reads cooldown numbers.
 */
#include "battle/skills/buttons/skill_button_manager.h"

#include "battle/flow/item_manager.h"
#include "battle/skills/buttons/skill_buttons.h"
#include "battle/skills/driver_fire_skill.h"
#include "battle/units/shooters/driver.h"
#include "core/object_pool.h"
#include "data/assets/resource_manager.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/skill_tables.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"

ENGINE_REGISTER(SkillButtonManager)
ENGINE_REGISTER(SkillButtonPositionSet)
ENGINE_REGISTER(FriendFireBtn)

namespace {

constexpr ObjectPoolData kCoolEndPool{.initSize = 3, .increasement = true, .increasementSize = 1};

// Reparenting here keeps the local placement, so an offset from the old parent would carry over;
// this puts the object exactly on its new parent at unit scale.
void ResetLocal(SceneObject& object)
{
    object.SetLocalPosition({});
    object.SetLocalRotation(Quat{});
    object.SetLocalScale(Vec3{1, 1, 1});
}

} // namespace

void SkillButtonManager::OnCreate()
{
    buttonPositions = GetObject().GetComponentsInChildren<SkillButtonPositionSet>(true);
}

void SkillButtonManager::OnLoaded_Battle()
{
    if (!coolEndEffect)
        return;
    const Ref<SceneObject> effect = coolEndEffect;
    // The check keeps a repeated load from making a second pool for the same effect.
    if (!zqObjectPoolManager::Instance()->IsAlreadyPool(effect))
        zqObjectPoolManager::Instance()->CreateUIPool(effect, Ref<SceneObject>{GetObject()}, kCoolEndPool);
}

Ref<BaseSkillButton> SkillButtonManager::RegisterSkillButton(uint32_t skillID)
{
    const Shared<SkillTable>& table = CSVManager::Instance()->skillTable;
    const auto row = table ? table->GetInfo(skillID) : nullptr;
    // A skill without a prefab name simply has no button, so this returns quietly, while a button
    // that cannot be created is logged below.
    if (!row || row->SkillBtnPrefab.empty())
        return nullptr;
    Ref<BaseSkillButton> button =
        ItemManager::Instance()->CreateSkillBtn(row->Skill_AssetBundleName, row->SkillBtnPrefab);
    if (!button) {
        Debug::LogError("Can't find skill button");
        return nullptr;
    }
    if (button->skillIcon && !row->Icon.empty())
        button->skillIcon->SetImage(row->Icon);
    button->GetObject().SetParent(Ref<SceneObject>{GetObject()}, SceneObject::Keep::LocalPlacement);
    // A button that brings its own effect keeps it; the manager's is only the fallback.
    if (coolEndEffect && !button->coolEndEffectTemplate)
        button->coolEndEffectTemplate = coolEndEffect;
    _loadedSkillButtons.push_back(button);
    button->SetActive(false);
    return button;
}

void SkillButtonManager::UnregisterSkillButton(const Ref<BaseSkillButton>& button)
{
    // Touches the loaded list only; the slot and the visible list are released by Hide.
    std::erase(_loadedSkillButtons, button);
}

void SkillButtonManager::Show(Button_Position type, const Ref<BaseSkillButton>& button)
{
    if (!button)
        return;
    for (const Ref<SkillButtonPositionSet>& slot : buttonPositions) {
        // With two throw slots, a third throw button finds both taken, falls out of the loop and
        // stays as it was.
        if (!slot || slot->type != type || slot->button)
            continue;
        button->SetActive(true);
        button->GetObject().SetParent(Ref<SceneObject>{slot->GetObject()}, SceneObject::Keep::LocalPlacement);
        ResetLocal(button->GetObject());
        slot->button = button;
        // The slot must already hold the button, because the lock reaches buttons through their
        // slots; this passes on a lock that was set earlier.
        SkillButtonLock(isLock);
        _visibleSkillButtons.push_back(button);
        return;
    }
}

void SkillButtonManager::Hide(const Ref<BaseSkillButton>& button)
{
    if (!button)
        return;
    for (const Ref<SkillButtonPositionSet>& slot : buttonPositions) {
        if (!slot || slot->button != button)
            continue;
        button->GetObject().SetParent(Ref<SceneObject>{GetObject()}, SceneObject::Keep::LocalPlacement);
        button->SetActive(false);
        slot->button = nullptr;
        std::erase(_visibleSkillButtons, button);
        return;
    }
}

void SkillButtonManager::ShowUI(bool show, bool Gun, bool Character, bool ThorwBtn)
{
    for (const Ref<BaseSkillButton>& button : _visibleSkillButtons) {
        if (button)
            button->SetActive(show);
    }
    for (const Ref<SkillButtonPositionSet>& slot : buttonPositions) {
        if (!slot)
            continue;
        // The flags act on the slots, apart from the buttons' own state: with show true and Gun
        // false, a gun button is active but its slot is not. Slots of kind None are left alone.
        switch (slot->type) {
        case Button_Position::Position_Gun: slot->SetActive(Gun); break;
        case Button_Position::Position_Character: slot->SetActive(Character); break;
        case Button_Position::Position_Throw: slot->SetActive(ThorwBtn); break;
        default: break;
        }
    }
}

void SkillButtonManager::SkillButtonLock(bool _lock)
{
    isLock = _lock;
    for (const Ref<SkillButtonPositionSet>& slot : buttonPositions) {
        if (slot && slot->button)
            slot->button->LockButton(_lock);
    }
}

// FriendFireBtn

bool FriendFireBtn::IsCoolTime() const
{
    // The skill's data takes precedence over the component's own fields. At 3 of 5 it is still
    // cooling, at 5 of 5 it is not.
    if (driverSkillData)
        return driverSkillData->coolTimeNow < driverSkillData->coolTimeMax;
    return curCoolTime < maxCoolTime;
}

void FriendFireBtn::OnFrame()
{
    if (driver && driverSkillData && gauge && driverSkillData->coolTimeMax > 0)
        gauge->SetFillAmount(driverSkillData->coolTimeNow / driverSkillData->coolTimeMax);
}
