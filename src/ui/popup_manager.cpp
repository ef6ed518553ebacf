/*
 * Turns broadcast popup requests into instances on screen and looks after their order, depth and
 * visibility. A request waits in openQueue until OnFrame hands it to _LoadInstance, which finds or
 * makes an instance, puts it last in openedList and broadcasts POPUPMGR_OPEN, so that _PopupStart
 * starts it. The popup then reports through POPUP_OPEN, POPUP_CLOSE and POPUP_END, and the
 * handlers find it again in instanceMap by id and uid. hideList holds popups hidden by name,
 * hideQueue the batches hidden together, and closeQueue the closed ones kept for reuse.
 */
#include "ui/popup_manager.h"

#include "core/event_messenger.h"
#include "core/plugin_util.h"
#include "core/tutorial_link.h"
#include "data/assets/resource_manager.h"
#include "engine/base/text.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/ui/container.h"
#include "presentation/camera/zanto_camera_manager.h"
#include "ui/extend_method.h"
#include "ui/loading_indicator.h"

#include <ranges>

ENGINE_REGISTER(PopupManager)

namespace {

bool _IsLoadingPopup(std::string_view id)
{
    return id == "LoadingPagePopup" || id == "StoryPreLoadingPopup";
}

template <class List, class Item>
bool Holds(const List& list, const Item& item)
{
    return std::ranges::find(list, item) != list.end();
}

/// Runs a popup's hook. One that fails must not leave the manager half-way through a step.
template <class Hook>
bool Guarded(const PopupBase& popup, Hook hook)
{
    try {
        hook();
        return true;
    } catch (...) {
        // The failure ends here and is logged under the popup's id. _PopupStart uses the false to
        // withdraw a popup that could not open; the other callers go on regardless.
        engine::LogCaughtException(popup.popupBaseData.id);
        return false;
    }
}

// Serves both directions, so that _Listen needs one table and removes exactly the listeners that
// it added.
template <class Argument, class Method>
void Listen(bool on, std::string_view message, PopupManager* manager, Method method)
{
    if (on)
        EventMessenger<Argument>::AddListener(message, manager, method);
    else
        EventMessenger<Argument>::RemoveListener(message, manager, method);
}

void Show(PopupBase& popup)
{
    popup.SetActive(true);
    Guarded(popup, [&] { popup.OnUnHide(); });
}

void Conceal(PopupBase& popup)
{
    popup.SetActive(false);
    Guarded(popup, [&] { popup.OnHide(); });
}

/// The depths that a popup's panels span.
std::pair<int, int> DepthsOf(const PopupBase& popup)
{
    // Callers test popup.panel first. A root panel at 10 with inner panels at 12 and 15 gives 10
    // and 15.
    std::pair<int, int> span{popup.panel->Depth(), popup.panel->Depth()};
    const auto widen = [&span](const Ref<engine::Panel>& panel) {
        span = {std::min(span.first, panel->Depth()), std::max(span.second, panel->Depth())};
    };
    // The root panel keeps the list of those in the screen.
    if (&popup.panel->GetObject() == &popup.GetObject())
        std::ranges::for_each(popup.panel->PanelsWithin(), widen);
    else
        std::ranges::for_each(popup.GetObject().GetComponentsInChildren<engine::Panel>(true), widen);
    return span;
}

/// One that keeps the depth of its template, as the currency bar does.
bool KeepsItsDepth(const Ref<PopupBase>& popup)
{
    return popup && popup->panel && popup->IgnoreDepthAlign && !popup->AlwaysTop;
}

} // namespace

Ref<PopupBase> PopupManager::GetOpenedPopupBase(std::string_view popupName) const
{
    const Popups popups = _OpenPopups(popupName);
    // With several instances of one name this is the one nearest the front of openedList, as a
    // rule the one opened first.
    return popups.empty() ? nullptr : popups.front();
}

Ref<SceneObject> PopupManager::GetOpenedPopupObject(std::string_view popupName) const
{
    const Ref<PopupBase> popup = GetOpenedPopupBase(popupName);
    return popup ? Ref{popup->GetObject()} : nullptr;
}

