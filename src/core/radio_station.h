#pragma once

#include "core/prelude.h"
#include "net/battle/battle_step.h"

#include <string>
#include <vector>

namespace MasterData {
struct WAS_GunInfo;
}
namespace ZantoPacket {
struct BattleEndInfo;
}
enum class GunCategory;

/// What the back key does for one screen. It counts only while a popup with that id is open.
struct BackButtonData {
    std::string popupID;
    Callback<> backFunc;
};

/// The events that the whole client shares. Subscribe to `OnX` while active and raise it with `X()`:
///
///     RadioStation::OnGunLevelUp.Add(this, &GunIcon::_Redraw);
///     RadioStation::GunLevelUp(gunID);
///
/// The bus outlives restarts; handlers of destroyed owners are skipped.
class RadioStation {
public:
    using OwnedGun = Shared<MasterData::WAS_GunInfo>;
    using Spot = Ref<SceneObject>;

    /// Set before a request whose reward is to be presented, so that the currency bar keeps the old amounts.
    static inline Global<bool> StopCurrencyUpdate;
    static void SetStopCurrencyUpdate(bool value) { *StopCurrencyUpdate = value; }
    /// Lifts the stop and lets the currency displays count up to the new amounts.
    static void DoCurrencyAnimation();

    /// The back-button stack, newest last. Screens push when they open and never remove their entries.
    static inline Global<std::vector<BackButtonData>> OnPopupBack;
    /// Takes entries off the stack until one belongs to an open popup, and runs that one.
    static void PopupBack();

    // Battle and matching.

    static inline GlobalEvent<> OnStartBattleLoading;
    static void StartBattleLoading() { OnStartBattleLoading.Raise(); }
    /// The battle HUD has started; DuelLoaded follows at once.
    static inline GlobalEvent<> OnDuelLoadStart;
    static void DuelLoadStart() { OnDuelLoadStart.Raise(); }
    static inline GlobalEvent<> OnDuelLoaded;
    static void DuelLoaded() { OnDuelLoaded.Raise(); }
    /// The battle server has answered the client's load end.
    static inline GlobalEvent<> OnDuelLoadEnd;
    static void DuelLoadEnd() { OnDuelLoadEnd.Raise(); }
    static inline GlobalEvent<> OnDuelStart;
    static void DuelStart() { OnDuelStart.Raise(); }
    static inline GlobalEvent<Shared<ZantoPacket::BattleEndInfo>> OnDuelEnd;
    static void DuelEnd(const Shared<ZantoPacket::BattleEndInfo>& data) { OnDuelEnd.Raise(data); }
    static inline GlobalEvent<> OnEnemyDataLoaded;
    static void EnemyDataLoaded() { OnEnemyDataLoaded.Raise(); }
    static inline GlobalEvent<> OnTutorialJackDataLoaded;
    static void JackDataLoaded() { OnTutorialJackDataLoaded.Raise(); }
    /// Also reports the step MatchServer_Connected_Enter.
    static inline GlobalEvent<> OnMatchReply;
    static void MatchReply();
    static inline GlobalEvent<> OnMatchCanceled;
    static void MatchCanceled() { OnMatchCanceled.Raise(); }
    static inline GlobalEvent<BattleStep> OnBattleStepChange;
    static void BattleStepChange(BattleStep value) { OnBattleStepChange.Raise(value); }

    // Currencies. The first five are lost, not queued, while StopCurrencyUpdate is set.

    static inline GlobalEvent<bool> OnExpUpdated;
    static void ExpUpdated(bool useAnimation) { _RaiseGated(OnExpUpdated, useAnimation); }
    static inline GlobalEvent<bool> OnCashUpdated;
    static void CashUpdated(bool useAnimation) { _RaiseGated(OnCashUpdated, useAnimation); }
    static inline GlobalEvent<bool> OnGoldUpdated;
    static void GoldUpdated(bool useAnimation) { _RaiseGated(OnGoldUpdated, useAnimation); }
    static inline GlobalEvent<bool> OnDirtyMoneyUpdated;
    static void DirtyMoneyUpdated(bool useAnimation) { _RaiseGated(OnDirtyMoneyUpdated, useAnimation); }
    static inline GlobalEvent<bool> OnFamilyPointUpdated;
    static void FamilyPointUpdated(bool useAnimation) { _RaiseGated(OnFamilyPointUpdated, useAnimation); }
    static inline GlobalEvent<> OnCurrencyUpdated;
    static void CurrencyUpdated() { OnCurrencyUpdated.Raise(); }

    // Profile and inventory.

