/*
 * Plays the part of the game services and the social network: a sheet picks a made-up person, and
 * the device's memory keeps that choice with the achievements and scores. Requests that take a
 * callback change the memory first where they have something to change, then answer through
 * AnswerLater or, for a sign-in by sheet, when a choice is made. The sheets for achievements and
 * leaderboards share one table function.
 */
#include "engine/device/desktop/desktop_sign_in.h"

#include "engine/ui/localization.h"

namespace engine {
namespace {

// Also the index of the cancel button, which follows the people in the list of choices.
constexpr int kPeople = 2;

/// `namePrefix` and an id make the text key of the id's name, as the device's catalogue gives it; an id that the
/// catalogue does not know shows as it is.
template <class Map>
void ShowTable(std::string_view titleKey, std::string_view rowPattern, const Map& rows, std::string_view namePrefix)
{
    std::string text = rows.empty() ? Localize("Device_Nothing_Yet") : "";
    for (const auto& [id, value] : rows) {
        const std::string key = std::string{namePrefix} + id;
        // An empty prefix turns the lookup off, so leaderboard ids are shown as they are.
        text += Format(rowPattern, !namePrefix.empty() && Localization::Has(key) ? Localize(key) : id, value);
    }
    Sheets::Show({.title = Localize(titleKey), .text = text, .choices = {"Device_Close"}, .back = 0});
}

} // namespace

template <class Interface>
void DesktopSignIn<Interface>::Authenticate(const std::vector<std::string>&, Callback<SignInResult> done)
{
    // Reads the error and the user when it runs, not when sign-in was asked for. A cancelled sheet
    // thus reports no success and an empty error.
    const auto report = [this, done] {
        _authenticated = error.empty() && !_memory->user.empty();
        done({.success = _authenticated, .error = error});
    };
    // A remembered person is signed in again without a sheet; choosing another one takes a SignOut
    // first.
    if (!error.empty() || !_memory->user.empty())
        return AnswerLater({this, report});

    const auto choose = [this, report](int choice) {
        // With the name "social", choice 1 is remembered as "social-2". Choice 2 is cancel and
        // leaves the memory as it was.
        if (choice < kPeople) {
            _memory->user = Format("{0}-{1}", _name, choice + 1);
            _memory.Save();
        }
        report();
    };
    Sheets::Show({.title = Localize("Device_SignIn_Title"),
                  .text = Localize("Device_SignIn_Text"),
                  .choices = {"Device_SignIn_First", "Device_SignIn_Second", "Device_Cancel"},
                  .chosen = {this, choose},
                  .back = kPeople});
}

template <class Interface>
std::string DesktopSignIn<Interface>::Proof() const
{
    // Empty until sign-in succeeds, even if UserId already gives a remembered person.
    return _authenticated && !withholdsProof ? "stand-in-proof-of-" + _memory->user : "";
}

template <class Interface>
void DesktopSignIn<Interface>::SignOut()
{
    _authenticated = false;
    // Only the person is forgotten. Achievements and scores stay, and whoever signs in next finds
    // them.
    _memory->user.clear();
    _memory.Save();
}

template <class Interface>
void DesktopSignIn<Interface>::_Succeed(Callback<bool> done)
{
    // Callers change the memory before this, so it is saved by the time they hear of success.
    _memory.Save();
    AnswerLater({this, [done] { done(true); }});
}

// The template's members are defined in this file, so an interface needs a line here before other
// files can link against its sign-in.
template class DesktopSignIn<GameService>;
template class DesktopSignIn<SocialNetwork>;

void DesktopGameService::ShowAchievements()
{
    ShowTable("Device_Achievements", "{0}: {1:N0}%\n", _memory->achievements, "Device_Achievement_");
}

void DesktopGameService::ShowLeaderboards()
{
    ShowTable("Device_Leaderboards", "{0}: {1:N0}\n", _memory->scores, "");
}

void DesktopGameService::ReportProgress(const std::string& id, double percent, Callback<bool> done)
{
    // Progress never goes down: 25 reported after 40 leaves 40. A new id starts from 0.
    _memory->achievements[id] = std::max(_memory->achievements[id], percent);
    _Succeed(std::move(done));
}

void DesktopGameService::ReportScore(const std::string& board, int64_t score, Callback<bool> done)
{
    _memory->scores[board] = std::max(_memory->scores[board], score);
    _Succeed(std::move(done));
}

void DesktopGameService::LoadAchievements(Callback<const std::vector<AchievementProgress>&> done)
{
    // The answer carries a copy made now, so later reports do not change it. The receiver gets a
    // reference to that copy and must copy what it wants to keep.
    std::vector<AchievementProgress> achievements;
    for (const auto& [id, percent] : _memory->achievements)
        achievements.push_back({id, percent});
    AnswerLater({this, [done, achievements] { done(achievements); }});
}

void DesktopGameService::ResetAchievements(Callback<bool> done)
{
    _memory->achievements.clear();
    _Succeed(std::move(done));
}

void DesktopSocialNetwork::Initialize(Callback<> done)
{
    AnswerLater({this, [this, done] {
                     // Decided when the answer comes, so canInitialize counts as it stands then. A
                     // remembered person is signed in at once, and done is called even when
                     // initializing fails.
                     _initialized = canInitialize;
                     _authenticated = _initialized && !_memory->user.empty();
                     done();
                 }});
}

void DesktopSocialNetwork::FetchDeferredLink(Callback<const std::string&> done)
{
    AnswerLater({this, [this, done] { done(deferredLink); }});
}

void DesktopSocialNetwork::Query(const std::string&, Callback<bool> done)
{
    // The path is ignored; a query succeeds if someone is signed in when the answer comes.
    AnswerLater({this, [this, done] { done(_authenticated); }});
}

} // namespace engine
