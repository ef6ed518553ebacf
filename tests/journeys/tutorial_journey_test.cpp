#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/game_manager.h"
#include "battle/hud/gauges/player_ui_controller.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/input/input_controller_base.h"
#include "battle/hud/input/user_aim_control.h"
#include "battle/hud/status_effects/status_effect_icon_manager.h"
#include "battle/hud/status_effects/status_effect_icons.h"
#include "battle/roster/player.h"
#include "battle/skills/buttons/skill_button_manager.h"
#include "battle/skills/buttons/skill_buttons.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "core/ceo.h"
#include "core/zq_scene_manager.h"
#include "data/battle/player_info.h"
#include "data/master/rows/battles.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "net/protocol/was_api.h"
#include "sandbox/account.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/handlers/story.h"
#include "sandbox/refusal.h"
#include "sandbox/sessions.h"
#include "support/battle_players.h"
#include "support/computer_battle.h"
#include "support/journey.h"
#include "support/seasoned_player.h"
#include "support/tutorial_chain.h"
#include "tutorials/aim_control_guide.h"
#include "tutorials/tutorial_actions.h"
#include "tutorials/tutorial_container.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_trigger.h"
#include "ui/loading_page_popup.h"
#include "ui/popup_manager.h"

#include <gmock/gmock.h>

namespace {

/// A player with the tutorials on, recorded and replayed.
class TutorialJourney : public Journey {
protected:
    TutorialJourney() : Journey(Recorded{}, sandbox::Options{}.content, Tutorials::Played) {}
};

/// A player with the tutorials off, as journeys about something else have them.
using TutorialsOffJourney = RecordedJourney;

constexpr size_t kTutorials = 16;

/// A first start up to the title's start, which needs the lobby behind it. Dialogs on the way are acknowledged.
void ReachTheTitle(JourneyPlayer& player)
{
    player.TapThroughTo("UserNameInputPopup").Type("Nickname", "Novice").Tap("UserNameInputPopup/LABEL_OK");
    player.TapThroughUntil([&] {
        if (player.CanTap("InfoPopup/LABEL_OK"))
            player.Tap("InfoPopup/LABEL_OK");
        return player.CanTap("MainTitlePopup/Start");
    });
}

/// The depth of the message dialog's own panel.
int DialogDepth(JourneyPlayer& player)
{
    return player.Find("InfoPopup")->Depth();
}

/// A player back from the first three battles, whom the story holds at the armory's spot.
void StandAtTheArmory(sandbox::Sandbox& servers)
{
    constexpr uint32_t kArmorySpot = 4;
    // The later tutorials are another matter: at this player's level the family's would start in the lobby.
    StandAtSpot(servers, kArmorySpot, TutorialID::ARMORY, TutorialID::CHARACTER_CAR);
}

} // namespace

TEST_F(TutorialJourney, TheArmoryLeadsThroughAnUpgradeUnderTheDimmedScreenAndTheStoryGoesOnAtItsSpot)
{
    StandAtTheArmory(sandbox);
    player.TapThroughUntil([&] { return player.Sees("StoryDialoguePopup/_text"); });
    // Asked for once the game has made it, as asking first would make it before the game does.
    const Ref<TutorialActions> actions = TutorialActions::Instance();
    EXPECT_EQ(sandbox.web.Received(WASAPI::START_TUTORIAL).size(), 1u);
    TutorialChain{player, sandbox, "armory-tutorial"}.UpgradeAGunAtTheArmory();

    // The story takes over at its spot, which is the fourth battle's; the armory's lifted widgets are back in place.
    player.WaitUntil([&] { return sandbox.web.Received(WASAPI::START_TUTORIAL).size() == 2; }, "the next tutorial");
    EXPECT_EQ(sandbox.web.Received(WASAPI::START_TUTORIAL).back().at("tutorial_master_id").to_number<uint32_t>(),
              uint32_t(TutorialID::BATTLE_04));
    player.WaitUntil([] { return TutorialManager::Instance()->PlayingTutorialID() == TutorialID::BATTLE_04; },
                     "the fourth battle's tutorial");
    for (const int armory : {10, 20, 30, 40, 50, 60})
        EXPECT_FALSE(actions->focusUI.contains(armory)) << armory;
    EXPECT_EQ(DepthOf("LobbyMenuPopup", "Gun"), 0);
}

// A dialog of the game's own that came while the screen was dimmed lay under the dimmed layer, dark and hard to read.
TEST_F(TutorialJourney, ADialogRaisedUnderTheDimmedScreenShowsOverItAndIsAnswered)
{
    StandAtTheArmory(sandbox);
    player.TapThroughUntil([&] { return player.Sees("StoryDialoguePopup/_text"); });
    const Ref<TutorialActions> actions = TutorialActions::Instance();
    player.WaitForGone("StoryDialoguePopup");
    player.WaitUntil([&] { return actions->focusSupplyUIList.contains("Hand"); }, "the hand on the gun tile");
    // The account signs in elsewhere, which the chat server's cut tells the game.
    sandbox.Transact([id = sandbox.Account().idx](sandbox::World& world) { sandbox::EndSession(world, id); });
    player.WaitFor("InfoPopup/LABEL_OK", 30).Wait(0.5f).Look("armory-dimmed-dialog");
    ASSERT_EQ(TutorialManager::Instance()->PlayingTutorialID(), TutorialID::ARMORY);
    ASSERT_TRUE(actions->_dimmedObject);
    EXPECT_GT(DialogDepth(player), engine::Widget::Of(*actions->_dimmedObject)->Depth());
    EXPECT_GT(DialogDepth(player), DepthOf("LobbyMenuPopup", "Gun")) << "over the lifted tile too";
    player.Tap("InfoPopup/LABEL_OK");
    player.TapThroughUntil([&] { return player.CanTap("MainTitlePopup/Start"); });
}