const PopupData* PopupManager::GetOpenedPopupData(std::string_view popupName) const
{
    // Searches the requests still waiting in openQueue, not the popups on screen, so it gives null
    // once OnFrame has taken the request. The pointer leads into the queue and must not be kept
    // beyond that moment.
    const auto request = std::ranges::find(openQueue, popupName, &PopupData::id);
    return request != openQueue.end() ? &*request : nullptr;
}

bool PopupManager::IsSettled() const
{
    // A popup counts as moving from its listing to the end of its opening, and again while it
    // closes.
    const auto isMoving = [](const Ref<PopupBase>& popup) { return popup && (!popup->Opened || popup->IsClosing); };
    return openQueue.empty() && std::ranges::none_of(openedList, isMoving);
}

Ref<PopupBase> PopupManager::GetLastPopup() const
{
    return openedList.empty() ? nullptr : openedList.back();
}

void PopupManager::CloseLastOpenedPopup() const
{
    if (const Ref<PopupBase> top = GetLastPopup())
        top->Close();
}

void PopupManager::EnterBackButton() const
{
    if (const Ref<PopupBase> top = GetLastPopup())
        top->OnBack();
}

bool PopupManager::OfferBackKeyToUncovered() const
{
    // Holds references of its own with spans worked out beforehand, so a TakeBackKey hook may
    // change openedList during the loop below.
    std::vector<std::pair<Ref<PopupBase>, std::pair<int, int>>> shown;
    for (const Ref<PopupBase>& popup : openedList) {
        if (popup && popup->panel && popup->IsActive() && !popup->IsHide && !popup->IsClosing)
            shown.emplace_back(popup, DepthsOf(*popup));
    }
    for (const auto& [popup, span] : shown | std::views::reverse) {
        // Only a popup that lies wholly above counts as cover. Over a span of 10 to 15, one from
        // 16 to 20 covers it, while one from 12 to 20 merely overlaps and does not.
        const auto covers = [&span](const auto& other) { return other.second.first > span.second; };
        if (std::ranges::none_of(shown, covers) && popup->TakeBackKey())
            return true;
    }
    return false;
}

std::optional<BackProcessType> PopupManager::TryFindBackProcessType()
{
    if (openedList.empty())
        return std::nullopt;
    // Moves the currency bar to the front, so that the back type of the popup behind the key press
    // is not the bar's own: A, bar becomes bar, A. The others keep their order, and a bar that is
    // alone still answers.
    if (const auto bar = std::ranges::find(openedList, GetOpenedPopupBase("MoneyBarPopup")); bar != openedList.end())
        std::rotate(openedList.begin(), bar, bar + 1);
    return openedList.back()->AndroidBackType;
}

void PopupManager::SetMultiTouch(bool multiTouch)
{
    engine::Input::SetMultiTouch(multiTouch);
}

void PopupManager::ClearAll()
{
    // Comes before the lists are emptied, because _OnPopupClose ignores a popup that is not in
    // openedList. Popups that owe an answer are closed here as well.
    _CloseAll({}, false);
    openQueue.clear();
    openedList.clear();
    hideList.clear();
    hideQueue.clear();
    instanceMap.clear();
    closeQueue.clear();
    // Inactive popups are included, so the cached ones go too. The test inside is needed because
    // destroying one popup may take along another that lies within it.
    for (const Ref<PopupBase>& popup : popupParent->GetComponentsInChildren<PopupBase>(true)) {
        if (popup)
            popup->GetObject().DestroyNow();
    }
}

void PopupManager::OnFrame()
{
    // Drops popups that were destroyed from outside. _GetTopLayeredPopup reads the entries without
    // a test and relies on this having run before the loading.
    std::erase(openedList, nullptr);
    if (openQueue.empty())
        return;
    // One request is served a frame, so three sent together open over three frames. It leaves the
    // queue before the loading, since a popup's hooks may send requests of their own.
    PopupData request = std::move(openQueue.front());
    openQueue.pop_front();
    _LoadInstance(std::move(request));
}

