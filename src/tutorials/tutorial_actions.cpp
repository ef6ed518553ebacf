/*
 * Orders the layers of a tutorial on the screen by one running depth counter, which dimming and
 * focusing push up and undoing a focus can bring down. A step names a popup and a widget; the
 * lookup tries the open popup first and the battle screen second, and the object found is lifted,
 * moved to the touch layer, or given a pointer, tip or guide beside it. These changes are recorded
 * under ids, so that a later call can undo them by id, and Init undoes the recorded ones together.
 * Conversations are placed by the same counter.
 */
#include "tutorials/tutorial_actions.h"

#include "battle/hud/in_game_ui.h"
#include "core/ceo.h"
#include "data/assets/resource_manager.h"
#include "data/master/defs/defs_asset_bundle.h"
#include "data/master/master_table.h"
#include "data/master/rows/story.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/story_tables.h"
#include "data/story/story_dialogue_node.h"
#include "engine/ui/container.h"
#include "engine/ui/scroll_view.h"
#include "modes/story/scenario_manager.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popup_manager.h"
#include "ui/tooltip.h"

ENGINE_REGISTER(TutorialActions, HideUI)

namespace {

constexpr char kDimmedTemplate[] = "TutorialDimmedUI";
constexpr char kMoneyBar[] = "MoneyBarPopup";
constexpr char kDialoguePopup[] = "StoryDialoguePopup";
// The step is wider than the 10 by which tips lie above the counter, so the next focused widget
// also covers an earlier tip: with the counter at 10020 a tip lies at 10030 and the next widget at
// 10035 or higher.
constexpr int kFocusStep = 15;
constexpr char kPointerTemplate[] = "FocusSuppluUI";
/// What a pointer is kept under when it should outlast the others.
constexpr char kKeptPointer[] = "Ignore";

/// The first object of that name at or below `parent`, within the sub-object of its name when there is one.
Ref<SceneObject> Search(const Ref<SceneObject>& parent, const std::string& subObjectName, const std::string& name)
{
    // A sub-object name that matches nothing is passed over, and the search then covers the whole
    // of `parent`.
    Ref<SceneObject> within = parent;
    if (!subObjectName.empty()) {
        if (const Ref<SceneObject> sub = parent->FindDescendant(subObjectName))
            within = sub;
    }
    return within->name == name ? within : within->FindDescendant(name);
}

/// The depth of the nearest panel that holds the object; none outside panels.
std::optional<int> EnclosingPanelDepth(const SceneObject& object)
{
    // The walk starts at the parent, so a panel on the object itself does not count.
    for (Ref<SceneObject> above = object.Parent(); above; above = above->Parent()) {
        if (const auto* panel = dynamic_cast<const engine::Panel*>(engine::Widget::Of(*above)))
            return panel->Depth();
    }
    return std::nullopt;
}

} // namespace

// Focusing and undoing both take their layer from here, so the two names stay a pair.
engine::Layer TutorialActions::TouchLayer(bool tutorial)
{
    return tutorial ? "Tutorial" : "UI";
}

// Walks the whole tree below the target. The earlier layers are not noted, so going back puts each
// part on "UI", whatever layer it had before.
void TutorialActions::ChangeEventMask(const Ref<SceneObject>& target, bool toTutorial)
{
    if (!target)
        return;
    // A widget answers through its parts, such as the button inside a grid's cell: they all move with it.
    target->layer = TouchLayer(toTutorial);
    for (const Ref<SceneObject>& part : target->Children())
        ChangeEventMask(part, toTutorial);
}

// Pointers go without exception here, even the one under "Ignore" that DestroyFocusSupplyUI()
// spares.
void TutorialActions::Init()
{
    for (const auto& [id, pointer] : focusSupplyUIList) {
        if (pointer)
            pointer->Destroy();
    }
    focusSupplyUIList.clear();
    for (const auto& [id, guide] : _uiSet) {
        if (guide.guideUI)
            guide.guideUI->Destroy();
    }
    _uiSet.clear();
    // This has to come before the counter is set, because undoing a focus can lower the counter;
    // in the other order it could end below kStartDepth.
    ResetFocusUI();
    _tutorial_current_depth = kStartDepth;
    if (moneybarPanel)
        moneybarPanel->SetDepth(kMoneyBarRestDepth);
}

