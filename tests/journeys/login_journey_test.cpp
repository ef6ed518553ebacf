/*
 * Plays whole sign-in and purchase stories through the user interface, then checks them from two
 * ends: what the popups read, and what the sandbox server received, answered and stored. Relaunch
 * starts the client again while the sandbox's accounts and the device's data folder carry over, so
 * a later login can be held against an earlier one. Trouble is set up before the tap or start that
 * should meet it: web faults by injection, disk faults by putting a folder where a file belongs or
 * the reverse. The client answers over several frames, so a check on an answer follows a wait for
 * a popup, the lobby or a condition.
 */
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/device/desktop/desktop.h"
#include "net/protocol/was_api.h"
#include "sandbox/account.h"
#include "sandbox/publisher/publisher.h"
#include "support/journey.h"
#include "support/soak_runs.h"
#include "support/web_asks.h"

using LoginJourney = Journey;
using sandbox::JsonObject;
using sandbox::PublisherState;

namespace {

/// What the first product on the gem shelf brings.
constexpr uint32_t kSmallestGemPack = 80;

/// From the lobby, as a guest who has been warned that purchases are kept only with the device.
void BuyTheSmallestGemPack(Player& player)
{
    // `#0` picks the first of the cells that share this name, the pack whose size kSmallestGemPack
    // states. Another cell here would break the sums that the callers expect.
    player.Tap("LobbyMenuPopup/Shop").Tap("Shop_Tab_Gems").Tap("CashShopProductGridCell_Store#0/Button");
    // The warning has to come up, so this works for a guest's account. The approval merely starts
    // the delivery: callers wait for the gems themselves.
    player.Tap("GuestAccountWarningPopup/Label_Guest_Warning_Buy").Tap("Sheet/Device_Store_Approve");
}

} // namespace

TEST_F(LoginJourney, AFirstStartMakesAnAccountAndTheNextLogsStraightIn)
{
    player.TapThroughTo("UserNameInputPopup").Type("Nickname", "Rook7").Tap("UserNameInputPopup/LABEL_OK");
    player.TapThroughUntilLobby();

    EXPECT_THAT(player.Reads("MoneyBarPopup/MyInfo"), testing::HasSubstr("Rook7"));
    EXPECT_EQ(sandbox.Account().nickname, "Rook7");
    // The lobby is reached with one login reply in all: making the account lets the player in,
    // with no second login after it.
    const auto logins = sandbox.web.Replies(WASAPI::LOGIN);
    // An assertion that ends the test, because the next line indexes the first reply.
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(ErrorOf(logins[0]), 654);
    EXPECT_EQ(sandbox.web.Received(WASAPI::CREATE_ACCOUNT).size(), 1);

    Relaunch();
    player.TapThroughUntilLobby();
    EXPECT_FALSE(player.Sees("UserNameInputPopup"));
    // The sandbox's record runs on across the relaunch, so the newest reply is the second start's.
    // The count of accounts made below is likewise a total over both starts.
    EXPECT_EQ(ErrorOf(sandbox.web.Replies(WASAPI::LOGIN).back()), 0);
    EXPECT_EQ(sandbox.web.Received(WASAPI::CREATE_ACCOUNT).size(), 1);
}