void PopupManager::_Listen(bool on)
{
    using namespace EventID;
    const std::pair<std::string_view, void (PopupManager::*)(const PopupData&)> listeners[] = {
        {POPUPMGR_POP, &PopupManager::_OnMgrPopup},
        {POPUPMGR_OPEN, &PopupManager::_PopupStart},
        {POPUP_OPEN, &PopupManager::_OnPopupOpen},
        {POPUP_CLOSE, &PopupManager::_OnPopupClose},
        {POPUP_END, &PopupManager::_OnPopupCloseEnd},
        {POPUP_FOCUS_OUT, &PopupManager::_OnFocusOut},
        {POPUP_FOCUS_IN, &PopupManager::_OnFocusIn},
        {POPUPMGR_CLOSE, &PopupManager::_OnMgrPopupClose},
        {POPUPMGR_CLOSEALL, &PopupManager::_OnMgrPopupCloseAll},
        {POPUPMGR_HIDE, &PopupManager::_OnMgrPopupHide},
        {POPUPMGR_UNHIDE, &PopupManager::_OnMgrPopupUnHide},
        {POPUPMGR_UNHIDEALL, &PopupManager::_OnMgrPopupUnHideAll},
        {POPUPMGR_UPDATE_DATA, &PopupManager::_OnMgrPopupUpdateData},
    };
    for (const auto& [message, method] : listeners)
        Listen<PopupData>(on, message, this, method);
    Listen<std::vector<std::string>>(on, POPUPMGR_HIDEALL, this, &PopupManager::_OnMgrPopupHideAll);
    Listen<std::string>(on, POPUPMGR_GET_POPUP_BASE, this, &PopupManager::_OnMgrGetPopupBase);
    Listen<float>(on, POPUPMGR_CLEAR, this, &PopupManager::_ClearPopup);
}

void PopupManager::_OnMgrPopup(const PopupData& request)
{
    if (popupUIRoot)
        popupUIRoot->SetActive(true);
    openQueue.push_back(request);
}

void PopupManager::_OnMgrPopupClose(const PopupData& request)
{
    // The loop runs over a copy: a popup without a closing animation ends inside Close and leaves
    // openedList at once.
    for (const Ref<PopupBase>& popup : _OpenPopups(request.id)) {
        if (popup)
            popup->Close();
    }
    // One still waiting its turn would open after it was closed, as a tooltip does when the finger has already
    // left. It opens all the same, so that whoever waits for its opening or closing hears of both, and then closes.
    for (PopupData& queued : openQueue) {
        if (queued.id != request.id)
            continue;
        // The earlier callback moves into the new one and still runs first. By the time
        // _OnPopupOpen calls it Opened is true, so Close starts the closing straight away.
        queued.callbackOpenEnd = Unowned{[opened = std::move(queued.callbackOpenEnd)](Ref<PopupBase> popup) {
            opened(popup);
            if (popup)
                popup->Close();
        }};
    }
}

void PopupManager::_OnMgrPopupCloseAll(const PopupData& spared)
{
    _CloseAll(spared.id, true);
}

void PopupManager::_CloseAll(std::string_view spared, bool sparingOwed)
{
    for (const Ref<PopupBase>& popup : Popups{openedList}) {
        // One that is closing already is passed over, since StartClose would play its closing move
        // from the start again. The loop runs over a copy, and the null test covers popups that an
        // earlier Close destroyed.
        if (popup && !popup->IsClosing && popup->popupBaseData.id != spared && !(sparingOwed && popup->OwesAnAnswer()))
            Guarded(*popup, [&] { popup->Close(); });
    }
    _CleanUpHideList();
    _CheckActivatePopupManagerUIRoot();
}

void PopupManager::_OnMgrPopupHide(const PopupData& request)
{
    for (const Ref<PopupBase>& popup : _OpenPopups(request.id)) {
        // Hiding a popup twice leaves one entry, so a single unhide request is enough to bring it
        // back.
        if (!Holds(hideList, popup))
            hideList.push_back(popup);
        Conceal(*popup);
    }
}

void PopupManager::_OnMgrPopupHideAll(const std::vector<std::string>& spared)
{
    Popups hidden;
    for (const Ref<PopupBase>& popup : Popups{openedList}) {
        const auto namesIt = [&](const auto& id) { return engine::EqualsIgnoringCase(id, popup->popupBaseData.id); };
        // The null test must stand before the search through the spared names, which reads the
        // popup. Those hidden already are left out of the batch: if A was hidden by name and this
        // call hides B and C, _OnMgrPopupUnHideAll brings back B and C and leaves A hidden.
        if (!popup || popup->IsHide || popup->IsClosing || std::ranges::any_of(spared, namesIt))
            continue;
        hidden.push_back(popup);
        Conceal(*popup);
    }
    if (!hidden.empty())
        hideQueue.push_back(std::move(hidden));
}