TEST_F(TutorialJourney, TheTalentScreenWithPointsStartsItsTutorialWhoseTriggerGoesOnceItIsCleared)
{
    seasoned_player::Give(sandbox);
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) {
        me.talentPoints = 5;
        me.talents.clear();
        sandbox::Find(me.tutorials, uint32_t(TutorialID::TALENT))->status = 0;
    });
    PastTheLobbysNotices(player);
    player.Tap("LobbyMenuPopup/Talent").WaitFor("TalentPopup");
    player.WaitUntil([] { return TutorialManager::Instance()->PlayingTutorialID() == TutorialID::TALENT; },
                     "the talents' tutorial");
    EXPECT_EQ(sandbox.web.Received(WASAPI::START_TUTORIAL).back().at("tutorial_master_id").to_number<uint32_t>(),
              uint32_t(TutorialID::TALENT));

    const Ref<TutorialActions> actions = TutorialActions::Instance();
    player.WaitUntil([&] { return actions->focusSupplyUIList.contains("Tip"); }, "the tool tip");
    player.Wait(0.5f).Look("talent-tutorial-place");
    EXPECT_FALSE(player.CanTap("TalentPopup/2")) << "under the dimmed layer";
    player.Tap("CharacterTalentGridCellButton");
    player.WaitUntil([&] { return player.CanTap("ApplyButton"); }, "the lifted apply button");
    player.Wait(0.5f).Look("talent-tutorial-apply").Tap("ApplyButton");

    player.WaitUntil([&] { return !TutorialManager::Instance()->isPlaying(); }, "the tutorial's end");
    sandbox::Account me = sandbox.Account();
    EXPECT_EQ(sandbox::Find(me.tutorials, uint32_t(TutorialID::TALENT))->status, sandbox::Tutorial::kCleared);
    EXPECT_FALSE(me.talents.empty());
    const Ref<SceneObject> screen = CEO::Instance()->popupManager->GetOpenedPopupObject("TalentPopup");
    ASSERT_TRUE(screen);
    player.Wait(0.5f);
    EXPECT_FALSE(screen->GetComponent<TutorialTrigger>()) << "every tutorial it lists is cleared";
    EXPECT_FALSE(actions->_dimmedObject->IsActive());
    EXPECT_TRUE(player.CanTap("TalentPopup/2")) << "the whole screen answers again";
}

TEST_F(TutorialJourney, TheAddOnScreenLeadsToFittingTheAddOnItShowsAndThenLetsThePlayerChooseTheGun)
{
    seasoned_player::Give(sandbox);
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) {
        sandbox::Find(me.tutorials, uint32_t(TutorialID::ADDON))->status = 0;
    });
    PastTheLobbysNotices(player);
    player.Tap("LobbyMenuPopup/AddOn").WaitFor("AddOnAndAccessoryPopup");
    const Ref<TutorialActions> actions = TutorialActions::Instance();
    player.WaitUntil([&] { return actions->focusSupplyUIList.contains("Tip"); }, "the tool tip");
    EXPECT_EQ(TutorialManager::Instance()->PlayingTutorialID(), TutorialID::ADDON);
    player.Wait(0.5f).Look("addon-tutorial-mount");
    EXPECT_FALSE(player.CanTap("AddOnAndAccessoryPopup/AccessoryTab")) << "under the dimmed layer";
    EXPECT_THAT(player.Reads("AddOnInfo/LevelUp"), testing::HasSubstr("Free")) << "prices are free in a tutorial";

    player.Tap("AddOnInfo/Mount").WaitFor("GunSelectPopup");
    player.WaitUntil([&] { return !TutorialManager::Instance()->isPlaying(); }, "the tutorial's end");
    sandbox::Account me = sandbox.Account();
    EXPECT_EQ(sandbox::Find(me.tutorials, uint32_t(TutorialID::ADDON))->status, sandbox::Tutorial::kCleared);
    player.Tap("GunSelectPopup/Sparrow").Tap("GunSelectPopup/Confirm").WaitFor("GunAddOnEquipPopup");
    player.Tap("GunAddOnEquipPopup/Confirm").WaitFor("SimpleInfoPopup");
    EXPECT_EQ(sandbox.web.Received(WASAPI::EQUIP_GUN_ADDON).size(), 1u) << "the rest is the player's own";
}

TEST_F(TutorialJourney, TheStoryScreenPointsAtTheEpisodeThePlayerStandsInAndItsSpotsEndTheTutorial)
{
    seasoned_player::Give(sandbox);
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) {
        sandbox::Find(me.tutorials, uint32_t(TutorialID::STORY_MODE))->status = 0;
    });
    PastTheLobbysNotices(player);
    player.Tap("LobbyMenuPopup/Story").WaitFor("StoryModePopup/EpisodePanel");
    const Ref<TutorialActions> actions = TutorialActions::Instance();
    player.WaitUntil([&] { return actions->focusSupplyUIList.contains("Hand"); }, "the hand on the episode");
    EXPECT_EQ(TutorialManager::Instance()->PlayingTutorialID(), TutorialID::STORY_MODE);
    player.Wait(0.5f).Look("story-tutorial-episode");
    EXPECT_FALSE(player.CanTap("StoryModePopup/Stars")) << "under the dimmed layer";

    const Ref<SceneObject> episode = actions->focusUI.at(1).target;
    player.TapAt(engine::Widget::Of(*episode)->ScreenBounds().Center());
    player.WaitFor("StoryModePopup/SpotPanel", 5);
    player.WaitUntil([&] { return !TutorialManager::Instance()->isPlaying(); }, "the tutorial's end");
    sandbox::Account me = sandbox.Account();
    EXPECT_EQ(sandbox::Find(me.tutorials, uint32_t(TutorialID::STORY_MODE))->status, sandbox::Tutorial::kCleared);
}

TEST_F(TutorialsOffJourney, TheFirstLoginClearsEveryOne)
{
    ReachTheTitle(player);
    const sandbox::Account me = sandbox.Account();
    ASSERT_EQ(me.tutorials.size(), kTutorials);
    for (const sandbox::Tutorial& tutorial : me.tutorials)
        EXPECT_EQ(tutorial.status, sandbox::Tutorial::kCleared) << tutorial.id;
    EXPECT_EQ(sandbox.web.Received(WASAPI::START_TUTORIAL).size(), kTutorials);
    EXPECT_EQ(sandbox.web.Received(WASAPI::END_TUTORIAL).size(), kTutorials);
}

