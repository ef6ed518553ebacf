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
/// How near an end of the list the next rows are bound.
constexpr float kEdge = 24;
constexpr float kMumbleScale = 1.06f;

void RememberSeen(const ChatManager::Row& row)
{
    if (row)
        ZantoPlayerPrefs::SetString(DefsChat::string_lastUpdatedChatIndex, std::to_string(row->Data()->chatIndex));
}

ChatManager::Row NextVisible(ChatManager::Row row, bool newer)
{
    do
        row = newer ? row->Next() : row->Previous();
    while (row && !row->Data()->visible);
    return row;
}

} // namespace

// A bound row.

void ChatBinder::AttachUIObject(const Ref<SceneObject>& rowTemplate, ChatManager::Row node,
                                Ref<ChatListController> controller)
{
    _owner = controller;
    attachedNode = node;
    chatIndex = node->Data()->chatIndex;
    // One subscription per container, however often its message changes.
    node->updateCallback.Add(this, &ChatBinder::UpdateChat);
    _poolElement = zqObjectPoolManager::Instance()->Spawn(rowTemplate);
    if (!_poolElement) {
        Debug::LogError("Can't bind chat UI object");
        return;
    }
    const Ref<SceneObject> row = &_poolElement->GetObject();
    PluginUtil::AttachObject(row, &GetObject());
    row->SetActive(true);
    _UIObject = row->GetComponent<BaseChatUI>();
    _UIObject->owner = controller;
    _UIObject->UpdateMessage(node->Data());
    _UIObject->updateData = {this, &ChatBinder::UpdateChat};
}

void ChatBinder::UpdateChat(Shared<MessageData> data)
{
    if (_UIObject)
        _UIObject->UpdateMessage(data);
    if (!data->visible && _owner)
        _owner->RemoveMessage(this);
}

void ChatBinder::DetachUIObject()
{
    if (attachedNode)
        attachedNode->updateCallback.Remove(this, &ChatBinder::UpdateChat);
    attachedNode = nullptr;
    if (_UIObject)
        _UIObject->updateData = {};
    if (_poolElement) {
        _poolElement->GetObject().SetActive(false);
        _poolElement->Despawn();
    }
    _poolElement = nullptr;
    _UIObject = nullptr;
}

void ChatBinder::OnDeactivate()
{
    if (attachedNode)
        attachedNode->updateCallback.Remove(this, &ChatBinder::UpdateChat);
    engine::Tweens::Cancel(&GetObject());
}

int ChatBinder::GetItemHeight() const
{
    return _UIObject ? _UIObject->GetItemHeight() + messageSpace : 0;
}

void ChatBinder::PopOut(Callback<> endCallback)
{
    GetObject().SetLocalScale(Vec3{0});
    engine::Tweens::Scale(&GetObject(), Vec3{1}, popOutTime, {.unscaled = true, .then = std::move(endCallback)});
}

void ChatBinder::PopIn(Callback<> endCallback)
{
    engine::Tweens::Scale(&GetObject(), Vec3{1, 0, 1}, popInTime,
                          {.ease = engine::Ease::easeInOutQuart, .unscaled = true, .then = std::move(endCallback)});
}

void ChatBinder::MumbleMessage()
{
    GetObject().SetLocalScale(Vec3{kMumbleScale});
    engine::Tweens::Scale(&GetObject(), Vec3{1}, mumblingTime, {.ease = engine::Ease::easeOutBounce, .unscaled = true});
}

void ChatBinder::DestroySelf()
{
    DetachUIObject();
    GetObject().SetActive(false);
    GetObject().Destroy();
}

// The list.

void ChatListController::OnCreate()
{
    scrollView->moved.Add(this, &ChatListController::OnMove);
    chatBinderTemplate->SetActive(false);
}

void ChatListController::OnActivate()
{
    ChatManager::Instance()->updatedMessageCallback.Add(this, &ChatListController::AddLastMessage);
}