void PopupManager::_OnMgrPopupUnHide(const PopupData& request)
{
    // The search below reads each entry without a test, so null ones have to go first.
    _CleanUpHideList();
    const auto entry = std::ranges::find(hideList, request.id, [](const auto& each) { return each->popupBaseData.id; });
    if (entry == hideList.end())
        return;
    const Ref<PopupBase> popup = *entry;
    // Taken out before Show, whose OnUnHide hook may change hideList. One request brings back one
    // instance, the first of that name in the list.
    hideList.erase(entry);
    Show(*popup);
}

void PopupManager::_OnMgrPopupUnHideAll(const PopupData&)
{
    if (hideQueue.empty())
        return;
    const Popups hidden = std::move(hideQueue.back());
    // The newest batch comes back first. It is removed before the popups are shown, so a hook that
    // hides others adds its batch to a list that is already in order.
    hideQueue.pop_back();
    for (const Ref<PopupBase>& popup : hidden) {
        // One that was closed while hidden is in the cache now, and stays out of sight.
        if (popup && Holds(openedList, popup))
            Show(*popup);
    }
}

void PopupManager::_OnMgrPopupUpdateData(const PopupData& request)
{
    // Three cases follow: an open popup gets the data at once, a waiting request takes it over,
    // and with neither the request is sent on to open a new popup.
    const Popups popups = _OpenPopups(request.id);
    if (popups.empty()) {
        // One still waiting its turn opens with the newest data, rather than a second one behind it: two screens
        // that set the currency bar in one frame would otherwise leave two bars.
        const auto waiting = std::ranges::find(openQueue, request.id, &PopupData::id);
        if (waiting == openQueue.end())
            return EventMessenger<PopupData>::Broadcast(EventID::POPUPMGR_POP, request);
        // callbackOpenEnd is left alone, as it may carry the close that _OnMgrPopupClose put
        // there.
        waiting->data = request.data;
        if (request.callbackCloseEnd)
            waiting->callbackCloseEnd = request.callbackCloseEnd;
        return;
    }
    for (const Ref<PopupBase>& popup : popups) {
        // The request does not know the uid of this instance, yet _GetPopup finds a popup only by
        // it. Without putting it back, later messages from the popup would miss it.
        const int uid = popup->popupBaseData.uid;
        popup->popupBaseData = request;
        popup->popupBaseData.uid = uid;
        Guarded(*popup, [&] { popup->OnUpdateData(request.data); });
    }
}

void PopupManager::_ClearPopup(float delay)
{
    CallAfter(delay, &PopupManager::_RemoveInactivePopups);
}

void PopupManager::_OnFocusOut(const PopupData& spared)
{
    ZantoCameraManager::Instance()->FocusOut();
    for (const Ref<PopupBase>& popup : openedList) {
        if (popup && popup->popupBaseData.id != spared.id)
            PluginUtil::SetLayerRecursive(popup->GetObject(), "FocusOut");
    }
}

void PopupManager::_OnFocusIn(const PopupData&)
{
    ZantoCameraManager::Instance()->FocusIn();
    for (const Ref<PopupBase>& popup : openedList) {
        // Goes through all listed popups, the one spared by _OnFocusOut included, and sets the
        // same layer whatever they had before.
        if (popup)
            PluginUtil::SetLayerRecursive(popup->GetObject(), "UI");
    }
}

void PopupManager::_PopupStart(const PopupData& request)
{
    const Ref<PopupBase> popup = _GetPopup(request);
    if (!popup)
        return;
    // A reused popup may still stand in the cache, where _PushToCloseQueue would later remove it
    // while it is open.
    std::erase(closeQueue, popup);
    popup->SetActive(true);
    popup->OnRefreshCallBack(request);

    // Reached with Opened set when an onlyOne popup is asked for again. One that is still opening
    // goes through OnOpenEnter once more instead.
    if (popup->Opened) {
        Guarded(*popup, [&] { popup->OnUpdateData(request.data); });
    } else if (!Guarded(*popup, [&] { popup->OnOpenEnter(request.data, {popup, &PopupBase::StartOpen}); })) {
        // Half filled and never opened, it could not be closed and would block everything under it.
        popup->SetActive(false);
        _RemovePopup(popup);
        _CheckActivatePopupManagerUIRoot();
    }
}