Ref<SceneObject> TutorialActions::GetAnchor() const
{
    if (_tutorialObjParent)
        return _tutorialObjParent;
    const Ref<CEO> ceo = CEO::Existing();
    return ceo && ceo->popupManager ? Ref<SceneObject>{ceo->popupManager->popupUIRoot} : nullptr;
}

void TutorialActions::ShowUI(int depth)
{
    // The layer is made once and afterwards only shown and hidden. When the anchor or the template
    // is missing nothing is kept, so the next call tries again.
    if (!_dimmedObject) {
        const Ref<SceneObject> anchor = GetAnchor();
        const Ref<SceneObject> original =
            anchor ? ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
                         DefsAssetBundle::Tutorial, kDimmedTemplate, LoadedAssetType::CommonAsset)
                   : nullptr;
        if (!original)
            return;
        _dimmedObject = engine::Instantiate(original, anchor);
        _dimmedObject->SetLocalScale({1, 1, 1});
    }
    _dimmedObject->SetActive(true);
    // With a negative depth the layer only reappears at the depth it had, and the currency bar
    // stays where it is.
    if (depth < 0)
        return;
    // The bar's widget is kept between calls, but forgotten when its popup is found closed, so
    // that the next opening is looked up afresh. A dimmed layer at 10005 puts the bar at 10004.
    if (!IsShowedPopup(kMoneyBar))
        moneybarPanel = nullptr;
    else if (!moneybarPanel)
        moneybarPanel = engine::Widget::Of(*CEO::Instance()->popupManager->GetOpenedPopupObject(kMoneyBar));
    if (engine::Widget* dimmed = engine::Widget::Of(*_dimmedObject))
        dimmed->SetDepth(depth);
    if (moneybarPanel)
        moneybarPanel->SetDepth(depth - 1);
}

void TutorialActions::HideUI()
{
    if (_dimmedObject)
        _dimmedObject->SetActive(false);
}

// Only a refresh moves the counter: from 10000 it goes to 10005 and the layer with it, while
// showing without a refresh leaves both alone. Hiding does not take the step back.
void TutorialActions::ActiveDimmed(bool active, bool refresh)
{
    if (!active) {
        HideUI();
    } else if (refresh) {
        _tutorial_current_depth += _tutorialDepth;
        ShowUI(_tutorial_current_depth);
    } else {
        ShowUI(-1);
    }
}

// An open popup whose object is switched off is passed over, and the name is then looked for below
// the battle screen's anchor. An empty name never counts as an open popup, so it takes the second
// way too.
Ref<SceneObject> TutorialActions::_FindParent(const std::string& popupName) const
{
    if (IsShowedPopup(popupName)) {
        const Ref<SceneObject> popup = CEO::Instance()->popupManager->GetOpenedPopupObject(popupName);
        if (popup && popup->IsActiveSelf())
            return popup;
    }
    const Ref<InGameUI> hud = InGameUI::Existing();
    return hud && hud->UIAnchor ? hud->UIAnchor->FindDescendant(popupName) : nullptr;
}

Ref<SceneObject> TutorialActions::GetTarget(const std::string& targetPopupName, const std::string& targetSubObjectName,
                                            const std::string& targetName) const
{
    const Ref<SceneObject> parent = _FindParent(targetPopupName);
    return parent ? Search(parent, targetSubObjectName, targetName) : nullptr;
}

// Reads IsActiveSelf of the found object alone; its parents are not asked.
bool TutorialActions::IsActiveObject(const std::string& targetPopupName, const std::string& targetSubObjectName,
                                     const std::string& targetName) const
{
    const Ref<SceneObject> target = GetTarget(targetPopupName, targetSubObjectName, targetName);
    return target && target->IsActiveSelf();
}