TEST_F(TutorialsOffJourney, ARefusalEndsTheCompletionWithAnErrorAndTheTitleStillOpens)
{
    ExpectError("did not complete tutorial");
    sandbox.web.Inject(WASAPI::END_TUTORIAL, sandbox::Fault::Refuse(sandbox::Refusal("Not now.")));
    ReachTheTitle(player);
    EXPECT_EQ(sandbox.web.Received(WASAPI::END_TUTORIAL).size(), 1u) << "nothing is sent after the refusal";
}

namespace {

/// A new player, from the first start, with the tutorials on.
class NewPlayer : public Journey {
protected:
    NewPlayer() : Journey(Tutorials::Played) {}
    explicit NewPlayer(Recorded recorded) : Journey(recorded, sandbox::Options{}.content, Tutorials::Played) {}

    /// From the title through the two table battles, each won under its guides, into the hideout, where the rival
    /// of the league battles makes his challenge.
    void PlayTheTableBattles();

    /// Taps the fire button in bursts, standing up from cover first, until the condition holds.
    void FightUntil(const std::function<bool()>& done, std::string_view what)
    {
        constexpr float kLongestFight = 150;
        constexpr int kBurst = 6;
        constexpr float kBetweenShots = 0.25f;
        const float deadline = Time::Now() + kLongestFight;
        while (!done() && Time::Now() < deadline) {
            if (!player.CanTap("FirePanel/Fire")) {
                player.Wait(0.2f);
                continue;
            }
            if (TutorialActions::GetNowUserMainShooterState() == &SHOOTER_STATE::CROUCH)
                player.Tap("FirePanel/Cover").Wait(0.5f);
            for (int shot = 0; shot < kBurst && !done() && player.CanTap("FirePanel/Fire"); ++shot)
                player.Tap("FirePanel/Fire").Wait(kBetweenShots);
        }
        player.WaitUntil(done, what, 0);
    }

