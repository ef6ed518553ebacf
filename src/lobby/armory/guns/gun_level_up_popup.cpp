/*
 * Presents the result of a level-up that has already been applied: stat rows count up one by one,
 * then a skill change if the new level brings one, then the company's friendship gain. PlayCountUp
 * is the single routine that leads through these stages, and it pauses in _WaitForTap until
 * waitGunCompany is cleared. OnOpenEnter must run first, since it loads the gun's record and hides
 * every panel that the routine later reveals. The music is lowered for the presentation and
 * restored at its end or on closing.
 */
#include "lobby/armory/guns/gun_level_up_popup.h"

#include "core/plugin_util.h"
#include "core/util.h"
#include "data/master/master_table.h"
#include "data/master/master_table_classified.h"
#include "data/master/rows/guns.h"
#include "lobby/armory/companies/gun_company.h"
#include "lobby/armory/guns/gun_icon.h"
#include "lobby/armory/guns/gun_skill_ui.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"
#include "presentation/sound/bgm_manager.h"
#include "presentation/sound/sound_manager.h"

#include <algorithm>

ENGINE_REGISTER(GunLevelUpPopup, CountUp, OnPassGunCompany)

namespace {

/// Half the music while the result plays, or all of it again.
void _Music(bool down)
{
    if (const auto music = SoundManager::Instance()->BGM)
        music->VolumeDown(down);
}

} // namespace

void GunLevelUpPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    _levelUpdata = data.Get<GunLevelUpPopupData>();
    // Both flags may be left over from an earlier showing; a stale _presented would make the first
    // tap close the popup.
    waitGunCompany = false;
    _presented = false;
    currentGunInfo = LocalUserData::Instance()->GetGunInfo(_levelUpdata->gunMasterID);
    if (!loadedGunIcon)
        loadedGunIcon = PluginUtil::Instantiate(templateGunIcon, pivotGunIcon);
    loadedGunIcon->UpdateGunIcon(currentGunInfo, GunIcon::GunSlotCheckType::None, 0);
    for (const Ref<SceneObject>& hidden :
         {objectDamage, objectDecrement, objectMagazine, objectFirerate, objectGunStat})
        hidden->SetActive(false);
    gunSkill->GetObject().SetActive(false);
    gunCompany->GetObject().SetActive(false);
    if (objectTapHint)
        objectTapHint->SetActive(false);
    PopupBase::OnOpenEnter(data, open);
}

void GunLevelUpPopup::OnCloseEnter()
{
    // However the presentation ended, the music comes back.
    StopRoutine("PlayCountUp");
    _Music(false);
}

// Leaves at any stage; OnCloseEnter then stops the routine.
void GunLevelUpPopup::OnEventCustomBackBtn()
{
    waitGunCompany = false;
    Close();
}

// One tap handler with two meanings: during the presentation it releases the current pause, and
// after it, it closes the popup. A tap while no pause is active has no effect.
void GunLevelUpPopup::OnPassGunCompany()
{
    if (_presented)
        return Close();
    waitGunCompany = false;
}

void GunLevelUpPopup::CountUp()
{
    // Stopping first keeps a repeated call from running two presentations over the same labels.
    StopRoutine("PlayCountUp");
    StartRoutine(PlayCountUp(), "PlayCountUp");
}

// Counts one stat from its old to its new value. Going from 120 to 135, the label shows 120,
// waits, bounces up by 15, settles on 135 and the added label reads +15. From 120 to 120 it stops
// after the wait, and the added label stays hidden.
Routine GunLevelUpPopup::_CountRow(Ref<SceneObject> row, Ref<Label> label, Ref<Label> added, float newValue,
                                   float oldValue)
{
    row->SetActive(true);
    // Only the counting groups its digits.
    label->SetText(FormatValue(oldValue));
    co_await engine::Seconds(timeStatWait);
    const float gain = newValue - oldValue;
    if (gain <= 0)
        co_return;
    co_await StartRoutine(
        Util::BounceLabel(timeStatUp, static_cast<float>(countBounce), label, scaleBounce, oldValue, gain));
    label->SetText(FormatValue(newValue, "N0"));
    added->GetObject().SetActive(true);
    added->SetText(Format("+{0}", gain));
}

// The flag is raised before the wait begins, and OnPassGunCompany lowers it.
Routine GunLevelUpPopup::_WaitForTap()
{
    waitGunCompany = true;
    if (objectTapHint)
        objectTapHint->SetActive(true);
    co_await engine::Until([this] { return !waitGunCompany; });
    if (objectTapHint)
        objectTapHint->SetActive(false);
}

Routine GunLevelUpPopup::PlayCountUp()
{
    // Returns before the music is touched, so nothing has to be restored.
    if (!currentGunInfo)
        co_return;
    _Music(true);
    for (const Ref<Label>& added : {labelDamageAdd, labelFirerateAdd, labelStabilityAdd, labelArmorPierceAdd})
        added->GetObject().SetActive(false);
    objectGunStat->SetActive(true);

    const Shared<MasterData::WAS_GunInfo> gun = currentGunInfo;
    const auto table = MasterTable::Instance();
    const auto now = gun->MasterGun();
    // The row of the level just left: for a gun now at level 5 this is level 4. If either row is
    // missing, the stat rows are skipped and the presentation goes on.
    const auto prev = table->GetMasterGunInfo(gun->gun_master_id, gun->gun_level - 1);
    if (now && prev) {
        co_await StartRoutine(
            _CountRow(objectDamage, labelDamage, labelDamageAdd, gun->GetBaseStat(GunStatType::DAMAGE), prev->Damage));
        co_await StartRoutine(_CountRow(objectFirerate, labelFirerate, labelFirerateAdd,
                                        gun->GetBaseStat(GunStatType::FIRERATE), prev->Firerate));
        // The object names do not match their content: objectDecrement holds the stability row,
        // and objectMagazine the armor pierce row.
        co_await StartRoutine(
            _CountRow(objectDecrement, labelStability, labelStabilityAdd, now->Stability, prev->Stability));
        co_await StartRoutine(_CountRow(objectMagazine, labelArmorPierce, labelArmorPierceAdd,
                                        gun->GetBaseStat(GunStatType::PIERCING), prev->Piercing));
    }
    co_await StartRoutine(_WaitForTap());

    objectGunStat->SetActive(false);
    const auto* skillLevels =
        MasterTableClassified::Instance()->player_gun_skillLevel_classified.Find(gun->gun_master_id);
    // The skill stage appears only at levels listed for this gun. With levels 3 and 6 listed,
    // reaching 6 shows it and reaching 5 goes straight on to the company.
    if (skillLevels && std::ranges::find(*skillLevels, gun->gun_level) != skillLevels->end()) {
        gunSkill->GetObject().SetActive(true);
        gunSkill->UpdateSKillChange(now, prev);
        co_await StartRoutine(_WaitForTap());
        gunSkill->GetObject().SetActive(false);
    }

    gunCompany->GetObject().SetActive(true);
    // Without a master row, the company is taken from the owned record.
    const uint32_t company = now ? now->Company_TGunCompany_ID : gun->gun_company_master_id;
    co_await gunCompany->StartRoutine(
        gunCompany->PlayGunCompanyFriendshipChange(company, _levelUpdata->increaseFriendshipPoint));
    _Music(false);
    // Set only after the company stage has finished, so a tap during it cannot close the popup
    // early.
    _presented = true;
    if (objectTapHint)
        objectTapHint->SetActive(true);
}
