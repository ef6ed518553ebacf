#pragma once

#include "engine/ui/easing.h"
#include "social/chat/chat_manager.h"
#include "ui/widgets.h"

#include <deque>

class zqObjectPoolElement;

namespace ZANTO::Chat {

class BaseChatUI;
class ChatListController;

/// Holds one row of the chat list and follows its message: a change redraws the row, a hidden message takes it away.
/// It also places the row: each holder follows the one below it, so that moving the bottom one moves the column.
class ChatBinder : public Component {
public:
    void AttachUIObject(const Ref<SceneObject>& rowTemplate, ChatManager::Row node, Ref<ChatListController> controller);
    void DetachUIObject();
    /// The row's height and the space under it; 0 without a row.
    int GetItemHeight() const;
    void PopOut(Callback<> endCallback = {});
    void PopIn(Callback<> endCallback);
    void MumbleMessage();
    void DestroySelf();

    /// Keeps the present distance to the target from now on.
    void SetFollowAnchor(Ref<ChatBinder> target);
    void ResetFollowAnchor();
    void UpdatePosition();
    bool Follows() const { return static_cast<bool>(_followTarget); }

    /// The top edge, in the list's space (y up).
    float Y() const { return GetObject().LocalPosition().y; }
    Vec3 Position() const { return GetObject().LocalPosition(); }
    void SetPosition(Vec3 position) { GetObject().SetLocalPosition(position); }
    /// Where its bottom edge is.
    float BottomY() const { return Y() - static_cast<float>(GetItemHeight()); }

    uint64_t chatIndex = 0;
    ChatManager::Row attachedNode;
    float popOutTime = 0.3f;
    float popInTime = 0.2f;

private:
    void UpdateChat(Shared<MessageData> data);
    void OnCreate() override;
    void OnDeactivate() override;

    Routine _PopOut(Callback<> endCallback);
    Routine _PopIn(Callback<> endCallback);
    void _Resize();
    Ref<SceneObject> _Row() const;

    Ref<Widget> widget;
    int messageSpace = 10;
    engine::Ease popOut = engine::Ease::punch;
    engine::Ease popIn = engine::Ease::easeInOutQuart;
    engine::Ease mumbling = engine::Ease::easeOutBounce;
    float mumblingTime = 0.2f;
    Ref<ChatBinder> _followTarget;
    Vec3 _relativePosition{};
    Ref<ChatListController> _owner;
    Ref<BaseChatUI> _UIObject;
    Ref<zqObjectPoolElement> _poolElement;

    ENGINE_COMPONENT(ChatBinder, Component, widget, messageSpace, popOut, popOutTime, popIn, popInTime, mumbling,
                     mumblingTime)
};

/// The family chat as a column of at most fifteen bound rows, newest at the bottom, under a clipping scroll view.
/// Scrolling binds the next rows at the end that comes into view and lets go of those at the other, so the list costs
/// the same however long the chat is. New rows pop out at the bottom, hidden ones shrink away, and two navigators
/// count and find the open requests for guns above and below the view.
class ChatListController : public Component {
public:
    static constexpr size_t _maxBinderCount = 15;

    /// Fills the list from the store once the chat server is there and the store has loaded.
    void Init();
    void AddLastMessage();
    void RemoveMessage(Ref<ChatBinder> binder);
    void OnMove();
    void ScrollDown();
    void FindUpperRequestDonation();
    void FindLowerRequestDonation();
    void ReleaseNewDonationIcon();
    void ShowDonationCapacity(Vec3 postion);
    void HideDonationCapacity();
    /// The clip's corners in the list's space: lower left, upper left, upper right, lower right.
    std::array<Vec3, 4> ClippingCorners() const;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void OnLateFrame() override;