    /// The web login has filled the profile.
    static inline GlobalEvent<> OnUserDataLoaded;
    static void UserDataLoaded() { OnUserDataLoaded.Raise(); }
    /// A request that changed the profile has succeeded.
    static inline GlobalEvent<> OnUserDataUpdated;
    static void UserDataUpdated() { OnUserDataUpdated.Raise(); }
    /// The player's attack power may have changed.
    static inline GlobalEvent<> OnMyATKChanged;
    static void MyATKChanged() { OnMyATKChanged.Raise(); }
    static inline GlobalEvent<OwnedGun, OwnedGun, OwnedGun> OnGunsATKUpdate;
    static void GunsATKUpdate(const OwnedGun& gun1, const OwnedGun& gun2, const OwnedGun& gun3)
    {
        OnGunsATKUpdate.Raise(gun1, gun2, gun3);
    }
    static inline GlobalEvent<> OnGunEquipped;
    static void GunEquipped() { OnGunEquipped.Raise(); }
    static inline GlobalEvent<uint32_t> OnGunLevelUp;
    static void GunLevelUp(uint32_t gunID) { OnGunLevelUp.Raise(gunID); }
    /// The add-ons of this gun have changed.
    static inline GlobalEvent<uint32_t> OnSpecifiedGunUpdate;
    static void SpecifiedGunUpdate(uint32_t id) { OnSpecifiedGunUpdate.Raise(id); }
    static inline GlobalEvent<uint32_t> OnGunAddOnUpdate;
    static void GunAddOnUpdate(uint32_t id) { OnGunAddOnUpdate.Raise(id); }
    static inline GlobalEvent<uint32_t> OnAccessoryUpdate;
    static void AccessoryUpdate(uint32_t id) { OnAccessoryUpdate.Raise(id); }
    static inline GlobalEvent<uint32_t> OnSpecifiedCharacterUpdate;
    static void SpecifiedCharacterUpdate(uint32_t id) { OnSpecifiedCharacterUpdate.Raise(id); }
    static inline GlobalEvent<uint32_t> OnSpecifiedCarUpdate;
    static void SpecifiedCarUpdate(uint32_t carID) { OnSpecifiedCarUpdate.Raise(carID); }
    static inline GlobalEvent<> OnCostumeUpdate;
    static void CostumeUpdate() { OnCostumeUpdate.Raise(); }
    static inline GlobalEvent<> OnMemberUpdated;
    static void MemberUpdated() { OnMemberUpdated.Raise(); }
    static inline GlobalEvent<> OnTalentPageUpdate;
    static void TalentPageUpdate() { OnTalentPageUpdate.Raise(); }
    static inline GlobalEvent<> OnTalentPointUpdate;
    static void TalentPointUpdate() { OnTalentPointUpdate.Raise(); }
    static inline GlobalEvent<> OnUpdateJob;
    static void UpdateJob() { OnUpdateJob.Raise(); }
    static inline GlobalEvent<> OnMailUpdate;
    static void MailUpdate() { OnMailUpdate.Raise(); }
    static inline GlobalEvent<> OnPvPBoxUpdate;
    static void PvPBoxUpdate() { OnPvPBoxUpdate.Raise(); }
    static inline GlobalEvent<> OnPvPMissionUpdate;
    static void PvPMissionUpdate() { OnPvPMissionUpdate.Raise(); }
    static inline GlobalEvent<> OnShopPackageUpdate;
    static void ShopPackageUpdate() { OnShopPackageUpdate.Raise(); }
    static inline GlobalEvent<> OnUpdateShopTab;
    static void UpdateShopTab() { OnUpdateShopTab.Raise(); }
    /// The index is 0 after the daily play count was reset.
    static inline GlobalEvent<uint32_t> OnSponsorUpdate;
    static void SponsorUpdate(uint32_t sponsorIdx) { OnSponsorUpdate.Raise(sponsorIdx); }
    static inline GlobalEvent<> OnUpdateMyFamilyInfo;
    static void UpdateMyFamilyInfo() { OnUpdateMyFamilyInfo.Raise(); }
    static inline GlobalEvent<> OnUpdateMyFamilyMember;
    static void UpdateMyFamilyMember() { OnUpdateMyFamilyMember.Raise(); }

    // New-item marks.

    static inline GlobalEvent<> OnNewGunSaved;
    static void NewGunSaved() { OnNewGunSaved.Raise(); }
    static inline GlobalEvent<> OnCompanyNewGunSaved;
    static void CompanyNewGunSaved() { OnCompanyNewGunSaved.Raise(); }
    static inline GlobalEvent<> OnNewCarSaved;
    static void NewCarSaved() { OnNewCarSaved.Raise(); }
    static inline GlobalEvent<> OnNewCharacterSaved;
    static void NewCharacterSaved() { OnNewCharacterSaved.Raise(); }
    static inline GlobalEvent<> OnNewAgitSaved;
    static void NewAgitSaved() { OnNewAgitSaved.Raise(); }

    // Title, lobby and screens.

