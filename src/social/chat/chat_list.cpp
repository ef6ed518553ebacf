/*
 * Shows a window of the chat's rows in a scroll view and reuses their holders as the view moves.
 * Each ChatBinder borrows a pooled row for one message node. ChatListController keeps the binders
 * from the newest at the front to the oldest at the back, each following the one below, so that
 * moving the bottom one moves the column. Init starts the fill, which waits for the server and the
 * store; after that, new messages, removals and scrolling change the column. OnDeactivate drops
 * the subscriptions and the rows.
 */
#include "social/chat/chat_list.h"

#include "core/ceo.h"
#include "core/object_pool.h"
#include "core/plugin_util.h"
#include "data/assets/zanto_player_prefs.h"
#include "engine/ui/tweens.h"
#include "net/web/local_user_data.h"
#include "social/chat/chat_server_client.h"
#include "social/chat/rows/chat_rows.h"

namespace ZANTO::Chat {

ENGINE_REGISTER(ChatBinder)
ENGINE_REGISTER(ChatListController, ScrollDown, FindUpperRequestDonation, FindLowerRequestDonation,
                ReleaseNewDonationIcon, HideDonationCapacity)

namespace {

constexpr ObjectPoolData kRowPool{.initSize = 10, .increasement = true, .increasementSize = 1};
constexpr float kConnectingDotsSeconds = 0.3f;
constexpr int kMostDots = 4;
constexpr Vec3 kMumbleScale{1.05f, 1.2f, 1};
constexpr float kCapacityStartScale = 0.5f;
constexpr float kCapacitySeconds = 0.2f;

void RememberSeen(const ChatManager::Row& row)
{
    // The chat badges read this index back to count what is new. A null row leaves the old mark.
    if (row)
        ZantoPlayerPrefs::SetString(DefsChat::string_lastUpdatedChatIndex, std::to_string(row->Data()->chatIndex));
}

/// Requests to join have no row in the list, and are passed over like hidden rows.
bool HasRow(const MessageData& message)
{
    return message.visible && message.ChatType() != CChatType::Request_Join_Guild;
}

ChatManager::Row NextShown(ChatManager::Row row, bool newer)
{
    // Steps at least once, so the given row itself is not the answer; null comes back when that
    // end of the store is reached. The row passed in must not be null.
    do
        row = newer ? row->Next() : row->Previous();
    while (row && !HasRow(*row->Data()));
    return row;
}

/// A button that leads nowhere is not shown over the rows.
void Enable(const Ref<Button>& button, bool enabled)
{
    button->SetIsEnabled(enabled);
    button->SetActive(enabled);
}

float Height(const Ref<ChatBinder>& binder)
{
    return static_cast<float>(binder->GetItemHeight());
}

} // namespace

// A bound row.

void ChatBinder::OnCreate()
{
    if (!widget)
        widget = GetComponent<Widget>();
}

void ChatBinder::AttachUIObject(const Ref<SceneObject>& rowTemplate, ChatManager::Row node,
                                Ref<ChatListController> controller)
{
    _owner = controller;
    attachedNode = node;
    // Subscribed before the row is spawned, so the node stays watched even if the spawn fails;
    // DetachUIObject or OnDeactivate takes it off again.
    node->updateCallback.Add(this, &ChatBinder::UpdateChat);
    chatIndex = node->Data()->chatIndex;
    _poolElement = zqObjectPoolManager::Instance()->Spawn(rowTemplate);
    if (!_poolElement) {
        Debug::LogError("Can't bind chat UI object");
        _Resize();
        return;
    }
    const Ref<SceneObject> row = &_poolElement->GetObject();
    PluginUtil::AttachObject(row, &GetObject());
    row->SetActive(true);
    _UIObject = row->GetComponent<BaseChatUI>();
    _UIObject->owner = controller;
    _UIObject->UpdateMessage(node->Data());
    if (!node->Data()->visible) {
        // A request that had run out while nobody looked hid itself as it was shown: its place stays, empty, as that
        // of a kind without a row.
        DetachUIObject();
        attachedNode = node;
        return;
    }
    // The row gets its way back to UpdateChat only once it is known to stay.
    _UIObject->updateData = {this, &ChatBinder::UpdateChat};
    _Resize();
}

void ChatBinder::UpdateChat(Shared<MessageData> data)
{
    if (_UIObject)
        _UIObject->UpdateMessage(data);
    // The new height must be set before RemoveMessage, which measures by it how far the other rows
    // have to move.
    _Resize();
    if (!data->visible && _owner)
        _owner->RemoveMessage(this);
}

void ChatBinder::_Resize()
{
    // The row is measured as tall as it wants to be, not as tall as the holder was.
    widget->SetHeight(Widget::kAuto);
    widget->SetHeight(_UIObject ? static_cast<float>(_UIObject->GetItemHeight() + messageSpace) : 0);
}

void ChatBinder::DetachUIObject()
{
    if (attachedNode)
        attachedNode->updateCallback.Remove(this, &ChatBinder::UpdateChat);
    attachedNode = nullptr;
    if (_UIObject)
        _UIObject->updateData = {};
    if (_poolElement) {
        // A row taken back in the middle of a pop still has a changed scale, and the pool would
        // hand it out like that to the next message.
        _poolElement->GetObject().SetLocalScale(Vec3{1});
        _poolElement->GetObject().SetActive(false);
        _poolElement->Despawn();
    }
    _poolElement = nullptr;
    _UIObject = nullptr;
    _Resize();
}

void ChatBinder::OnDeactivate()
{
    // attachedNode stays set here; only the subscription and running tweens go.
    if (attachedNode)
        attachedNode->updateCallback.Remove(this, &ChatBinder::UpdateChat);
    if (const Ref<SceneObject> row = _Row())
        engine::Tweens::Cancel(row);
}

int ChatBinder::GetItemHeight() const
{
    // A place without a row counts as 0 high, so the arithmetic of the column passes over it.
    return _UIObject ? static_cast<int>(widget->Height()) : 0;
}

Ref<SceneObject> ChatBinder::_Row() const
{
    return _UIObject ? Ref<SceneObject>{&_UIObject->GetObject()} : nullptr;
}

void ChatBinder::PopOut(Callback<> endCallback)
{
    // A pop that starts again replaces the running one, whose endCallback is then not called.
    StopRoutine("_PopOut");
    StartRoutine(_PopOut(std::move(endCallback)), "_PopOut");
}

Routine ChatBinder::_PopOut(Callback<> endCallback)
{
    const Ref<SceneObject> row = _Row();
    // Without a row the loop is skipped, and the callback still runs at once.
    for (float elapsed = 0; row && elapsed < popOutTime;) {
        elapsed += Time::RealDelta();
        const float s = engine::Eased(popOut, 0, 1, std::clamp(elapsed / popOutTime, 0.0f, 1.0f));
        row->SetLocalScale({s, s, 1});
        co_await engine::NextFrame();
    }
    if (row)
        row->SetLocalScale(Vec3{1});
    endCallback();
}

void ChatBinder::PopIn(Callback<> endCallback)
{
    // A row may vanish while it is still popping out; both routines would set its scale.
    StopRoutine("_PopOut");
    StartRoutine(_PopIn(std::move(endCallback)), "_PopIn");
}

Routine ChatBinder::_PopIn(Callback<> endCallback)
{
    const Ref<SceneObject> row = _Row();
    const Vec3 start = _relativePosition;
    for (float elapsed = 0; elapsed < popInTime;) {
        elapsed += Time::RealDelta();
        const float s = engine::Eased(popIn, 1, 0, std::clamp(elapsed / popInTime, 0.0f, 1.0f));
        if (row)
            row->SetLocalScale({s, s, 1});
        // The shrinking row slides onto the one below, and those above come down with it.
        if (_followTarget)
            _relativePosition = start * std::clamp(s, 0.0f, 1.0f);
        // The wait after the last step lets OnLateFrame place the rows before endCallback anchors
        // the row above to the one below.
        co_await engine::NextFrame();
    }
    // The callback comes before DestroySelf because it still looks this binder up in the list and
    // reads its popInTime.
    endCallback();
    if (row)
        row->SetLocalScale(Vec3{0});
    DestroySelf();
}

void ChatBinder::MumbleMessage()
{
    const Ref<SceneObject> row = _Row();
    if (!row)
        return;
    row->SetLocalScale(kMumbleScale);
    // A tween left from an earlier bump would pull against the new one.
    engine::Tweens::Cancel(row);
    engine::Tweens::Scale(row, Vec3{1}, mumblingTime, {.ease = mumbling, .unscaled = true});
}

void ChatBinder::DestroySelf()
{
    DetachUIObject();
    GetObject().SetActive(false);
    GetObject().Destroy();
}

void ChatBinder::SetFollowAnchor(Ref<ChatBinder> target)
{
    _followTarget = target;
    // Keeps the offset as it is now, so both binders must be in place before this call.
    _relativePosition = target ? Position() - target->Position() : Vec3{};
}

void ChatBinder::ResetFollowAnchor()
{
    _followTarget = nullptr;
    _relativePosition = {};
}

void ChatBinder::UpdatePosition()
{
    if (_followTarget)
        SetPosition(_followTarget->Position() + _relativePosition);
}

// The list.

void ChatListController::OnCreate()
{
    // The scroll view is looked for on content itself and then up through its parents; the code
    // after the loop needs one to be found.
    for (Ref<SceneObject> parent = content; parent && !_scrollView; parent = parent->Parent())
        _scrollView = parent->GetComponent<ScrollView>();
    _scrollView->moved.Add(this, &ChatListController::OnMove);
    chatBinderTemplate->SetActive(false);
}

void ChatListController::OnActivate()
{
    ChatManager::Instance()->updatedMessageCallback.Add(this, &ChatListController::AddLastMessage);
    _preOffsetY = 0;
    for (const Ref<Button>& button : {scrollDownButton, upperDonationNavigator, lowerDonationNavigator})
        Enable(button, false);
    touchLock->SetActive(false);
    newDonationAlram->SetActive(false);
}

void ChatListController::OnDeactivate()
{
    ChatManager::Instance()->updatedMessageCallback.Remove(this, &ChatListController::AddLastMessage);
    for (const Ref<Button>& button : {scrollDownButton, upperDonationNavigator, lowerDonationNavigator})
        Enable(button, false);
    _ReleaseDonationRequests();
    if (_aliveMyRequestDonation)
        _aliveMyRequestDonation->updateCallback.Remove(this, &ChatListController::_UpdateMyRequestDonation);
    _aliveMyRequestDonation = nullptr;
    _ClearBinderList();
    StopAllRoutines();
    // StopAllRoutines cuts navigation and the fill off before they can release the lock and the
    // loading indicator, so both are released here.
    touchLock->SetActive(false);
    CEO::Instance()->ShowLoadingIndicator(false);
}

void ChatListController::OnDestroy()
{
    zqObjectPoolManager& pools = *zqObjectPoolManager::Instance();
    for (const Ref<SceneObject>& original : {commonChatTemplate, requestDonationTemplate, requestBattleTemplate,
                                             systemMessageTemplate, familyPointReward, familyExpReward}) {
        if (original && pools.IsAlreadyPool(original))
            pools.ClearPool(original);
    }
}

void ChatListController::OnLateFrame()
{
    // Only the bottom binder is moved; the rest follow it.
    for (const Ref<ChatBinder>& binder : _binderList)
        binder->UpdatePosition();
    _UpdateLimits();
}

std::array<Vec3, 4> ChatListController::ClippingCorners() const
{
    // The content's top edge meets the view's top edge when it is not scrolled.
    const Vec2 offset = _scrollView->Offset();
    // An offset of -200 with a view 300 high shows the content from y 200 down to -100.
    const float top = -offset.y;
    const float bottom = top - _scrollView->Height();
    const float left = offset.x;
    const float right = left + _scrollView->Width();
    return {Vec3{left, bottom, 0}, Vec3{left, top, 0}, Vec3{right, top, 0}, Vec3{right, bottom, 0}};
}

void ChatListController::_UpdateLimits()
{
    if (_binderList.empty()) {
        _scrollView->SetContentLimits({}, {});
        return;
    }
    // Offsets that keep the column in view: its top at the clip's top at the least, its bottom at the clip's bottom
    // at the most. A short column stays at the top.
    const float columnTop = _binderList.back()->Y();
    const float columnBottom = _binderList.front()->BottomY();
    // Y grows upward. For a column from 500 down to 0 in a view 300 high, the offset runs from
    // -500, with the oldest row at the top, to -300, with the newest at the bottom.
    _scrollView->SetContentLimits({0, -columnTop}, {0, -columnBottom - _scrollView->Height()});
}

void ChatListController::Init()
{
    _LoadResourcePool();
    StopAllRoutines();
    StartRoutine(_InitMessages(), "_InitMessages");
}

void ChatListController::_LoadResourcePool()
{
    zqObjectPoolManager& pools = *zqObjectPoolManager::Instance();
    for (const Ref<SceneObject>& original : {commonChatTemplate, requestDonationTemplate, requestBattleTemplate,
                                             systemMessageTemplate, familyPointReward, familyExpReward}) {
        original->SetActive(false);
        // Init may run again with the pools still there, so only missing ones are made.
        if (!pools.IsAlreadyPool(original))
            pools.CreateUIPool(original, &GetObject(), kRowPool);
    }
}

Routine ChatListController::_InitMessages()
{
    // The rows it showed may belong to a store that has been emptied since: it starts from nothing.
    _ClearBinderList();
    // While this is set, AddLastMessage only notes that something came and UpdateMovement does
    // nothing, so neither disturbs the half-built column.
    _filling = true;
    _missedWhileFilling = false;
    CEO::Instance()->ShowLoadingIndicator(true);
    _scrollView->SetRestrictWithinPanel(true);
    _UpdateLimits();
    _scrollView->ResetPosition();
    // A chat that gave up while a battle was being recovered stays away until someone asks for it: the list does.
    if (!ChatServerClient::Instance()->IsConnected())
        ChatServerClient::Instance()->ConnectIfIdle();
    for (int dots = 1; !ChatServerClient::Instance()->IsConnected(); dots = dots < kMostDots ? dots + 1 : 1) {
        connectingChatServer->SetActive(true);
        connectingChatServer->SetText(Localize("Lable_ConnectingServer") + std::string(dots, '.'));
        co_await engine::RealSeconds(kConnectingDotsSeconds);
    }
    connectingChatServer->SetActive(false);
    // The store must have finished its update before the newest row is looked up.
    while (ChatManager::Instance()->isUpdatingMessage)
        co_await engine::NextFrame();

    ChatManager::Row node = ChatManager::Instance()->GetAvailableLastMessage();
    if (node && !HasRow(*node->Data()))
        node = NextShown(node, false);
    if (!node) {
        // Cleared before AddLastMessage, which would otherwise only set the missed flag again.
        _filling = false;
        CEO::Instance()->ShowLoadingIndicator(false);
        if (std::exchange(_missedWhileFilling, false))
            AddLastMessage();
        co_return;
    }
    RememberSeen(node);
    // From the newest row back: each older one is stacked on top until the binders or the messages
    // run out.
    for (; node && _binderList.size() < _maxBinderCount; node = NextShown(node, false))
        _AddTopMessage(_CreateBinder(), node);
    co_await engine::NextFrame();

    // The newest row at the bottom of the view; a column shorter than the view at its top.
    OnLateFrame();
    _scrollView->SetOffset(_scrollView->MaxOffset());
    // UpdateMovement measures from here, so the jump to the newest row does not count as
    // scrolling.
    _preOffsetY = -_scrollView->Offset().y;
    _filling = false;
    // Something newer than the bottom row must really be there, since a message that came early in
    // the fill may already be bound.
    if (std::exchange(_missedWhileFilling, false) && _binderList.front()->attachedNode &&
        NextShown(_binderList.front()->attachedNode, true))
        AddLastMessage();
    // The navigator reads the indices that this check gathers, so its update comes later.
    _CheckRequestDonationList();
    _CheckMyRequestDonation();
    _UpdateScorllDownButton();
    _UpdateDonationNavigator();
    CEO::Instance()->ShowLoadingIndicator(false);
}

Ref<SceneObject> ChatListController::_TemplateFor(const MessageData& message) const
{
    switch (message.ChatType()) {
    case CChatType::Message: return commonChatTemplate;
    case CChatType::Request_Donation: return requestDonationTemplate;
    case CChatType::Request_FriendlyBattle:
    case CChatType::Opened_FriendlyBattle:
    case CChatType::Result_FriendlyBattle: return requestBattleTemplate;
    case CChatType::System: return systemMessageTemplate;
    // Null makes BindMessage keep an empty place for the message.
    case CChatType::Request_Join_Guild: return nullptr;
    default: Debug::LogError(" There is no appropriate chat type "); return nullptr;
    }
}

Ref<ChatBinder> ChatListController::_CreateBinder()
{
    const Ref<ChatBinder> binder = PluginUtil::Instantiate(chatBinderTemplate, content);
    binder->GetObject().name = Format("ChatBinder({0})", _binderList.size() + 1);
    binder->SetActive(true);
    return binder;
}

void ChatListController::BindMessage(const Ref<ChatBinder>& binder, ChatManager::Row node)
{
    if (!node)
        return;
    const Ref<SceneObject> rowTemplate = _TemplateFor(*node->Data());
    if (rowTemplate) {
        binder->AttachUIObject(rowTemplate, node, this);
        return;
    }
    // A kind without a row still marks its place, so that the walks to older and newer rows go on from it.
    binder->attachedNode = node;
    binder->chatIndex = node->Data()->chatIndex;
}

void ChatListController::_AddTopMessage(const Ref<ChatBinder>& binder, ChatManager::Row node)
{
    BindMessage(binder, node);
    if (_binderList.empty()) {
        // The first binder stands on 0: its Y is its top edge, so Y equals its height. If that is
        // 60, the next one, 40 high, gets 100.
        binder->SetPosition({0, Height(binder), 0});
    } else {
        const Ref<ChatBinder> top = _binderList.back();
        binder->SetPosition(top->Position() + Vec3{0, Height(binder), 0});
        binder->SetFollowAnchor(top);
    }
    _binderList.push_back(binder);
}

void ChatListController::_AddBottomMessage(const Ref<ChatBinder>& binder, ChatManager::Row node)
{
    BindMessage(binder, node);
    _PlaceAtBottom(binder);
}

void ChatListController::_PlaceAtBottom(const Ref<ChatBinder>& binder)
{
    // The new bottom binder follows nobody, and the old bottom now follows it; this keeps a single
    // chain whose front alone is moved.
    binder->ResetFollowAnchor();
    if (_binderList.empty()) {
        binder->SetPosition({0, _Top(), 0});
    } else {
        const Ref<ChatBinder> bottom = _binderList.front();
        binder->SetPosition({bottom->Position().x, bottom->BottomY(), bottom->Position().z});
        bottom->SetFollowAnchor(binder);
    }
    _binderList.push_front(binder);
}

void ChatListController::_PopOutLastMessage(const Ref<ChatBinder>& binder, Callback<> endCallback)
{
    binder->PopOut(std::move(endCallback));
    _PlaceAtBottom(binder);
    _UpdateDonationNavigator();
}

Ref<ChatBinder> ChatListController::_TakeBinder(bool fromBottom)
{
    if (_binderList.size() < _maxBinderCount)
        return _CreateBinder();
    // A full column gives up the binder at the chosen end instead. It must lose its row and its
    // anchor before it is placed again.
    const Ref<ChatBinder> binder = fromBottom ? _binderList.front() : _binderList.back();
    binder->DetachUIObject();
    binder->ResetFollowAnchor();
    if (fromBottom) {
        _binderList.pop_front();
        // The binder that is now the bottom must stop following the one taken away, which will
        // soon stand at the top. The column needs at least two binders for this.
        _binderList.front()->ResetFollowAnchor();
    } else {
        _binderList.pop_back();
    }
    return binder;
}

void ChatListController::_ClearBinderList()
{
    // Rows that were shrinking away when the list stopped go too.
    for (const Ref<SceneObject>& child : content->Children()) {
        if (const Ref<ChatBinder> binder = child->GetComponent<ChatBinder>())
            binder->DestroySelf();
    }
    _binderList.clear();
}

void ChatListController::AddLastMessage()
{
    const ChatManager& store = *ChatManager::Instance();
    if (!store.LastMessage())
        return;
    RememberSeen(store.LastMessage());
    const ChatManager::Row node = store.GetAvailableLastMessage();
    if (!node || !HasRow(*node->Data()))
        return;
    // The fill binds the newest rows itself, and places what came meanwhile when it is done.
    if (_filling) {
        _missedWhileFilling = true;
        return;
    }

    if (_binderList.empty()) {
        const Ref<ChatBinder> binder = _CreateBinder();
        _AddBottomMessage(binder, node);
        binder->PopOut();
        _CheckRequestDonationList();
        _UpdateScorllDownButton();
        return;
    }
    const Ref<ChatBinder> bottom = _binderList.front();
    const float h = Height(bottom);
    const float bottomEdge = bottom->BottomY();
    // How far the newest bound row reaches below the view; up to half its height still counts as
    // being in view.
    const float gap = _Bottom() - bottomEdge;
    const ChatManager::Row next = bottom->attachedNode ? NextShown(bottom->attachedNode, true) : nullptr;
    // Equality means that just one shown row is missing. If more are, or the view is further up,
    // no binder is added here and scrolling brings the rows in.
    if (gap <= h * 0.5f && next == node) {
        // The newest row is in view: the new one pops out under it.
        const Ref<ChatBinder> binder = _TakeBinder(false);
        BindMessage(binder, node);
        const float nh = Height(binder);
        _PopOutLastMessage(binder);
        // With the view's bottom at 0, the old edge at 10 and a new row 60 high, the row would end
        // at -50, so the column rises by 50. The new binder has to be the front by now, as
        // _UpdateMessagePosition moves that one.
        if (bottomEdge - nh <= _Bottom())
            _UpdateMessagePosition(_Bottom() + nh - bottomEdge, binder->popOutTime);
    } else if (bottom->chatIndex == store.LastMessage()->Data()->chatIndex &&
               node->Data()->ChatType() == CChatType::Message) {
        // A line joined the newest text.
        bottom->MumbleMessage();
        // Brings the whole row into view: its top ends h above the view's bottom.
        if (gap > 0 && gap <= h * 0.5f)
            _UpdateMessagePosition(_Bottom() + h - bottom->Y(), bottom->popOutTime * 0.5f);
    }
    _CheckRequestDonationList();
    // A request that the player has just made is followed from now on.
    if (node->Data()->ChatType() == CChatType::Request_Donation &&
        node->Data()->userIndex == LocalUserData::Instance()->account_idx)
        _CheckMyRequestDonation();
    _UpdateScorllDownButton();
}

void ChatListController::RemoveMessage(Ref<ChatBinder> binder)
{
    const auto found = std::ranges::find(_binderList, binder);
    if (found == _binderList.end())
        return;
    // Measured now, because the row is gone once the shrinking is over.
    const float deltaY = Height(binder);
    const bool hasAbove = std::next(found) != _binderList.end();
    float diff = 0;
    float added = 0;
    if (hasAbove) {
        // Rows from further up fill what the column loses.
        const Ref<ChatBinder> top = _binderList.back();
        // How far the column reaches above the view. For a row of 80 and a diff of 30, older rows
        // are added until they make up 50.
        diff = top->Y() - _Top();
        for (ChatManager::Row older = top->attachedNode ? NextShown(top->attachedNode, false) : nullptr;
             older && diff < deltaY && added < deltaY - diff; older = NextShown(older, false)) {
            const Ref<ChatBinder> extra = _CreateBinder();
            _AddTopMessage(extra, older);
            added += Height(extra);
        }
    }
    const auto vanished = [this, binder, hasAbove, deltaY, diff, added] {
        // The binder is looked up afresh, since the list may have changed while the row shrank;
        // hasAbove alone would no longer be enough.
        const auto at = std::ranges::find(_binderList, binder);
        if (at == _binderList.end())
            return;
        if (!hasAbove || std::next(at) == _binderList.end()) {
            _binderList.erase(at);
            if (!_binderList.empty())
                _UpdateMessagePosition(deltaY, binder->popInTime);
            return;
        }
        const Ref<ChatBinder> above = *std::next(at);
        const Ref<ChatBinder> below = at == _binderList.begin() ? nullptr : *std::prev(at);
        _binderList.erase(at);
        if (below) {
            above->SetFollowAnchor(below);
            // The rows above came down by deltaY. With 80 lost, a diff of 30 and 60 added, the
            // rise of 20 puts the column's top back at 30 above the view.
            if (deltaY > diff && deltaY > added)
                _UpdateMessagePosition(deltaY - added, binder->popInTime);
            return;
        }
        // As the new bottom binder it is moved by _MoveBottom, and an anchor left in place would
        // overwrite that in OnLateFrame.
        above->ResetFollowAnchor();
        if (diff > deltaY)
            _UpdateMessagePosition(-deltaY, binder->popInTime);
        else if (diff < added)
            _UpdateMessagePosition(added - diff, binder->popInTime);
        else
            _UpdateMessagePosition(-diff, binder->popInTime);
    };
    binder->PopIn({this, vanished});
    _CheckRequestDonationList();
    _UpdateDonationNavigator();
}

void ChatListController::OnMove()
{
    // The scroll offset's y is negated to give the view's top edge, as in ClippingCorners, so a
    // larger value means older rows.
    UpdateMovement({_scrollView->Offset().x, -_scrollView->Offset().y});
    _UpdateScorllDownButton();
    _UpdateDonationNavigator();
}

void ChatListController::UpdateMovement(Vec2 offset)
{
    if (_binderList.empty() || _filling)
        return;
    _scrollView->SetRestrictWithinPanel(false);
    // The loops bind enough rows to cover the distance moved: for 100, rows 40 high are added at
    // 0, 40 and 80, so three.
    const float distance = std::abs(offset.y - _preOffsetY);
    float added = 0;
    bool more = true;
    if (offset.y > _preOffsetY) {
        // Older rows come into view: those that left it under the bottom go to the top.
        while (added <= distance) {
            const Ref<ChatBinder> top = _binderList.back();
            const ChatManager::Row older = top->attachedNode ? NextShown(top->attachedNode, false) : nullptr;
            // Stored before the break, as it tells below whether the end of the chat was reached.
            more = static_cast<bool>(older);
            // The bottom binder may be taken only when its top has sunk below the view's bottom,
            // otherwise a visible row would vanish.
            if (!older || _Bottom() <= _binderList.front()->Y())
                break;
            const Ref<ChatBinder> binder = _TakeBinder(true);
            _AddTopMessage(binder, older);
            // Rows without height count as 1, so a run of them also uses up the distance.
            added += std::max(Height(binder), 1.0f);
        }
    } else if (offset.y < _preOffsetY) {
        // Newer rows come into view: those that left it over the top go to the bottom.
        while (added <= distance) {
            const Ref<ChatBinder> bottom = _binderList.front();
            const ChatManager::Row newer = bottom->attachedNode ? NextShown(bottom->attachedNode, true) : nullptr;
            more = static_cast<bool>(newer);
            const Ref<ChatBinder> top = _binderList.back();
            // The same test at the top: the row's lower edge has to be above the view before its
            // binder moves down.
            if (!newer || top->Y() - _Top() <= Height(top))
                break;
            const Ref<ChatBinder> binder = _TakeBinder(false);
            _AddBottomMessage(binder, newer);
            added += std::max(Height(binder), 1.0f);
        }
    }
    // The view springs back from the ends of the chat, and only there.
    _scrollView->SetRestrictWithinPanel(!more);
    _preOffsetY = offset.y;
}

void ChatListController::_UpdateMessagePosition(float deltaY, float animationTime, Callback<> endCallback)
{
    if (_binderList.empty()) {
        endCallback();
        return;
    }
    // Only the bottom binder is moved, upward for a positive deltaY; the anchors carry the rest.
    StartRoutine(_MoveBottom(_binderList.front(), deltaY, animationTime, std::move(endCallback)));
}

Routine ChatListController::_MoveBottom(Ref<ChatBinder> bottom, float deltaY, float animationTime,
                                        Callback<> endCallback)
{
    const float start = bottom->Y();
    const float end = start + deltaY;
    // The test admits equality, so a time of 0 still gives one pass, which puts the binder at its
    // end at once.
    for (float elapsed = 0; elapsed <= animationTime;) {
        elapsed += Time::RealDelta();
        // The binder may be destroyed during a wait; the move then ends without its callback.
        if (!bottom)
            co_return;
        const float t = animationTime > 0 ? std::clamp(elapsed / animationTime, 0.0f, 1.0f) : 1;
        const Vec3 position = bottom->Position();
        bottom->SetPosition({position.x, engine::Eased(engine::Ease::easeOutQuart, start, end, t), position.z});
        co_await engine::NextFrame();
    }
    endCallback();
}

// Going to the newest row and to requests.

bool ChatListController::_CheckAvailableScrollDown() const
{
    if (_binderList.empty())
        return false;
    const Ref<ChatBinder> bottom = _binderList.front();
    if (bottom->attachedNode && NextShown(bottom->attachedNode, true))
        return true;
    // With a row 60 high the button appears once more than 30 of it lie below the view;
    // AddLastMessage uses the same half to decide that the reader is at the newest row.
    return _Bottom() - bottom->BottomY() > Height(bottom) * 0.5f;
}

void ChatListController::_UpdateScorllDownButton()
{
    Enable(scrollDownButton, _CheckAvailableScrollDown());
}

void ChatListController::ScrollDown()
{
    const ChatManager::Row last = ChatManager::Instance()->GetAvailableLastMessage();
    if (!last || !_CheckAvailableScrollDown())
        return;
    _toLowwerIndex = last->Data()->chatIndex;
    _StartNavigation(true);
}

void ChatListController::FindUpperRequestDonation()
{
    if (_upperDonationIndices.empty())
        return;
    // The order is that of RequestDonationList; the front is taken for going up and the back for
    // going down.
    _toUpperIndex = _upperDonationIndices.front();
    _StartNavigation(false);
}

void ChatListController::FindLowerRequestDonation()
{
    if (_lowerDonationIndices.empty())
        return;
    _toLowwerIndex = _lowerDonationIndices.back();
    _StartNavigation(true);
}

void ChatListController::_StartNavigation(bool down)
{
    const char* name = down ? "_ScrollDownRoutine" : "_ScrollUpRoutine";
    // Stopping by name keeps two scrolls in one direction from running together.
    StopRoutine(name);
    StartRoutine(down ? _ScrollDownRoutine() : _ScrollUpRoutine(), name);
}

float ChatListController::_CheckRequestMessageInBootom(uint64_t chatIndex) const
{
    const auto binder = std::ranges::find(_binderList, chatIndex, &ChatBinder::chatIndex);
    // Positive while the row's lower edge is below the view; the scroll routine takes 0 to mean
    // that no binder holds the index.
    return binder == _binderList.end() ? 0 : _Bottom() - (*binder)->BottomY();
}

float ChatListController::_CheckRequestMessageInTop(uint64_t chatIndex) const
{
    const auto binder = std::ranges::find(_binderList.rbegin(), _binderList.rend(), chatIndex, &ChatBinder::chatIndex);
    return binder == _binderList.rend() ? 0 : _Top() - (*binder)->Y();
}

Routine ChatListController::_ScrollDownRoutine()
{
    _scrollView->StopSpring();
    _scrollView->StopGliding();
    touchLock->SetActive(true);
    // The distance is measured anew each frame, as rows come, go and move. The loop also ends when
    // the target leaves the store.
    for (bool last = false; !last && ChatManager::Instance()->IsAliveMessage(_toLowwerIndex);) {
        const float distance = _CheckRequestMessageInBootom(_toLowwerIndex);
        float move = maxNavigationSpeed * Time::RealDelta();
        // The target is not bound yet, so the view goes on by a whole row each frame, and OnMove
        // binds newer rows on the way.
        if (distance == 0 && !_binderList.empty())
            move = Height(_binderList.front());
        else if (distance <= navigationThreshold)
            move = distance, last = true;
        // The last step is the exact remainder, so the row's edge meets the view's edge.
        _scrollView->MoveContent({0, move});
        co_await engine::NextFrame();
    }
    touchLock->SetActive(false);
}

Routine ChatListController::_ScrollUpRoutine()
{
    _scrollView->StopSpring();
    _scrollView->StopGliding();
    touchLock->SetActive(true);
    for (bool last = false; !last && ChatManager::Instance()->IsAliveMessage(_toUpperIndex);) {
        const float distance = _CheckRequestMessageInTop(_toUpperIndex);
        // Going up, distances and moves are negative, so the threshold is tested from the other
        // side.
        float move = -maxNavigationSpeed * Time::RealDelta();
        if (distance == 0 && !_binderList.empty())
            move = -Height(_binderList.back());
        else if (distance >= -navigationThreshold)
            move = distance, last = true;
        _scrollView->MoveContent({0, move});
        co_await engine::NextFrame();
    }
    touchLock->SetActive(false);
}

// Requests for guns.

bool ChatListController::_CheckAvailableRequestDonation(const MessageData& data)
{
    // Messages of another type give a null pointer and are not available.
    const auto* request = dynamic_cast<const RequestDonation*>(&data);
    return data.visible && request && request->IsDonationable() == RequestDonation::DonationAvailableType::Donationable;
}

void ChatListController::_CheckRequestDonationList()
{
    _requestDonationIndices.clear();
    for (const auto& [index, row] : ChatManager::Instance()->RequestDonationList()) {
        if (!row)
            continue;
        // One subscription for each row, however often the list is checked.
        if (std::ranges::find(_watchedRequests, row) == _watchedRequests.end()) {
            row->updateCallback.Add(this, &ChatListController::_OnUpdateDonation);
            _watchedRequests.push_back(row);
        }
        if (_CheckAvailableRequestDonation(*row->Data()))
            _requestDonationIndices.push_back(index);
    }
}

void ChatListController::_OnUpdateDonation(Shared<MessageData> data)
{
    // Indices only leave the list here; _CheckRequestDonationList builds it anew.
    if (!_CheckAvailableRequestDonation(*data))
        std::erase(_requestDonationIndices, data->chatIndex);
}

void ChatListController::_ReleaseDonationRequests()
{
    // Each watched row holds a subscription of this list, and _watchedRequests is the record by
    // which they are taken back.
    for (const ChatManager::Row& row : _watchedRequests) {
        if (row)
            row->updateCallback.Remove(this, &ChatListController::_OnUpdateDonation);
    }
    _watchedRequests.clear();
    _requestDonationIndices.clear();
}

void ChatListController::_UpdateDonationNavigator()
{
    _upperDonationIndices.clear();
    _lowerDonationIndices.clear();
    if (_requestDonationIndices.empty()) {
        Enable(upperDonationNavigator, false);
        Enable(lowerDonationNavigator, false);
        return;
    }
    std::vector<uint64_t> rest = _requestDonationIndices;
    const float bottom = _Bottom();
    const float top = _Top();
    uint64_t least = std::numeric_limits<uint64_t>::max();
    uint64_t most = 0;
    for (const Ref<ChatBinder>& binder : _binderList) {
        // A row counts as in view when its middle is, so a request that is cut by less than half
        // is not offered by the buttons.
        const float middle = binder->Y() - Height(binder) * 0.5f;
        if (middle < bottom || middle > top)
            continue;
        std::erase(rest, binder->chatIndex);
        least = std::min(least, binder->chatIndex);
        most = std::max(most, binder->chatIndex);
    }
    // No row in view leaves the starting values, with least above most; with both at 0, all
    // indices above 0 count as below the view.
    if (least > most)
        least = most = 0;
    // With rows 8 to 12 in view and open requests at 5, 9 and 14, 9 has been struck off, 5 goes to
    // the upper list and 14 to the lower.
    for (const uint64_t index : rest) {
        if (index < least)
            _upperDonationIndices.push_back(index);
        else if (index > most)
            _lowerDonationIndices.push_back(index);
    }
    Enable(upperDonationNavigator, !_upperDonationIndices.empty());
    upperDonationCount->SetText(std::to_string(_upperDonationIndices.size()));
    Enable(lowerDonationNavigator, !_lowerDonationIndices.empty());
    lowerDonationCount->SetText(std::to_string(_lowerDonationIndices.size()));
}

void ChatListController::_CheckMyRequestDonation()
{
    // The old request is let go first, so repeated checks do not leave a second subscription.
    if (_aliveMyRequestDonation)
        _aliveMyRequestDonation->updateCallback.Remove(this, &ChatListController::_UpdateMyRequestDonation);
    _aliveMyRequestDonation =
        ChatManager::Instance()->GetAliveMyRequestDonation(LocalUserData::Instance()->account_idx);
    newDonationAlram->SetActive(false);
    if (!_aliveMyRequestDonation)
        return;
    _aliveMyRequestDonation->updateCallback.Add(this, &ChatListController::_UpdateMyRequestDonation);
    const auto request = _aliveMyRequestDonation->Data().As<RequestDonation>();
    // Donations received so far are the baseline, and only later ones raise the icon.
    _preDonationCountForMe = _curDonationCountForMe = request ? request->recvDonationCount : 0;
}

void ChatListController::_UpdateMyRequestDonation(Shared<MessageData> data)
{
    const auto request = data.As<RequestDonation>();
    if (!request || request->recvDonationCount <= _preDonationCountForMe)
        return;
    _curDonationCountForMe = request->recvDonationCount;
    // Counts from the last release: 3 then and 5 now shows 2.
    newDonationCountLabel->SetText(std::to_string(request->recvDonationCount - _preDonationCountForMe));
    newDonationAlram->SetActive(true);
}

void ChatListController::ReleaseNewDonationIcon()
{
    newDonationAlram->SetActive(false);
    _preDonationCountForMe = _curDonationCountForMe;
}

void ChatListController::ShowDonationCapacity(Vec3 postion)
{
    donationCapacityInfo->SetActive(true);
    donationCapacityInfo->SetPosition(postion);
    donationCapacityInfo->SetLocalScale(Vec3{kCapacityStartScale});
    engine::Tweens::Cancel(donationCapacityInfo);
    engine::Tweens::Scale(donationCapacityInfo, Vec3{1}, kCapacitySeconds,
                          {.ease = engine::Ease::easeOutBack, .unscaled = true});
}

void ChatListController::HideDonationCapacity()
{
    donationCapacityInfo->SetActive(false);
}

} // namespace ZANTO::Chat