TEST_F(LoginJourney, ADamagedCredentialFileIsMendedFromItsCopyOrReplacedByTheNewAccounts)
{
    const engine::Path credential = engine::Folders::Data() / "guest_credential";
    player.TapThroughTo("UserNameInputPopup").Type("Nickname", "Rook7").Tap("UserNameInputPopup/LABEL_OK");
    player.TapThroughUntilLobby();
    // Kept as the reference for the mended file. Read gives an optional, so this relies on the
    // credential having been written by the time the lobby is up.
    const std::string whole = *engine::Files::Read(credential);
    ASSERT_EQ(whole.size(), 32u);

    // Cut short, or overwritten with what is no credential: the copy in the preferences still leads to the account.
    const std::string garbage{"\x7f\x01garbage\n\xff", 11};
    // The first round leaves 16 of the 32 bytes, the second puts 11 other bytes in their place.
    // The check that the file was put back also means that the second round starts from a whole
    // credential.
    for (const std::string& damaged : {whole.substr(0, 16), garbage}) {
        // The damage is done before the relaunch, so that the next start is the one that meets it.
        engine::Files::Write(credential, damaged);
        Relaunch();
        player.TapThroughUntilLobby();
        EXPECT_FALSE(player.Sees("UserNameInputPopup")) << damaged;
        EXPECT_EQ(ErrorOf(sandbox.web.Replies(WASAPI::LOGIN).back()), 0) << damaged;
        EXPECT_EQ(sandbox.web.Received(WASAPI::CREATE_ACCOUNT).size(), 1) << damaged;
        // The optional is compared as it is: a missing file is unequal to the text and fails the
        // check, where a dereference would be undefined.
        EXPECT_EQ(engine::Files::Read(credential), whole) << "put back after " << damaged;
    }

    // With no copy either, the player makes a new account, and that one is the device's from then on.
    engine::Files::Write(credential, garbage);
    // Both sources have to go. With the copy still in the preferences, the start would mend the
    // file as in the loop above and lead back to Rook7.
    engine::Files::Remove(engine::Folders::Data() / "preferences");
    Relaunch();
    // A second name, so that the bar tells which of the two accounts was entered.
    player.TapThroughTo("UserNameInputPopup").Type("Nickname", "Rook8").Tap("UserNameInputPopup/LABEL_OK");
    player.TapThroughUntilLobby();
    // A missing file counts as 0 characters and fails the check. The length is all that is
    // compared, as the new account's credential is not known beforehand.
    EXPECT_EQ(engine::Files::Read(credential).value_or("").size(), 32u) << "a whole credential in place of the damage";
    Relaunch();
    player.TapThroughUntilLobby();
    EXPECT_FALSE(player.Sees("UserNameInputPopup"));
    EXPECT_THAT(player.Reads("MoneyBarPopup/MyInfo"), testing::HasSubstr("Rook8"));
    // One for Rook7 and one for Rook8: neither the two mended starts nor the last relaunch made
    // another.
    EXPECT_EQ(sandbox.web.Received(WASAPI::CREATE_ACCOUNT).size(), 2);
}

TEST_F(LoginJourney, ACredentialFileThatCannotBeReadIsLeftAsItIsAndItsCopyLeadsToTheAccount)
{
    const engine::Path credential = engine::Folders::Data() / "guest_credential";
    player.TapThroughTo("UserNameInputPopup").Type("Nickname", "Rook7").Tap("UserNameInputPopup/LABEL_OK");
    player.TapThroughUntilLobby();

    // A folder in its place is there and cannot be read, as a file of other permissions: written over, such a file
    // would take the account with it.
    engine::Files::Remove(credential);
    // The file had to be removed first, since a folder cannot be made where a file has the name.
    std::filesystem::create_directory(credential);
    ExpectError("credential file cannot be read, and is left as it is");
    Relaunch();
    player.TapThroughUntilLobby();
    EXPECT_THAT(player.Reads("MoneyBarPopup/MyInfo"), testing::HasSubstr("Rook7"));
    EXPECT_EQ(sandbox.web.Received(WASAPI::CREATE_ACCOUNT).size(), 1);
    // The lobby alone would not show this: a client that replaced the folder with a fresh
    // credential would get in just as well.
    EXPECT_TRUE(std::filesystem::is_directory(credential));
}