    /// The lobby has finished loading behind the title screen.
    static inline GlobalEvent<> OnLoadCompleteInTitleZone;
    static void LoadCompleteInTitleZone() { OnLoadCompleteInTitleZone.Raise(); }
    static inline GlobalEvent<> OnMainTitleEnd;
    static void MainTileEnd() { OnMainTitleEnd.Raise(); }
    static inline GlobalEvent<> OnLockMoneyBar;
    static void LockMoneyBar() { OnLockMoneyBar.Raise(); }
    static inline GlobalEvent<> OnUnLockMoneyBar;
    static void UnLockMoneyBar() { OnUnLockMoneyBar.Raise(); }
    static inline GlobalEvent<> OnOptionUpdate;
    static void OptionUpdate() { OnOptionUpdate.Raise(); }
    static inline GlobalEvent<> OnContentsCheckerUpdate;
    static void ContentsCheckerUpdate() { OnContentsCheckerUpdate.Raise(); }

    // Story and tutorial.

    /// One-shot: raising it ends every subscription.
    static inline GlobalEvent<> OnScenarioBattleEnd;
    static void ScenarioBattleEnd() { _RaiseOnce(OnScenarioBattleEnd); }
    /// One-shot: raising it ends every subscription.
    static inline GlobalEvent<> OnStoryUnlockInfo;
    static void ShowStoryUnlockInfo() { _RaiseOnce(OnStoryUnlockInfo); }
    static inline GlobalEvent<> OnScenarioUpdated;
    static void ScenarioUpdated() { OnScenarioUpdated.Raise(); }
    static inline GlobalEvent<bool> OnScenarioLoading;
    static void ScenarioLoading(bool active) { OnScenarioLoading.Raise(active); }
    static inline GlobalEvent<bool> OnStoryModeTouchLock;
    static void StoryModeTouchLock(bool forcelock) { OnStoryModeTouchLock.Raise(forcelock); }
    static inline GlobalEvent<Spot, Spot> OnActionStarted;
    static void StartStoryAction(const Spot& ClearSpotObject, const Spot& NextSpotObject)
    {
        OnActionStarted.Raise(ClearSpotObject, NextSpotObject);
    }
    static inline GlobalEvent<> OnTutorialTriggerRefresh;
    static void TutorialTriggerRefresh() { OnTutorialTriggerRefresh.Raise(); }
    static inline GlobalEvent<> OnTutorialRefresh;
    static void TutorialRefresh() { OnTutorialRefresh.Raise(); }
    static inline GlobalEvent<> OnDefaultTutorialEnd;
    static void DefaultTutorialEnd() { OnDefaultTutorialEnd.Raise(); }

    // Application and community page.

    static inline GlobalEvent<> OnBackgroundApplication;
    static void BackgroundApplication() { OnBackgroundApplication.Raise(); }
    static inline GlobalEvent<> OnForgroundApplication;
    static void ForgroundApplication() { OnForgroundApplication.Raise(); }
    static inline GlobalEvent<> OnClickNaverHomeBtn;
    static void ClickNaverHomeBtn() { OnClickNaverHomeBtn.Raise(); }
    static inline GlobalEvent<> OnClosekNaverHome;
    static void CloseNaverHome() { OnClosekNaverHome.Raise(); }

    // Neither raised nor heard by any screen.

    static inline GlobalEvent<> OnGunStandEnable;
    static void GunStandEnable() { OnGunStandEnable.Raise(); }
    static inline GlobalEvent<> OnGunStandDisable;
    static void GunStandDisable() { OnGunStandDisable.Raise(); }
    static inline GlobalEvent<GunCategory, uint32_t> OnGunStandUpdated;
    static void GunStandUpdated(GunCategory category, uint32_t gunMasterID)
    {
        OnGunStandUpdated.Raise(category, gunMasterID);
    }
    static inline GlobalEvent<> OnPveInfoUpdated;
    static void PveInfoUpdated() { OnPveInfoUpdated.Raise(); }
    static inline GlobalEvent<> OnOpenNeutralMenu;
    static void OpenNeutralMenu() { OnOpenNeutralMenu.Raise(); }
    static inline GlobalEvent<> OnMercenaryUpdated;
    static void MercenaryUpdated() { OnMercenaryUpdated.Raise(); }
    static inline GlobalEvent<> OnMercenaryPopupClosed;
    static void MercenaryPopupClosed() { OnMercenaryPopupClosed.Raise(); }
    static inline GlobalEvent<> OnMercenaryJobFinished;
    static void MercenaryJobFinished() { OnMercenaryJobFinished.Raise(); }
    static inline GlobalEvent<> OnShopPackageCellUpdate;
    static void ShopPackageCellUpdate() { OnShopPackageCellUpdate.Raise(); }

private:
    static void _RaiseGated(GlobalEvent<bool>& event, bool useAnimation);
    static void _RaiseOnce(GlobalEvent<>& event);
};
