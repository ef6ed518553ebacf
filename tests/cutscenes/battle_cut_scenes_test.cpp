/*
 * Checks the cut-scenes around a battle: the state graphs that BattleCutSceneFSM holds for start,
 * play and end, the cut-scenes that belong to a player, and the graph actions and camera marks
 * they use. The fixture builds a battle with its screen, user, enemy and a holder, and adds small
 * graph templates whose state names show what happened. A test makes a graph, sets its variables
 * while it is off, switches it on and runs frames, then reads the current state. Counting
 * components record what reaches the battle server, the shooters and whoever waits for the end.
 */
#include "cutscenes/battle_cut_scene_fsm.h"

#include "battle/camera/in_game_camera_manager.h"
#include "battle/hud/battle_hud.h"
#include "battle/hud/panels/battle_fire_ui_controller.h"
#include "battle/modes/net_controller_base.h"
#include "battle/roster/battle_player_controller.h"
#include "battle/skills/buttons/skill_button_manager.h"
#include "battle/units/zanto_animators.h"
#include "cutscenes/battle_functions.h"
#include "cutscenes/cinematic_camera_controller.h"
#include "cutscenes/player_cutscene_fsm.h"
#include "data/master/rows/battles.h"
#include "engine/anim/animator.h"
#include "engine/graph/state_graph.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"

#include <gmock/gmock.h>

namespace {

using ZANTO::BATTLE_END_TYPE;
using CUTSCENE_TYPE = PlayerCutsceneFSM::CUTSCENE_TYPE;

/// Counts the ready reports that would go to the battle server.
class ReadyCountingController : public NetControllerBase {
public:
    void Req_BS_Ready() override { ++readies; }

    int readies = 0;

    ENGINE_COMPONENT(ReadyCountingController, NetControllerBase)
};
ENGINE_REGISTER(ReadyCountingController)

/// Counts the crouches that it is asked for, in one list for every controller.
class CrouchCountingController : public InputControllerBase {
public:
    // Writes the name of the player above the shooter and a space, so the text shows both who
    // crouched and in which order. Owner has to be set before this is called.
    void CrouchPressed() override { *crouches += Owner->GetObject().Parent()->name + " "; }

    // One string for all controllers, since separate counts would lose the order between two
    // players.
    static inline Global<std::string> crouches;

    ENGINE_COMPONENT(CrouchCountingController, InputControllerBase)
};
ENGINE_REGISTER(CrouchCountingController)

/// Hears the end of a cut-scene.
class EndListener : public Component {
public:
    void Heard() { ++ends; }

    int ends = 0;

