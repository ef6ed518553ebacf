// A random player of battles: in a battle it aims, fires, reloads, swaps guns, takes cover, uses its skills and throws,
// sends emotes, opens the options and leaves by them, and sends the game to the background and back; out of one it
// starts the next from wherever it landed, against the computer, in the story or for a sponsor, and now and then gives
// up the search for one. After every battle the client's profile is the sandbox's, and every few battles the lobby is
// reached by the back key alone.
#include "battle/flow/battle_scene_manager_base.h"
#include "core/ceo.h"
#include "core/zq_scene_manager.h"
#include "engine/base/random.h"
#include "engine/base/stopwatch.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/device/desktop/stand_in.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/ui/widget.h"
#include "sandbox/battle/battle_server.h"
#include "support/computer_battle.h"
#include "support/journey.h"
#include "support/profile_match.h"
#include "support/screen_reader.h"
#include "support/soak_runs.h"
#include "ui/popup_manager.h"

#include <chrono>
#include <cstdlib>
#include <iostream>

namespace {

// Mondays are the sponsor day of company 1, whose guns these are.
const engine::DateTime kMonday{2027, 1, 4, 12};
constexpr uint32_t kCompanyGuns[] = {101, 203, 301};
/// A sponsor's battles open at this level.
constexpr uint32_t kSponsorLevel = 6;

/// The ways into a battle that a player can take from the lobby.
enum class Route { Computer, Developer, Story, Sponsor };

constexpr std::string_view RouteName(Route route)
{
    constexpr std::string_view kNames[] = {"the computer", "the developer's button", "the story", "a sponsor"};
    return kNames[size_t(route)];
}

/// The taps that lead from the lobby into a battle of that route, the deepest screen first.
std::span<const std::string_view> WayIn(Route route)
{
    static constexpr std::string_view kComputer[] = {"ReadyForBattlePopup/Start", "LobbyMenuPopup/Battle"};
    static constexpr std::string_view kDeveloper[] = {"AIBattle", "LobbyMenuPopup/Battle"};
    static constexpr std::string_view kStory[] = {"SpotPanel/Start", "StoryEpisodeCard#0/Card", "LobbyMenuPopup/Story"};
    static constexpr std::string_view kSponsor[] = {"InfoPopup/btn1Text", "SponsorBattlePopup/Battle/Start",
                                                    "BattleListPopup/Open#1", "LobbyMenuPopup/BattleList"};
    switch (route) {
    case Route::Computer: return kComputer;
    case Route::Developer: return kDeveloper;
    case Route::Story: return kStory;
    case Route::Sponsor: return kSponsor;
    }
    return {};
}

/// Whatever leads on, on any way: out of a result, past a dialog, a talk, a reward, a box, and into the game again.
/// A win that reaches the next league opens its promotion over the result, which waits for it to be closed.
constexpr std::string_view kWayOn[] = {
    "LeaguePromotePopup/OK",         "GameResultPopup/NewRecordTap",
    "GameResultPopup/ConfirmButton", "GameResultPopup/RetryButton",
    "GameResultPopup/Victory",       "InfoPopup/LABEL_OK",
    "KexExitPopup/LABEL_CANCEL",     "StoryDialoguePopup/Next",
    "NotificationPopup/Rewards",     "GachaPopup/TapArea",
    "DownloadPopup/Download",        "DownloadPopup/Continue",
    "MainTitlePopup/Start",          "KexCrossPromotionPopup/Label_Promotion_Next",
    "KexNoticeBoardPopup/Close",     "Sheet/Device_Close",
};

bool InBattleZone()
{
    return InZone(GAME_ZONE_TYPE::Battle);
}

bool InLobby()
{
    return InZone(GAME_ZONE_TYPE::Lobby);
}

/// Buttons that would end the game rather than play it.
bool EndsTheGame(const engine::Widget& button)
{
    for (const engine::SceneObject* object = &button.GetObject(); object; object = object->Parent().Get()) {
        if (object->name.starts_with("KexExitPopup") || engine::Contains(object->name, "LogOut"))
            return true;
    }
    return false;
}

/// A point at random inside the widget.
engine::Vec2 SomewhereIn(const engine::Widget& widget, engine::RandomStream& random)
{
    const auto bounds = widget.ScreenBounds();
    return {random.Range(bounds.min.x, bounds.max.x), random.Range(bounds.min.y, bounds.max.y)};
}

/// What one run found, for its report.
struct Tally {
    int actions = 0;
    int battles = 0;
    int byRoute[4] = {};
    int backgrounds = 0;
    int leftByTheOptions = 0;
    int returnsToTheLobby = 0;
    /// Searches that ended, given up or failed, before a battle came of them; not counted as battles.
    int searchesWithoutABattle = 0;
};

/// Plays battles at random, the same way for the same seed, and fails the test at the first thing that went wrong:
/// an error logged, a screen that cannot be left, a profile that differs from the sandbox's after a battle.
class RandomBattlePlayer {
public:
    /// The battle server's duels are this short (see BattleSoakJourney), so that a wait for an end is bounded.
    static constexpr float kLongestBattle = 60;
    static constexpr int kFramesBetweenLooks = 15;
    /// From the deepest screen, back to the lobby.
    static constexpr int kMostBacks = 25;
    static constexpr int kBattlesBetweenReturns = 3;
    /// Without a battle for this long on one route, the player tries another.
    static constexpr int kMostActionsOnTheWayIn = 80;
    /// A look is 6 frames.
    static constexpr int kLooksBeforeBack = 15;
    /// In a hundred looks at a search that can still be given up, how many give it up. The matchmaker's answer takes
    /// the cancel away within a look or two, so that a rarer one would hardly ever be tried.
    static constexpr int kCancelsOfTheSearch = 10;
    /// In a hundred skills that ask for a throw, how many are thrown at once.
    static constexpr int kThrowsAtOnce = 75;
    static constexpr int kFramesForTheThrow = 30;
    /// A wait for a search, a load, an intro or an end lasts from the least to the most frames, so that such waits take
    /// fewer of a run's actions than the duel; while the search can be given up, it lasts the least.
    static constexpr int kShortestWait = 10;
    static constexpr int kLongestWait = 45;

