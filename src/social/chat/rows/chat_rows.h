#pragma once

#include "social/chat/chat_messages.h"
#include "ui/widgets.h"

class ObjectSelector;

namespace ZANTO::Chat {

class ChatListController;

/// A row of the family chat. The list picks its template by the message's kind and tells it when the message changes.
class BaseChatUI : public Component {
public:
    virtual int GetItemHeight() const;
    virtual int GetItemWidth() const;
    virtual void UpdateMessage(const Shared<MessageData>& message) = 0;

    /// Set by the list: a change of this row's visibility or size.
    Callback<Shared<MessageData>> updateData;
    Ref<ChatListController> owner;

protected:
    void _UpdateData(const Shared<MessageData>& message);

    Ref<Sprite> background;

    ENGINE_COMPONENT(BaseChatUI, Component, background)
};

/// "3h 5m" since a message was sent, kept current on the minute.
class SentTimeUI : public Component {
public:
    void SetSentTime(DateTime time);
    void UpdateSentTime();

private:
    /// Empty below a minute.
    static std::string GetSentTimeString(DateTime time);
    void OnActivate() override;
    void OnDeactivate() override;
    void _StartRefresh();

    Ref<Label> sentTime;
    DateTime _sentTime;

    ENGINE_COMPONENT(SentTimeUI, Component, sentTime)
};

/// One of the two layouts of a text: the player's own, or another member's.
class CommonChatElement : public Component {
public:
    /// How much taller than one line the text is.
    int SetMessage(const CommonChat& chat, bool isMyMessage);

private:
    Ref<Label> nick;
    Ref<Label> grade;
    Ref<Label> message;
    Ref<SentTimeUI> sentTime;

    ENGINE_COMPONENT(CommonChatElement, Component, nick, grade, message, sentTime)
};

class CommonChatUI : public BaseChatUI {
public:
    void UpdateMessage(const Shared<MessageData>& message) override;

private:
    Ref<::ObjectSelector> messageSelector;
    Color myColor;
    Color otherColor;
    float pivotOffsetX = 44;
    Shared<CommonChat> _curData;

    ENGINE_COMPONENT(CommonChatUI, BaseChatUI, messageSelector, myColor, otherColor, pivotOffsetX)
};

/// Someone joined, left, was refused, put out, promoted or demoted.
class SystemMessageUI : public BaseChatUI {
public:
    void UpdateMessage(const Shared<MessageData>& message) override;

private:
    Color joined;
    Color refuse;
    Color kick;
    Color left;
    Color promote;
    Color demote;
    Ref<Label> content;
    Shared<SystemMessage> _curData;

    ENGINE_COMPONENT(SystemMessageUI, BaseChatUI, joined, refuse, kick, left, promote, demote, content)
};

/// A request to join a closed family. The list shows none of these.
class RequestJoinUI : public BaseChatUI {
public:
    void UpdateMessage(const Shared<MessageData>& message) override;
    void ShowProfile();

private:
    Ref<Label> info;
    Ref<Label> fame;
    Ref<Label> requestMessage;
    Shared<RequestJoinGuild> _curData;

    ENGINE_COMPONENT(RequestJoinUI, BaseChatUI, info, fame, requestMessage)
};

/// The member's grade in the player's family, or nothing for someone who has left it.
std::string LocalGradeOf(uint64_t userIndex);

} // namespace ZANTO::Chat
