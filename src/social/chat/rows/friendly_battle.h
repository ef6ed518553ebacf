/*
 * Declares the popup that sends a challenge and the chat row that shows how it fares.
 * FriendlyBattleUI takes the message and hands it to one of three views, for a battle that is
 * open, taken up or decided. The popup holds the challenge's state itself, and its message index
 * and two flags together decide whether a cancel or a close withdraws, waits or simply closes.
 */
#pragma once

#include "social/chat/rows/chat_rows.h"
#include "ui/popup_base.h"

class CustomUIInput;
class NetController_PVP_Friend;
class ObjectSelector;

namespace MasterData {
struct MasterMapInfo;
}

namespace VantorTool {
class DurationIndicator;
}

namespace ZANTO::Chat {

/// Challenges the family to a friendly battle, then waits for someone to take it up.
class RequestFriendlyBattlePopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    // Undoes what opening and waiting set up: the subscription, the routine, the countdown and, if
    // no one took the challenge, the match.
    void OnCloseEnd() override;
    void Send();
    void OnIncreaseMapIndex();
    void OnDecreaseMapIndex();
    void OnCloseButton();
    void CancelFriendlyBattle();

private:
    void Init();
    void _ShowMapName(bool animation);
    // Both arguments are taken by value, because the routine outlives the reply's row that they
    // come from.
    Routine _WaitForFriendlyBattle(uint64_t messageIndex, std::string sentTime);
    void _OnSuccessFriendlyMatch();
    /// The match goes on without this popup's countdown.
    void _LetGoOfTheMatch();

    Ref<CustomUIInput> input;
    Ref<SceneObject> waitingForMember;
    Ref<SceneObject> readyForBattle;
    Ref<VantorTool::DurationIndicator> battleWaitTimer;
    Ref<Button> sendButton;
    Ref<Button> cancelBattleButton;
    Ref<Label> cancelLabel;
    Ref<Label> mapName;
    Ref<Picture> mapThumbNail;
    // The chat row of the challenge, which also serves as the match's ID. It is 0 until the reply
    // brings the row.
    uint64_t _messageIndex = 0;
    // True from the reply's row until a taker is found, the withdrawal is granted or the popup has
    // closed.
    bool _waitingForBattle = false;
    /// The challenge is being withdrawn, or its withdrawal was refused: it is not withdrawn again.
    bool _cancelling = false;
    /// The challenger's match flow, whose wait ends with the countdown.
    Ref<NetController_PVP_Friend> _match;
    // Position in _pvpMaps, wrapping at both ends; it stays 0 while the list is empty.
    int _mapIndex = 0;
    // The maps meant for friendly battles, gathered anew on each open.
    std::vector<Shared<MasterData::MasterMapInfo>> _pvpMaps;

    ENGINE_COMPONENT(RequestFriendlyBattlePopup, PopupBase, input, waitingForMember, readyForBattle, battleWaitTimer,
                     sendButton, cancelBattleButton, cancelLabel, mapName, mapThumbNail)
};

/// A challenge: open, taken up, or decided.
class RequestFriendlyBattleUI : public Component {
public:
    // Takes the shared message because it is kept for ShowProfile; the other two views only copy
    // texts out of theirs.
    void UpdateUI(const Shared<RequestFriendlyBattle>& data);
    void ShowProfile();

private:
    void _Confirm(uint64_t messageIndex);

    // Positions in BGSelector, so they must follow the order of its layouts.
    static constexpr int _myRequest = 0;
    static constexpr int _otherRequest = 1;

    Ref<ObjectSelector> BGSelector;
    Ref<Label> nickNameLabel;
    Ref<Label> battleMessageLabel;
    Ref<Button> confirmButton;
    // Null until the first update, which ShowProfile checks.
    Shared<RequestFriendlyBattle> _request;

    ENGINE_COMPONENT(RequestFriendlyBattleUI, Component, BGSelector, nickNameLabel, battleMessageLabel, confirmButton)
};

class OpenedFriendlyBattleUI : public Component {
public:
    void UpdateUI(const OpenedFriendlyBattle& data);

private:
    Ref<Label> user1NickLabel;
    Ref<Label> user2NickLabel;

    ENGINE_COMPONENT(OpenedFriendlyBattleUI, Component, user1NickLabel, user2NickLabel)
};

class ResultFriendlyBattleUI : public Component {
public:
    void UpdateUI(const ResultFriendlyBattle& data);

private:
    // Positions in both result selectors, which therefore need the same order of win and loss.
    static constexpr int _win = 0;
    static constexpr int _lose = 1;

    Ref<Label> user1NickLabel;
    Ref<Label> user2NickLabel;
    Ref<ObjectSelector> user1ResultSelector;
    Ref<ObjectSelector> user2ResultSelector;

    ENGINE_COMPONENT(ResultFriendlyBattleUI, Component, user1NickLabel, user2NickLabel, user1ResultSelector,
                     user2ResultSelector)
};

class FriendlyBattleUI : public BaseChatUI {
public:
    // With None at -1 the stages count from 0: Request 0, Opened 1, Result 2. UpdateMessage
    // selects its views by the same numbers written out, so a change of order has to be made in
    // both places.
    ENGINE_NESTED_ENUM(FriendlyBattleType, None = -1, Request, Opened, Result);

    void UpdateMessage(const Shared<MessageData>& message) override;

private:
    void _OnChangeState();

    Ref<ObjectSelector> selector;
    // The last stage drawn, or None before the first; a change from one real stage to another
    // makes the row pop.
    FriendlyBattleType _prev = FriendlyBattleType::None;

    ENGINE_COMPONENT(FriendlyBattleUI, BaseChatUI, selector)
};

} // namespace ZANTO::Chat