    RandomBattlePlayer(JourneyPlayer& player, sandbox::Sandbox& sandbox, LogCapture& log, Playing run)
        : _player(player), _sandbox(sandbox), _log(log), _run(run), _random(run.seed)
    {
        _route = _NextRoute();
    }

    void Play()
    {
        const engine::Stopwatch watch;
        for (; _tally.actions < _run.actions && !testing::Test::HasFatalFailure(); ++_tally.actions) {
            try {
                _Note(_Act());
            } catch (const std::exception& failure) {
                FAIL() << failure.what() << "\n" << Report();
            }
            _Check();
            _AfterABattle();
        }
        if (!testing::Test::HasFatalFailure())
            ReturnToLobby();
        const double seconds = watch.Seconds();
        std::cout << engine::Format("Battle soak: seed {0}, {1} actions, {2} battles ({3} against the computer, {4} by "
                                    "the developer's button, {5} in the story, {6} for a sponsor), {7} times to the "
                                    "background, {8} left by the options, {9} returns to the lobby, {11} searches "
                                    "without a battle, in {10} s\n",
                                    _run.seed, _tally.actions, _tally.battles, _tally.byRoute[0], _tally.byRoute[1],
                                    _tally.byRoute[2], _tally.byRoute[3], _tally.backgrounds, _tally.leftByTheOptions,
                                    _tally.returnsToTheLobby, int(seconds), _tally.searchesWithoutABattle);
    }

    /// Goes back with the back key, and through a battle's end, until the lobby is at rest.
    void ReturnToLobby()
    {
        ++_tally.returnsToTheLobby;
        _Note("back to the lobby");
        for (int press = 0; press < kMostBacks && !testing::Test::HasFatalFailure(); ++press) {
            try {
                _player.WaitUntil([] { return !IsBusy() || engine::Sheets::Current(); }, "the busy indicator to go",
                                  kLongestBusy);
                if (_AtRestInTheLobby())
                    return;
                _Note(_StepTowardsTheLobby());
            } catch (const std::exception& stuck) {
                FAIL() << stuck.what() << "\n" << Report();
            }
            _player.Step(20);
            _Check();
            _AfterABattle();
        }
        for (int frame = 0; frame < 120 && !_AtRestInTheLobby(); ++frame)
            _player.Step();
        ASSERT_TRUE(_AtRestInTheLobby()) << "No way back to the lobby. " << Report() << "\nOn the screen:\n"
                                         << _player.Tree();
    }