bool TutorialActions::IsShowedPopup(const std::string& popupName)
{
    const Ref<CEO> ceo = CEO::Existing();
    return !popupName.empty() && ceo && ceo->popupManager && ceo->popupManager->IsOpenedPopup(popupName);
}

// A widget's id is `id` plus its place in the list. With 100 and three names of which the second
// is not found, 100 and 102 are used and 101 stays free. Only the first id is checked here; the
// other overload checks each widget's own.
bool TutorialActions::FocusUI(int id, const std::string& targetPopupName, const std::string& targetSubObjectName,
                              const std::vector<std::string>& enableUINames,
                              const std::vector<std::string>& /*ignoreUINames*/, bool /*autoResotre*/,
                              bool dimmedRefresh)
{
    if (focusUI.contains(id))
        return false;
    const Ref<SceneObject> parent = _FindParent(targetPopupName);
    if (!parent)
        return false;
    // The layer goes up before the widgets, because their depths are counted from the counter it
    // raises. From 10000 with a refresh, the layer lies at 10005, the first widget at 10020 and
    // the second at 10035, unless a panel around them lies higher.
    ActiveDimmed(true, dimmedRefresh);
    bool focused = false;
    for (size_t i = 0; i < enableUINames.size(); ++i) {
        // The call stands left of the `||` so that it runs for each widget found; the other way
        // round, the first success would keep the rest from being lifted.
        if (const Ref<SceneObject> widget = Search(parent, targetSubObjectName, enableUINames[i]))
            focused = FocusUI(id + static_cast<int>(i), widget) || focused;
    }
    return focused;
}

// Raises one widget and notes how it stood, for ResetFocusUI(id) to put back. A null target, an
// object without a widget or an id in use changes nothing and gives false.
bool TutorialActions::FocusUI(int id, const Ref<SceneObject>& targetUI)
{
    engine::Widget* widget = targetUI ? engine::Widget::Of(*targetUI) : nullptr;
    if (!widget || focusUI.contains(id))
        return false;
    const bool havePanel = dynamic_cast<engine::Panel*>(widget) != nullptr;
    const int prevDepth = widget->Depth();
    // A widget inside a panel that lies far above the counter must still come out over that panel.
    // With the panel at 12000 and the counter at 10005 the widget gets 12001 rather than 10020,
    // and the counter jumps there with it.
    const int above = EnclosingPanelDepth(*targetUI).value_or(0) + 1;
    _tutorial_current_depth = std::max(above, _tutorial_current_depth + kFocusStep);
    widget->SetDepth(_tutorial_current_depth);
    // A panel is not lifted, and havePanel records this, so that undoing does not take away a lift
    // that focusing never gave.
    if (!havePanel)
        widget->SetLifted(true);
    focusUI.Add(id, {.target = targetUI, .prevDepth = prevDepth, .havePanel = havePanel});
    ChangeEventMask(targetUI, true);
    return true;
}

// True tells that the popup or screen part was found, not that each name was. The records are
// marked isChangeLayerData, so ResetFocusUI(id) turns back their touch layer and leaves depth and
// lift alone.
bool TutorialActions::LayerToTutorial(int id, const std::string& targetPopupName,
                                      const std::string& targetSubObjectName,
                                      const std::vector<std::string>& enableUINames)
{
    const Ref<SceneObject> parent = _FindParent(targetPopupName);
    if (!parent)
        return false;
    for (size_t i = 0; i < enableUINames.size(); ++i) {
        const Ref<SceneObject> widget = Search(parent, targetSubObjectName, enableUINames[i]);
        if (!widget)
            continue;
        focusUI.Add(id + static_cast<int>(i), {.target = widget, .isChangeLayerData = true});
        ChangeEventMask(widget, true);
    }
    return true;
}

