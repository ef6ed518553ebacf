#pragma once

#include "social/chat/chat_manager.h"
#include "ui/widgets.h"

#include <deque>

class zqObjectPoolElement;

namespace ZANTO::Chat {

class BaseChatUI;
class ChatListController;

/// Holds one row of the chat list and follows its message: a change redraws the row, a hidden message takes it away.
class ChatBinder : public Component {
public:
    void AttachUIObject(const Ref<SceneObject>& rowTemplate, ChatManager::Row node, Ref<ChatListController> controller);
    void DetachUIObject();
    void UpdateChat(Shared<MessageData> data);
    int GetItemHeight() const;
    void PopOut(Callback<> endCallback = {});
    void PopIn(Callback<> endCallback);
    void MumbleMessage();
    void DestroySelf();

    uint64_t chatIndex = 0;
    ChatManager::Row attachedNode;

private:
    void OnDeactivate() override;

    int messageSpace = 10;
    float popOutTime = 0.3f;
    float popInTime = 0.2f;
    float mumblingTime = 0.2f;
    Ref<ChatListController> _owner;
    Ref<BaseChatUI> _UIObject;
    Ref<zqObjectPoolElement> _poolElement;

    ENGINE_COMPONENT(ChatBinder, Component, messageSpace, popOutTime, popInTime, mumblingTime)
};

/// The family chat as a list of at most fifteen bound rows, newest at the bottom. Scrolling to either end binds the
/// next rows there and lets go of those at the other end, so the list costs the same however long the chat is.
class ChatListController : public Component {
public:
    static constexpr size_t _maxBinderCount = 15;

    /// Fills the list from the store once the chat server is there and the store has loaded.
    void Init();
    void AddLastMessage();
    void RemoveMessage(Ref<ChatBinder> binder);
    void ScrollDown();
    void FindUpperRequestDonation();
    void FindLowerRequestDonation();
    void ReleaseNewDonationIcon();
    void ShowDonationCapacity(Vec3 position);
    void HideDonationCapacity();

    /// The chat indices of the bound rows, oldest first.
    std::vector<uint64_t> BoundIndices() const;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void _LoadResourcePool();
    Routine _InitMessages();
    Ref<SceneObject> _TemplateFor(const MessageData& message) const;
    /// A binder for the message at the top (older end) or the bottom (newer end) of the list; none for a kind that
    /// has no row.
    Ref<ChatBinder> _AddTopMessage(ChatManager::Row node) { return BindMessage(node, true); }
    Ref<ChatBinder> _AddBottomMessage(ChatManager::Row node) { return BindMessage(node, false); }
    Ref<ChatBinder> BindMessage(ChatManager::Row node, bool atTop);
    void _ClearBinderList();
    /// Binds the rows around `node`, it included, and no more than the list holds.
    void _BindAround(ChatManager::Row node);
    void OnMove();
    /// Binds the next rows at whichever end the view has reached.
    void UpdateMovement(Vec2 offset);
    Routine _KeepInView(Ref<ChatBinder> anchor, float offsetFromAnchor);
    Routine _ScrollToBottom();
    void _CheckRequestDonationList();
    void _CheckMyRequestDonation();
    void _UpdateScorllDownButton();
    void _UpdateDonationNavigator();
    void _GoTo(uint64_t chatIndex);
    bool _IsBound(uint64_t chatIndex) const;
    bool _ShowsNewest() const;

    Ref<ChatBinder> chatBinderTemplate;
    Ref<SceneObject> commonChatTemplate;
    Ref<SceneObject> requestDonationTemplate;
    Ref<SceneObject> requestBattleTemplate;
    Ref<SceneObject> systemMessageTemplate;
    Ref<SceneObject> familyPointReward;
    Ref<SceneObject> familyExpReward;
    Ref<ScrollView> scrollView;
    Ref<SceneObject> content;
    Ref<Button> scrollDownButton;
    Ref<Button> upperDonationNavigator;
    Ref<Label> upperDonationCount;
    Ref<Button> lowerDonationNavigator;
    Ref<Label> lowerDonationCount;
    Ref<SceneObject> donationCapacityInfo;
    Ref<SceneObject> newDonationAlram;
    Ref<Label> newDonationCountLabel;
    Ref<Label> connectingChatServer;

    std::deque<Ref<ChatBinder>> _binderList;
    std::vector<uint64_t> _upperDonationIndices;
    std::vector<uint64_t> _lowerDonationIndices;
    std::vector<uint64_t> _requestDonationIndices;
    ChatManager::Row _aliveMyRequestDonation;
    uint32_t _preDonationCountForMe = 0;
    uint32_t _curDonationCountForMe = 0;
    bool _filling = false;

    ENGINE_COMPONENT(ChatListController, Component, chatBinderTemplate, commonChatTemplate, requestDonationTemplate,
                     requestBattleTemplate, systemMessageTemplate, familyPointReward, familyExpReward, scrollView,
                     content, scrollDownButton, upperDonationNavigator, upperDonationCount, lowerDonationNavigator,
                     lowerDonationCount, donationCapacityInfo, newDonationAlram, newDonationCountLabel,
                     connectingChatServer)
};

} // namespace ZANTO::Chat