    const Tally& Figures() const { return _tally; }

    std::string Report() const
    {
        constexpr size_t kLastActions = 80;
        const size_t from = _done.size() > kLastActions ? _done.size() - kLastActions : 0;
        std::vector<std::string> last(_done.begin() + ptrdiff_t(from), _done.end());
        const BattleState state = OpenBattleState();
        return engine::Format("Seed {0}; replay with ZANTO_SOAK={1} ZANTO_SEED={0}. Now in the zone {4}, the battle "
                              "{5}, with {6} rooms on the battle server. The last of {2} actions:\n{3}",
                              _run.seed, _run.actions, _done.size(), engine::Join(last, "\n"),
                              engine::EnumName(zqSceneManager::Instance()->NowZone()), engine::EnumName(state),
                              _sandbox.Find<sandbox::BattleServer>().LiveRooms().size());
    }

private:
    /// One action; says which.
    std::string _Act()
    {
        if (_random.Range(0, 100) < 3)
            return _ToTheBackgroundAndBack();
        if (OpenBattleState() == BattleState::Duel && !_player.Sees("GameResultPopup"))
            return _InTheDuel();
        if (InBattleZone() && _random.Range(0, 100) < 15)
            return _TapAnything("in the battle");
        return _OnTheWayToABattle();
    }

    std::string _InTheDuel()
    {
        if (_player.Sees("IngameOptionPopup"))
            return _InTheOptions();
        const int roll = _random.Range(0, 100);
        if (roll < 22)
            return _Aim();
        if (roll < 42)
            return _HoldFor("FirePanel/Fire", 0.05f, 2.5f);
        if (roll < 48)
            return _TapIfThere("FirePanel/Reload");
        if (roll < 56)
            return _HoldFor("FirePanel/Cover", 0.1f, 3);
        if (roll < 62)
            return _TapIfThere("GunSwap/Swap");
        if (roll < 74)
            return _UseASkill();
        if (roll < 80)
            return _Emote();
        if (roll < 83)
            return _TapIfThere("Menu/Options");
        if (roll < 85)
            return _player.Back().Step(6), "back";
        if (roll < 93)
            return _TapAnything("in the duel");
        const float seconds = _random.Range(0.1f, 2.f);
        _player.Wait(seconds);
        return engine::Format("wait {0} s", seconds);
    }

    /// Mostly plays on; now and then leaves the battle by the options, where it may.
    std::string _InTheOptions()
    {
        if (_random.Range(0, 100) < 30 && _player.CanTap("IngameOptionPopup/Leave")) {
            ++_tally.leftByTheOptions;
            return _TapIfThere("IngameOptionPopup/Leave");
        }
        if (_random.Range(0, 100) < 20)
            return _TapAnything("in the options");
        return _TapIfThere("IngameOptionPopup/Close");
    }

    /// Drags across the aim area, sometimes in several strokes before letting go.
    std::string _Aim()
    {
        const auto areas = screen_reader::Matches("FirePanel/AimArea");
        if (areas.empty())
            return _player.Step(6), "no aim area";
        const engine::Vec2 from = SomewhereIn(*areas.front(), _random);
        _player.HoldAt(from);
        const int strokes = _random.Range(1, 4);
        for (int stroke = 0; stroke < strokes; ++stroke)
            _player.MoveBy({_random.Range(-200.f, 200.f), _random.Range(-150.f, 150.f)}, _random.Range(0, 2) == 0);
        _player.Release().Step(2);
        return engine::Format("aim from {0:F0} {1:F0} in {2} strokes", from.x, from.y, strokes);
    }

    std::string _HoldFor(std::string_view query, float shortest, float longest)
    {
        const std::vector<engine::Vec2> points = _Reachable(query);
        if (points.empty())
            return _player.Step(6), engine::Format("{0} out of reach", query);
        const float seconds = _random.Range(shortest, longest);
        _player.HoldAt(points.front()).Wait(seconds).Release().Step(2);
        return engine::Format("hold {0} for {1:F2} s", query, seconds);
    }

    std::string _TapIfThere(std::string_view query)
    {
        if (!_TapNow(query))
            return _player.Step(6), engine::Format("{0} out of reach", query);
        return engine::Format("tap {0}", query);
    }

