/*
 * Fills and steers three popups, each of which reads its data in OnOpenEnter before handing on to
 * PopupBase. The unlock effect keeps its data, because placing TargetPos and showing the opened
 * button come later, in step with the events sent to unlockFSM. The league popup holds a queue of
 * guns and uses it up from the front, one for each call of ShowNextGun. The lock popup only puts
 * two texts into its labels.
 */
#include "lobby/shell/guides/contents_unlock_popups.h"

#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/guns.h"
#include "data/master/rows/lobby.h"
#include "data/master/rows/skills.h"
#include "engine/graph/state_graph.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "lobby/armory/guns/gun_icon.h"

ENGINE_REGISTER(ContentsUnlockEffectPopup, OnClickOK, UpdatePos, ForcedShowButton, Close)
ENGINE_REGISTER(ContentsLeagueUnlockPopup, ShowGunUI, ShowNextGun, OnNext)
ENGINE_REGISTER(ContentsLockPopup)

namespace {

Shared<engine::Texture> LoadTexture(const std::string& bundle, const std::string& name)
{
    return ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(bundle, name,
                                                                                  LoadedAssetType::OutGameAsset);
}

} // namespace

void ContentsUnlockEffectPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    CurrentData = data.Get<ContentsOpenPopupData>();
    const auto& row = *CurrentData->data;
    IconSprite->SetImage(row.IconName);
    TitleLabel->SetKey(row.TitleID);
    DescLabel->SetKey(row.DetailDescID);
    // OnClickOK hides this panel, so it has to be switched on again if the same popup is opened
    // once more.
    InfoUI->SetActive(true);
    PopupBase::OnOpenEnter(data, open);
}

void ContentsUnlockEffectPopup::OnClickOK()
{
    InfoUI->SetActive(false);
    unlockFSM->SendEvent("StartEnd");
}

void ContentsUnlockEffectPopup::UpdatePos()
{
    // The opened button and the effect both sit in the interface's own space, so its place carries over as it is.
    if (CurrentData && CurrentData->target) {
        const Vec3 at = CurrentData->target->Position();
        TargetPos->SetPosition({at.x, at.y, 0});
    }
    // Sent even without a target, so that the graph gets its event either way; TargetPos then
    // stays where it was.
    unlockFSM->SendEvent("ActionEnd");
}

void ContentsUnlockEffectPopup::ForcedShowButton()
{
    if (CurrentData && CurrentData->target)
        CurrentData->target->SetActive(true);
}

void ContentsUnlockEffectPopup::OnEventCustomBackBtn()
{
    // Back can close the popup before the graph has called ForcedShowButton, so the target is
    // switched on here first; otherwise the opened button could stay hidden.
    ForcedShowButton();
    Close();
}

void ContentsLeagueUnlockPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    guns = data.Get<Guns>();
    unlockTitleUI->SetActive(true);
    gunInfoUI->SetActive(false);
    // A single gun is named alone. With more, the text takes the first name and the number of the
    // others, so 3 guns give the first name and 2.
    if (guns.size() == 1)
        labelContents->SetText(Localize("Label_LeagueContents_Unlock_Item", guns.front()->GetLocalName()));
    else if (guns.size() > 1)
        labelContents->SetText(
            Localize("Label_LeagueContents_Unlock_Items", guns.front()->GetLocalName(), guns.size() - 1));
    PopupBase::OnOpenEnter(data, open);
}

void ContentsLeagueUnlockPopup::ShowGunUI()
{
    unlockTitleUI->SetActive(false);
    gunInfoUI->SetActive(true);
    ShowNextGun();
}

void ContentsLeagueUnlockPopup::ShowNextGun()
{
    // The call after the last gun closes the popup: with 2 guns, the first two calls show them and
    // the third ends here.
    if (guns.empty())
        return Close();
    // Taken out before the pop, which destroys the queue's element; this local handle keeps the
    // row alive while SetUI reads it.
    const Shared<MasterData::MasterGunInfo> gun = std::move(guns.front());
    guns.pop_front();
    SetUI(*gun);
}

void ContentsLeagueUnlockPopup::SetUI(const MasterData::MasterGunInfo& gun)
{
    SetGunUI(gun);
    SetSkillUI(gun);
}

void ContentsLeagueUnlockPopup::SetGunUI(const MasterData::MasterGunInfo& gun)
{
    textureGunImage->SetTexture(LoadTexture(gun.Icon_AssetBundleName, gun.Icon));
    labelGunName->SetText(gun.GetLocalName());
    gunSpriteGradeBackGround->SetGrade(gun.GunGrade());
    if (const auto company = MasterTable::Instance()->GetMasterGunCompany(gun.Company_TGunCompany_ID))
        spriteCompanyIcon->SetImage(company->IconNameSmall_RSprite);
}

void ContentsLeagueUnlockPopup::SetSkillUI(const MasterData::MasterGunInfo& gun)
{
    const auto skill = MasterTable::Instance()->GetMasterSkill(gun.SkillID_TSkill_ID);
    if (!skill)
        return;
    textureSkillIcon->SetTexture(LoadTexture(skill->Icon_AssetBundleName, skill->Icon));
    labelSkillName->SetText(Localize(skill->LocalName));
    labelSkillDesc->SetText(skill->SkillDesc());
    labelPassive->SetText(skill->PassiveDesc());
}

void ContentsLockPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // A reference is enough here, since the texts are used only within this call.
    const auto& lock = data.Get<ContentsLockPopupData>();
    labelName->SetText(lock.lockName);
    labelDesc->SetText(lock.lockDesc);
    PopupBase::OnOpenEnter(data, open);
}
