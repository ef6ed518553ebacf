/*
 * Tests the battle tuning popup on a screen of its own, and the playground that lays out cars. The
 * fixture turns the shared option store off and shows the popup. The popup tests open its tabs
 * through StatOnOff, then read the fields or set them and look for the result in the store.
 */
#include "tools/battle_test/battle_option_popup.h"
#include "tools/battle_test/battle_test_options.h"

#include "battle/developer/battle_test_option_manager.h"
#include "engine/ui/text_input.h"
#include "support/widget_fixture.h"
#include "tools/battle_test/tuning_tabs.h"
#include "ui/controls/drop_down_list.h"

using namespace engine;

namespace {

class BattleOptions : public WidgetTest {
protected:
    BattleOptions()
    {
        // Turned off before the popup is made, so that its panels start with tuning off.
        store->SetActivate(false);
        popup = Show("<BattleOptionPopup/>")->GetComponentInChildren<BattleOptionPopup>();
        player.Step(2);
    }

    template <class T>
    Ref<T> Panel()
    {
        return popup->tab->GetObject().GetComponentInChildren<T>(true);
    }

    Ref<BattleOptionPopup> popup;

    std::string Shown(std::string_view path) { return player.Find(path).As<TextInput>()->Value(); }

    // Though declared last, it is set before the constructor's body runs, which already uses it.
    const Ref<BattleTestOptionManager> store = BattleTestOptionManager::Instance();
};

TEST_F(BattleOptions, WithTuningOffThePanelsShowTheFixedValues)
{
    // The fields are compared as text, so the way a number is written counts too: "1" and not
    // "1.0".
    const std::pair<const char*, const char*> fields[] = {
        {"AimPanel/minIncrement", "300"},        {"AimPanel/maxIncrement", "400"},
        {"AimPanel/recoilAngle", "60"},          {"AimPanel/maxRecoilRadius", "100"},
        {"AimPanel/maxSpreadRadius", "100"},     {"AimPanel/decrement", "500"},
        {"AimPanel/deTriggerDecrement", "3000"}, {"AimPanel/recoilWeight", "0.4"},
        {"AimPanel/cameraFollowRatio", "1"},     {"AimPanel/recoilSpeed", "100"},
    };
    popup->StatOnOff();
    player.Step();
    for (const auto& [path, value] : fields)
        EXPECT_EQ(Shown(path), value) << path;
}

TEST_F(BattleOptions, TheButtonShowsTheTabsAndTypedNumbersGoToTheStore)
{
    popup->StatOnOff();
    EXPECT_TRUE(popup->activateStat);
    EXPECT_TRUE(popup->tab->IsActiveSelf());
    // The second press hides the tabs and the third brings them back, as the steps below work with
    // the tabs open.
    popup->StatOnOff();
    EXPECT_FALSE(popup->tab->IsActiveSelf());
    popup->StatOnOff();
    player.Step();

    const Ref<BattleTestOption_Aim> aim = Panel<BattleTestOption_Aim>();
    aim->minIncrement->SetValue("12.5");
    EXPECT_FLOAT_EQ(store->minIncrement, 12.5f);
    aim->minIncrement->SetValue("twelve");
    EXPECT_FLOAT_EQ(store->minIncrement, 12.5f) << "text that is no number changes nothing";

    player.Tap("World").Step();
    const Ref<BattleTestOption_Env> env = Panel<BattleTestOption_Env>();
    ASSERT_EQ(env->carDist->Items().size(), 20u);
    EXPECT_EQ(env->carDist->Items().front(), "NONE");
    EXPECT_EQ(env->carDist->Items()[10], "CENTER");
    // The place in the list picks the zone: entry 10 is CENTER, and entry 12 is F_02.
    env->carDist->Select(10);
    EXPECT_EQ(store->dist(), TRACK_POSITION_ZONE::CENTER);
    env->carDist->Select(12);
    EXPECT_EQ(store->dist(), TRACK_POSITION_ZONE::F_02);

    env->spawnId->SetValue("0");
    env->SpawnPlayer(); // an id below 1 asks for nothing, and there is no battle to ask
}

} // namespace

#include "tools/battle_test/program_test_game_controller.h"

namespace {

TEST_F(BattleOptions, ThePlaygroundLaysElevenToARow)
{
    const Ref<ProgramTestGameController> playground =
        SceneObject::Create("Playground")->AddComponent<ProgramTestGameController>();
    playground->carParent = SceneObject::Create("Cars");
    std::vector<Vec3> places;
    // For press n, counted from 0, the places checked below fit x = -4 + n % 11 and z = -5 + n /
    // 11. Press 10 ends the first row at (6, 0, -5), and press 11 goes to (-4, 0, -4).
    for (int press = 0; press < 12; ++press)
        places.push_back(playground->Create(ProgramTestGameController::kCarTemplate)->Position());
    EXPECT_EQ(places.front(), (Vec3{-4, 0, -5}));
    EXPECT_EQ(places[10], (Vec3{6, 0, -5}));
    EXPECT_EQ(places[11], (Vec3{-4, 0, -4})) << "the twelfth starts a new row at x = 1";
    // Earlier cars stay when a new one is made, so twelve presses leave twelve children.
    EXPECT_EQ(playground->carParent->ChildCount(), 12);
}

} // namespace