void PopupManager::_OnPopupOpen(const PopupData& record)
{
    if (const Ref<PopupBase> popup = _GetPopup(record)) {
        Guarded(*popup, [&] { popup->OnOpenEnd(); });
        // Uses the callback of the message, which is a copy, so it is the one belonging to this
        // opening even if OnOpenEnd replaced the popup's own record.
        record.callbackOpenEnd(popup);
    }
}

void PopupManager::_OnPopupClose(const PopupData& record)
{
    const Ref<PopupBase> popup = _GetPopup(record);
    // A popup that has left openedList, such as a cached one, ignores further close messages.
    if (popup && Holds(openedList, popup)) {
        // One that is still opening hears of it once it is open.
        if (popup->Opened)
            Guarded(*popup, [&] { popup->OnCloseEnter(); });
        popup->StartClose();
    }
}

void PopupManager::_OnPopupCloseEnd(const PopupData& record)
{
    if (const Ref<PopupBase> popup = _GetPopup(record)) {
        Guarded(*popup, [&] { popup->OnCloseEnd(); });
        popup->SetActive(false);
        std::erase(hideList, popup);
        // Done before the others hear of it, so that a hook asking for the last popup does not get
        // the one just closed. The hooks may close popups in turn, hence the copy in the loop.
        std::erase(openedList, popup);
        for (const Ref<PopupBase>& other : Popups{openedList}) {
            if (other)
                Guarded(*other, [&] { other->OnCloseAnother(record.id); });
        }
        if (record.autoControlled)
            _PushToCloseQueue(popup);
        else
            _RemovePopup(popup);
        // Runs after the popup has been cached or removed, so the callback sees the lists in their
        // final state.
        record.callbackCloseEnd(popup);
        _KeepBarsInPlace();
    }
    _CheckActivatePopupManagerUIRoot();
}

void PopupManager::_LoadInstance(PopupData request)
{
    // A popup can only be created, and so find its panel, under an active root.
    if (popupUIRoot)
        popupUIRoot->SetActive(true);
    Ref<PopupBase> popup = _FindReusable(request);
    if (!popup)
        popup = _InstancePopup(request);
    if (!popup)
        return _CheckActivatePopupManagerUIRoot();
    // A reused instance keeps the uid it got when it was made, and a new one has just received its
    // own. _PopupStart needs it to find the popup.
    request.uid = popup->popupBaseData.uid;

    // An onlyOne popup may be listed already. Taking it out first keeps it from standing twice,
    // lets _OverDepth compare it with the others alone, and makes it the last one.
    std::erase(openedList, popup);
    // The erasing must run whatever IsHide says, so it stands first. IsHide catches those hidden
    // as part of a batch, which are not in hideList.
    if (std::erase(hideList, popup) > 0 || popup->IsHide)
        Guarded(*popup, [&] { popup->OnUnHide(); });
    _OverDepth(*popup);
    openedList.push_back(popup);
    EventMessenger<PopupData>::Broadcast(EventID::POPUPMGR_OPEN, request);
    // Has to follow the broadcast: _PopupStart activates a reused popup, and only active ones are
    // considered here.
    _KeepBarsInPlace();
}

Ref<PopupBase> PopupManager::_FindReusable(const PopupData& request) const
{
    const auto instances = instanceMap.find(request.id);
    if (instances == instanceMap.end())
        return nullptr;

    bool allActive = true;
    for (const auto& [uid, popup] : instances->second) {
        if (!popup || popup->IsActiveSelf())
            continue;
        // An inactive instance is reused only if both the request and the instance are
        // autoControlled; the lowest uid is met first. An inactive one that does not qualify also
        // rules out the onlyOne case below.
        if (request.autoControlled && popup->popupBaseData.autoControlled)
            return popup;
        allActive = false;
    }
    // One that is closing would take the new data with it, unseen.
    const Ref<PopupBase> first = _GetPopup({.uid = startUniqId, .id = request.id});
    // Null tells _LoadInstance to make another copy.
    return allActive && first && first->onlyOne && !first->IsClosing ? first : nullptr;
}

