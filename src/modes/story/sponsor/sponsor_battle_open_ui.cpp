/*
 * Decides whether the company's cut-in plays before the battle panel, and hands over from one to
 * the other. InitSponsor reads today's record and goes on to _InitOpen, which also runs on every
 * tutorial refresh until OnEndPopup. The day last seen is saved on the device, and CheckFirstOpen
 * compares today's record with it. The battle panel comes up by a timed call or when the cut-in
 * ends, whichever is first.
 */
#include "modes/story/sponsor/sponsor_battle_open_ui.h"

#include "core/debug.h"
#include "core/game_data_manager.h"
#include "core/money_bar_popup_data.h"
#include "core/radio_station.h"
#include "core/zq_scene_manager.h"
#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/sponsors.h"
#include "engine/graph/state_graph.h"
#include "modes/story/sponsor/sponsor_battle_popup.h"
#include "net/web/local_user_data.h"
#include "net/web/records/story_records.h"
#include "ui/popup_manager.h"
#include "ui/widgets.h"

ENGINE_REGISTER(SponsorBattleOpenUI, OnSkipOpenUI, _ShowBattleUI)

namespace {

Shared<MasterData::WASObject_SponsorInfo> Today()
{
    return LocalUserData::Instance()->CurrentSponsor();
}

} // namespace

void SponsorBattleOpenUI::InitSponsor(Callback<> callBack)
{
    _callBack = std::move(callBack);
    const auto today = Today();
    _sponsorID = today ? today->gun_company_master_id : 0;
    _InitOpen();
    // Removing first keeps a single subscription, since InitSponsor runs again when the day's
    // record is renewed.
    RadioStation::OnTutorialRefresh.Remove(this, &SponsorBattleOpenUI::_InitOpen);
    RadioStation::OnTutorialRefresh.Add(this, &SponsorBattleOpenUI::_InitOpen);
}

void SponsorBattleOpenUI::OnEndPopup()
{
    RadioStation::OnTutorialRefresh.Remove(this, &SponsorBattleOpenUI::_InitOpen);
}

bool SponsorBattleOpenUI::CheckFirstOpen()
{
    const auto today = Today();
    if (!today)
        return false;
    const std::optional<SponsorSaveData> seen = GameDataManager::LoadGameData<SponsorSaveData>(kSaveFile);
    // Company and day must both match: the same company on a later day has an equal SponsorID but
    // another playTime, so its cut-in is due again.
    return !seen || seen->SponsorID != today->gun_company_master_id || seen->playTime != today->play_datetime;
}

void SponsorBattleOpenUI::_InitOpen()
{
    if (CheckFirstOpen()) {
        _ShowOpenUI();
        // Saved as soon as the cut-in has started, so a tutorial refresh in the middle of it finds
        // the day already seen, takes the other branch and hides it.
        _SaveSponsorData();
    } else {
        _HideOpenUI();
    }
}

void SponsorBattleOpenUI::_SaveSponsorData()
{
    if (const auto today = Today())
        GameDataManager::SaveGameData(kSaveFile, SponsorSaveData{today->gun_company_master_id, today->play_datetime});
}

void SponsorBattleOpenUI::_ShowOpenUI()
{
    SetActive(true);
    battleUI->SetActive(false);
    if (!_openObject) {
        const auto company = MasterTable::Instance()->GetMasterSponsorCompany(_sponsorID);
        if (!company) {
            Debug::LogErrorFormat("Invalid Sponsor Info - {0}", _sponsorID);
            _HideOpenUI();
            // The battle panel would stay hidden with nothing to bring it back.
            _ShowBattleUI();
            return;
        }
        const Ref<SceneObject> original = ResourceManager::Instance()->TryLoadAssetFromAssetBundle<SceneObject>(
            "ui_popupobject", company->SponsorBattle_OpenPrefab, LoadedAssetType::CommonAsset);
        if (!original) {
            Debug::LogErrorFormat("There is no sponsor cut-in {0}", company->SponsorBattle_OpenPrefab);
            _HideOpenUI();
            _ShowBattleUI();
            return;
        }
        _openObject = engine::Instantiate(original, Ref<SceneObject>{GetObject()});
        _openObject->SetActive(true);
    }
    _openObject->SetActive(true);
    if (const Ref<engine::StateGraph> graph = _openObject->GetComponentInChildren<engine::StateGraph>(true)) {
        graph->Set("TouchObject", Ref<SceneObject>{GetObject()});
        graph->Reset();
    }
    PopupManager::UpdateData("MoneyBarPopup", MoneyBarPopupData(MoneyBarType::None, ""));
    // The screen opens only after the cut-in, which the zone's loading page must not hide.
    zqSceneManager::Instance()->EnableLoadingObject(false);
    CallAfter(timeBattleUIOpen, &SponsorBattleOpenUI::_ShowBattleUI);
}

void SponsorBattleOpenUI::_ShowBattleUI()
{
    // Switching on comes first, because the panel's OnActivate picks the level that the roulette
    // then rolls for.
    battleUI->SetActive(true);
    battleUI->PlayRoulette();
}

void SponsorBattleOpenUI::OnSkipOpenUI()
{
    _HideOpenUI();
}

// Ends the cut-in, and is also the plain way in when none is due. A panel that is already on is
// left alone here, so its roulette is not started again.
void SponsorBattleOpenUI::_HideOpenUI()
{
    SetActive(false);
    if (_callBack) {
        // Once: the screen's opening is not to run twice.
        const Callback<> callBack = std::exchange(_callBack, {});
        callBack();
    }
    PopupManager::UpdateData("MoneyBarPopup",
                             MoneyBarPopupData(MoneyBarType::BackCurrency, Localize("LABEL_SPONSOR_LEAGUE")));
    // A cut-in ended early brings the battle panel at once.
    if (!battleUI->GetObject().IsActiveSelf()) {
        // A cut-in ended after 1 second leaves the call set for 1.5 still pending. It is dropped,
        // or it would start the roulette a second time.
        CancelCall(&SponsorBattleOpenUI::_ShowBattleUI);
        _ShowBattleUI();
    }
}