    /// A skill's button, or the throw once its gauge swings, tapped at a moment of its own. A grenade asked for is
    /// mostly thrown at once: whatever the player did next would often break the throw off before it came to be.
    std::string _UseASkill()
    {
        for (std::string_view query : {"SkillButtons/Throw", "SkillButtons/Skill"}) {
            if (_player.CanTap(query)) {
                const std::vector<engine::Vec2> points = _Reachable(query);
                const engine::Vec2 point = points[size_t(_random.Range(0, int(points.size())))];
                _player.Step(_random.Range(0, 40)).TapAt(point).Step(4);
                std::string done = engine::Format("tap {0} at {1:F0} {2:F0}", query, point.x, point.y);
                if (query == "SkillButtons/Skill" && _random.Range(0, 100) < kThrowsAtOnce && _ThrowComesUp())
                    done += ", then " + _UseASkill();
                return done;
            }
        }
        return _player.Step(6), "no skill within reach";
    }

    /// The throw's button stands within a few frames of the skill's tap, once its step is reached.
    bool _ThrowComesUp()
    {
        for (int frame = 0; frame < kFramesForTheThrow; frame += 3) {
            if (_player.CanTap("SkillButtons/Throw"))
                return true;
            _player.Step(3);
        }
        return false;
    }

    /// Opens the list of emotes and mostly sends one from it at once; a list left open is sent from, or closed, later.
    /// Only a battle that shows their button has emotes to ask for: the story's and the sponsors' have none, nor has
    /// any with emotes switched off in the options. A button shown and yet out of reach is what the player looks for.
    std::string _Emote()
    {
        if (!_player.Sees("EmojiButton/Emote"))
            return _player.Step(6), "no emotes in this battle";
        if (_player.CanTap("EmojiButton/List/Button") && _random.Range(0, 3) != 0)
            return _SendAnEmote();
        std::string done = _TapIfThere("EmojiButton/Emote");
        if (_player.CanTap("EmojiButton/List/Button") && _random.Range(0, 4) != 0)
            done += ", then " + _SendAnEmote();
        return done;
    }

    std::string _SendAnEmote()
    {
        const std::vector<engine::Vec2> cells = _Reachable("EmojiButton/List/Button");
        _player.TapAt(cells[size_t(_random.Range(0, int(cells.size())))]).Step(4);
        return "send an emote";
    }