    size_t Sent(WASAPI api, TutorialID id)
    {
        return std::ranges::count_if(sandbox.web.Received(api), [id](const auto& body) {
            return body.at("tutorial_master_id").template to_number<uint32_t>() == uint32_t(id);
        });
    }
};

/// The first start, recorded and replayed.
class FirstStartJourney : public NewPlayer {
protected:
    FirstStartJourney() : NewPlayer(Recorded{}) {}
};

/// The whole first chain, which is too long a run to be replayed as well.
using FirstChainJourney = NewPlayer;

/// The gun skill's and the rallying call's status effects.
constexpr uint32_t kShaken = 5031;
constexpr uint32_t kAdrenaline = 4011;

bool Playing(TutorialID id)
{
    return TutorialManager::Instance()->PlayingTutorialID() == id;
}

/// The world is drawn to the screen: a camera of perspective looks at it. The battle's cameras go with the battle.
bool SceneInView()
{
    return std::ranges::any_of(engine::Camera::All(), [](const Ref<engine::Camera>& camera) {
        return !camera->orthographic && !camera->targetTexture;
    });
}

/// The crew's word after a table battle: over the hideout, where the way on leads, rather than over the black that
/// the battle leaves.
void ExpectTheCrewsWordInTheHideout(JourneyPlayer& player, std::string_view look)
{
    player.WaitFor("StoryDialoguePopup/_text", 60).Look(look);
    EXPECT_EQ(zqSceneManager::Instance()->NowZone(), GAME_ZONE_TYPE::Lobby) << look;
    EXPECT_TRUE(SceneInView()) << look << ": the word stands over the hideout";
    EXPECT_FALSE(player.Sees("FirePanel/Fire")) << "the battle's screen goes with it";
}

/// The state of the playing step's graph.
std::string StepState()
{
    const Ref<TutorialBase> step = TutorialManager::Instance()->PlayingBase();
    return step ? step->stateName() : std::string{};
}

/// How many icons of the status effect the player's row shows, once the effect has come and had time to land on
/// every unit that it is given to.
size_t IconsOf(JourneyPlayer& player, const Ref<ZANTO::Player>& whose, uint32_t effect)
{
    const auto count = [&] {
        const Ref<StatusEffectIconManager> row =
            whose && whose->UIController ? Ref<StatusEffectIconManager>{whose->UIController->statusEffectUI} : nullptr;
        return row ? std::ranges::count_if(row->Icons(), [&](const auto& icon) { return icon && icon->id == effect; })
                   : 0;
    };
    player.WaitUntil([&] { return count() > 0; }, "the effect's icon", 10);
    player.Wait(1);
    return static_cast<size_t>(count());
}

/// The guide's tool tip lies clear of every button that the battle's screen shows but the one that it is about.
void ExpectTheTipClearOfTheButtons(std::string_view step, std::string_view about)
{
    const OptionalRef<SceneObject>* tip = TutorialActions::Instance()->focusSupplyUIList.Find("Tip");
    ASSERT_TRUE(tip && *tip) << step << ": the step shows its tip";
    const Ref<engine::Widget> box = (*tip)->GetComponent<engine::Widget>();
    ASSERT_TRUE(box);
    const Ref<InGameUI> hud = GameManager::Instance()->inGameUI();
    ASSERT_TRUE(hud);
    for (const Ref<engine::Button>& button : engine::World::FindComponents<engine::Button>()) {
        const SceneObject& object = button->GetObject();
        if (!object.IsActive() || !object.IsWithin(hud->GetObject()) || object.name == about)
            continue;
        EXPECT_TRUE(box->ScreenBounds().Within(button->ScreenBounds()).IsEmpty())
            << step << ": the tip covers " << object.Parent()->name << "/" << object.name;
    }
}

/// The step's hand touches the button that it shows and covers no other button, nor the magazine's count.
void ExpectTheHandOn(JourneyPlayer& player, std::string_view step, std::string_view button)
{
    const OptionalRef<SceneObject>* hand = TutorialActions::Instance()->focusSupplyUIList.Find("Hand");
    ASSERT_TRUE(hand && *hand) << step << ": the step shows its hand";
    const Ref<engine::Widget> shown = (*hand)->GetComponent<engine::Widget>();
    const Ref<engine::Widget> target = player.Find(Format("FirePanel/{0}", button));
    const Ref<engine::Widget> count = player.Find("Magazine/Count");
    ASSERT_TRUE(shown && target && count);
    const engine::Rect bounds = shown->ScreenBounds();
    EXPECT_FALSE(bounds.Within(target->ScreenBounds()).IsEmpty()) << step << ": the hand touches " << button;
    EXPECT_TRUE(bounds.Within(count->ScreenBounds()).IsEmpty()) << step << ": the hand covers the magazine's count";
    const Ref<InGameUI> hud = GameManager::Instance()->inGameUI();
    ASSERT_TRUE(hud);
    for (const Ref<engine::Button>& other : engine::World::FindComponents<engine::Button>()) {
        const SceneObject& object = other->GetObject();
        if (!object.IsActive() || !object.IsWithin(hud->GetObject()) || object.name == button)
            continue;
        EXPECT_TRUE(bounds.Within(other->ScreenBounds()).IsEmpty())
            << step << ": the hand covers " << object.Parent()->name << "/" << object.name;
    }
}

/// The grenade, lifted once it is ready: pressed, it gives way to the throw button and its swinging gauge, and the
/// step says when the gauge is full; the throw ends the step.
void ThrowTheGrenade(JourneyPlayer& player)
{
    player.WaitUntil([&] { return player.CanTap("ThrowSkill/Skill"); }, "the lifted grenade", 30);
    EXPECT_FALSE(player.CanTap("FirePanel/Fire")) << "only the grenade answers";
    EXPECT_TRUE(TutorialActions::Instance()->focusSupplyUIList.contains("Hand"));
    player.Wait(0.5f).Look("battle02-grenade").Tap("ThrowSkill/Skill");
    player.WaitUntil([&] { return player.CanTap("ThrowSkill/Throw"); }, "the throw button");
    EXPECT_EQ(StepState(), "Swing") << "the gauge swings up";
    player.WaitUntil([] { return StepState() == "Now"; }, "the full gauge", 5);
    player.Look("battle02-throw-now").Tap("ThrowSkill/Throw");
    player.WaitUntil([] { return StepState() == "Thrown"; }, "the grenade thrown", 5);
    EXPECT_FALSE(player.CanTap("ThrowSkill/Throw"));
    // The throw's grade shows on its own: it has gone by the time the crew speaks again.
    player.WaitFor("StoryDialoguePopup", 10);
    const auto buttons = engine::World::FindComponents<ThrowSkillButton>();
    ASSERT_FALSE(buttons.empty());
    for (const Ref<SceneObject>& grade : buttons.front()->hitGrades)
        EXPECT_FALSE(grade->IsActive()) << grade->name << " over the dialogue";
}

/// The skills, each lifted until it is pressed: the gun's, when the gun in hand has one, then the gunner's, whose
/// button answers the step with the driver's event when the skill is the driver's turn and with the gun skill's event
/// otherwise.
void UseTheSkills(JourneyPlayer& player, bool gunSkill, bool driversTurn)
{
    const std::string_view first = gunSkill ? "GunSkill/Skill" : "CharacterSkill/Skill";
    player.WaitUntil([&] { return player.CanTap(first); }, "the first lifted skill", 40);
    EXPECT_FALSE(player.CanTap("ThrowSkill/Skill")) << "the grenade has had its turn";
    if (gunSkill) {
        EXPECT_EQ(StepState(), "Gun");
        player.Wait(0.5f).Look("battle02-gun-skill").Tap("GunSkill/Skill");
        player.WaitUntil([] { return StepState() == "GunUsed"; }, "the gun's skill used", 5);
        EXPECT_EQ(IconsOf(player, BattlePlayers::Rival(), kShaken), 1u) << "one icon for the rival's one gunner";
        player.WaitUntil([&] { return player.CanTap("CharacterSkill/Skill"); }, "the lifted gunner's skill", 40);
    }
    EXPECT_EQ(StepState(), "Gunner");
    EXPECT_EQ(player.Sees("CharacterSkill/DriverSkillButton"), driversTurn);
    player.Wait(0.5f).Look("battle02-gunner-skill").Tap("CharacterSkill/Skill");
    player.WaitUntil([] { return StepState() == "Used"; }, "the step going on", 5);
    if (!driversTurn)
        EXPECT_EQ(IconsOf(player, BattlePlayers::Me(), kAdrenaline), 1u) << "one icon for the crew's one gunner";
}

} // namespace