TEST_F(LoginJourney, ANewGuestWhoseCredentialCannotBeKeptIsToldSoAndMakesTheAccountOnceItCanBe)
{
    player.TapThroughTo("UserNameInputPopup").Type("Nickname", "Rook7");
    // A file where the data folder was: nothing more can be written there, as on a full disk.
    const engine::Path folder = engine::Folders::Data();
    // A name beside the folder, not inside it, so the rename does not move the folder into itself.
    const engine::Path aside = folder.string() + ".aside";
    // Moved and not deleted, so that the device's files are the same ones when the folder comes
    // back.
    std::filesystem::rename(folder, aside);
    engine::Files::Write(folder, "");
    ExpectError("credential cannot be kept");

    player.Tap("UserNameInputPopup/LABEL_OK").WaitFor("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("could not be saved on this device"));
    player.Tap("InfoPopup/LABEL_OK").WaitForGone("InfoPopup");
    // The credential is stored before the server is asked for an account. In the other order the
    // server would hold an account that no later start could enter.
    EXPECT_EQ(sandbox.web.Received(WASAPI::CREATE_ACCOUNT).size(), 0u) << "no account that the device cannot keep";
    // The popup can be gone while the indicator still shows, and the second tap on OK has to come
    // after both.
    player.WaitUntil([] { return !IsBusy(); }, "the busy indicator to go");

    // Space is freed: the same name now makes the account, which the next start finds.
    engine::Files::Remove(folder);
    std::filesystem::rename(aside, folder);
    player.Tap("UserNameInputPopup/LABEL_OK");
    player.TapThroughUntilLobby();
    EXPECT_EQ(sandbox.web.Received(WASAPI::CREATE_ACCOUNT).size(), 1u);
    Relaunch();
    player.TapThroughUntilLobby();
    EXPECT_FALSE(player.Sees("UserNameInputPopup"));
    EXPECT_THAT(player.Reads("MoneyBarPopup/MyInfo"), testing::HasSubstr("Rook7"));
}

// After an answer that never came, another name was refused, as the credential already had its account: the player
// was held at the name with "That login already has an account." until the game was started again.
TEST_F(LoginJourney, ANameTypedAfterAnAccountsLostAnswerLeadsIntoThatAccount)
{
    player.TapThroughTo("UserNameInputPopup").Type("Nickname", "Rook7");
    // The answer is lost, not the request: the server makes Rook7's account all the same, which
    // the last checks rely on.
    sandbox.web.Inject(WASAPI::CREATE_ACCOUNT, sandbox::Fault::Drop());
    player.Tap("UserNameInputPopup/LABEL_OK").WaitFor("InfoPopup");
    // Cleared before the second try, which would otherwise lose its answer too.
    sandbox.web.ClearFaults();
    // The first popup has to be gone, or the next wait for an InfoPopup would be met by the old
    // one.
    player.Tap("InfoPopup/LABEL_OK").WaitForGone("InfoPopup");

    player.Type("Nickname", "Bishop9").Tap("UserNameInputPopup/LABEL_OK").WaitFor("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("Your account has been made already."));
    player.Tap("InfoPopup/LABEL_OK");
    player.TapThroughUntilLobby();
    // Bishop9 is dropped. The account keeps the name it was made with, on the bar and on the
    // server.
    EXPECT_THAT(player.Reads("MoneyBarPopup/MyInfo"), testing::HasSubstr("Rook7"));
    EXPECT_EQ(sandbox.Account().nickname, "Rook7");
}

TEST_F(LoginJourney, ARefusedNameSaysWhyAndTheNextTryMakesTheAccount)
{
    // Another player holds "Rook7", so the refusal of "rook7" below shows that names are compared
    // without regard to case.
    sandbox.Transact([](sandbox::World& world) { world.AddAccount("Rook7"); });
    player.TapThroughTo("UserNameInputPopup");
    const struct {
        const char* name;
        const char* why;
    } refusals[] = {
        {"   ", "A name has letters and digits only."},
        {"Rook\U0001F600", "A name has letters and digits only."},
        {"rook7", "That name is taken."},
    };
    for (const auto& [name, why] : refusals) {
        player.Type("Nickname", name).Tap("UserNameInputPopup/LABEL_OK").WaitFor("InfoPopup");
        EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr(why)) << name;
        // Without this wait the next round could read the reason for the name before it.
        player.Tap("InfoPopup/LABEL_OK").WaitForGone("InfoPopup");
        EXPECT_TRUE(player.CanTap("UserNameInputPopup/LABEL_OK")) << "the name can be tried again after " << name;
    }
    // Three Korean syllables: letters of another script are letters too, while the emoji above is
    // refused.
    player.Type("Nickname", "\uae40\ucca0\uc218").Tap("UserNameInputPopup/LABEL_OK");
    player.TapThroughUntilLobby();
    EXPECT_EQ(sandbox.Account().nickname, "\uae40\ucca0\uc218");
    // Three refused names and the accepted one: the refusals came from the server, as even the
    // name of blanks was sent.
    EXPECT_EQ(sandbox.web.Received(WASAPI::CREATE_ACCOUNT).size(), 4u);
}

TEST_F(LoginJourney, MaintenanceAndAForcedUpdateSayWhatIsGoingOn)
{
    // Set before the player's first step, so the first start already meets the maintenance.
    sandbox.Transact(
        [](sandbox::World& world) { world.State<PublisherState>().serviceCode = PublisherState::kMaintenance; });
    player.WaitFor("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("maintenance"));
    player.LookEveryWay("maintenance");

    sandbox.Transact(
        [](sandbox::World& world) { world.State<PublisherState>().serviceCode = PublisherState::kUpdateRequired; });
    // The new service code is met by a new start, not by the popup that is already open.
    Relaunch();
    player.WaitFor("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("new version"));
}

TEST_F(LoginJourney, ABlockedAccountIsToldSoAndCanSignInAnotherWay)
{
    // EditPlayer works on an account that exists, so no name is asked for and the blocked standing
    // is what stops the player.
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) { me.standing = sandbox::Standing::Suspended; });
    player.TapThroughTo("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("blocked permanently"));
    // OK leads on to another way of signing in, so a blocked player is not left at a dead end.
    player.Tap("InfoPopup/LABEL_OK").WaitFor("ManualLoginPopup").LookEveryWay("manual-login");
}

TEST_F(LoginJourney, ASandboxThatIsDownOffersARetryThatGetsIn)
{
    sandbox.Account();
    sandbox.web.SetOnline(false);
    player.WaitFor("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("The server cannot be reached."));

    // Back online before the tap, because OK is itself the retry.
    sandbox.web.SetOnline(true);
    player.Tap("InfoPopup/LABEL_OK");
    player.EnterLobby();
}

TEST_F(LoginJourney, AGuestLinksGoogleAndComesBackToTheSameProfile)
{
    player.TapThroughTo("UserNameInputPopup").Type("Nickname", "Drifter").Tap("UserNameInputPopup/LABEL_OK");
    player.TapThroughUntilLobby();
    // The daily reward opens over the lobby by itself, so it is taken before the menu is needed.
    player.TakeTheDailyReward();
    // Remembered to tell a link from a switch: after the restart the same index must come back,
    // under a platform login.
    const uint64_t account = sandbox.Account().idx;

    player.Tap("MoneyBarPopup/Menu").Tap("Options").Tap("OptionPopup/AccountTab").LookEveryWay("account");
    player.Tap("Label_Account_MoveAccount_Google").Tap("Sheet/Choice1").WaitFor("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("linked to Google"));
    player.Tap("InfoPopup/LABEL_OK");
    // Linking restarts the client. The lobby has to be left first, or the wait for the lobby would
    // be met by the old one before the restart had begun.
    player.WaitUntil([] { return !InZone(GAME_ZONE_TYPE::Lobby); }, "the restart");
    player.TapThroughUntilLobby();

    EXPECT_EQ(sandbox.Account().idx, account);
    EXPECT_EQ(sandbox.Account().nickname, "Drifter");
    EXPECT_EQ(sandbox.web.Received(WASAPI::CHECK_PLATFORM).size(), 1u);
    // The newest login is the one after the restart, and it goes out as the linked platform, no
    // longer as a guest.
    EXPECT_EQ(sandbox.web.Received(WASAPI::LOGIN).back().at("platform_type"), 7);
}

TEST_F(LoginJourney, AGuestLinksGoogleWhenTheDeviceCannotWriteItsFile)
{
    player.EnterLobby();
    // A file where the device's folder was, as on a full disk: the sign-in is remembered for the run alone.
    const engine::Path folder = engine::Folders::Data() / "Device";
    // The folder goes with its contents, so that a plain file can take its name and block later
    // writes below it.
    std::filesystem::remove_all(folder);
    engine::Files::Write(folder, "");
    ExpectError("games.json was not saved");

    player.Tap("MoneyBarPopup/Menu").Tap("Options").Tap("OptionPopup/AccountTab");
    player.Tap("Label_Account_MoveAccount_Google").Tap("Sheet/Choice1").WaitFor("InfoPopup");
    // The failed save is logged, yet the link goes through, as it is settled with the server.
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("linked to Google"));
}

TEST_F(LoginJourney, TheGuestWarningOfAPurchaseLinksAnAccountThatTheDeviceHas)
{
    // This device has no Game Center; its link goes to the account that the account page offers a guest first.
    player.EnterLobby().Tap("LobbyMenuPopup/Shop").Tap("Shop_Tab_Gems").Tap("CashShopProductGridCell_Store#0/Button");
    player.Tap("GuestAccountWarningPopup/Label_Guest_Warning_Link").Tap("Sheet/Choice1").WaitFor("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("linked to Google"));
    // `at(0)` throws when no such request came, which fails the test at this line.
    EXPECT_EQ(sandbox.web.Received(WASAPI::CHECK_PLATFORM).at(0).at("platform_type"), 7);
}

TEST_F(LoginJourney, AGemPackFromTheStoreIsCreditedOnceAndConsumed)
{
    player.EnterLobby();
    // The sums are taken from what the account holds now, so the test does not depend on a new
    // player's gems.
    const uint32_t gems = sandbox.Account().gems;
    BuyTheSmallestGemPack(player);
    player.WaitUntil([&] { return sandbox.Account().gems == gems + kSmallestGemPack; }, "the gems");
    // Waited for after the gems: the list has nothing from this purchase before it is made, so the
    // same wait placed earlier could pass at once.
    player.WaitUntil([&] { return engine::Desktop::Get().store.Unconfirmed().empty(); }, "the purchase to be consumed");

    // One request and one confirmation; a repeat would show here even if the server had credited
    // it once.
    EXPECT_EQ(sandbox.web.Received(WASAPI::INAPP_REQUEST).size(), 1u);
    EXPECT_EQ(sandbox.web.Received(WASAPI::INAPP_GET_ITEM_GOOGLE).size(), 1u);
    // N0 groups the thousands as the bar does: 1500 and 80 would read "1,580".
    const std::string shown = engine::Format("{0:N0}", gems + kSmallestGemPack);
    player.WaitUntil([&] { return player.Reads("MoneyBarPopup/Gem") == shown; }, "the bar to count up");
}

TEST_F(LoginJourney, AGemPackIsCreditedWhenTheStoreCannotWriteItsFile)
{
    player.EnterLobby();
    const uint32_t gems = sandbox.Account().gems;
    // A file where the device's folder was: the store keeps its purchases in memory alone, as on a full disk.
    const engine::Path folder = engine::Folders::Data() / "Device";
    std::filesystem::remove_all(folder);
    engine::Files::Write(folder, "");
    ExpectError("store.json was not saved");

    BuyTheSmallestGemPack(player);
    player.WaitUntil([&] { return sandbox.Account().gems == gems + kSmallestGemPack; }, "the gems");
    player.WaitUntil([&] { return engine::Desktop::Get().store.Unconfirmed().empty(); }, "the purchase to be consumed");
    // The failed save must not leave the client busy after the purchase is through.
    player.WaitUntil([] { return !IsBusy(); }, "the busy indicator to go");
    EXPECT_EQ(sandbox.web.Received(WASAPI::INAPP_GET_ITEM_GOOGLE).size(), 1u);
}

TEST_F(LoginJourney, APurchaseCutOffBeforeItsConfirmationIsCreditedOnceAtTheNextStart)
{
    player.EnterLobby();
    const uint32_t gems = sandbox.Account().gems;
    // The store takes the money, but the client is gone before the server has heard of it.
    sandbox.web.Inject(WASAPI::INAPP_GET_ITEM_GOOGLE, sandbox::Fault::Hold());
    BuyTheSmallestGemPack(player);
    // The request has to be on its way before the client is stopped, or this would be a purchase
    // that never reached its confirmation.
    player.WaitUntil([&] { return !sandbox.web.Received(WASAPI::INAPP_GET_ITEM_GOOGLE).empty(); }, "the confirmation");
    EXPECT_EQ(sandbox.Account().gems, gems);

    // Lifted before the relaunch, so that the next start's own confirmation is not held as well.
    sandbox.web.ClearFaults();
    Relaunch();
    // Let go once the first client is gone. Released before the relaunch, the answer could have
    // reached that client, which would have finished the purchase itself.
    sandbox.web.Release();
    player.TapThroughTo("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("An earlier purchase has been delivered."));
    player.Tap("InfoPopup/LABEL_OK");
    player.TapThroughUntilLobby();
    player.WaitUntil([&] { return engine::Desktop::Get().store.Unconfirmed().empty(); }, "the purchase to be consumed");
    // The pack counts once, although the first client's held confirmation and the next start both
    // concern the same purchase.
    EXPECT_EQ(sandbox.Account().gems, gems + kSmallestGemPack);
}