    void _LoadResourcePool();
    Routine _InitMessages();
    Ref<SceneObject> _TemplateFor(const MessageData& message) const;
    Ref<ChatBinder> _CreateBinder();
    void BindMessage(const Ref<ChatBinder>& binder, ChatManager::Row node);
    void _AddTopMessage(const Ref<ChatBinder>& binder, ChatManager::Row node);
    void _AddBottomMessage(const Ref<ChatBinder>& binder, ChatManager::Row node);
    void _PlaceAtBottom(const Ref<ChatBinder>& binder);
    void _PopOutLastMessage(const Ref<ChatBinder>& binder, Callback<> endCallback = {});
    /// A new binder while the list has room, else the one at the far end, let go of.
    Ref<ChatBinder> _TakeBinder(bool fromBottom);
    void _ClearBinderList();
    void UpdateMovement(Vec2 offset);
    void _UpdateLimits();
    void _UpdateMessagePosition(float deltaY, float animationTime, Callback<> endCallback = {});
    Routine _MoveBottom(Ref<ChatBinder> bottom, float deltaY, float animationTime, Callback<> endCallback);
    Routine _ScrollDownRoutine();
    Routine _ScrollUpRoutine();
    void _StartNavigation(bool down);
    float _CheckRequestMessageInBootom(uint64_t chatIndex) const;
    float _CheckRequestMessageInTop(uint64_t chatIndex) const;
    bool _CheckAvailableScrollDown() const;
    void _UpdateScorllDownButton();
    static bool _CheckAvailableRequestDonation(const MessageData& data);
    void _CheckRequestDonationList();
    void _OnUpdateDonation(Shared<MessageData> data);
    void _ReleaseDonationRequests();
    void _UpdateDonationNavigator();
    void _CheckMyRequestDonation();
    void _UpdateMyRequestDonation(Shared<MessageData> data);
    float _Bottom() const { return ClippingCorners()[0].y; }
    float _Top() const { return ClippingCorners()[2].y; }

    Ref<ChatBinder> chatBinderTemplate;
    Ref<SceneObject> commonChatTemplate;
    Ref<SceneObject> requestDonationTemplate;
    Ref<SceneObject> requestBattleTemplate;
    Ref<SceneObject> systemMessageTemplate;
    Ref<SceneObject> familyPointReward;
    Ref<SceneObject> familyExpReward;
    /// Where the binders are placed; it scrolls with the view.
    Ref<SceneObject> content;
    Ref<Button> scrollDownButton;
    /// Stops touches while a navigator scrolls.
    Ref<SceneObject> touchLock;
    Ref<Button> upperDonationNavigator;
    Ref<Label> upperDonationCount;
    Ref<Button> lowerDonationNavigator;
    Ref<Label> lowerDonationCount;
    Ref<SceneObject> donationCapacityInfo;
    Ref<SceneObject> newDonationAlram;
    Ref<Label> newDonationCountLabel;
    /// Units a second.
    float maxNavigationSpeed = 5000;
    /// How near its target a navigation snaps to it.
    float navigationThreshold = 5;
    Ref<Label> connectingChatServer;

    std::vector<uint64_t> _upperDonationIndices;
    std::vector<uint64_t> _lowerDonationIndices;
    uint32_t _preDonationCountForMe = 0;
    uint32_t _curDonationCountForMe = 0;
    /// Bottom (newest shown) first, top (oldest shown) last.
    std::deque<Ref<ChatBinder>> _binderList;
    Ref<ScrollView> _scrollView;
    float _preOffsetY = 0;
    std::vector<uint64_t> _requestDonationIndices;
    /// The rows whose changes `_OnUpdateDonation` hears of.
    std::vector<ChatManager::Row> _watchedRequests;
    ChatManager::Row _aliveMyRequestDonation;
    uint64_t _toUpperIndex = 0;
    uint64_t _toLowwerIndex = 0;
    bool _filling = false;
    bool _missedWhileFilling = false;

    ENGINE_COMPONENT(ChatListController, Component, chatBinderTemplate, commonChatTemplate, requestDonationTemplate,
                     requestBattleTemplate, systemMessageTemplate, familyPointReward, familyExpReward, content,
                     scrollDownButton, touchLock, upperDonationNavigator, upperDonationCount, lowerDonationNavigator,
                     lowerDonationCount, donationCapacityInfo, newDonationAlram, newDonationCountLabel,
                     maxNavigationSpeed, navigationThreshold, connectingChatServer)
};

} // namespace ZANTO::Chat