void ChatListController::OnDeactivate()
{
    ChatManager::Instance()->updatedMessageCallback.Remove(this, &ChatListController::AddLastMessage);
    _ClearBinderList();
    StopAllRoutines();
    CEO::Instance()->ShowLoadingIndicator(false);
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
        if (!pools.IsAlreadyPool(original))
            pools.CreateUIPool(original, &GetObject(), kRowPool);
    }
}

Routine ChatListController::_InitMessages()
{
    // The rows it showed may belong to a store that has been emptied since: it starts from nothing.
    _ClearBinderList();
    _filling = true;
    CEO::Instance()->ShowLoadingIndicator(true);
    scrollView->ResetPosition();
    for (int dots = 1; !ChatServerClient::Instance()->IsConnected(); dots = dots < kMostDots ? dots + 1 : 1) {
        connectingChatServer->SetActive(true);
        connectingChatServer->SetText(Localize("Lable_ConnectingServer") + std::string(dots, '.'));
        co_await engine::RealSeconds(kConnectingDotsSeconds);
    }
    connectingChatServer->SetActive(false);
    while (ChatManager::Instance()->isUpdatingMessage)
        co_await engine::NextFrame();

    const ChatManager::Row newest = ChatManager::Instance()->GetAvailableLastMessage();
    if (newest) {
        RememberSeen(newest);
        _BindAround(newest);
    }
    co_await engine::NextFrame();
    StartRoutine(_ScrollToBottom());
    _CheckRequestDonationList();
    _CheckMyRequestDonation();
    _preDonationCountForMe = _curDonationCountForMe;
    newDonationAlram->SetActive(false);
    _UpdateScorllDownButton();
    _UpdateDonationNavigator();
    _filling = false;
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
    case CChatType::Request_Join_Guild: return nullptr;
    default: Debug::LogError(" There is no appropriate chat type "); return nullptr;
    }
}

Ref<ChatBinder> ChatListController::BindMessage(ChatManager::Row node, bool atTop)
{
    // Requests to join get no row, and no empty holder either, so that every bound holder has a row.
    const Ref<SceneObject> rowTemplate = _TemplateFor(*node->Data());
    if (!rowTemplate)
        return nullptr;
    const Ref<ChatBinder> binder = PluginUtil::Instantiate(chatBinderTemplate, content);
    binder->GetObject().name = Format("ChatBinder({0})", _binderList.size() + 1);
    binder->SetActive(true);
    if (atTop) {
        binder->GetObject().SetSiblingIndex(0);
        _binderList.push_front(binder);
    } else {
        _binderList.push_back(binder);
    }
    binder->AttachUIObject(rowTemplate, node, this);
    return binder;
}

void ChatListController::_ClearBinderList()
{
    for (const Ref<ChatBinder>& binder : _binderList) {
        if (binder)
            binder->DestroySelf();
    }
    _binderList.clear();
}

void ChatListController::_BindAround(ChatManager::Row node)
{
    _ClearBinderList();
    if (node && !node->Data()->visible)
        node = NextVisible(node, false);
    // Up to half the window below the target, the rest above it.
    ChatManager::Row bottom = node;
    for (size_t below = 0; below < _maxBinderCount / 2; ++below) {
        const ChatManager::Row next = bottom ? NextVisible(bottom, true) : nullptr;
        if (!next)
            break;
        bottom = next;
    }
    for (ChatManager::Row row = bottom; row && _binderList.size() < _maxBinderCount; row = NextVisible(row, false))
        _AddTopMessage(row);
}

std::vector<uint64_t> ChatListController::BoundIndices() const
{
    std::vector<uint64_t> indices;
    for (const Ref<ChatBinder>& binder : _binderList)
        indices.push_back(binder->chatIndex);
    return indices;
}

bool ChatListController::_IsBound(uint64_t chatIndex) const
{
    return std::ranges::any_of(_binderList,
                               [&](const Ref<ChatBinder>& binder) { return binder->chatIndex == chatIndex; });
}

bool ChatListController::_ShowsNewest() const
{
    const ChatManager::Row newest = ChatManager::Instance()->GetAvailableLastMessage();
    return !newest || _binderList.empty() || !NextVisible(_binderList.back()->attachedNode, true);
}