void TutorialActions::ResetFocusUI(int id)
{
    const focusData* found = focusUI.Find(id);
    if (!found)
        return;
    // A copy is taken because Remove ends the entry that `found` points to.
    const focusData record = *found;
    focusUI.Remove(id);
    // A lost widget that had been focused gives back 10 of the counter, so 10020 becomes 10010. A
    // record from LayerToTutorial never raised the counter and gives nothing back.
    if (!record.target) {
        // Its widget went with its screen, and with it the depth it held.
        if (!record.isChangeLayerData)
            _tutorial_current_depth -= 2 * _tutorialDepth;
        return;
    }
    if (!record.isChangeLayerData) {
        engine::Widget& widget = *engine::Widget::Of(*record.target);
        // The depth is read before it is restored, to see whether this widget was the topmost. A
        // panel still at the counter's 10020 brings the counter down to 10015; one that something
        // has since passed leaves it alone, as does a widget that was lifted.
        const int noted = widget.Depth();
        widget.SetDepth(record.prevDepth);
        if (record.havePanel && noted == _tutorial_current_depth)
            _tutorial_current_depth = noted - _tutorialDepth;
        if (!record.havePanel)
            widget.SetLifted(false);
    }
    ChangeEventMask(record.target, false);
}

void TutorialActions::ResetFocusUI()
{
    // The ids are gathered first, since ResetFocusUI(id) removes entries from the map being
    // walked.
    std::vector<int> ids;
    for (const auto& [id, record] : focusUI)
        ids.push_back(id);
    for (const int id : ids)
        ResetFocusUI(id);
}

// The template is checked for a widget before it is copied, and the callers rely on this when they
// dereference the copy's widget without a test.
Ref<SceneObject> TutorialActions::_CreateBeside(const Ref<SceneObject>& widget, const std::string& name, Vec3 offset,
                                                Vec3 rotation) const
{
    const Ref<SceneObject> original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        DefsAssetBundle::Tutorial, name, LoadedAssetType::CommonAsset);
    if (!original || !engine::Widget::Of(*original))
        return nullptr;
    // The copy starts as a child of the widget, so that the offset and the rotation are measured
    // from the widget itself.
    const Ref<SceneObject> created = engine::Instantiate(original, widget);
    created->SetLocalPosition(offset);
    created->SetRotation(engine::FromEuler(rotation));
    created->SetLocalScale({1, 1, 1});
    // Where it stands, but outside the widget's layout, which it would otherwise take part in and be cramped by.
    if (const Ref<SceneObject> anchor = GetAnchor())
        created->SetParent(anchor);
    return created;
}

bool TutorialActions::FocusSupply(const std::string& id, bool isUp, const std::string& targetPopupName,
                                  const std::string& targetSubObjectName, const std::string& targetName,
                                  Vec3 offset_position, Vec3 Rotation, const std::string& SupplyUIName)
{
    const Ref<SceneObject> target = GetTarget(targetPopupName, targetSubObjectName, targetName);
    return target && FocusSupply(id, isUp, target, offset_position, Rotation, SupplyUIName);
}

bool TutorialActions::FocusSupply(const std::string& id, bool isUp, const Ref<SceneObject>& targetUI,
                                  Vec3 offset_position, Vec3 Rotation, const std::string& SupplyUIName)
{
    const engine::Widget* widget = targetUI ? engine::Widget::Of(*targetUI) : nullptr;
    // The id is tested before anything is made, so a refused call leaves no pointer on the screen
    // that no record knows.
    if (!widget || focusSupplyUIList.contains(id))
        return false;
    const Ref<SceneObject> pointer =
        _CreateBeside(targetUI, SupplyUIName.empty() ? kPointerTemplate : SupplyUIName, offset_position, Rotation);
    if (!pointer)
        return false;
    engine::Widget& shown = *engine::Widget::Of(*pointer);
    const bool raised = widget->IsLifted() || dynamic_cast<const engine::Panel*>(widget);
    shown.SetDepth(_DepthBeside(*widget, isUp));
    shown.SetLifted(true);
    focusSupplyUIList.Add(id, pointer);
    // On a widget that has not been lifted, the pointer shows above the dimmed layer, and the step hears that its
    // widget was not ready for it.
    return raised;
}