void NewPlayer::PlayTheTableBattles()
{
    ReachTheTitle(player);
    const Ref<TutorialActions> actions = TutorialActions::Instance();
    EXPECT_TRUE(Playing(TutorialID::BATTLE_01)) << "the story's first spot starts it behind the title";
    EXPECT_EQ(Sent(WASAPI::START_TUTORIAL, TutorialID::BATTLE_01), 1u);
    player.Look("first-start-title").Tap("MainTitlePopup/Start");

    // The table battle is held for the crew's word before its count-down.
    player.WaitFor("StoryDialoguePopup/_text", 60).Look("battle01-talk");
    EXPECT_EQ(sandbox.web.Received(WASAPI::GET_TABLE_BATTLE_MATCH_SERVER_INFO).size(), 1u);
    EXPECT_LT(OpenBattleState(), BattleState::Ready) << "held before its count-down";

    // Four arrows fill as the player drags each way.
    player.WaitUntil([&] { return bool(actions->_aimcontrol); }, "the aim guide", 30);
    player.Wait(0.5f).Look("battle01-aim");
    EXPECT_FALSE(player.CanTap("FirePanel/Fire")) << "the fire button waits for its step";
    for (const engine::Vec2& way : {engine::Vec2{0, 115}, {0, -115}, {-115, 0}, {115, 0}})
        player.Drag("FirePanel/AimArea", way).Wait(0.3f);

    // Out of cover, then the fire button, each lifted with a hand beside it.
    player.WaitUntil([&] { return actions->focusSupplyUIList.contains("Hand"); }, "the hand on the cover button");
    EXPECT_FALSE(actions->_aimcontrol) << "the arrows go with their step";
    const Ref<UserAimControl> aim = InGameCameraManager::Existing()->AimControl();
    EXPECT_LT(glm::length(aim->aim), 1) << "the view swung back to the rival from where the last drag left it";
    player.Wait(0.5f).Look("battle01-cover");
    EXPECT_FALSE(player.CanTap("FirePanel/Fire")) << "only the cover button answers";
    player.Tap("FirePanel/Cover");
    player.WaitUntil([&] { return player.CanTap("FirePanel/Fire"); }, "the lifted fire button");
    player.Wait(0.5f).Look("battle01-fire");
    ExpectTheHandOn(player, "the fire button", "Fire");
    FightUntil([] { return !OpenBattle() || OpenBattleState() == BattleState::End; }, "the first battle's end");
    player.WaitUntil([&] { return Sent(WASAPI::END_TUTORIAL, TutorialID::BATTLE_01) == 1; }, "the first end", 30);
    ExpectTheCrewsWordInTheHideout(player, "battle01-end");
    EXPECT_FALSE(player.Sees("DamageNumbers/Label")) << "and the numbers of its last hits";

    // The story moves on to its second spot, whose tutorial opens the second table battle on its own map.
    player.WaitUntil([] { return Playing(TutorialID::BATTLE_02); }, "the second tutorial", 60);
    WaitForBattleState(player, BattleState::Duel, 60);
    EXPECT_EQ(sandbox.web.Received(WASAPI::GET_TABLE_BATTLE_MATCH_SERVER_INFO).size(), 2u);
    EXPECT_EQ(OpenBattle()->mapInfo->ID, 302u);
    player.WaitUntil([&] { return player.CanTap("SwapRightHand/Swap"); }, "the lifted swap button");
    player.Wait(0.5f).Look("battle02-swap");
    EXPECT_FALSE(player.CanTap("FirePanel/Fire")) << "only the swap answers";
    player.Tap("SwapRightHand/Swap");
    ThrowTheGrenade(player);
    UseTheSkills(player, true, false);
    // Switching guns takes the gunner back into cover, and the step shows the way out again.
    player.WaitUntil([&] { return actions->focusSupplyUIList.contains("Hand") || player.CanTap("FirePanel/Fire"); },
                     "the way back to the fight");
    if (TutorialActions::GetNowUserMainShooterState() == &SHOOTER_STATE::CROUCH) {
        player.Wait(0.5f).Look("battle02-cover");
        ExpectTheTipClearOfTheButtons("the way out of cover", "Cover");
        player.Tap("FirePanel/Cover");
    }
    player.WaitUntil([&] { return player.CanTap("FirePanel/Fire"); }, "the fire button");
    player.Wait(0.5f).Look("battle02-fight");
    ExpectTheTipClearOfTheButtons("the fight", "Fire");
    FightUntil([] { return !OpenBattle() || OpenBattleState() == BattleState::End; }, "the second battle's end");
    player.WaitUntil([&] { return Sent(WASAPI::END_TUTORIAL, TutorialID::BATTLE_02) == 1; }, "the second end", 30);
    ExpectTheCrewsWordInTheHideout(player, "battle02-end");

    // No result screen follows: the way on is the hideout, where the story's third spot starts its tutorial.
    player.WaitUntil([&] { return Sent(WASAPI::START_TUTORIAL, TutorialID::BATTLE_03) == 1; }, "the third tutorial",
                     30);
    player.WaitForZone(GAME_ZONE_TYPE::Lobby, 60);
    EXPECT_FALSE(OpenBattle()) << "the battles are cleared on the way out";

    sandbox::Account me = sandbox.Account();
    EXPECT_EQ(sandbox::Find(me.tutorials, uint32_t(TutorialID::BATTLE_01))->status, sandbox::Tutorial::kCleared);
    EXPECT_EQ(sandbox::Find(me.tutorials, uint32_t(TutorialID::BATTLE_02))->status, sandbox::Tutorial::kCleared);
    uint32_t spot = 0;
    sandbox.EditPlayer([&](sandbox::World& world, sandbox::Account& account) {
        spot = sandbox::StoryLinesOf(world, account).at(0).spot;
    });
    EXPECT_EQ(spot, 3u) << "the story stands at the third spot";
    // There the rival of the league battles makes his challenge.
    player.WaitFor("StoryDialoguePopup/_text", 30);
    EXPECT_TRUE(Playing(TutorialID::BATTLE_03));
}

/// A player who left the first chain during the second battle, and whose gunner is the one of the crew whose own
/// skill calls the driver out of the car.
class SecondBattleJourney : public Journey {
protected:
    SecondBattleJourney() : Journey(Recorded{}, sandbox::Options{}.content, Tutorials::Played)
    {
        constexpr uint32_t kSecondBattleSpot = 2;
        StandAtSpot(sandbox, kSecondBattleSpot, TutorialID::BATTLE_02, TutorialID::CHARACTER_CAR);
        sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) { std::swap(me.shooter, me.driver); });
    }
};

TEST_F(SecondBattleJourney, ResumedAtStartUpItsBattleOpensOnceTheTitleClosesAndTheDriversTurnIsTaught)
{
    player.TapThroughUntil([&] { return player.CanTap("MainTitlePopup/Start"); });
    EXPECT_TRUE(Playing(TutorialID::BATTLE_02));
    EXPECT_FALSE(OpenBattle()) << "nothing opens behind the title";
    player.Tap("MainTitlePopup/Start");
    WaitForBattleState(player, BattleState::Duel, 60);
    // The count-down over, the HUD is the player's, the skills locked until their lesson.
    const Ref<InGameUI> hud = GameManager::Instance()->inGameUI();
    ASSERT_TRUE(hud && hud->skillButtonManager);
    EXPECT_TRUE(hud->skillButtonManager->isLock) << "the skills wait for their lesson";
    ASSERT_TRUE(OpenBattle()->battleShooterContoller);
    EXPECT_TRUE(OpenBattle()->battleShooterContoller->inputControll) << "the player's touches steer the gunner";
    player.WaitUntil([&] { return player.CanTap("SwapRightHand/Swap"); }, "the lifted swap button");
    player.Tap("SwapRightHand/Swap");
    ThrowTheGrenade(player);
    UseTheSkills(player, false, true);
}

