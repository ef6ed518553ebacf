// The side of zqSceneManager that moves between zones.

#include "core/app_status_checker.h"
#include "core/lobby_link.h"
#include "core/money_bar_popup_data.h"
#include "core/ready_for_battle_popup_data.h"
#include "core/story_link.h"
#include "core/tutorial_link.h"
#include "core/zq_scene_manager.h"
#include "data/master/defs/defs_shop.h"
#include "engine/render/environment.h"
#include "net/web/records/story_records.h"
#include "presentation/sound/sound_manager.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

#include <ranges>

using DefsShop::CASH_SHOP_TYPE;
using enum GAME_ZONE_TYPE;

namespace {

struct RootPopup {
    GAME_ZONE_TYPE zone;
    std::string_view id;
    bool autoControlled = true;
};

// A zone without a row, such as Battle or Login, is entered without opening a popup and is never
// refused. Keep one row per zone: the lookup stops at the first match.
constexpr RootPopup kRootPopups[] = {
    {Title, "MainTitlePopup", false},
    {Lobby, "LobbyMenuPopup"},
    {PVPBattleReady, "ReadyForBattlePopup", false},
    {Gun, "GunPopup"},
    {Car, "CarPopup"},
    {Story, "StoryModePopup"},
    {Shop, "CashShopPopup"},
    {SponsorBattleReady, "SponsorBattlePopup"},
    {Character, "CharacterPopup"},
    {JobList, "JobListPopup"},
    {Family, "FamilyPopup"},
    {MemberCollection, "MemberCollectionPopup"},
    {GunAddOnAndAccessory, "AddOnAndAccessoryPopup"},
    {BattleList, "BattleListPopup"},
};

const RootPopup* RootPopupOf(GAME_ZONE_TYPE zone)
{
    const auto* root = std::ranges::find(kRootPopups, zone, &RootPopup::zone);
    return root != std::end(kRootPopups) ? root : nullptr;
}

// Fills in a default when the caller gave no data: the shop opens on master_shop_box, the battle
// preparation in its PVP state. Data passed for another zone is dropped here.
Any RootPopupData(GAME_ZONE_TYPE zone, const Any& enterZoneData)
{
    if (zone == Shop)
        return enterZoneData.HasValue() ? enterZoneData : CASH_SHOP_TYPE::master_shop_box;
    if (zone == PVPBattleReady)
        return enterZoneData.HasValue() ? enterZoneData : ReadyForBattlePopupData{BATTLE_POPUP_STATE::PVP};
    return {};
}

void HoldDialogs(bool hold)
{
    LobbyLink::Get().SetNotificationStop(hold);
}

} // namespace

void zqSceneManager::ChangeGameZone(GAME_ZONE_TYPE zone, const Any& enterZoneData)
{
    const RootPopup* root = RootPopupOf(zone);
    if (root && !PopupManager::IsKnownPopup(root->id)) {
        Debug::LogWarning(Format("The zone {0} cannot be entered: {1} is missing", zone, root->id));
        // A button that leads there says so rather than doing nothing.
        SimpleInfoPopup::ShowInfo("Info_Msg_Zone_Unavailable");
    } else if (zone == nowZone)
        _UpddateCurrentGameZone(zone, enterZoneData);
    else if (zone != None)
        _EnterGameZone(zone, enterZoneData);
}

void zqSceneManager::ChangeGameZone(std::string_view zoneName, std::string_view enterZone)
{
    const std::optional zone = ParseEnum<GAME_ZONE_TYPE>(zoneName);
    const std::optional tab = ParseEnum<CASH_SHOP_TYPE>(enterZone);
    // The tab matters for the shop alone: "Gun" with a tab that does not parse still enters Gun,
    // while "Shop" with the same tab is logged and goes nowhere.
    if (!zone || (zone == Shop && !tab))
        Debug::LogErrorFormat("ChangeGameZone Invalid Zone Name : {0}", zoneName);
    else
        ChangeGameZone(*zone, zone == Shop ? Any{*tab} : Any{});
}

GAME_ZONE_TYPE zqSceneManager::GetLastCommonZone() const
{
    const auto zone = std::find_if_not(zoneStack.rbegin(), zoneStack.rend(), IsCashShopZone);
    return zone != zoneStack.rend() ? *zone : None;
}

GAME_ZONE_TYPE zqSceneManager::GetReturnZone() const
{
    if (!IsCashShopZone(prevZone))
        return prevZone;
    // The zone being entered is pushed only after its popup was asked to open. Going Lobby, Gun,
    // Shop, Car, a call before that push gets Gun, and one after it gets Car itself. Lobby stands
    // in when the stack holds no zone but the shop.
    return GetLastCommonZone() != None ? GetLastCommonZone() : Lobby;
}