    ENGINE_COMPONENT(EndListener, Component)
};
ENGINE_REGISTER(EndListener)

/// A battle with its cameras, its screen, the user and an enemy, and a cut-scene holder under the manager.
class BattleCutScenes : public BattleHudTest {
protected:
    BattleCutScenes()
    {
        net = SceneObject::Create("Net")->AddComponent<ReadyCountingController>();
        manager->netController = net;
        RunFrames(1);
        OpenHud();
        // NameIn compares graph variables by object name, so the two players need names that
        // differ.
        me->GetObject().name = "Me";
        enemy->GetObject().name = "Rival";
        holder = BattleCutSceneFSM::CreateBattleCutSceneFSM();
        holder->GetObject().SetParent(manager->GetObject());
        listener = SceneObject::Create("Listener")->AddComponent<EndListener>();
        // Counts the holder's own end report, which is what lets the battle go on to its result.
        holder->endCallBack_EndFsm.Add(listener.Get(), &EndListener::Heard);
        // In on, each pair names an event and the state it leads to; next names the state that
        // follows when the actions have finished. The team numbers start at 7, a value that no
        // test passes in, so a variable that was left alone can be told from one that was set. The
        // two camera graphs differ only in their time.
        engine::Templates::Add(R"(<Templates>
            <Template name="TestOutcomes">
              <StateGraph start="Idle" on="WIN_TYPE:Won LOSE_TYPE:Lost RUNAWAY_TYPE:Ran DISCONNECT_DELAY_TYPE:Dropped">
                <GraphVariable name="BattleCutscene" type="Object"/>
                <GraphVariable name="WinnerPlayer" type="Object"/>
                <GraphVariable name="LoserPlayer" type="Object"/>
                <GraphVariable name="WinnerTeamNum" type="Int" value="7"/>
                <GraphVariable name="LoserTeamNum" type="Int" value="7"/>
                <GraphVariable name="myPlayer" type="Object"/>
                <GraphVariable name="oppPlayer" type="Object"/>
                <GraphState name="Idle"/><GraphState name="Won"/><GraphState name="Lost"/>
                <GraphState name="Ran"/><GraphState name="Dropped"/>
              </StateGraph>
            </Template>
            <Template name="TestPlayerCutscene">
              <PlayerCutsceneFSM><PlayerCutsceneData name="Bare" bind="appearFsmData"/></PlayerCutsceneFSM>
            </Template>
            <Template name="TestWaitForPlayer">
              <StateGraph start="Play">
                <GraphVariable name="Who" type="Object"/>
                <GraphState name="Play" next="Done"><CutSceneAction_PlayPlayerCutscene playerData="Who"/></GraphState>
                <GraphState name="Done"/>
              </StateGraph>
            </Template>
            <Template name="TestSitDown">
              <StateGraph start="Sit">
                <GraphVariable name="WinnerPlayer" type="Object"/>
                <GraphVariable name="LoserPlayer" type="Object"/>
                <GraphState name="Sit"><CutSceneAction_SitdownUnit unitType="DRAW"/></GraphState>
              </StateGraph>
            </Template>
            <Template name="TestWaitForStart">
              <StateGraph start="Wait">
                <GraphVariable name="Who" type="Object"/>
                <GraphState name="Wait" next="Got"><CutSceneAction_WaitForStartPlayer storePlayer="Who"/></GraphState>
                <GraphState name="Got" on="Again:Wait"/>
              </StateGraph>
            </Template>
            <Template name="TestStoryCutScene">
              <StateGraph start="Play">
                <GraphVariable name="Cut" type="Int" value="1"/>
                <GraphState name="Play" on="Shown:Over"><PlayCutScene ID="=Cut" Finished="Shown"/></GraphState>
                <GraphState name="Over"/>
              </StateGraph>
            </Template>
            <Template name="TestFovNow">
              <StateGraph start="Zoom">
                <GraphState name="Zoom" next="Done"><CutSceneAction_ChangeCameraFov fov="30"/></GraphState>
                <GraphState name="Done"/>
              </StateGraph>
            </Template>
            <Template name="TestFovEased">
              <StateGraph start="Zoom">
                <GraphState name="Zoom" next="Done"><CutSceneAction_ChangeCameraFov fov="30" time=".5"/></GraphState>
                <GraphState name="Done"/>
              </StateGraph>
            </Template>
        </Templates>)");
    }

    /// A map row naming the sample cut-scenes; an empty name leaves that one out.
    static Shared<MasterData::MasterMapInfo> Map(std::string start, std::string play, std::string end)
    {
        auto row = Make<MasterData::MasterMapInfo>();
        row->Cutscene_AssetBundleName = "battle_cutscene";
        row->StartCutsceneName = std::move(start);
        row->PlayCutsceneName = std::move(play);
        row->EndCutsceneName = std::move(end);
        return row;
    }

    // Makes a graph from a template under the holder and returns it switched off, so that a test
    // can fill in its variables before the first state is entered. It runs once the test, or the
    // holder, switches it on.
    Ref<engine::StateGraph> Graph(const std::string& name)
    {
        const Ref<engine::StateGraph> graph =
            engine::Templates::Instantiate(name, Ref<SceneObject>{holder->GetObject()})
                ->GetComponent<engine::StateGraph>();
        graph->SetActive(false);
        return graph;
    }

    // Gives an empty name when the variable holds no object, so that a missing player fails the
    // comparison instead of being dereferenced.
    static std::string NameIn(const Ref<engine::StateGraph>& graph, std::string_view variable)
    {
        const Ref<SceneObject> object = graph->Get<Ref<SceneObject>>(variable);
        return object ? object->name : "";
    }