    /// The application goes to the background for a while, mostly a short one, and comes back.
    std::string _ToTheBackgroundAndBack()
    {
        ++_tally.backgrounds;
        const int frames = _random.Range(0, 10) == 0 ? _random.Range(600, 3'000) : _random.Range(2, 180);
        engine::Application::SetPaused(true);
        _player.Step(frames);
        engine::Application::SetPaused(false);
        _player.Step(4);
        return engine::Format("to the background for {0} frames and back", frames);
    }

    /// Out of the duel: whatever leads on, else the way into the route's battle, else back.
    std::string _OnTheWayToABattle()
    {
        if (const Shared<engine::Sheet> sheet = engine::Sheets::Current()) {
            // The device asks something: on the way into the game the answer it expects, elsewhere a no.
            const bool atTheTitle = _player.Sees("MainTitlePopup") || _player.Sees("DownloadPopup");
            const size_t choice = atTheTitle ? 1 : sheet->choices.size();
            _player.Tap(engine::Format("Sheet/Choice{0}", choice)).Step(4);
            return engine::Format("answer the device's \"{0}\" with choice {1}", sheet->title, choice);
        }
        if (IsBusy() || !CEO::Instance()->popupManager->IsSettled())
            return _player.Step(10), "wait while busy";
        if (InLobby() && ++_actionsOnTheWayIn > kMostActionsOnTheWayIn) {
            _actionsOnTheWayIn = 0;
            _route = _NextRoute();
        }
        if (_player.CanTap("StoryPopup/Skip")) {
            _player.Hold("StoryPopup/Skip").Wait(3.3f).Release().Step(4);
            return "hold the cut-scene away";
        }
        // A screen that has just opened may still be moving in: the player looks for a while before going back.
        for (int look = 0; look < kLooksBeforeBack; ++look) {
            if (const std::optional<std::string> tapped = _TapTheWayOn())
                return *tapped;
            // A player who tires of the search gives it up, at any moment, even as the match is found.
            if (OpenBattle() && !InBattleZone() && _random.Range(0, 100) < kCancelsOfTheSearch &&
                _TapNow("ReadyForBattlePopup/Cancel"))
                return "tap ReadyForBattlePopup/Cancel, to give up the search";
            if (OpenBattle() || InBattleZone()) {
                const bool cancellable = _player.CanTap("ReadyForBattlePopup/Cancel");
                _player.Step(cancellable ? kShortestWait : _random.Range(kShortestWait, kLongestWait + 1));
                return "wait in the battle";
            }
            _player.Step(6);
        }
        _player.Back().Step(10);
        return "back";
    }

    std::optional<std::string> _TapTheWayOn()
    {
        for (std::string_view query : kWayOn) {
            if (_TapNow(query))
                return engine::Format("tap {0}", query);
        }
        // Once a battle opens, its search screen may still show for a moment.
        for (std::string_view query : OpenBattle() ? std::span<const std::string_view>{} : WayIn(_route)) {
            if (_TapNow(query))
                return engine::Format("tap {0}, for {1}", query, RouteName(_route));
        }
        return std::nullopt;
    }

    /// Taps it where it is now, if it is within reach and at rest: the screen may change under a patient tap.
    bool _TapNow(std::string_view query)
    {
        for (const Ref<engine::Widget>& match : screen_reader::Matches(query)) {
            if (const std::optional<engine::Vec2> point = screen_reader::TouchPoint(*match)) {
                if (!screen_reader::IsAtRest(*match))
                    return false;
                _player.TapAt(*point).Step(6);
                return true;
            }
        }
        return false;
    }

    std::string _TapAnything(std::string_view where)
    {
        const auto reachable = screen_reader::Reachable({"Button", "Toggle", "TouchEvents"}, EndsTheGame);
        if (reachable.empty())
            return _player.Step(6), engine::Format("nothing to tap {0}", where);
        const auto& [point, path] = reachable[size_t(_random.Range(0, int(reachable.size())))];
        _player.TapAt(point).Step(6);
        return engine::Format("tap {0} {1}", path, where);
    }

    static std::vector<engine::Vec2> _Reachable(std::string_view query)
    {
        std::vector<engine::Vec2> points;
        for (const screen_reader::InReach& reached : screen_reader::Reachable({query}))
            points.push_back(reached.point);
        return points;
    }

    /// One thing a player does on the way back to the lobby; says which.
    std::string _StepTowardsTheLobby()
    {
        if (engine::Sheets::Current() || _player.Sees("MainTitlePopup") || _player.Sees("DownloadPopup"))
            return _OnTheWayToABattle();
        if (_player.CanTap("KexExitPopup/LABEL_CANCEL"))
            return _player.Tap("KexExitPopup/LABEL_CANCEL"), "decline to quit";
        if (_player.CanTap("InfoPopup/LABEL_OK"))
            return _player.Tap("InfoPopup/LABEL_OK"), "take note of a dialog";
        if (InBattleZone()) {
            // A duel cannot always be left: the way out is its end, and the result's confirmation.
            if (_player.CanTap("IngameOptionPopup/Close"))
                _player.Tap("IngameOptionPopup/Close");
            // The battle's details, opened from the result, cover its way on until the back key closes them.
            if (_player.Sees("BattleHistoryPopup"))
                return _player.Back(), "back, out of the battle's details";
            // Reading the screen for every way on costs more than a frame under the sanitizers: a few times a
            // second is enough to see the end.
            int frame = 0;
            _player.WaitUntil(
                [&] {
                    return !InBattleZone() ||
                           (++frame % kFramesBetweenLooks == 0 &&
                            std::ranges::any_of(kWayOn, [&](auto query) { return _player.CanTap(query); }));
                },
                "the battle's end", kLongestBattle);
            if (!InBattleZone())
                return "out of the battle";
            return _OnTheWayToABattle();
        }
        if (_player.Sees("GachaPopup") || _player.Sees("StoryDialoguePopup") || _player.Sees("NotificationPopup") ||
            _player.Sees("StoryPopup"))
            return _OnTheWayToABattle();
        _player.Back();
        return "back, to the lobby";
    }

    /// Once a battle has closed: the profile is the sandbox's, and now and then the lobby is reached again.
    void _AfterABattle()
    {
        const bool open = bool(OpenBattle());
        if (open && !_battleOpen) {
            ++_tally.battles;
            ++_tally.byRoute[size_t(_route)];
            _actionsOnTheWayIn = 0;
            _Note(engine::Format("battle {0} opens, by {1}", _tally.battles, RouteName(_route)));
        }
        _fought = _fought || (open && InBattleZone());
        const bool closed = _battleOpen && !open;
        _battleOpen = open;
        if (!closed)
            return;
        if (!std::exchange(_fought, false)) {
            // The search was given up, or failed, before a battle came of it.
            --_tally.battles;
            --_tally.byRoute[size_t(_route)];
            ++_tally.searchesWithoutABattle;
            _Note("the search ends without a battle");
        }
        _player.WaitUntil([] { return !IsBusy() && CEO::Instance()->popupManager->IsSettled(); },
                          "the client at rest after the battle", kLongestBusy);
        _player.Step(10);
        const std::vector<std::string> differences = ProfileDifferences(_sandbox.Account());
        ASSERT_TRUE(differences.empty()) << "After battle " << _tally.battles << " the profile differs:\n"
                                         << engine::Join(differences, "\n") << "\n"
                                         << Report();
        _route = _NextRoute();
        if (_tally.battles % kBattlesBetweenReturns == 0)
            ReturnToLobby();
    }

    /// ZANTO_SOAK_TRACE=1 also prints each action as it is done, with where it led.
    void _Note(std::string done)
    {
        if (_trace) {
            std::cout << engine::Format("{0}: {1}, to the zone {2}, the battle {3}\n", _done.size(), done,
                                        engine::EnumName(zqSceneManager::Instance()->NowZone()),
                                        engine::EnumName(OpenBattleState()));
        }
        _done.push_back(std::move(done));
    }

    void _Check()
    {
        _watch.Check(_log, [this] { return Report(); });
    }

    bool _AtRestInTheLobby() const
    {
        return InLobby() && CEO::Instance()->popupManager->IsSettled() && !IsBusy() &&
               _player.CanTap("LobbyMenuPopup/Battle");
    }

    Route _NextRoute()
    {
        constexpr Route kRoutes[] = {Route::Computer, Route::Computer, Route::Developer, Route::Story, Route::Sponsor};
        return kRoutes[size_t(_random.Range(0, int(std::size(kRoutes))))];
    }

    JourneyPlayer& _player;
    sandbox::Sandbox& _sandbox;
    LogCapture& _log;
    const Playing _run;
    engine::RandomStream _random;
    Route _route;
    Tally _tally;
    bool _battleOpen = false;
    /// The battle open now has reached its scene.
    bool _fought = false;
    int _actionsOnTheWayIn = 0;
    std::vector<std::string> _done;
    SoakWatch _watch;
    const bool _trace = std::getenv("ZANTO_SOAK_TRACE") != nullptr;
};

} // namespace

/// The battle server ends its duels and story battles after a few seconds, so that the player meets their ends
/// often. On a Monday, with the company's guns and the level for it, the sponsor's battles are open too. The short
/// runs are replayed; a longer one, asked for by ZANTO_SOAK, only plays.
class BattleSoakJourney : public RecordedJourney, public testing::WithParamInterface<uint32_t> {
protected:
    BattleSoakJourney()
    {
        if (std::getenv("ZANTO_SOAK"))
            StopRecording();
        auto& battles = sandbox.Find<sandbox::BattleServer>();
        battles.battleTime = engine::TimeSpan::FromSeconds(15);
        battles.pveTimeLimitSeconds = 15;
        sandbox.clock.Set(kMonday);
        sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) {
            for (uint32_t gun : kCompanyGuns)
                sandbox::Obtain(me.guns, gun);
            me.level = kSponsorLevel;
        });
        AsDeveloper();
    }
};

TEST_P(BattleSoakJourney, ARandomPlayerOfBattlesLeavesNothingStuckAndTheProfileAsTheServersHoldIt)
{
    player.EnterLobby();
    RandomBattlePlayer soak{player, sandbox, log, Playing::FromEnvironment(300, GetParam())};
    soak.Play();
    EXPECT_GT(soak.Figures().battles, 0) << soak.Report();
}

INSTANTIATE_TEST_SUITE_P(Seeds, BattleSoakJourney, testing::ValuesIn(PlayedSeeds({3, 52})));