bool zqSceneManager::IsAlreadyStackZone(GAME_ZONE_TYPE zone) const
{
    // The empty test guards `end() - 1`, which leaves out the current zone. Lobby, Gun gives false
    // for Gun; Lobby, Gun, Shop, Gun gives true.
    return !zoneStack.empty() && std::count(zoneStack.begin(), zoneStack.end() - 1, zone) > 0;
}

void zqSceneManager::_EnterGameZone(GAME_ZONE_TYPE zone, const Any& enterZoneData)
{
    // Both fields change first, because _PrepareZone and the exit callback read them to learn
    // which zone is left and which is entered.
    prevZone = std::exchange(nowZone, zone);
    _PrepareZone();

    if (const RootPopup* root = RootPopupOf(zone)) {
        PopupManager::Open(root->id, RootPopupData(zone, enterZoneData), {this, &zqSceneManager::_ExitGameZoneCallBack},
                           {}, root->autoControlled);
    } else {
        _ExitGameZoneCallBack();
    }

    // Has to follow _PrepareZone, which empties the stack for the lobby: Lobby, Gun, Car becomes
    // just Lobby.
    zoneStack.push_back(nowZone);
    if (nowZone != Battle)
        SoundManager::Instance()->BGM->PlayBGM(nowZone);
}

void zqSceneManager::_PrepareZone()
{
    // Zones that reach the default leave the dialogs held or released, as they were before.
    switch (nowZone) {
    case Title:
    case Login: return HoldDialogs(true);
    case Lobby:
        if (!TutorialLink::Get().isPlaying())
            HoldDialogs(false);
        zoneStack.clear();
        return PopupManager::UpdateData("MoneyBarPopup", MoneyBarPopupData{MoneyBarType::Default});
    case Battle: return _EnterBattleZone();
    case Story: return HoldDialogs(false);
    case SponsorBattleReady:
        if (prevZone == Battle)
            HoldDialogs(false);
        return;
    default: return;
    }
}

void zqSceneManager::_EnterBattleZone()
{
    HoldDialogs(true);
    const auto story = StoryLink::Get().GetRecentlyPlayInfo(1);
    // True only while the tutorial plays and the recent story record is for spot 1; without a
    // record the loading page is the popup named to CloseAll.
    const bool openingTutorial = TutorialLink::Get().isPlaying() && story && story->story_spot == 1;
    PopupManager::CloseAll(openingTutorial ? "BlackScreenPopup" : "LoadingPagePopup");
    engine::Environment::OfScene().fog = true;
}

void zqSceneManager::_UpddateCurrentGameZone(GAME_ZONE_TYPE zone, const Any& zoneData)
{
    // Entering the lobby again runs the whole entry, so the stack is emptied and the popup opened
    // anew. The shop only gets new data for its open popup, with no push and no music change.
    // Other zones ignore the request.
    if (zone == Lobby)
        _EnterGameZone(Lobby, zoneData);
    else if (zone == Shop)
        PopupManager::UpdateData(RootPopupOf(Shop)->id, RootPopupData(Shop, zoneData));
}

void zqSceneManager::_ExitGameZoneCallBack()
{
    // When the lobby is entered from itself both zones are equal, and leaving the old one would
    // close the popup that has just opened.
    if (prevZone != nowZone)
        _ExitGameZone();
    // Lifts the hold that _EnterBattleZone set. It waits for this callback, so the preparation
    // popup is open and the battle's exit checks have run before dialogs may appear.
    if (prevZone == Battle && nowZone == PVPBattleReady)
        HoldDialogs(false);
}

void zqSceneManager::_ExitGameZone()
{
    // The title is the one root popup that outlasts its zone: it covers the loading of the lobby.
    if (const RootPopup* root = RootPopupOf(prevZone); root && prevZone != Title)
        PopupManager::Close(root->id);

    // A gun's screen belongs to the zone that opened it, the armory or the family's requests and shop, and the
    // profile to the zone whose money bar opened it: left open, they would stay behind the next zone's screens, out of
    // reach of back.
    PopupManager::Close("GunInfoPopup");
    PopupManager::Close("UserProfilePopup");
    if (prevZone == Login) {
        LobbyLink::Get().CheckNotificationLoginExit();
    } else if (prevZone == Battle) {
        AppStatusChecker::Instance()->CheckUDW();
        LobbyLink::Get().CheckNotificationBattleExit();
    }
}
