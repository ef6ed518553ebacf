#include "core/ceo.h"
#include "core/zq_scene_manager.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/device/desktop/stand_in.h"
#include "engine/device/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/ui/text_input.h"
#include "engine/ui/widget.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/chat/chat_server.h"
#include "support/journey.h"
#include "support/profile_match.h"
#include "support/screen_reader.h"
#include "support/soak_runs.h"
#include "ui/popup_manager.h"

#include <cstdlib>

namespace {

/// Buttons that would end the game rather than play it.
bool EndsTheGame(const engine::Widget& button)
{
    constexpr std::string_view kAvoided[] = {"Exit", "Quit", "LogOut", "Withdrawal", "ResetLocalData", "Leave"};
    for (const engine::SceneObject* object = &button.GetObject(); object; object = object->Parent().Get()) {
        for (std::string_view avoided : kAvoided)
            if (object->name.find(avoided) != std::string::npos || object->name.starts_with("KexExitPopup"))
                return true;
    }
    const std::string text = screen_reader::TextIn(button);
    return text.find("Quit") != std::string::npos || text.find("Exit") != std::string::npos;
}

/// The ids of the popups on the screen, bottom first.
std::vector<std::string> OpenPopups()
{
    std::vector<std::string> ids;
    for (const Ref<PopupBase>& popup :
         CEO::Instance()->popupManager->popupParent->GetComponentsInChildren<PopupBase>(false))
        ids.push_back(popup->popupBaseData.id);
    std::ranges::sort(ids);
    return ids;
}

/// In the lobby, or asked something on the way there: by the device, or for the name of a new player.
bool InTheLobbyOrAsked()
{
    return InZone(GAME_ZONE_TYPE::Lobby) || engine::Sheets::Current() ||
           PopupManager::IsOpendPopup("UserNameInputPopup") || PopupManager::IsOpendPopup("InfoPopup");
}

/// The zone and the popups open in it, for a report.
std::string WhereAmI()
{
    return engine::Format("the zone {0} with {1} open", engine::EnumName(zqSceneManager::Instance()->NowZone()),
                          engine::Join(OpenPopups(), ", "));
}

/// A player who taps buttons, toggles and cards, drags, types and goes back at random, the same way for the same seed.
class RandomPlayer {
public:
    RandomPlayer(Player& player, uint32_t seed) : _player(player), _random(seed) {}

    /// One action; says which, for the report of a failure.
    std::string Act()
    {
        const int roll = _random.Range(0, 100);
        if (roll < 12)
            return _player.Back().Step(10), "back";
        if (roll < 20)
            return Drag();
        if (roll < 25)
            return _player.Wait(1), "wait";
        if (roll < 45) {
            if (std::string typed = Type(); !typed.empty())
                return typed;
        }
        return Tap();
    }

private:
    std::string Tap()
    {
        const auto reachable = screen_reader::Reachable({"Button", "Toggle", "TouchEvents"}, EndsTheGame);
        if (reachable.empty())
            return _player.Step(10), "nothing to tap, in " + WhereAmI();
        const auto& [point, path] = reachable[size_t(_random.Range(0, int(reachable.size())))];
        _player.TapAt(point).Step(10);
        return "tap " + path;
    }

    /// Writes into a field what people do write: nothing, too much, other scripts, stray braces and quotes. Says
    /// nothing when there is no field to write in.
    std::string Type()
    {
        constexpr std::string_view kTexts[] = {"",
                                               "Ana",
                                               "12345",
                                               "포트칼더",
                                               "{0} %s \"'; --",
                                               "0000000000000000000000000000000000000000",
                                               "   ",
                                               "Bo Bo Bo Bo Bo Bo Bo Bo Bo Bo Bo Bo Bo Bo Bo Bo"};
        const auto fields = screen_reader::Reachable({"TextInput"});
        if (fields.empty())
            return {};
        const auto& [point, path] = fields[size_t(_random.Range(0, int(fields.size())))];
        const std::string_view text = kTexts[size_t(_random.Range(0, int(std::size(kTexts))))];
        _player.TapAt(point).Step(2);
        if (engine::TextInput::Focused())
            engine::InputFeed::Type(std::string{text});
        _player.Step(2);
        const bool submit = _random.Range(0, 2) == 0;
        if (submit)
            _player.PressReturn();
        _player.Step(10);
        return "type \"" + std::string{text} + "\" into " + path + (submit ? " and submit" : "");
    }

    /// Drags a list, or whatever else takes a finger: a slider, a card, the hideout's floor.
    std::string Drag()
    {
        const auto surfaces = screen_reader::Reachable({"ScrollView", "Slider", "TouchEvents"});
        if (surfaces.empty())
            return "nothing to drag";
        const auto& [point, path] = surfaces[size_t(_random.Range(0, int(surfaces.size())))];
        const engine::Vec2 by{float(_random.Range(-300, 300)), float(_random.Range(-300, 300))};
        _player.HoldAt(point).MoveBy(by).Release().Step(10);
        return "drag " + path;
    }

