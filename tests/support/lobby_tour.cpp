/*
 * Takes a player out of the lobby into a fixed list of screens, one after another, and back each
 * time. `Tour` hands each entry of `Stops` to `Visit`, which taps its way in, waits for the
 * arrival widget, looks, and presses the back key until `_InLobby` holds. `EnterLobby` comes
 * first, since each path of taps begins at a widget of the lobby. While it runs, `Visit` keeps the
 * current stop in `opening` or `leaving`, so that code run between frames can tell the two phases
 * apart.
 */
#include "support/lobby_tour.h"

#include "core/ceo.h"
#include "support/journey.h"
#include "ui/popup_manager.h"

namespace {

constexpr std::string_view kMenu = "MoneyBarPopup/Menu";

} // namespace

LobbyTour::LobbyTour(engine::Path content) : FamilyJourneyBase(std::move(content)) {}

std::span<const LobbyTour::Stop> LobbyTour::Stops()
{
    // Static, because the returned span and the pointers in `opening` and `leaving` refer into it.
    // `Visit` takes the last tap without a check, so a stop needs at least one.
    static const std::vector<Stop> stops{
        {"armory", {"LobbyMenuPopup/Gun"}, "GunPopup"},
        {"all guns", {"LobbyMenuPopup/Gun", "GunPopup/AllGuns"}, "GunPopup/Sparrow"},
        {"gun", {"LobbyMenuPopup/Gun", "GunPopup/AllGuns", "GunPopup/Sparrow"}, "GunInfoPopup"},
        {"add-ons", {"LobbyMenuPopup/AddOn"}, "AddOnAndAccessoryPopup"},
        {"characters", {"LobbyMenuPopup/Character"}, "CharacterPopup"},
        {"cars", {"LobbyMenuPopup/Car"}, "CarPopup"},
        {"collections", {"LobbyMenuPopup/MemberCollection"}, "MemberCollectionPopup"},
        {"talents", {"LobbyMenuPopup/Talent"}, "TalentPopup"},
        {"jobs", {"LobbyMenuPopup/JobList"}, "JobListPopup"},
        {"bingo", {"LobbyMenuPopup/JobList", "JobListPopup/BingoButton"}, "JobBingoPopup"},
        {"family chat", {"LobbyMenuPopup/Family"}, "ChatTab"},
        {"family shop", {"LobbyMenuPopup/Family", "Family_Tab_Shop"}, "FamilyShopCell"},
        {"shop", {"LobbyMenuPopup/Shop"}, "Package_1"},
        {"boxes", {"LobbyMenuPopup/Shop", "Tab_master_shop_box"}, "master_shop_box_2"},
        {"mail", {"LobbyMenuPopup/Mail"}, "MailPopup"},
        {"themes", {"LobbyMenuPopup/Theme"}, "ThemePopup"},
        {"daily reward", {kMenu, "DailyReward"}, "DailyRewardPopup"},
        {"options", {kMenu, "Options"}, "OptionPopup"},
        {"account", {kMenu, "Options", "OptionPopup/AccountTab"}, "OptionPopup/AccountTab"},
        {"credits", {kMenu, "Options", "OptionPopup/CreditsTab"}, "OptionPopup/CreditsTab"},
        {"profile", {"MoneyBarPopup/MyInfo"}, "UserProfilePopup/Info"},
    };
    return stops;
}

void LobbyTour::EnterLobby()
{
    JoinPeersFamily("Ana", "Night Shift");
    player.EnterLobby();
}

void LobbyTour::Tour(float lookingSeconds)
{
    for (const Stop& stop : Stops())
        Visit(stop, lookingSeconds);
}

void LobbyTour::Visit(const Stop& stop, float lookingSeconds)
{
    // Leaves out the last tap: of the three that lead to "credits", the loop makes the first two
    // and the tap on the tab falls to the timed part below.
    for (size_t tap = 0; tap + 1 < stop.taps.size(); ++tap) {
        // The drawer stays open once it has been.
        if (stop.taps[tap] != kMenu || !player.CanTap(stop.taps[tap + 1]))
            player.Tap(stop.taps[tap]);
    }
    opening = &stop;
    player.Tap(stop.taps.back()).WaitFor(stop.arrival);
    opening = nullptr;
    player.Wait(lookingSeconds);

    // Some screens open others on arrival, such as a reward's dialog: each press of the back key leaves one.
    constexpr int kMostScreensDeep = 5;
    // Each press gets up to this long to bring the lobby back before the next one, so that a
    // screen still closing is not taken for one more to leave.
    constexpr float kLeavingSeconds = 3;
    leaving = &stop;
    for (int back = 0; back < kMostScreensDeep && !_InLobby(); ++back) {
        player.Back();
        const float deadline = Time::RealNow() + kLeavingSeconds;
        while (!_InLobby() && Time::RealNow() < deadline)
            player.Step();
    }
    // Zero seconds allow one more frame; if the lobby is still not there, this throws with what
    // the screen shows.
    player.WaitUntil([this] { return _InLobby(); }, "the lobby after the back key", 0);
    leaving = nullptr;
}

// The zone alone is not enough: a popup or a fade may still cover the menu, and the next stop's
// first tap would meet it.
bool LobbyTour::_InLobby() const
{
    return InZone(GAME_ZONE_TYPE::Lobby) && player.CanTap("LobbyMenuPopup/Gun") &&
           CEO::Instance()->popupManager->IsSettled() && !PopupManager::IsOpendPopup("FadeInOutPopup");
}