// A raised widget at 10020 gets its neighbour at 10021, or at 10019 when isUp is false. Beside a
// widget that is not raised, isUp plays no part: with the counter at 10005 the result is 10010.
int TutorialActions::_DepthBeside(const engine::Widget& widget, bool isUp) const
{
    const bool raised = widget.IsLifted() || dynamic_cast<const engine::Panel*>(&widget);
    return raised ? widget.Depth() + (isUp ? 1 : -1) : _tutorial_current_depth + _tutorialDepth;
}

// Clears the id in both lists, pointers and guides. The entry goes even when its object is already
// gone, which frees the id for FocusSupply.
void TutorialActions::DestroyFocusSupplyUI(const std::string& id)
{
    if (const OptionalRef<SceneObject>* pointer = focusSupplyUIList.Find(id)) {
        if (*pointer)
            (*pointer)->Destroy();
        focusSupplyUIList.Remove(id);
    }
    RestoreUI(id);
}

bool TutorialActions::ShowToolTip(const std::string& id, const std::string& targetPopupName,
                                  const std::string& targetSubObjectName, const std::string& targetName,
                                  Vec3 offset_pos, Vec3 offset_rotation, const std::string& tooltipName,
                                  const std::string& textureName, const std::string& stringid,
                                  const std::string& audioName)
{
    const Ref<SceneObject> target = GetTarget(targetPopupName, targetSubObjectName, targetName);
    const Ref<SceneObject> tip = target ? _CreateBeside(target, tooltipName, offset_pos, offset_rotation) : nullptr;
    if (!tip)
        return false;
    const Ref<UICustomToolTip> text = tip->GetComponentInChildren<UICustomToolTip>(true);
    // The tip is not recorded yet, so no later call could find it; it has to be destroyed here.
    if (!text) {
        tip->Destroy();
        return false;
    }
    engine::Widget& shown = *engine::Widget::Of(*tip);
    shown.SetDepth(_tutorial_current_depth + 2 * _tutorialDepth);
    shown.SetLifted(true);
    text->Init(textureName, stringid, audioName);
    // The old holder of the id goes only once the new tip is complete, so a failed call leaves it
    // standing. It must go before Add, or the new tip would be the one destroyed.
    DestroyFocusSupplyUI(id);
    focusSupplyUIList.Add(id, tip);
    return true;
}

void TutorialActions::ShowGuideUI(const std::string& id, const std::string& targetPopupName,
                                  const std::string& targetSubObjectName, const std::string& targetName,
                                  const std::string& /*eventName*/, Vec3 offset_position, Vec3 Rotation,
                                  const std::string& SupplyUIName)
{
    // Unlike a tool tip, a guide does not replace the one before it: the first stays until its id
    // is released.
    if (_uiSet.contains(id)) {
        Debug::Log(Format("해당 id({0})는 이미 존재합니다", id));
        return;
    }
    const Ref<SceneObject> target = GetTarget(targetPopupName, targetSubObjectName, targetName);
    if (!target || SupplyUIName.empty())
        return;
    const Ref<SceneObject> guide = _CreateBeside(target, SupplyUIName, offset_position, Rotation);
    if (!guide)
        return;
    engine::Widget& shown = *engine::Widget::Of(*guide);
    // With a raised target at 10020 the guide lies at 10021. The target's own depth and layer are
    // not touched.
    shown.SetDepth(_DepthBeside(*engine::Widget::Of(*target), true));
    shown.SetLifted(true);
    _uiSet.Add(id, {.id = id, .target = target, .guideUI = guide});
}

// Destroys the guide and frees its id; the widget it stood beside needs no restoring. An unknown
// id does nothing, which DestroyFocusSupplyUI(id) counts on.
void TutorialActions::RestoreUI(const std::string& id)
{
    if (const FocusData* guide = _uiSet.Find(id)) {
        if (guide->guideUI)
            guide->guideUI->Destroy();
        _uiSet.Remove(id);
    }
}