    Ref<ReadyCountingController> net;
    Ref<BattleCutSceneFSM> holder;
    Ref<EndListener> listener;
};

TEST_F(BattleCutScenes, TheMapsGraphsAreMadeSwitchedOffAndTheStartOneHearsItsPlayersOnceOn)
{
    // The play name is left empty, so of the three graphs only the start and the end one are made.
    holder->CreateFsm(Map("Cutscene_Duel_Start", "", "Cutscene_Battle_End"));
    ASSERT_TRUE(holder->startFsm && holder->endFsm);
    EXPECT_FALSE(holder->playFsm) << "the row names none";
    for (const Ref<engine::StateGraph>& graph :
         {Ref<engine::StateGraph>{holder->startFsm}, Ref<engine::StateGraph>{holder->endFsm}}) {
        EXPECT_FALSE(graph->IsActive());
        EXPECT_TRUE(graph->GetObject().IsWithin(holder->GetObject()));
    }

    holder->PlayStartCutscene(me, enemy);
    EXPECT_TRUE(holder->startFsm->IsActive());
    EXPECT_EQ(NameIn(holder->startFsm, "BattleCutscene"), "BattleCutSceneFSM");
    EXPECT_EQ(NameIn(holder->startFsm, "myPlayer"), "Me");
    EXPECT_EQ(NameIn(holder->startFsm, "oppPlayer"), "Rival");
    holder->PlayPlayCutscene(me, enemy);
    EXPECT_TRUE(holder->startFsm->IsActive()) << "without a play graph the intro goes on";

    // Put in by hand, since the row made none. With a play graph present the same call now
    // switches the intro off and hands the players to the new graph.
    holder->playFsm = Graph("TestOutcomes");
    holder->PlayPlayCutscene(me, enemy);
    EXPECT_FALSE(holder->startFsm->IsActive());
    EXPECT_TRUE(holder->playFsm->IsActive());
    EXPECT_EQ(NameIn(holder->playFsm, "oppPlayer"), "Rival");
}

TEST_F(BattleCutScenes, TheEndGraphHearsTheEventOfItsOutcomeAfterItsVariables)
{
    // A draw and MAX_COUNT set off none of the events that TestOutcomes listens to, so its end
    // graph stays in Idle.
    const std::vector<std::pair<BATTLE_END_TYPE, std::string>> cases{{BATTLE_END_TYPE::WIN, "Won"},
                                                                     {BATTLE_END_TYPE::LOSE, "Lost"},
                                                                     {BATTLE_END_TYPE::DRAW, "Idle"},
                                                                     {BATTLE_END_TYPE::RUNAWAY, "Ran"},
                                                                     {BATTLE_END_TYPE::DISCONNECT_DELAY, "Dropped"},
                                                                     {BATTLE_END_TYPE::MAX_COUNT, "Idle"}};
    for (const auto& [type, state] : cases) {
        // Both graphs are new in each round, because the end graph of the round before is already
        // on and may have left Idle.
        holder->playFsm = Graph("TestOutcomes");
        holder->playFsm->SetActive(true);
        holder->endFsm = Graph("TestOutcomes");
        auto record = Make<ZantoPacket::BattleEndInfo>();
        record->winner_team_id = 2;
        record->loser_team_id = 1;
        // The enemy is passed as the winner and the user as the loser, so the variables have to
        // follow the arguments and not whose screen this is.
        holder->PlayEndCutscene(record, enemy, me, type);
        // The event is acted on when the graph runs, so the state is read a frame later.
        RunFrames(1);
        EXPECT_EQ(holder->endFsm->CurrentState(), state) << EnumName(type);
        EXPECT_FALSE(holder->playFsm->IsActive());
        EXPECT_EQ(NameIn(holder->endFsm, "WinnerPlayer"), "Rival");
        EXPECT_EQ(NameIn(holder->endFsm, "LoserPlayer"), "Me");
        EXPECT_EQ(holder->endFsm->Get<int>("WinnerTeamNum"), 2);
        EXPECT_EQ(holder->endFsm->Get<int>("LoserTeamNum"), 1);
    }

    // What is not given is left as the graph holds it.
    holder->endFsm = Graph("TestOutcomes");
    // Filled with another object beforehand: the null winner must leave it in place, just as the
    // null record leaves both team numbers at 7.
    holder->endFsm->Set("WinnerPlayer", Ref<SceneObject>{listener->GetObject()});
    holder->PlayEndCutscene(nullptr, nullptr, me, BATTLE_END_TYPE::LOSE);
    EXPECT_EQ(NameIn(holder->endFsm, "WinnerPlayer"), "Listener");
    EXPECT_EQ(holder->endFsm->Get<int>("WinnerTeamNum"), 7);
    EXPECT_EQ(listener->ends, 0) << "only the graph tells when it is over";
}

TEST_F(BattleCutScenes, WithoutItsGraphsABattleIsStillReadiedAndStillReachesItsResult)
{
    holder->CreateFsm(Map("", "", ""));
    holder->playFsm = Graph("TestOutcomes");
    holder->playFsm->SetActive(true);

    // No frame runs between this call and the checks, so the ready report and the change to
    // EndIntro have to happen inside the call itself.
    holder->PlayStartCutscene(me, enemy);
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Cant find BattleStartCutscene file!")));
    EXPECT_EQ(net->readies, 1);
    EXPECT_EQ(manager->battleState, BattleState::EndIntro);

    holder->PlayEndCutscene(nullptr, me, enemy, BATTLE_END_TYPE::WIN);
    // ElementsAre accepts exactly one error, so this also relies on the earlier TakeErrors having
    // taken the first message out of the log.
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Cant find BattleEndCutscene file!")));
    // Without an end graph nobody else would report the end, so the holder does it during the
    // call.
    EXPECT_EQ(listener->ends, 1);
    EXPECT_TRUE(holder->playFsm->IsActive()) << "nothing took its place";
}

TEST_F(BattleCutScenes, TheDuelsIntroShowsTheOpponentFliesTheCameraAndReadiesTheBattleOnce)
{
    // The intro shows the opponent's appearance, so the enemy needs its cut-scenes before the
    // graph is started.
    enemy->cutsceneFsm = PlayerCutsceneFSM::CreateFsmData(enemy);
    ASSERT_TRUE(enemy->cutsceneFsm);
    holder->CreateFsm(Map("Cutscene_Duel_Start", "", "Cutscene_Battle_End"));
    const Ref<InGameCameraManager> cameras = GameManager::Instance()->cameraManager;

    holder->PlayStartCutscene(me, enemy);
    RunFrames(2);
    EXPECT_EQ(holder->startFsm->CurrentState(), "Appear");
    EXPECT_TRUE(enemy->cutsceneFsm->appearFsmData->IsActive());
    RunSeconds(0.5);
    EXPECT_EQ(holder->startFsm->CurrentState(), "Fly");
    EXPECT_FALSE(enemy->cutsceneFsm->appearFsmData->IsActive()) << "the appearance ended its slot";
    EXPECT_EQ(cameras->GetNowCameraType(), CAMERA_TYPE::CINEMA);
    // The camera is still in flight here. The battle must be reported ready when the intro is
    // over, not when it starts.
    EXPECT_EQ(net->readies, 0);

    // About five seconds after the start the whole intro is done: the main camera is back and
    // exactly one report has gone out.
    RunSeconds(4.5);
    EXPECT_EQ(cameras->GetNowCameraType(), CAMERA_TYPE::MAIN);
    EXPECT_EQ(manager->battleState, BattleState::EndIntro);
    EXPECT_EQ(net->readies, 1);
}

TEST_F(BattleCutScenes, EachEndOfTheSampleEndCutSceneHidesTheControlsLetsTheResultFollowAndGivesTheTimeBack)
{
    for (const BATTLE_END_TYPE type :
         {BATTLE_END_TYPE::WIN, BATTLE_END_TYPE::LOSE, BATTLE_END_TYPE::RUNAWAY, BATTLE_END_TYPE::DISCONNECT_DELAY}) {
        holder->CreateFsm(Map("", "", "Cutscene_Battle_End"));
        // The listener is shared by the four rounds, so its count starts again in each.
        listener->ends = 0;
        // The round before ended with the controls hidden. They are brought back first, or hiding
        // them would prove nothing.
        hud->ShowInGameUI(true);
        ASSERT_TRUE(hud->fireUI->fireButton->GetObject().IsActiveSelf());
        holder->PlayEndCutscene(Make<ZantoPacket::BattleEndInfo>(), me, enemy, type);
        EXPECT_FALSE(hud->fireUI->fireButton->GetObject().IsActiveSelf()) << "the film starts without the controls";
        EXPECT_FALSE(hud->menuUI->IsActiveSelf()) << EnumName(type);
        RunFrames(2);
        // After two frames the film is still running; three seconds later it must have reported
        // its end exactly once.
        EXPECT_EQ(listener->ends, 0) << EnumName(type);
        RunSeconds(3);
        EXPECT_EQ(listener->ends, 1) << EnumName(type);
        // A film may slow the time down while it runs, and the battle after it would keep that
        // scale if it were not put back to 1.
        EXPECT_EQ(Time::Scale(), 1.0f) << EnumName(type);
        EXPECT_EQ(GameManager::Instance()->cameraManager->GetNowCameraType(), CAMERA_TYPE::MAIN) << EnumName(type);
        // Takes this round's graph away before CreateFsm makes the next one.
        holder->endFsm->GetObject().Destroy();
    }
}

TEST_F(BattleCutScenes, TheFilmOfAWonBattleKeepsTheWinnerInSightAsItCirclesThem)
{
    // The keys of a flight turn by their numbers: one written the long way round looks off at the empty road.
    constexpr float kMostDegreesOffTheWinner = 25;
    const Ref<SceneObject> camera = GameManager::Instance()->cameraManager->CinematicCamera()->GetObject();
    const Ref<SceneObject> winner = me->GetMainShooter()->GetObject();
    holder->CreateFsm(Map("", "", "Cutscene_Battle_End"));
    holder->PlayEndCutscene(Make<ZantoPacket::BattleEndInfo>(), me, enemy, BATTLE_END_TYPE::WIN);
    // The film holds for 1.4 seconds before it hands back.
    for (int sample = 1; sample <= 13; ++sample) {
        // Thirteen samples a tenth of a second apart reach 1.3 seconds, just short of the moment
        // when the camera is handed back.
        RunSeconds(0.1);
        const Vec3 toWinner = glm::normalize(winner->Position() - camera->Position());
        // For two unit vectors the dot product is the cosine of the angle between them. Rounding
        // can push it slightly past 1, where acos gives no number, hence the clamp.
        const float off = glm::degrees(std::acos(std::clamp(glm::dot(camera->Forward(), toWinner), -1.0f, 1.0f)));
        EXPECT_LT(off, kMostDegreesOffTheWinner) << "at sample " << sample;
    }
}

TEST_F(BattleCutScenes, APlayersCutScenesStartOffAndASlotEndsWhenItsGraphSaysSo)
{
    // Neither a player without a cut-scene name nor a null player is an error: both simply get
    // nothing.
    me->playerInfo->playerData->playerCutsceneName = "";
    EXPECT_FALSE(PlayerCutsceneFSM::CreateFsmData(me));
    EXPECT_FALSE(PlayerCutsceneFSM::CreateFsmData(nullptr));

    const OptionalRef<PlayerCutsceneFSM> cutscenes = PlayerCutsceneFSM::CreateFsmData(enemy);
    ASSERT_TRUE(cutscenes);
    EXPECT_EQ(cutscenes->Owner.Get(), enemy.Get());
    EXPECT_TRUE(cutscenes->GetObject().IsWithin(enemy->GetObject()));
    const Ref<PlayerCutsceneData> appear = cutscenes->appearFsmData;
    EXPECT_FALSE(appear->IsActiveSelf());
    // This listens to the slot's own end and not to the holder's, so the count of 1 below comes
    // from the appearance alone.
    appear->endCallback.Add(listener.Get(), &EndListener::Heard);

    EXPECT_FALSE(cutscenes->PlayCutsene(CUTSCENE_TYPE::EVENT03)) << "an empty slot";
    // The value 7 is cast in to stand outside the known kinds, and it must be refused in the same
    // way as an empty slot.
    EXPECT_FALSE(cutscenes->PlayCutsene(static_cast<CUTSCENE_TYPE>(7))) << "no such kind";
    EXPECT_TRUE(cutscenes->PlayCutsene(CUTSCENE_TYPE::APPEAR));
    EXPECT_TRUE(appear->IsActive());
    EXPECT_EQ(NameIn(appear->fsm, "OwnerPlayer"), "Rival");
    // The appearance is over within 0.6 seconds. The slot then switches itself off, and its
    // callback comes once.
    RunSeconds(0.6);
    EXPECT_FALSE(appear->IsActiveSelf());
    EXPECT_EQ(listener->ends, 1);
}

TEST_F(BattleCutScenes, ThePlayerCutSceneActionWaitsForItsSlotAndFinishesAtOnceWithoutAGraph)
{
    enemy->cutsceneFsm = PlayerCutsceneFSM::CreateFsmData(enemy);
    const Ref<engine::StateGraph> waiting = Graph("TestWaitForPlayer");
    // Set before the graph goes on, because its first state already needs the player.
    waiting->Set("Who", Ref<SceneObject>{enemy->GetObject()});
    waiting->SetActive(true);
    RunFrames(2);
    // Two frames in, the appearance is still playing and holds the state. It moves on only when
    // the slot ends.
    EXPECT_EQ(waiting->CurrentState(), "Play");
    RunSeconds(0.6);
    EXPECT_EQ(waiting->CurrentState(), "Done");

    // A slot that has no graph ends before a handler could be added, and a player may have no cut-scenes at all.
    me->cutsceneFsm = engine::Templates::Instantiate("TestPlayerCutscene", Ref<SceneObject>{me->GetObject()})
                          ->GetComponent<PlayerCutsceneFSM>();
    // The user has a slot without a graph, and the enemy loses its cut-scenes altogether. In both
    // cases the action has to finish by itself, or the graph would stay in Play for good.
    for (const Ref<ZANTO::Player>& player : {me, enemy}) {
        if (player == enemy)
            enemy->cutsceneFsm = nullptr;
        const Ref<engine::StateGraph> graph = Graph("TestWaitForPlayer");
        graph->Set("Who", Ref<SceneObject>{player->GetObject()});
        graph->SetActive(true);
        RunFrames(2);
        EXPECT_EQ(graph->CurrentState(), "Done") << player->GetObject().name;
    }
    // The slot without a graph must not be left switched on after it was played.
    EXPECT_FALSE(me->cutsceneFsm->appearFsmData->IsActiveSelf());
}

TEST_F(BattleCutScenes, ADrawSendsTheLoserIntoCoverFirstThenTheWinner)
{
    *CrouchCountingController::crouches = "";
    for (const Ref<ZANTO::Player>& player : {me, enemy}) {
        const Ref<ShooterBase> shooter = player->GetMainShooter();
        // Replaces the shooter's controller with a counting one. Its Owner is filled in by hand on
        // the next line, since CrouchPressed reads the player's name through it.
        shooter->inputController = shooter->GetObject().AddComponent<CrouchCountingController>();
        shooter->inputController->Owner = shooter;
    }
    const Ref<engine::StateGraph> graph = Graph("TestSitDown");
    graph->Set("WinnerPlayer", Ref<SceneObject>{me->GetObject()});
    graph->Set("LoserPlayer", Ref<SceneObject>{enemy->GetObject()});
    graph->SetActive(true);
    RunFrames(1);
    // The user is set as the winner and the enemy as the loser, so Rival coming first shows that
    // the loser is sent first. Each name ends with a space, the last one too.
    EXPECT_EQ(*CrouchCountingController::crouches, "Rival Me ");
}

TEST_F(BattleCutScenes, TheFieldOfViewEasesToItsValueOrJumpsThereAtOnce)
{
    const Ref<engine::Camera> camera = GameManager::Instance()->cameraManager->CinematicCamera();
    camera->fieldOfView = 60;
    const Ref<engine::StateGraph> now = Graph("TestFovNow");
    now->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(now->CurrentState(), "Done") << "finished in the frame it was entered";
    EXPECT_EQ(camera->fieldOfView, 30);

    // The first graph left the camera at 30, so it goes back to 60 to give the second one a way to
    // travel.
    camera->fieldOfView = 60;
    const Ref<engine::StateGraph> eased = Graph("TestFovEased");
    eased->SetActive(true);
    // Halfway through the half second an even change from 60 to 30 would be at 45. The bounds of
    // 35 and 55 leave room for the curve of the easing and the length of a frame.
    RunSeconds(0.25);
    EXPECT_EQ(eased->CurrentState(), "Zoom");
    EXPECT_GT(camera->fieldOfView, 35);
    EXPECT_LT(camera->fieldOfView, 55);
    // 0.6 seconds in all, past the end of the easing, where the value has to be exactly 30 and not
    // merely near it.
    RunSeconds(0.35);
    EXPECT_EQ(eased->CurrentState(), "Done");
    EXPECT_EQ(camera->fieldOfView, 30);
}

TEST_F(BattleCutScenes, TheCinematicCamerasMarksPickTheActorSetItsBodyAndHangPropsOnItsBones)
{
    // The controller sits on the camera's object or somewhere above it, so the search goes up from
    // the camera.
    const Ref<CinematicCameraController> flights =
        GameManager::Instance()->cameraManager->CinematicCamera()->GetComponentInParent<CinematicCameraController>();
    ASSERT_TRUE(flights && flights->cameraAnimator);
    const Ref<engine::Animator> rig = flights->cameraAnimator;
    for (const CameraAinmationType type : {CameraAinmationType::None, static_cast<CameraAinmationType>(36)}) {
        // Cleared in each round, so that a true value can only come from the call that follows.
        rig->SetFloat("PVP_Intro", 0);
        flights->PlayCamearaAnimation(type);
        EXPECT_TRUE(rig->GetBool("PVP_Intro")) << "a value that names no flight flies the duel's intro";
    }
    flights->PlayCamearaAnimation(CameraAinmationType::Claus_Cut04_Cam);
    EXPECT_TRUE(rig->GetBool("Claus_Cut04_Cam"));
    // The controller keeps the id of the parameter, and it has to be the one made from the same
    // name.
    EXPECT_EQ(flights->Claus_Cut04_Cam, engine::AnimatorName{"Claus_Cut04_Cam"}.id);

    const Ref<ShooterBase> mine = me->GetMainShooter();
    // The marks below set parameters on the shooter's body, so the shooter is given an animator to
    // receive them.
    mine->zantoAnimator = mine->GetObject().AddComponent<ZantoBaseAnimator>();
    mine->zantoAnimator->animator = mine->GetObject().AddComponent<engine::Animator>();
    // Init picks the user's main shooter as the actor. It is called again further down to return
    // to that shooter after the marks have moved on to the enemy.
    flights->Init();
    EXPECT_EQ(flights->_shooterActor.Get(), mine.Get());
    flights->SetPlayerCallbackFromAnimation(0);
    // The mark with 0 has already switched to the enemy. This one must change nothing, neither
    // back to the user nor to anyone else.
    flights->SetPlayerCallbackFromAnimation(1);
    EXPECT_EQ(flights->_shooterActor.Get(), enemy->GetMainShooter().Get()) << "only 0 switches, and only there";
    flights->Init();

    const Ref<engine::Animator> body = mine->zantoAnimator->animator;
    flights->_parameterName.reset();
    flights->SetParameterIntCallbackFromAnimation(3);
    EXPECT_EQ(body->GetFloat(""), 0) << "nothing is set before a flight names a parameter";
    flights->_parameterName = "Aim";
    // The mark carries a number, and 2 counts as true. Setting the value uses the name up, so each
    // value needs a name of its own.
    flights->SetParameterBoolCallbackFromAnimation(2);
    EXPECT_TRUE(body->GetBool("Aim"));
    EXPECT_EQ(flights->_parameterName, "");
    flights->SetParameterFloatCallbackFromAnimation(0.5f);
    EXPECT_EQ(body->GetFloat(""), 0.5f) << "a used name is empty, and an empty name is still a name";

    // A prop needs a bone to hang on. Until one has been found the call logs an error and attaches
    // nothing.
    flights->AttachObjectCallbackFromAnimation("Prop_Cigar");
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("not set target node")));
    // Palm does not exist on the shooter and is reported, while Hand, made here, is found and
    // becomes the target for the props.
    SceneObject::Create("Hand", Ref<SceneObject>{mine->GetObject()});
    flights->FindNodeNameCallbackFromAnimation("Palm");
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Can't find node( Palm )")));
    flights->FindNodeNameCallbackFromAnimation("Hand");
    flights->AttachObjectCallbackFromAnimation("NoSuchProp");
    EXPECT_THAT(log.TakeErrors(), testing::Contains(testing::HasSubstr("Can't find node( NoSuchProp )")));
    flights->AttachObjectCallbackFromAnimation("Prop_Cigar");
    const Ref<SceneObject> hand = mine->GetObject().Find("Hand");
    // A single child shows that neither the early attempt nor the unknown prop left anything on
    // the hand. The prop sits at the bone's own origin.
    ASSERT_EQ(hand->ChildCount(), 1);
    EXPECT_EQ(hand->Child(0).LocalPosition(), Vec3{});
}

