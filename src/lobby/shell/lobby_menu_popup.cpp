/*
 * Handles the lobby menu's buttons and what goes with its opening and closing. Zone buttons go
 * through Enter to ChangeGameZone, while mail, themes and talents open popups by name. Opening
 * starts a routine that switches the loading object off, and the end of opening turns the scene's
 * fog on. Closing also shuts the menu of the currency bar.
 */
#include "lobby/shell/lobby_menu_popup.h"

#include "core/zq_scene_manager.h"
#include "data/master/defs/defs_shop.h"
#include "engine/render/environment.h"
#include "lobby/shell/money_bar.h"
#include "lobby/shell/money_bar_popup.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(LobbyMenuPopup, OpenBattleReady, OpenGun, OpenCar, OpenStory, OpenShop, OpenCharacter, OpenJobList,
                OpenFamily, OnMemberCollectionPopup, OpenAddonPopup, OpenBattleList, OpenMailPopup, OpenThemePopup,
                OnTalent)

using enum GAME_ZONE_TYPE;

namespace {

// The enter data stays empty except for OpenShop, which passes the page to start on.
void Enter(GAME_ZONE_TYPE zone, const Any& enterData = {})
{
    zqSceneManager::Instance()->ChangeGameZone(zone, enterData);
}

} // namespace

void LobbyMenuPopup::OnCloseEnter()
{
    // The bar is a popup of its own and may not be open, so both lookups are tested; if either
    // finds nothing, there is nothing to close.
    if (const Ref<MoneyBarPopup> bar = PopupManager::Find<MoneyBarPopup>())
        if (const Ref<MoneyBarMenu> menu = bar->GetComponent<MoneyBarMenu>())
            menu->Close();
}

void LobbyMenuPopup::OpenBattleReady()
{
    Enter(PVPBattleReady);
}
void LobbyMenuPopup::OpenGun()
{
    Enter(Gun);
}
void LobbyMenuPopup::OpenCar()
{
    Enter(Car);
}
void LobbyMenuPopup::OpenStory()
{
    Enter(Story);
}
void LobbyMenuPopup::OpenShop()
{
    Enter(Shop, DefsShop::CASH_SHOP_TYPE::master_shop_package1);
}
void LobbyMenuPopup::OpenCharacter()
{
    Enter(Character);
}
void LobbyMenuPopup::OpenJobList()
{
    Enter(JobList);
}
void LobbyMenuPopup::OpenFamily()
{
    Enter(Family);
}
void LobbyMenuPopup::OnMemberCollectionPopup()
{
    Enter(MemberCollection);
}
void LobbyMenuPopup::OpenAddonPopup()
{
    Enter(GunAddOnAndAccessory);
}
void LobbyMenuPopup::OpenBattleList()
{
    Enter(BattleList);
}
void LobbyMenuPopup::OpenMailPopup()
{
    PopupManager::Open("MailPopup");
}
void LobbyMenuPopup::OpenThemePopup()
{
    PopupManager::Open("ThemePopup");
}
void LobbyMenuPopup::OnTalent()
{
    PopupManager::Open("TalentPopup");
}

void LobbyMenuPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    // Drops a routine left over from an earlier opening, so that quick reopening leaves just the
    // newest one pending.
    _closeLoadingPage.Stop();
    _closeLoadingPage = StartRoutine(_CloseLoadingPage());
}

void LobbyMenuPopup::OnOpenEnd()
{
    // Fog belongs to the scene and not to this popup, so closing the menu does not turn it off
    // again.
    engine::Environment::OfScene().fog = true;
}

Routine LobbyMenuPopup::_CloseLoadingPage()
{
    co_await engine::NextFrame{};
    zqSceneManager::Instance()->EnableLoadingObject(false);
}
