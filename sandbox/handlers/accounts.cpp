// Creating, entering, moving and withdrawing accounts. A platform's proof of identity is taken on trust.

#include "engine/base/text.h"
#include "sandbox/handler.h"
#include "sandbox/handlers/league.h"
#include "sandbox/handlers/solo_battles.h"
#include "sandbox/sandbox.h"
#include "sandbox/sessions.h"

#include <algorithm>

namespace sandbox {

namespace {

constexpr uint32_t kGuestPlatform = 5;
constexpr uint32_t kNoSuchAccount = 654;
constexpr size_t kLongestNickname = 12;
constexpr size_t kSecretBytes = 16;
constexpr size_t kLongestLogin = 256;

Login LoginOf(const Call& call, const std::string& prefix = "")
{
    Login login{call.Number(prefix + "platform_type"), call.Text(prefix + "platform_id")};
    // It is kept for as long as the account: no platform's id nor a guest's credential comes near this.
    Require(login.id.size() <= kLongestLogin, "That login is too long.");
    return login;
}

Account& AccountOf(Call& call, const Login& login)
{
    Account* account = call.FindAccount(login);
    if (!account)
        throw Refusal("", Reaction::Nothing, kNoSuchAccount);
    return *account;
}

/// At least as many random hexadecimal digits as the sandbox makes itself.
bool IsGuestCredential(const std::string& id)
{
    return id.size() >= 2 * kSecretBytes && std::ranges::all_of(id, [](char c) { return std::isxdigit(c) != 0; });
}

void CheckNickname(Call& call, const std::string& nickname)
{
    const std::u32string letters = engine::DecodeUtf8(nickname);
    const auto isAllowed = [](char32_t letter) {
        return (letter >= U'가' && letter <= U'힣') || (letter < 128 && std::isalnum(int(letter)));
    };
    Require(!letters.empty(), "Enter a name.");
    Require(letters.size() <= kLongestNickname, "That name is too long.");
    Require(std::ranges::all_of(letters, isAllowed), "A name has letters and digits only.");
    Require(!call.IsNicknameTaken(nickname), "That name is taken.");
}

/// One of the languages that the game is written in, by the code that the client sends.
bool IsKnownLanguage(std::string_view language)
{
    constexpr std::string_view kLanguages[] = {"en", "ko"};
    return std::ranges::find(kLanguages, language) != std::end(kLanguages);
}

void Enter(Call& call, Account& account)
{
    account.lastLogin = call.now;
    SettleLeagueEndsLeftUnasked(call, account);
    SettleSoloEndsLeftUnasked(call, account);
    if (const std::string language = call.Text("language"); IsKnownLanguage(language))
        account.language = language;
    call.State<Seat>() = {.account = account.idx};
    call.SignIn(account);
    call.reply["watch"] = call.now.ToString();
    call.reply["login_key"] = OpenSession(call, account.idx);
    call.reply["platform_type_list"] = ListOf(call.LinkedPlatforms(account), std::identity{});
}

/// A client that was turned away never learnt its account's index, so it means the one that was.
struct TurnedAway {
    uint64_t account = 0;
    ENGINE_RECORD(TurnedAway, account)
};

} // namespace

SANDBOX_HANDLER(CREATE_ACCOUNT)
{
    Login login = LoginOf(call);
    // A guest's device may make its own credential, so that it holds it before it asks; one too short to be
    // unguessable is replaced.
    if ((login.platform == kGuestPlatform && !IsGuestCredential(login.id)) || login.id.empty())
        login.id = RandomHex(kSecretBytes);
    const std::string nickname = call.Text("user_nickname");
    if (Account* made = call.FindAccount(login)) {
        // The same request once more, after its reply was lost: the account it made is the one meant. Asked again
        // under another name, it is still that account, which the next login goes into.
        if (made->nickname != nickname)
            throw Refusal("Your account has been made already. The game will restart and go into it.",
                          Reaction::Restart);
        Enter(call, *made);
        call.reply["platform_id"] = login.id;
        return;
    }
    CheckNickname(call, nickname);

    Account& account = call.AddAccount(nickname);
    account.pushAlarm = call.Number("push_alarm");
    GiveStarterKit(call, account);
    call.Link(login, account);
    Enter(call, account);
    call.reply["platform_id"] = login.id;
}

SANDBOX_HANDLER(LOGIN)
{
    const Login login = LoginOf(call);
    if (const Seat& seat = call.State<Seat>(); seat.reserved && !call.FindAccount(login))
        call.Link(login, call.Load(seat.account));

    Account& account = AccountOf(call, login);
    if (account.standing == Standing::Good) {
        Enter(call, account);
        return;
    }
    // Not thrown, because that would undo remembering who it was.
    call.State<TurnedAway>().account = account.idx;
    call.reply =
        Gateway::ErrorReply(Refusal("This account is " + engine::ToLower(engine::EnumName(account.standing)) + ".",
                                    Reaction::Nothing, uint32_t(account.standing)),
                            account.language);
}

SANDBOX_HANDLER(LOGOUT)
{
    EndSession(call, call.Me().idx);
}

SANDBOX_HANDLER(UNREG_ACCOUNT)
{
    call.Me().standing = Standing::Withdrawing;
}

SANDBOX_HANDLER(CANCEL_UNREG_ACCOUNT)
{
    Account& account = AccountOf(call, LoginOf(call));
    Require(account.standing == Standing::Withdrawing, "This account is not being withdrawn.");
    account.standing = Standing::Good;
}

SANDBOX_HANDLER(RESTART_ACCOUNT)
{
    Account& account = call.Load(call.State<TurnedAway>().account);
    Require(account.standing == Standing::Dormant, "This account is not dormant.");
    account.standing = Standing::Good;
}

SANDBOX_HANDLER(CHECK_PLATFORM)
{
    const Account* existing = call.FindAccount(LoginOf(call));
    call.reply["account_idx"] = existing ? existing->idx : 0;
    call.reply["user_nickname"] = existing ? existing->nickname : "";
    call.reply["user_level"] = existing ? existing->level : 0;
}

SANDBOX_HANDLER(MIGRATION_PLATFORM)
{
    const Login target = LoginOf(call, "new_");
    Require(!target.id.empty(), "There is no login to move the account to.");
    Account& account = AccountOf(call, LoginOf(call));
    Require(account.idx == call.Me().idx, "That login leads to another account.");
    const Account* existing = call.FindAccount(target);
    Require(!existing || existing->idx == account.idx, "That login already has an account.");
    call.Link(target, account);
}

SANDBOX_HANDLER(CHANGE_PUSH_ALARM)
{
    call.Me().pushAlarm = call.Number("push_alarm");
}

SANDBOX_HANDLER(CHANGE_LANGUAGE)
{
    const std::string language = call.Text("language");
    Require(IsKnownLanguage(language), "The game has no such language.");
    call.Me().language = language;
}

} // namespace sandbox
