/*
 * Lists the hideout themes as cards, lets the player select one and move into it, and marks themes
 * not looked at yet. The saved list under kNewThemes is the shared state: cards read it for their
 * own mark and remove their theme when tapped, and ThemeChecker rereads it on each RadioStation
 * signal. A move runs in steps: the request, then on success a fade, then a reload of the lobby
 * scenes behind it.
 */
#include "lobby/shell/themes/theme_popup.h"

#include "core/ceo.h"
#include "core/game_data_manager.h"
#include "core/radio_station.h"
#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "data/master/rows/lobby.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "modes/league/league_lock.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/loadout_requests.h"
#include "presentation/camera/zanto_camera_manager.h"
#include "ui/controls/buttons.h"
#include "ui/fade_in_out_popup.h"
#include "ui/popup_manager.h"
#include "ui/render_target_pool.h"
#include "ui/simple_info_popup.h"

#include <ranges>

ENGINE_REGISTER(ThemePopup)
ENGINE_REGISTER(ThemeGridCell, SelectCell, SelectClear, SendChangeAgit)
ENGINE_REGISTER(ThemeChecker, CheckTheme, SetEnableChecker)

using engine::Localize;

namespace {

constexpr float kLockedAlpha = 0.5f;

bool IsNew(uint32_t themeID)
{
    const auto themes = ThemePopup::NewThemes();
    return std::ranges::find(themes, themeID) != themes.end();
}

} // namespace

std::vector<uint32_t> ThemePopup::NewThemes()
{
    // With nothing saved yet the result is an empty list, so no theme counts as new.
    return GameDataManager::LoadGameData<GameDataManager::Ids>(kNewThemes).value_or(GameDataManager::Ids{});
}

void ThemePopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // Empties the grid first, so that opening the popup again does not double the cards.
    themeGrid->ClearChilds();
    themeGrid->AddCells(MasterTable::Instance()->master_agit);
    PopupBase::OnOpenEnter(data, open);
}

void ThemeGridCell::UpdateCellData(const Any& item)
{
    const Row* row = item.TryGet<Row>();
    _currentAgit = row ? *row : nullptr;
    _UpdateTheme();
}

void ThemeGridCell::_UpdateTheme()
{
    const Row& theme = _currentAgit;
    const Ref<LocalUserData> me = LocalUserData::Instance();
    textureTheme->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
        theme->AgitTexture_AssetBundleName, theme->AgitTexture_Rtexture, LoadedAssetType::OutGameAsset));
    labelThemeName->SetKey(theme->LocalName);
    labelThemeDesc->SetKey(theme->AgitDesc);

    // An owned theme passes 0 in place of its league, so owning it lifts the league requirement.
    // The returned state then drives the grey picture, its alpha and the unlock mark.
    const bool locked = leagueLock->SetLock(me->IsMyAgit(theme->ID) ? 0 : theme->UnlockLeague);
    textureTheme->GrayScale(locked);
    textureTheme->SetAlpha(locked ? kLockedAlpha : 1);
    objectLeagueUnLock->SetActive(!locked);

    const bool inUse = me->agit_master_id == theme->ID;
    objectUsing->SetActive(inUse);
    // New data drops any selection, since this cell may have shown another theme before.
    objectSelect->SetActive(false);
    // The theme in use can't be chosen again.
    buttonSelect->SetIsEnabled(!inUse);
    objectNew->SetActive(IsNew(theme->ID));
}

void ThemeGridCell::SelectCell()
{
    // Clears the cards under the same parent, this one included, so at most one stays selected. It
    // runs before the lock test, so tapping a locked card also clears the earlier selection.
    for (const Ref<ThemeGridCell>& cell : GetObject().Parent()->GetComponentsInChildren<ThemeGridCell>())
        cell->SelectClear();

    const uint32_t id = _currentAgit->ID;
    if (IsNew(id)) {
        // The removal must come before the signal, because ThemeChecker answers the signal by
        // reading the saved list. A locked theme counts as looked at too.
        GameDataManager::RemoveData(ThemePopup::kNewThemes, id);
        RadioStation::NewAgitSaved();
    }
    if (leagueLock->GetObject().IsActive()) {
        // A league without a row leaves the name in the message empty.
        const auto league = MasterTable::Instance()->GetMasterLeagueInfo(_currentAgit->UnlockLeague);
        SimpleInfoPopup::ShowSimpleInfo(
            Localize("Label_Simple_Info_Msg_Agit_Lock", league ? league->LocalLeagueNameNoColor() : ""),
            SimpleInfoType::Warning);
        return;
    }
    objectNew->SetActive(false);
    objectSelect->SetActive(true);
}

void ThemeGridCell::SelectClear()
{
    objectSelect->SetActive(false);
}

void ThemeGridCell::SendChangeAgit()
{
    RenderTargetPool::ClearAll();
    // Only a successful reply leads on to _OnChanged and the reload.
    WAS_CHANGE_AGIT::Create({.agit_master_id = _currentAgit->ID}).OnSuccess({this, &ThemeGridCell::_OnChanged}).Send();
}

void ThemeGridCell::_OnChanged()
{
    // The fade does not close by itself, and the reload starts only once the screen is covered.
    // _ReloadHideout is static and works through singletons, so it needs no live cell.
    PopupManager::Open<ZANTO::FadeInOutPopup>(
        ZANTO::FadeInOutData{.autoClose = false, .fadeInDoneCallback = &ThemeGridCell::_ReloadHideout});
}

void ThemeGridCell::_ReloadHideout()
{
    ZantoCameraManager::Instance()->CameraEnable(ZantoCustomCameraType::AgitCamera, false);
    const Ref<CEO> ceo = CEO::Instance();
    ceo->LoadAgitScenes(GAME_ZONE_TYPE::Lobby);
    ceo->ShowLoadingIndicator(false);
}

void ThemeChecker::CheckTheme()
{
    SetEnableChecker(!ThemePopup::NewThemes().empty());
}

void ThemeChecker::SetEnableChecker(bool value)
{
    objectNew->SetActive(value);
    // The drawer knows this mark by the name of its scene object, so renaming the object changes
    // the key.
    if (drawerChecker)
        drawerChecker->UpdateState(GetObject().name, value);
}

void ThemeChecker::OnActivate()
{
    RadioStation::OnNewAgitSaved.Add(this, &ThemeChecker::CheckTheme);
    // The list may have changed while this was inactive and not subscribed, so it is read once
    // right away.
    CheckTheme();
}

void ThemeChecker::OnDeactivate()
{
    // Balances the Add in OnActivate; without it each activation would add another subscription.
    RadioStation::OnNewAgitSaved.Remove(this, &ThemeChecker::CheckTheme);
}
