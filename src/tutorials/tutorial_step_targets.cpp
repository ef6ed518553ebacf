#include "tutorials/tutorial_step_targets.h"

#include "core/ceo.h"
#include "data/master/defs/defs_scenario.h"
#include "data/master/rows/story.h"
#include "engine/graph/state_graph.h"
#include "lobby/armory/guns/gun_list.h"
#include "lobby/crew/members/member_list_grid.h"
#include "modes/league/pvp_box_slots.h"
#include "modes/story/scenario_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"
#include "net/web/records/story_records.h"
#include "tutorials/tutorial_actions.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(UpgradeTutorial, _FindUpgradeTarget)
ENGINE_REGISTER(DoingJobTutorial, _FindUpgradeTarget)
ENGINE_REGISTER(LeagueBoxTutorial, _FindBoxTarget)
ENGINE_REGISTER(LeagueBattleTutorial, _CheckDuelFought, _CheckDuelWon, _FightAgain)

namespace {

/// The cells that show something, in the grid's order.
template <class Cell, class Grid>
std::vector<Ref<Cell>> ShownCells(const Ref<Grid>& grid)
{
    std::vector<Ref<Cell>> shown;
    if (grid) {
        for (const Ref<Cell>& cell : grid->template Cells<Cell>()) {
            if (cell->GetObject().IsActive())
                shown.push_back(cell);
        }
    }
    return shown;
}

template <class Grid>
Ref<Grid> GridOn(const std::string& popup, const std::string& within, const std::string& name)
{
    const Ref<SceneObject> object = TutorialActions::Instance()->GetTarget(popup, within, name);
    return object ? object->GetComponent<Grid>() : nullptr;
}

/// The first tutorials are woven into the first chapter of the easiest story: each has the spot that it completes.
constexpr uint32_t kTutorialDifficulty = 1;
constexpr uint32_t kTutorialChapter = 1;

/// The spot whose completion the tutorial is, or 0 when it has none.
uint32_t SpotOf(TutorialID tutorial)
{
    for (const auto& spot : ScenarioManager::GetMasterSpotInfoList(kTutorialDifficulty, kTutorialChapter)) {
        if (spot && spot->CompleteConditionType() == DefsScenario::CompleteType::TUTORIAL &&
            spot->CompleteValue == uint32_t(tutorial))
            return spot->Spot;
    }
    return 0;
}

} // namespace

void UpgradeTutorial::_FindUpgradeTarget()
{
    const Ref<engine::StateGraph> graph = _fsm();
    if (!graph)
        return;
    Ref<SceneObject> target;
    const auto grid = GridOn<GunListGrid>("GunPopup", "GunList", "GunListGrid");
    for (const Ref<GunListGridCell>& cell : ShownCells<GunListGridCell>(grid)) {
        const Shared<MasterData::WAS_GunInfo> gun = cell->GetGunInfo();
        if (gun && gun->EnoughCards()) {
            target = Ref<SceneObject>{cell->GetObject()};
            break;
        }
    }
    graph->Set("TARGET", target);
    graph->Set("IsEmpty", !target);
}

void DoingJobTutorial::_FindUpgradeTarget()
{
    constexpr size_t kMembers = 3;
    const Ref<engine::StateGraph> graph = _fsm();
    if (!graph)
        return;
    const auto grid =
        GridOn<ZANTO::Member::MemberListGrid>("JobMemberSelectPopup", "Anchor(BottomRight)", "MemberListGrid");
    const std::vector<Ref<ZANTO::Member::MemberListGridCell>> cells =
        ShownCells<ZANTO::Member::MemberListGridCell>(grid);
    for (size_t index = 0; index < kMembers; ++index) {
        const Ref<SceneObject> cell = index < cells.size() ? Ref<SceneObject>{cells[index]->GetObject()} : nullptr;
        graph->Set(Format("TARGET{0}", index + 1), cell);
    }
}

void LeagueBoxTutorial::_FindBoxTarget()
{
    const Ref<engine::StateGraph> graph = _fsm();
    if (!graph)
        return;
    // The newest box is the one the battle has won; its slot counts from 1, as the grid's cells do.
    Shared<MasterData::WasObject_LeaguePvPBox> newest;
    for (const auto& box : LocalUserData::Instance()->league_pvp_box) {
        if (box && (!newest || box->league_pvp_box_idx > newest->league_pvp_box_idx))
            newest = box;
    }
    Ref<SceneObject> target;
    const Ref<SceneObject> screen = CEO::Instance()->popupManager->GetOpenedPopupObject("ReadyForBattlePopup");
    const Ref<PvPBoxSlot> grid = screen ? screen->GetComponentInChildren<PvPBoxSlot>() : nullptr;
    if (newest && grid) {
        const std::vector<Ref<LeaguePvpBoxCell>> cells = grid->Cells<LeaguePvpBoxCell>();
        const size_t slot = newest->league_pvp_box_slot;
        if (slot >= 1 && slot <= cells.size())
            target = Ref<SceneObject>{cells[slot - 1]->GetObject()};
    }
    graph->Set("TARGET", target);
    graph->Set("IsEmpty", !target);
}

namespace {

/// What the box step hears once the slot it lifted has been made anew.
constexpr char kSlotGone[] = "SlotGone";

} // namespace

void LeagueBoxTutorial::OnUpdate()
{
    const Ref<engine::StateGraph> graph = _fsm();
    const Ref<engine::GraphVariable> target = graph ? graph->FindVariable("TARGET") : nullptr;
    if (!target)
        return;
    // An opened box leaves its slot too, on its way to the box's opening, which the graph waits for itself.
    const Ref<SceneObject>* lifted = target->Get().TryGet<Ref<SceneObject>>();
    if (lifted && !*lifted && !LocalUserData::Instance()->league_pvp_box.empty() && !graph->Ignores(kSlotGone))
        graph->SendEvent(kSlotGone);
}

void LeagueBattleTutorial::_CheckDuelFought()
{
    const Ref<engine::StateGraph> graph = _fsm();
    if (!graph)
        return;
    const auto story = ScenarioManager::Instance()->GetRecentlyPlayInfo(kTutorialDifficulty);
    const uint32_t spot = SpotOf(TutorialManager::Instance()->PlayingTutorialID());
    const bool fought = story && spot != 0 &&
                        (story->story_chapter > kTutorialChapter ||
                         (story->story_chapter == kTutorialChapter && story->story_spot > spot));
    graph->Set("IsFought", fought);
}

void LeagueBattleTutorial::_CheckDuelWon()
{
    if (const Ref<engine::StateGraph> graph = _fsm())
        graph->Set("IsWon", ScenarioManager::Instance()->PlayWin);
}

void LeagueBattleTutorial::_FightAgain()
{
    // The spot's tutorial step finds this tutorial playing and waits; the tutorial's next call moves the story on
    // to the duel, the step that the lost battle left undone.
    ScenarioManager::Instance()->PlayStory(kTutorialDifficulty);
}