TEST_F(FirstStartJourney, TheFirstTwoBattlesAreWonByAimingFiringAndSwappingUnderTheirGuides)
{
    PlayTheTableBattles();
}

TEST_F(FirstChainJourney, ANewPlayerIsLedThroughTheFirstBattlesAndTheArmoryUntilTheLobbyIsTheirOwn)
{
    PlayTheTableBattles();
    // The first league battle is won and its box opened.
    TutorialChain battle03{player, sandbox, "first-start-battle03"};
    battle03.Converse(true, "challenge");
    battle03.ToTheSearch(true);
    battle03.WinTheDuel();
    battle03.OpenTheBox(true);
    battle03.BackToTheLobby(TutorialID::BATTLE_03);

    // The armory follows, and then the rematch, which ends the chain.
    player.WaitUntil([] { return Playing(TutorialID::ARMORY); }, "the armory's tutorial", 20);
    TutorialChain{player, sandbox, "first-start-armory"}.UpgradeAGunAtTheArmory();
    player.WaitUntil([] { return Playing(TutorialID::BATTLE_04); }, "the rematch's tutorial", 30);
    TutorialChain battle04{player, sandbox, "first-start-battle04"};
    battle04.Converse(false, "challenge");
    battle04.ToTheSearch(false);
    battle04.WinTheDuel();
    battle04.OpenTheBox(false);
    battle04.BackToTheLobby(TutorialID::BATTLE_04);

    // The lobby is reached with the story past the chain's spots; the first of its own tutorials, the gunner's and
    // the car's, is the next thing the player meets there.
    const sandbox::Account me = sandbox.Account();
    for (const TutorialID id : {TutorialID::BATTLE_01, TutorialID::BATTLE_02, TutorialID::BATTLE_03, TutorialID::ARMORY,
                                TutorialID::BATTLE_04})
        EXPECT_EQ(sandbox::Find(me.tutorials, uint32_t(id))->status, sandbox::Tutorial::kCleared) << EnumName(id);
    uint32_t spot = 0;
    sandbox.EditPlayer([&](sandbox::World& world, sandbox::Account& account) {
        spot = sandbox::StoryLinesOf(world, account).at(0).spot;
    });
    EXPECT_GT(spot, 4u);
    player.WaitUntil([] { return Playing(TutorialID::CHARACTER_CAR); }, "the gunner's tutorial", 20);
    EXPECT_EQ(zqSceneManager::Instance()->NowZone(), GAME_ZONE_TYPE::Lobby);
    EXPECT_EQ(Sent(WASAPI::START_TUTORIAL, TutorialID::FAMILY), 0u) << "nothing else broke into the chain";
    player.Wait(1);
    player.Look("first-start-lobby");

    // The gunner's and the car's is the last that a new player meets at once: the family's waits for the level it
    // asks for, with its tile locked.
    TutorialChain{player, sandbox, "first-start-gunner"}.LevelUpTheGunnerAndSeeTheCar();
    player.WaitUntil([] { return !TutorialManager::Instance()->isPlaying(); }, "the end of the gunner's tutorial", 20);
    const sandbox::Account after = sandbox.Account();
    EXPECT_EQ(sandbox::Find(after.tutorials, uint32_t(TutorialID::CHARACTER_CAR))->status, sandbox::Tutorial::kCleared);
    EXPECT_LE(after.level, 7u) << "below the family's level";
    player.Wait(3);
    EXPECT_EQ(Sent(WASAPI::START_TUTORIAL, TutorialID::FAMILY), 0u);
    EXPECT_TRUE(player.Sees("LobbyMenuPopup/FamilyLock"));
    player.Look("first-start-family");
}

