#include "core/ceo.h"
#include "core/zq_scene_manager.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/device/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text_input.h"
#include "engine/ui/widget.h"
#include "support/journey.h"
#include "support/screen_reader.h"
#include "ui/loading_indicator.h"
#include "ui/popup_manager.h"

#include <cstdlib>

using SoakJourney = Journey;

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
        std::vector<std::pair<engine::Vec2, std::string>> reachable;
        for (std::string_view kind : {"Button", "Toggle", "TouchEvents"}) {
            for (const Ref<engine::Widget>& button : screen_reader::Matches(kind)) {
                if (EndsTheGame(*button))
                    continue;
                if (const std::optional<engine::Vec2> point = screen_reader::TouchPoint(*button))
                    reachable.emplace_back(*point, button->GetObject().Path());
            }
        }
        if (reachable.empty())
            return _player.Step(10), "nothing to tap";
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
        std::vector<std::pair<engine::Vec2, std::string>> fields;
        for (const Ref<engine::Widget>& field : screen_reader::Matches("TextInput")) {
            if (const std::optional<engine::Vec2> point = screen_reader::TouchPoint(*field))
                fields.emplace_back(*point, field->GetObject().Path());
        }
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

    std::string Drag()
    {
        const std::vector<Ref<engine::Widget>> lists = screen_reader::Matches("ScrollView");
        if (lists.empty())
            return "nothing to drag";
        const Ref<engine::Widget>& list = lists[size_t(_random.Range(0, int(lists.size())))];
        const std::optional<engine::Vec2> point = screen_reader::TouchPoint(*list);
        if (!point)
            return "nothing to drag";
        const engine::Vec2 by{float(_random.Range(-300, 300)), float(_random.Range(-300, 300))};
        _player.HoldAt(*point).MoveBy(by).Release().Step(10);
        return "drag " + list->GetObject().Path();
    }

    Player& _player;
    engine::RandomStream _random;
};

} // namespace

/// CI plays a few short seeds; `ZANTO_SOAK=ACTIONS` plays longer ones by hand.
TEST_F(SoakJourney, ARandomPlayerLeavesNothingStuckAndTheLobbyCanAlwaysBeReached)
{
    const char* longer = std::getenv("ZANTO_SOAK");
    const int actions = longer ? std::atoi(longer) : 150;
    const uint32_t seed = longer && std::getenv("ZANTO_SEED") ? uint32_t(std::atoi(std::getenv("ZANTO_SEED"))) : 7;
    player.EnterLobby();

    RandomPlayer random{player, seed};
    std::vector<std::string> done;
    for (int action = 0; action < actions; ++action) {
        done.push_back(random.Act());
        ASSERT_TRUE(log.TakeErrors().empty()) << "seed " << seed << ", after:\n" << engine::Join(done, "\n");
    }

    PopupManager::CloseAll();
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Lobby);
    player.TapThroughUntilLobby();
    player.WaitUntil([] { return !CEO::Instance()->popupManager->loadingIndicator->GetObject().IsActive(); },
                     "the busy indicator to go");
}