    Player& _player;
    engine::RandomStream _random;
};

/// Plays at random and checks after every action that nothing went wrong, and now and then that the lobby can be
/// reached again the way a player would: with the back key.
class Soak {
public:
    static constexpr int kActionsBetweenReturns = 100;
    /// From the deepest screen, back to the lobby.
    static constexpr int kMostBacks = 25;
    /// A few for each card of the largest box.
    static constexpr int kMostStepsThroughABox = 200;
    static constexpr int kSettlingFrames = 120;
    /// The soak's battles are short, and end on time (`SoakJourney` shortens the battle server's).
    static constexpr float kLongestBattle = 60;

    Soak(JourneyPlayer& player, LogCapture& log, Playing run)
        : _player(player), _log(log), _run(run), _random{player, run.seed}
    {
        _lobby = OpenPopups();
    }

    /// Runs before each action, for instance to make the servers misbehave.
    std::function<void()> beforeEach;

    /// Fails the test, with the seed and the actions so far, at the first thing that went wrong.
    void Play()
    {
        for (int action = 0; action < _run.actions && !testing::Test::HasFatalFailure(); ++action) {
            if (beforeEach)
                beforeEach();
            _done.push_back(_random.Act() + (_where ? ", to " + WhereAmI() : ""));
            _Check();
            if ((action + 1) % kActionsBetweenReturns == 0)
                ReturnToLobby();
        }
    }

    /// Goes back with the back key until the lobby shows as it did at the start, and declines to quit on the way.
    void ReturnToLobby()
    {
        for (int press = 0; press < kMostBacks && !testing::Test::HasFatalFailure(); ++press) {
            try {
                _player.WaitUntil([] { return !IsBusy() || engine::Sheets::Current(); }, "the busy indicator to go",
                                  kLongestBusy);
                if (_AtRestInTheLobby())
                    return;
                _done.push_back(_StepTowardsTheLobby());
            } catch (const std::exception& stuck) {
                FAIL() << stuck.what() << "\n" << Report();
            }
            _player.Step(20);
            _Check();
        }
        for (int frame = 0; frame < kSettlingFrames && !_AtRestInTheLobby(); ++frame)
            _player.Step();
        ASSERT_TRUE(_AtRestInTheLobby()) << "No way back to the lobby. " << Report() << "\nNow in " << WhereAmI()
                                         << ", where the lobby had " << engine::Join(_lobby, ", ")
                                         << ". On the screen:\n"
                                         << _player.Tree();
    }

    std::string Report() const
    {
        return engine::Format("Seed {0}; replay with ZANTO_SOAK={1} ZANTO_SEED={0}. After:\n{2}", _run.seed,
                              _run.actions, engine::Join(_done, "\n"));
    }

private:
    /// One thing a player does on the way back to the lobby; says which.
    std::string _StepTowardsTheLobby()
    {
        const bool atTheTitle = _player.Sees("MainTitlePopup") || _player.Sees("DownloadPopup");
        if (const Shared<engine::Sheet> sheet = engine::Sheets::Current()) {
            // The device's own question waits for an answer: on the way into the game the one it expects, on the
            // way out of anything else a no.
            const size_t choice = atTheTitle ? 1 : sheet->choices.size();
            _player.Tap(engine::Format("Sheet/Choice{0}", choice));
            return engine::Format("answer the device's \"{0}\" with choice {1}", sheet->title, choice);
        }
        if (_player.CanTap("KexExitPopup/LABEL_CANCEL")) {
            _player.Tap("KexExitPopup/LABEL_CANCEL");
            return "decline to quit";
        }
        if (_player.CanTap("UserNameInputPopup/LABEL_OK")) {
            // Signed in with another account than before, the player starts a new one.
            const std::string name = engine::Format("Rook{0}x{1}", _run.seed % 1000, ++_newPlayers);
            _player.Type("Nickname", name).Tap("UserNameInputPopup/LABEL_OK");
            return "start anew as " + name;
        }
        if (atTheTitle && _player.CanTap("InfoPopup/LABEL_OK")) {
            // A notice on the way in, such as a purchase of before that was delivered now.
            _player.Tap("InfoPopup/LABEL_OK");
            return "take note of a notice on the way in";
        }
        if (atTheTitle) {
            _player.TapThroughUntil(InTheLobbyOrAsked);
            if (InZone(GAME_ZONE_TYPE::Lobby))
                _player.TapThroughUntilLobby();
            return "into the game again";
        }
        if (InZone(GAME_ZONE_TYPE::Battle)) {
            // A duel against a rival cannot be left: the way out is its end, and the result's confirmation.
            if (_player.CanTap("IngameOptionPopup/Close"))
                _player.Tap("IngameOptionPopup/Close");
            _player.WaitFor("GameResultPopup/ConfirmButton", kLongestBattle);
            _player.Tap("GameResultPopup/ConfirmButton");
            _player.WaitUntil([] { return InZone(GAME_ZONE_TYPE::Lobby); }, "the lobby after the battle",
                              kLongestBattle);
            return "wait for the battle's end and confirm its result";
        }
        if (_player.Sees("GachaPopup")) {
            // A box opening shows its cards one by one, and back steps on as a tap does.
            for (int step = 0; step < kMostStepsThroughABox && _player.Sees("GachaPopup"); ++step)
                _player.Back().Step(10);
            return "back through the box opening";
        }
        _player.Back();
        return "back, to the lobby";
    }