namespace {

/// The server may end a table battle before its tutorial has taught the fight: at its time limit, or for a lost
/// connection. Whenever it does the tutorial goes on from the battle's end: won, as after a fight; lost, the battle is
/// opened again and fought out, and nothing is completed until it is won.
class EndedTableBattleJourney : public NewPlayer, public testing::WithParamInterface<bool> {
protected:
    EndedTableBattleJourney() : NewPlayer(Recorded{}) {}
};

/// A lost table battle completes nothing: it opens again on the same map, held for the crew's word, and its
/// tutorial waits for the gunner to leave cover before the fight.
void ExpectTheBattleFoughtAgain(JourneyPlayer& player, sandbox::Sandbox& sandbox, TutorialID id, size_t opened,
                                std::string_view look)
{
    // The loading page of the battle fought again counts from nothing up, never back from what the last load left.
    float shown = 0;
    const auto progressNeverFalls = [&] {
        if (const Ref<LoadingPagePopup> page = PopupManager::Find<LoadingPagePopup>()) {
            EXPECT_GE(page->LoadingProgressValue(), shown) << "the loading page's progress went back";
            shown = page->LoadingProgressValue();
        }
    };
    player.WaitUntil(
        [&] {
            progressNeverFalls();
            return sandbox.web.Received(WASAPI::GET_TABLE_BATTLE_MATCH_SERVER_INFO).size() == opened;
        },
        "the battle opened again", 60);
    player.WaitUntil(
        [&] {
            progressNeverFalls();
            return player.Sees("StoryDialoguePopup/_text");
        },
        "the crew's word", 60);
    EXPECT_GT(shown, 0.5f) << "the loading page was watched";
    player.Look(look);
    EXPECT_TRUE(Playing(id));
    sandbox::Account me = sandbox.Account();
    EXPECT_EQ(sandbox::Find(me.tutorials, uint32_t(id))->status, sandbox::Tutorial::kPlaying);
    EXPECT_LT(OpenBattleState(), BattleState::Ready) << "held for the word";
    WaitForBattleState(player, BattleState::Duel, 60);
    player.WaitUntil([&] { return TutorialActions::Instance()->focusSupplyUIList.contains("Hand"); },
                     "the hand on the cover button");
    player.Tap("FirePanel/Cover");
    player.WaitUntil([&] { return player.CanTap("FirePanel/Fire"); }, "the fire button");
}

TEST_P(EndedTableBattleJourney, AFirstBattleEndedWhileTheAimIsTaughtGoesOnToTheCrewsWordAndTheSecondBattle)
{
    ReachTheTitle(player);
    player.Tap("MainTitlePopup/Start");
    player.WaitUntil([] { return bool(TutorialActions::Instance()->_aimcontrol); }, "the aim guide", 60);
    sandbox.Find<sandbox::BattleServer>().EndBattleOf(sandbox.Account().idx, GetParam());
    if (!GetParam()) {
        ExpectTheBattleFoughtAgain(player, sandbox, TutorialID::BATTLE_01, 2, "battle01-lost-again");
        EXPECT_EQ(Sent(WASAPI::END_TUTORIAL, TutorialID::BATTLE_01), 0u);
        EXPECT_FALSE(TutorialActions::Instance()->_aimcontrol) << "the arrows went with the lost battle";
        sandbox.Find<sandbox::BattleServer>().EndBattleOf(sandbox.Account().idx, true);
    }

    player.WaitUntil([&] { return Sent(WASAPI::END_TUTORIAL, TutorialID::BATTLE_01) == 1; }, "the first end", 30);
    ExpectTheCrewsWordInTheHideout(player, GetParam() ? "battle01-ended-won" : "battle01-ended-lost");
    EXPECT_FALSE(TutorialActions::Instance()->_aimcontrol) << "and the arrows of the aim's guide";
    player.WaitUntil([] { return Playing(TutorialID::BATTLE_02); }, "the second tutorial", 60);
    WaitForBattleState(player, BattleState::Duel, 60);
}

INSTANTIATE_TEST_SUITE_P(Winners, EndedTableBattleJourney, testing::Bool());

/// How far the battle camera looks the way the player's car drives: 1 straight ahead, -1 straight back.
float CameraAlongTheCar()
{
    const Ref<ZANTO::Player> me = BattlePlayers::Me();
    const Ref<InGameCameraManager> cameras = GameManager::Instance()->cameraManager;
    const Ref<engine::Camera> camera = cameras ? cameras->MainGameCamera() : nullptr;
    return me && camera ? glm::dot(camera->GetObject().Forward(), me->GetObject().Forward()) : 1;
}

// While a tutorial plays only the widgets that it lifts take touches, and a dialog of the game's own raised meanwhile
// was not one of them: its OK could not be tapped, and the game stood still under it for good. It lay under the
// guide's arrows as well.
TEST_F(FirstChainJourney, ADialogRaisedUnderTheAimGuideIsAnsweredByItsButton)
{
    ReachTheTitle(player);
    player.Tap("MainTitlePopup/Start");
    player.WaitUntil([] { return bool(TutorialActions::Instance()->_aimcontrol); }, "the aim guide", 60);
    // The account signs in elsewhere: its session ends, and the game has to say so.
    sandbox.Transact([id = sandbox.Account().idx](sandbox::World& world) { sandbox::EndSession(world, id); });
    player.WaitFor("InfoPopup/LABEL_OK", 30).Wait(0.5f).Look("battle01-aim-dialog");
    ASSERT_TRUE(Playing(TutorialID::BATTLE_01));
    EXPECT_GT(DialogDepth(player), engine::Widget::Of(TutorialActions::Instance()->_aimcontrol->GetObject())->Depth())
        << "over the arrows";
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("The game will restart"));
    player.Tap("InfoPopup/LABEL_OK");
    player.TapThroughUntil([&] { return player.CanTap("MainTitlePopup/Start"); });
}

TEST_F(FirstChainJourney, AWreckFallingBehindWhileItsFallIsShownLeavesTheViewAhead)
{
    ReachTheTitle(player);
    player.Tap("MainTitlePopup/Start");
    player.WaitUntil([] { return bool(TutorialActions::Instance()->_aimcontrol); }, "the aim guide", 60);
    player.Wait(0.5f);
    for (const engine::Vec2& way : {engine::Vec2{0, 115}, {0, -115}, {-115, 0}, {115, 0}})
        player.Drag("FirePanel/AimArea", way).Wait(0.3f);
    player.WaitUntil([&] { return TutorialActions::Instance()->focusSupplyUIList.contains("Hand"); }, "the cover");
    player.Tap("FirePanel/Cover");
    player.WaitUntil([&] { return player.CanTap("FirePanel/Fire"); }, "the fire button");
    // Shots at the lookouts make their car the camera's target.
    for (int shot = 0; shot < 8; ++shot)
        player.Tap("FirePanel/Fire").Wait(0.25f);
    ASSERT_GT(CameraAlongTheCar(), 0.5f);

    float least = 1;
    player.afterFrame = [&](double) {
        if (OpenBattleState() == BattleState::Duel)
            least = std::min(least, CameraAlongTheCar());
    };
    sandbox.Find<sandbox::BattleServer>().HitUnitOf(sandbox.Account().idx, false, sandbox::BattleServer::Aimed::Car, 0);
    player.WaitUntil([] { return !OpenBattle() || OpenBattleState() == BattleState::End; }, "the battle's end", 30);
    player.afterFrame = {};
    EXPECT_GT(least, 0.5f) << "the view turned after the wreck, back through the player's own car";
}