Ref<PopupBase> PopupManager::_InstancePopup(const PopupData& request)
{
    if (!IsKnownPopup(request.id)) {
        Debug::LogWarning(Format("{0} is missing", request.id));
        return nullptr;
    }
    const Ref<SceneObject> original = _FindTemplate(request.id);
    if (!original || !original->GetComponent<PopupBase>()) {
        Debug::LogErrorFormat("{0} is missing", request.id);
        return nullptr;
    }

    const Ref<SceneObject> copy = PluginUtil::Instantiate(*original, popupParent);
    copy->SetActive(true);
    const Ref<PopupBase> popup = copy->GetComponent<PopupBase>();
    popup->popupBaseData = request;
    // Must come before the next statement, whose lookup adds an entry for a new id: _GenUniqId
    // reads the last uid of an existing entry and would find it empty.
    popup->popupBaseData.uid = _GenUniqId(request.id);
    instanceMap[request.id][popup->popupBaseData.uid] = popup;
    return popup;
}

Ref<SceneObject> PopupManager::_FindTemplate(const std::string& id) const
{
    if (Holds(basePopupList, id))
        return ResourceManager::Instance()->Load<SceneObject>(id);
    const auto group = _IsLoadingPopup(id) ? LoadedAssetType::LoadingAsset : LoadedAssetType::OutGameAsset;
    return ResourceManager::Instance()->LoadPopup(id, group);
}

int PopupManager::_GenUniqId(const std::string& id) const
{
    const auto instances = instanceMap.find(id);
    // Relies on no id having an empty entry. With uids 3 and 5 the next is 6, so gaps are not
    // filled, but once the last instance is gone the count starts over and a uid can return.
    return instances == instanceMap.end() ? startUniqId : instances->second.rbegin()->first + 1;
}

Ref<PopupBase> PopupManager::_GetPopup(const PopupData& record) const
{
    const auto instances = instanceMap.find(record.id);
    if (instances == instanceMap.end())
        return nullptr;
    const auto popup = instances->second.find(record.uid);
    return popup != instances->second.end() ? popup->second : nullptr;
}

PopupManager::Popups PopupManager::_OpenPopups(std::string_view id) const
{
    // Gives a list of its own, so callers may close or hide popups while going through it.
    Popups popups;
    for (const Ref<PopupBase>& popup : openedList) {
        if (popup && popup->popupBaseData.id == id)
            popups.push_back(popup);
    }
    return popups;
}

void PopupManager::_OverDepth(const PopupBase& popup) const
{
    // The first popup keeps the depth it came with, and so does one with IgnoreDepthAlign, unless
    // AlwaysTop is set too, which takes precedence.
    if (openedList.empty() || !popup.panel || (popup.IgnoreDepthAlign && !popup.AlwaysTop))
        return;
    const Ref<PopupBase> below = _GetTopLayeredPopup(popup);
    if (below && below->panel)
        ExtendMethod::SetLayerOver(*popup.panel, *below->panel);
    else
        ExtendMethod::SetLayerZero(*popup.panel);
}

Ref<PopupBase> PopupManager::_GetTopLayeredPopup(const PopupBase& popup) const
{
    if (popup.AlwaysTop) {
        const auto depth = [](const Ref<PopupBase>& each) {
            return each->panel ? std::max(each->panel->Depth(), 0) : 0;
        };
        // Needs at least one entry, which _OverDepth has checked. A popup without a panel or with
        // a negative depth counts as 0, and among equals the first is taken.
        return *std::ranges::max_element(openedList, {}, depth);
    }
    // Takes the latest ordinary popup that is autoControlled, whether active or not. Passing over
    // AlwaysTop ones is what keeps later popups below them.
    for (const Ref<PopupBase>& each : openedList | std::views::reverse) {
        if (!each->IgnoreDepthAlign && !each->AlwaysTop && each->popupBaseData.autoControlled)
            return each;
    }
    // Over a zone's own screen alone, it goes over that screen rather than to the bottom.
    for (const Ref<PopupBase>& each : openedList | std::views::reverse) {
        if (each.Get() != &popup && !each->IgnoreDepthAlign && !each->AlwaysTop && each->IsActive())
            return each;
    }
    return nullptr;
}