    void _Check()
    {
        _watch.Check(_log, [this] { return Report(); });
    }

    bool _AtRestInTheLobby() const
    {
        return InZone(GAME_ZONE_TYPE::Lobby) && CEO::Instance()->popupManager->IsSettled() && !IsBusy() &&
               OpenPopups() == _lobby;
    }

    JourneyPlayer& _player;
    LogCapture& _log;
    const Playing _run;
    RandomPlayer _random;
    std::vector<std::string> _lobby;
    std::vector<std::string> _done;
    SoakWatch _watch;
    int _newPlayers = 0;
    /// ZANTO_SOAK_WHERE=1 reports where each action led.
    const bool _where = std::getenv("ZANTO_SOAK_WHERE") != nullptr;
};

} // namespace

/// Each test plays these seeds. Longer runs take ZANTO_SOAK and ZANTO_SEED instead. The battle server ends its duels
/// after a few seconds, so that a soak that walks into one can wait for its end.
class SoakJourney : public Journey, public testing::WithParamInterface<uint32_t> {
protected:
    SoakJourney()
    {
        auto& battles = sandbox.Find<sandbox::BattleServer>();
        battles.battleTime = engine::TimeSpan::FromSeconds(15);
        battles.pveTimeLimitSeconds = 15;
    }
};

TEST_P(SoakJourney, ARandomPlayerLeavesNothingStuckAndTheLobbyCanAlwaysBeReached)
{
    player.EnterLobby();
    Soak soak{player, log, Playing::FromEnvironment(150, GetParam())};
    soak.Play();
    soak.ReturnToLobby();
}

/// One call in ten is held back for a while, refused or cut off, and the chat goes down now and then. Whatever the
/// client made of that, a new login shows what the servers hold.
using SoakJourneyWithFaults = SoakJourney;

TEST_P(SoakJourneyWithFaults, AfterFaultsANewLoginShowsWhatTheServersHold)
{
    constexpr int kOneIn = 10;
    const Playing run = Playing::FromEnvironment(400, GetParam());
    sandbox.Give({.gold = 40'000, .gems = 2'000, .dirtyMoney = 5'000});
    player.EnterLobby();

    sandbox::ChatServer& chat = sandbox.Find<sandbox::ChatServer>();
    sandbox.web.Unsettle(
        kOneIn,
        {sandbox::Fault::Hold(), sandbox::Fault::Refuse(sandbox::Refusal{"Not now."}), sandbox::Fault::CutOff()},
        run.seed);
    engine::RandomStream faults{run.seed};
    bool chatDown = false;
    Soak soak{player, log, run};
    soak.beforeEach = [&] {
        // A held call waits for an action or two, and sometimes until its attempt times out.
        if (faults.Range(0, 3) == 0)
            sandbox.web.Release();
        if (faults.Range(0, chatDown ? 4 : 40) == 0)
            chat.SetDown(chatDown = !chatDown);
    };
    soak.Play();

    EXPECT_GT(sandbox.web.Unsettled(), 0) << "no call went wrong";
    sandbox.web.ClearFaults();
    sandbox.web.Release();
    chat.SetDown(false);
    soak.ReturnToLobby();
    EXPECT_THAT(ProfileDifferences(sandbox.Account()), testing::IsEmpty()) << "before the new login\n" << soak.Report();
    Relaunch();
    player.TapThroughUntil(InTheLobbyOrAsked);
    soak.ReturnToLobby();
    EXPECT_THAT(ProfileDifferences(sandbox.Account()), testing::IsEmpty()) << soak.Report();
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakJourney, testing::ValuesIn(PlayedSeeds({7, 1'009})));
// Seeds whose runs make calls enough to go wrong.
INSTANTIATE_TEST_SUITE_P(Seeds, SoakJourneyWithFaults, testing::ValuesIn(PlayedSeeds({7, 31})));