bool TutorialActions::ActiveScrollView(const std::string& targetPopupName, const std::string& targetSubObjectName,
                                       const std::string& targetName)
{
    // An open popup is required here, although GetTarget alone would also search the battle
    // screen.
    if (!IsShowedPopup(targetPopupName))
        return false;
    const Ref<SceneObject> target = GetTarget(targetPopupName, targetSubObjectName, targetName);
    const Ref<engine::ScrollView> list = target ? target->GetComponent<engine::ScrollView>() : nullptr;
    if (!list)
        return false;
    list->SetEnabled(false);
    return true;
}

void TutorialActions::DestroyFocusSupplyUI()
{
    // Ids are copied out first, because each removal changes the list being walked.
    std::vector<std::string> ids;
    for (const auto& [id, pointer] : focusSupplyUIList) {
        if (id != kKeptPointer)
            ids.push_back(id);
    }
    for (const std::string& id : ids)
        DestroyFocusSupplyUI(id);
}

void TutorialActions::ShowDialogue(int dialogueID, bool isAutoFinish, float duration, const std::string& eventName,
                                   PopupCallback callBackEnd1, Callback<> callBackEnd2)
{
    const Shared<StoryDialogueTable>& table = CSVManager::Instance()->storyDialogueTable;
    // The sign is tested before the cast, since -1 would otherwise turn into a very large
    // valid-looking id.
    const Shared<StoryDialogueNode> node =
        table && dialogueID >= 0 ? table->GetDialogueNode(static_cast<uint32_t>(dialogueID)) : nullptr;
    // The name is captured by value because the closing callback runs after this call has
    // returned. An empty name sends nothing.
    const auto tellStep = [eventName] {
        if (!eventName.empty())
            TutorialManager::Instance()->SendEvent(eventName);
    };
    if (!node) {
        Debug::LogError(Format("ID : {0} 다이얼로그가 존재하지 안습니다.", dialogueID));
        tellStep();
        return;
    }
    if (isAutoFinish)
        node->SetAutoData(duration);
    // Shared by the two callbacks below: the first stores the popup's own depth in it, the second
    // puts that depth back.
    const auto restDepth = Make<int>(0);
    // The counter is read when the popup opens, not when it is asked for. At 10020 the
    // conversation lies at 10030.
    const PopupCallback opened{this, [this, restDepth](const Ref<PopupBase>& popup) {
                                   if (!popup || !popup->panel)
                                       return;
                                   *restDepth = popup->panel->Depth();
                                   popup->panel->SetDepth(_tutorial_current_depth + 2 * _tutorialDepth);
                               }};
    // The depth is restored before the callbacks run, and the step's event comes last, so whatever
    // it sets off finds the callbacks' work done.
    const PopupCallback closed{this, [restDepth, callBackEnd1, callBackEnd2, tellStep](const Ref<PopupBase>& popup) {
                                   if (popup && popup->panel)
                                       popup->panel->SetDepth(*restDepth);
                                   if (callBackEnd1)
                                       callBackEnd1(popup);
                                   if (callBackEnd2)
                                       callBackEnd2();
                                   tellStep();
                               }};
    PopupManager::Open(kDialoguePopup, Any{node}, opened, closed);
}

// The result only tells whether the row exists; without one, neither callback is passed on.
bool TutorialActions::PlayCutScene(uint32_t cutsceneID, PopupCallback callbackOpen, PopupCallback callbackClose)
{
    const Shared<MasterData::MasterStoryCutSceneInfo> row =
        MasterTable::Instance()->GetMasterStoryCutSceneInfo(cutsceneID);
    if (!row)
        return false;
    ScenarioManager::Instance()->PlayCutScene(row->Prefab, std::move(callbackOpen), std::move(callbackClose), false);
    return true;
}