void PopupManager::_KeepBarsInPlace() const
{
    // Each span walks a whole screen's tree, and the rules below ask for each popup's many times over: they are worked
    // out once, and again only after depths are moved.
    std::vector<std::pair<const PopupBase*, std::pair<int, int>>> spans;
    const auto spanOf = [&spans](const PopupBase& popup) {
        const auto known = std::ranges::find(spans, &popup, &std::pair<const PopupBase*, std::pair<int, int>>::first);
        // The span is returned by value, because a later addition may move the contents of the
        // vector.
        return known != spans.end() ? known->second : spans.emplace_back(&popup, DepthsOf(popup)).second;
    };
    Ref<PopupBase> top;
    for (const Ref<PopupBase>& popup : openedList) {
        const bool shown = popup && popup->panel && popup->IsActive() && !popup->IsHide;
        // Finds the ordinary popup that reaches highest, by its panels and not by its place in
        // openedList. With equal heights the earlier one stays.
        if (shown && !popup->IgnoreDepthAlign && !popup->AlwaysTop &&
            (!top || spanOf(*popup).second > spanOf(*top).second))
            top = popup;
    }
    if (!top)
        return;
    // Depths only ever go up, so that nothing lands on a depth that another popup holds.
    for (const Ref<PopupBase>& bar : openedList) {
        if (!KeepsItsDepth(bar))
            continue;
        const auto coversBar = [&](const Ref<PopupBase>& popup) {
            return popup && popup->modal && popup->panel && popup->IsActive() &&
                   spanOf(*popup).first > spanOf(*bar).second;
        };
        // A dialog has to lie wholly above the bar. With the bar at 50 to 52, a dialog from 40 to
        // 55 is raised, while one from 53 to 60 stays where it is.
        if (top->modal && spanOf(*bar).second >= spanOf(*top).first) {
            ExtendMethod::SetLayerOver(*top->panel, *bar->panel);
            spans.clear();
        } else if (!top->modal && std::ranges::any_of(openedList, coversBar)) {
            // The screen on top is no dialog, but a dialog further down had left the bar beneath
            // it. With the bar at 50 to 52, a dialog at 53 to 55 and the screen at 56 to 60, the
            // bar is put over the screen.
            ExtendMethod::SetLayerOver(*bar->panel, *top->panel);
            spans.clear();
        }
    }
}

void PopupManager::_PushToCloseQueue(const Ref<PopupBase>& popup)
{
    closeQueue.push_back(popup);
    if (closeQueue.size() <= closeQueueLimitCount)
        return;
    // Copied before the entry is erased. With a limit of 3, the fourth popup to be cached pushes
    // out the one that has waited longest.
    const Ref<PopupBase> oldest = closeQueue.front();
    closeQueue.erase(closeQueue.begin());
    if (oldest)
        _RemovePopup(oldest);
}

void PopupManager::_RemovePopup(const Ref<PopupBase>& popup)
{
    // A popup that has been removed already must not take a successor with its id and uid along.
    const PopupData& record = popup->popupBaseData;
    if (_GetPopup(record) != popup)
        return;
    std::erase(openedList, popup);
    instanceMap[record.id].erase(record.uid);
    // An id without instances must not stay in the map, as _GenUniqId takes the last uid of an
    // entry it finds.
    if (instanceMap[record.id].empty())
        instanceMap.erase(record.id);
    // Comes last because record refers into the popup. For the same reason callers pass a
    // reference of their own, not one inside openedList or instanceMap, which the erasing above
    // would destroy.
    popup->GetObject().Destroy();
}

void PopupManager::_RemoveInactivePopups()
{
    // Walks a copy, since _RemovePopup erases from instanceMap.
    for (const auto& [id, instances] : std::map{instanceMap}) {
        for (const auto& [uid, popup] : instances) {
            // Hidden popups are inactive too and go along with the closed ones. Cached ones keep
            // their place in closeQueue, where the check in _RemovePopup turns a later removal
            // into nothing.
            if (popup && !popup->IsActive())
                _RemovePopup(popup);
        }
    }
    _CheckActivatePopupManagerUIRoot();
}

void PopupManager::_CleanUpHideList()
{
    std::erase(hideList, nullptr);
}

void PopupManager::_CheckActivatePopupManagerUIRoot()
{
    // The root stays on while a popup is listed, even a hidden one, or while the tutorial asks for
    // it.
    if (popupUIRoot)
        popupUIRoot->SetActive(!openedList.empty() || TutorialLink::Get().CheckAvailableForced());
}