void ChatListController::AddLastMessage()
{
    const ChatManager& store = *ChatManager::Instance();
    if (!store.LastMessage() || _filling)
        return;
    RememberSeen(store.LastMessage());
    const ChatManager::Row node = store.GetAvailableLastMessage();
    if (!node)
        return;
    const bool atBottom = scrollView->Offset().y >= scrollView->MaxOffset().y - kEdge;
    if (_binderList.empty() || (!_IsBound(node->Data()->chatIndex) && _binderList.back()->attachedNode &&
                                NextVisible(_binderList.back()->attachedNode, true) == node)) {
        if (_binderList.size() >= _maxBinderCount) {
            _binderList.front()->DestroySelf();
            _binderList.pop_front();
        }
        if (const Ref<ChatBinder> binder = _AddBottomMessage(node)) {
            binder->PopOut();
            if (atBottom)
                StartRoutine(_ScrollToBottom());
        }
    } else if (_binderList.back()->chatIndex == node->Data()->chatIndex &&
               node->Data()->ChatType() == CChatType::Message) {
        // A line joined the newest text.
        _binderList.back()->MumbleMessage();
        if (atBottom)
            StartRoutine(_ScrollToBottom());
    }
    _CheckRequestDonationList();
    _CheckMyRequestDonation();
    _UpdateScorllDownButton();
    _UpdateDonationNavigator();
}

void ChatListController::RemoveMessage(Ref<ChatBinder> binder)
{
    const auto found = std::ranges::find(_binderList, binder);
    if (found == _binderList.end())
        return;
    _binderList.erase(found);
    binder->PopIn({binder, &ChatBinder::DestroySelf});
    _CheckRequestDonationList();
    _UpdateDonationNavigator();
}

void ChatListController::OnMove()
{
    UpdateMovement(scrollView->Offset());
    _UpdateScorllDownButton();
    _UpdateDonationNavigator();
}

void ChatListController::UpdateMovement(Vec2 offset)
{
    if (_binderList.empty() || _filling)
        return;
    if (offset.y <= kEdge) {
        const ChatManager::Row older = NextVisible(_binderList.front()->attachedNode, false);
        if (older) {
            const Ref<ChatBinder> anchor = _binderList.front();
            _AddTopMessage(older);
            if (_binderList.size() > _maxBinderCount) {
                _binderList.back()->DestroySelf();
                _binderList.pop_back();
            }
            StartRoutine(_KeepInView(anchor, offset.y));
        }
    } else if (offset.y >= scrollView->MaxOffset().y - kEdge) {
        const ChatManager::Row newer = NextVisible(_binderList.back()->attachedNode, true);
        if (newer) {
            const Ref<ChatBinder> anchor = _binderList.back();
            _AddBottomMessage(newer);
            if (_binderList.size() > _maxBinderCount) {
                _binderList.front()->DestroySelf();
                _binderList.pop_front();
            }
            StartRoutine(_KeepInView(anchor, 0));
        }
    }
}

Routine ChatListController::_KeepInView(Ref<ChatBinder> anchor, float offsetFromAnchor)
{
    // The layout places the new row at the end of the frame; then the view is put back on the row it showed.
    co_await engine::NextFrame();
    if (!anchor)
        co_return;
    const Widget* widget = anchor->GetComponent<Widget>().Get();
    if (widget)
        scrollView->SetOffset({scrollView->Offset().x, scrollView->OffsetOf(*widget, 0).y + offsetFromAnchor});
}

Routine ChatListController::_ScrollToBottom()
{
    co_await engine::NextFrame();
    scrollView->SpringTo(scrollView->MaxOffset());
}

void ChatListController::ScrollDown()
{
    if (!_ShowsNewest())
        _BindAround(ChatManager::Instance()->GetAvailableLastMessage());
    StartRoutine(_ScrollToBottom());
    _UpdateScorllDownButton();
}