TEST_F(BattleCutScenes, TheScreenPartsThatGraphsPointAtFallBackOnTheScreenItself)
{
    const Ref<SkillButtonManager> buttons = hud->skillButtonManager;
    ASSERT_GE(buttons->buttonPositions.size(), 2u);
    // Cut to two places, so that the second button still has one, at index 1, and the third has
    // none.
    buttons->buttonPositions.resize(2);
    const SceneObject& root = hud->GetObject();
    EXPECT_EQ(BattleFunctions::GetUITranstorm(INGAME_UI_TYPE::SKILL_BUTTON02_UI).Get(),
              &buttons->buttonPositions[1]->GetObject());
    // A button without a place, no part at all and a part that has no transform here each give the
    // root of the screen, so a graph gets something to point at in every case.
    for (const INGAME_UI_TYPE type :
         {INGAME_UI_TYPE::SKILL_BUTTON03_UI, INGAME_UI_TYPE::NONE, INGAME_UI_TYPE::CAR_DAMAGELEVEL02_UI})
        EXPECT_EQ(BattleFunctions::GetUITranstorm(type).Get(), &root) << EnumName(type);
}

TEST_F(BattleCutScenes, PlayersStartedByAWaveAreHandedOverOneAStateEntryInTheirOrder)
{
    manager->battlePlayerController = Make<BattlePlayerController>();
    PlayerWaveManager& waves = manager->battlePlayerController->GetPlayerWaveManager();
    const Ref<engine::StateGraph> graph = Graph("TestWaitForStart");
    // The action collects players from the moment its state is entered, so the graph has to run
    // before the waves are raised.
    graph->SetActive(true);
    RunFrames(1);
    // Raised for the enemy first and the user second, while the start events below come the other
    // way round. Me arriving first shows that the order of starting counts, not the order of
    // spawning.
    waves.OnWaveStartCallBack.Raise(enemy);
    waves.OnWaveStartCallBack.Raise(me);
    RunFrames(1);
    EXPECT_EQ(graph->CurrentState(), "Wait") << "spawned, but not started";

    for (const Ref<ZANTO::Player>& player : {me, enemy})
        player->eventCallbackHandler.CallEvent(ZANTO::PLAYER_BATTLE_EVENT::PLAYER_ONSTART, player);
    RunFrames(1);
    EXPECT_EQ(graph->CurrentState(), "Got");
    EXPECT_EQ(NameIn(graph, "Who"), "Me");
    // Goes back to Wait without a new start event, so the second player can only come from those
    // already collected.
    graph->SendEvent("Again");
    RunFrames(1);
    EXPECT_EQ(graph->CurrentState(), "Got");
    EXPECT_EQ(NameIn(graph, "Who"), "Rival") << "the second came from the same frame's queue";
}

TEST_F(BattleCutScenes, AStepsStoryCutSceneThatDoesNotExistGoesOnAtOnce)
{
    const Ref<engine::StateGraph> missing = Graph("TestStoryCutScene");
    // There is no cut-scene 99. The action still has to send its Finished event, because that
    // event is the only way from Play to Over.
    missing->Set("Cut", 99);
    missing->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(missing->CurrentState(), "Over") << "no such cut-scene: nothing to wait for";
}

} // namespace