TEST_F(SecondBattleJourney, EndedWhileTheSwapIsTaughtItGoesOnToTheCrewsWordAndTheHideout)
{
    player.TapThroughUntil([&] { return player.CanTap("MainTitlePopup/Start"); });
    player.Tap("MainTitlePopup/Start");
    player.WaitUntil([&] { return player.CanTap("SwapRightHand/Swap"); }, "the lifted swap button", 60);
    sandbox.Find<sandbox::BattleServer>().EndBattleOf(sandbox.Account().idx, true);

    ExpectTheCrewsWordInTheHideout(player, "battle02-ended-early");
    player.WaitForZone(GAME_ZONE_TYPE::Lobby, 60);
    sandbox::Account me = sandbox.Account();
    EXPECT_EQ(sandbox::Find(me.tutorials, uint32_t(TutorialID::BATTLE_02))->status, sandbox::Tutorial::kCleared);
}

TEST_F(SecondBattleJourney, LostItIsFoughtAgainWithItsSkillsUnlockedAndWonGoesOn)
{
    player.TapThroughUntil([&] { return player.CanTap("MainTitlePopup/Start"); });
    player.Tap("MainTitlePopup/Start");
    player.WaitUntil([&] { return player.CanTap("SwapRightHand/Swap"); }, "the lifted swap button", 60);
    const size_t opened = sandbox.web.Received(WASAPI::GET_TABLE_BATTLE_MATCH_SERVER_INFO).size();
    sandbox.Find<sandbox::BattleServer>().EndBattleOf(sandbox.Account().idx, false);

    ExpectTheBattleFoughtAgain(player, sandbox, TutorialID::BATTLE_02, opened + 1, "battle02-lost-again");
    EXPECT_EQ(sandbox.web.Received(WASAPI::END_TUTORIAL).size(), 0u);
    // Out of cover, the fight fought again has every control, the skills as the lessons left them.
    player.Tap("FirePanel/Cover");
    player.WaitUntil([&] { return player.CanTap("FirePanel/Fire"); }, "the fire button");
    const Ref<InGameUI> hud = GameManager::Instance()->inGameUI();
    ASSERT_TRUE(hud && hud->skillButtonManager);
    EXPECT_FALSE(hud->skillButtonManager->isLock) << "the skills answer in the fight fought again";

    sandbox.Find<sandbox::BattleServer>().EndBattleOf(sandbox.Account().idx, true);
    ExpectTheCrewsWordInTheHideout(player, "battle02-won-again");
    sandbox::Account me = sandbox.Account();
    EXPECT_EQ(sandbox::Find(me.tutorials, uint32_t(TutorialID::BATTLE_02))->status, sandbox::Tutorial::kCleared);
}

} // namespace

namespace {

/// The experience that takes a player of the third level to the fourth, less one.
constexpr uint32_t kAlmostTheFourthLevel = 77;
/// A spot of normal's first chapter that is fought.
constexpr uint32_t kBattleSpot = 6;

} // namespace

// The story's tutorial starts with the fourth level, which a story battle often brings: back on the story screen the
// level's notice and the spot's rewards are the player's to close first. The tutorial dimmed the screen over them and
// pointed at an episode, and the notice's button lay under the dimmed layer.
TEST_F(TutorialJourney, TheStoryTutorialWaitsForTheNoticesOfTheBattleThatBroughtItsLevel)
{
    seasoned_player::Give(sandbox);
    sandbox.EditPlayer([](sandbox::World& world, sandbox::Account& me) {
        me.level = 3;
        me.exp = kAlmostTheFourthLevel;
        sandbox::Find(me.tutorials, uint32_t(TutorialID::STORY_MODE))->status = 0;
        sandbox::StoryLinesOf(world, me).at(0) = {.difficulty = 1, .chapter = 1, .spot = kBattleSpot};
    });
    PastTheLobbysNotices(player);
    player.Tap("LobbyMenuPopup/Story").WaitFor("StoryModePopup/EpisodePanel");
    player.Tap("StoryEpisodeCard#0/Card");
    player.WaitFor("StoryModePopup/SpotPanel", 5).Wait(1);
    player.WaitForGone("StoryModePopup/TouchLockPanel", 10);
    player.Tap("StorySpotCell#1/Spot").Wait(0.3f);
    player.WaitUntil([&] { return player.CanTap("SpotPanel/Start"); }, "the start button", 5);
    player.Tap("SpotPanel/Start");
    for (int line = 0; line < 20 && OpenBattleState() != BattleState::Duel; ++line) {
        if (player.CanTap("StoryDialoguePopup/Next"))
            player.Tap("StoryDialoguePopup/Next");
        player.Wait(0.5f);
    }
    WaitForBattleState(player, BattleState::Duel, 60);
    auto& server = sandbox.Find<sandbox::BattleServer>();
    const int32_t myTeam = BattlePlayers::Me()->playerInfo->playerData->teamNum;
    server.EndRoom(server.LiveRooms().at(0), myTeam);
    player.WaitFor("GameResultPopup/Victory", 20);
    for (int tap = 0; tap < 20 && !player.CanTap("GameResultPopup/ConfirmButton"); ++tap)
        player.Tap("GameResultPopup/Victory").Wait(0.5f);
    player.Tap("GameResultPopup/ConfirmButton");
    player.WaitFor("NotificationPopup", 30);

    const Ref<TutorialActions> actions = TutorialActions::Instance();
    bool pointedOverANotice = false;
    for (int tap = 0; tap < 12 && player.Sees("NotificationPopup"); ++tap) {
        player.Wait(1.5f);
        pointedOverANotice = pointedOverANotice || actions->focusSupplyUIList.contains("Hand");
        if (player.CanTap("NotificationPopup/OK"))
            player.Tap("NotificationPopup/OK");
        else if (player.CanTap("NotificationPopup/Rewards"))
            player.Tap("NotificationPopup/Rewards");
        else
            break;
        player.Wait(0.6f);
    }
    EXPECT_FALSE(pointedOverANotice) << "the tutorial pointed at an episode over a notice";
    player.WaitForGone("NotificationPopup", 5);
    EXPECT_EQ(sandbox.Account().level, 4u);
    player.WaitUntil([&] { return actions->focusSupplyUIList.contains("Hand"); }, "the hand on the episode", 10);
    EXPECT_EQ(TutorialManager::Instance()->PlayingTutorialID(), TutorialID::STORY_MODE);
}