void ChatListController::_UpdateScorllDownButton()
{
    const bool atBottom = scrollView->Offset().y >= scrollView->MaxOffset().y - kEdge;
    scrollDownButton->SetActive(!(_ShowsNewest() && atBottom));
}

void ChatListController::_CheckRequestDonationList()
{
    _requestDonationIndices.clear();
    for (const auto& [index, row] : ChatManager::Instance()->RequestDonationList()) {
        const auto request = row ? row->Data().As<RequestDonation>() : nullptr;
        if (request && request->visible &&
            request->IsDonationable() == RequestDonation::DonationAvailableType::Donationable)
            _requestDonationIndices.push_back(index);
    }
}

void ChatListController::_CheckMyRequestDonation()
{
    _aliveMyRequestDonation =
        ChatManager::Instance()->GetAliveMyRequestDonation(LocalUserData::Instance()->account_idx);
    const auto request = _aliveMyRequestDonation ? _aliveMyRequestDonation->Data().As<RequestDonation>() : nullptr;
    _curDonationCountForMe = request ? request->recvDonationCount : 0;
    if (_curDonationCountForMe < _preDonationCountForMe)
        _preDonationCountForMe = _curDonationCountForMe;
    const uint32_t fresh = _curDonationCountForMe - _preDonationCountForMe;
    newDonationAlram->SetActive(fresh > 0);
    newDonationCountLabel->SetText(std::to_string(fresh));
}

void ChatListController::ReleaseNewDonationIcon()
{
    _preDonationCountForMe = _curDonationCountForMe;
    newDonationAlram->SetActive(false);
    if (_aliveMyRequestDonation)
        _GoTo(_aliveMyRequestDonation->Data()->chatIndex);
}

void ChatListController::_UpdateDonationNavigator()
{
    _upperDonationIndices.clear();
    _lowerDonationIndices.clear();
    const float top = scrollView->Offset().y;
    const float bottom = top + scrollView->Height();
    for (const uint64_t index : _requestDonationIndices) {
        const auto binder = std::ranges::find(_binderList, index, &ChatBinder::chatIndex);
        if (binder == _binderList.end()) {
            const bool older = !_binderList.empty() && index < _binderList.front()->chatIndex;
            (older ? _upperDonationIndices : _lowerDonationIndices).push_back(index);
            continue;
        }
        const Widget* widget = (*binder)->GetComponent<Widget>().Get();
        const float y = widget ? scrollView->OffsetOf(*widget, 0).y : top;
        if (y + 1 < top)
            _upperDonationIndices.push_back(index);
        else if (y > bottom)
            _lowerDonationIndices.push_back(index);
    }
    upperDonationNavigator->SetActive(!_upperDonationIndices.empty());
    upperDonationCount->SetText(std::to_string(_upperDonationIndices.size()));
    lowerDonationNavigator->SetActive(!_lowerDonationIndices.empty());
    lowerDonationCount->SetText(std::to_string(_lowerDonationIndices.size()));
}

void ChatListController::FindUpperRequestDonation()
{
    if (!_upperDonationIndices.empty())
        _GoTo(_upperDonationIndices.back());
}

void ChatListController::FindLowerRequestDonation()
{
    if (!_lowerDonationIndices.empty())
        _GoTo(_lowerDonationIndices.front());
}

void ChatListController::_GoTo(uint64_t chatIndex)
{
    const ChatManager::Row target = ChatManager::Instance()->_FindeMessage(chatIndex);
    if (!target)
        return;
    if (!_IsBound(chatIndex))
        _BindAround(target);
    const auto binder = std::ranges::find(_binderList, chatIndex, &ChatBinder::chatIndex);
    if (binder != _binderList.end())
        StartRoutine(_KeepInView(*binder, 0));
}

void ChatListController::ShowDonationCapacity(Vec3 position)
{
    donationCapacityInfo->SetActive(true);
    donationCapacityInfo->SetPosition(position);
}

void ChatListController::HideDonationCapacity()
{
    donationCapacityInfo->SetActive(false);
}

} // namespace ZANTO::Chat
