/*
 * Draws the rows of the chat list for members' texts, system notices and requests to join, along
 * with the label that tells how long ago a text was sent. Each row's UpdateMessage casts the
 * message to the kind it can draw, keeps it in _curData and writes the widgets. A message of
 * another kind is logged and leaves the row as it was. The time label redraws itself every minute
 * while it is active.
 */
#include "social/chat/rows/chat_rows.h"

#include "core/util.h"
#include "net/web/local_user_data.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"

namespace ZANTO::Chat {

ENGINE_REGISTER(BaseChatUI)
ENGINE_REGISTER(SentTimeUI, UpdateSentTime)
ENGINE_REGISTER(CommonChatElement)
ENGINE_REGISTER(CommonChatUI)
ENGINE_REGISTER(SystemMessageUI)
ENGINE_REGISTER(RequestJoinUI, ShowProfile)

namespace {

constexpr float kMinute = 60;

// Gives null after logging when the message is of another kind, so callers have to check.
template <class T>
Shared<T> As(const Shared<MessageData>& message)
{
    Shared<T> typed = message.As<T>();
    if (!typed)
        Debug::LogError("Can't set message data");
    return typed;
}

} // namespace

// Empty for someone who is not, or no longer, in the player's family.
std::string LocalGradeOf(uint64_t userIndex)
{
    const auto member = LocalUserData::Instance()->GetMyFamilyMemberInfo(userIndex);
    return member ? member->LocalGrade() : "";
}

int BaseChatUI::GetItemHeight() const
{
    return static_cast<int>(background->Height());
}

int BaseChatUI::GetItemWidth() const
{
    return static_cast<int>(background->Width());
}

// The callback is optional.
void BaseChatUI::_UpdateData(const Shared<MessageData>& message)
{
    if (updateData)
        updateData(message);
}

// The time since sending.

std::string SentTimeUI::GetSentTimeString(DateTime time)
{
    // Measured against server time, so a wrong clock on the device does not change the text.
    const TimeSpan span = Util::GetServerTime() - time;
    const auto part = [](int value, const char* unit) { return Format("{0}{1}", value, Localize(unit)); };
    // Shows the largest unit and the next one down if that is not zero: 1 day, 3 hours and 20
    // minutes gives days and hours, and exactly 2 hours gives hours alone.
    if (span >= TimeSpan::FromDays(1)) {
        std::string text = part(static_cast<int>(span.TotalDays()), "CODE_DAY");
        if (span.Hours() >= 1)
            text += " " + part(span.Hours(), "CODE_HOUR");
        return text;
    }
    if (span >= TimeSpan::FromHours(1)) {
        std::string text = part(span.Hours(), "CODE_HOUR");
        if (span.Minutes() >= 1)
            text += " " + part(span.Minutes(), "CODE_MIN");
        return text;
    }
    if (span >= TimeSpan::FromMinutes(1))
        return part(span.Minutes(), "CODE_MIN");
    // Under a minute, or with a sent time ahead of the server's, there is no text.
    return "";
}

// The time is stored first because both calls below read it.
void SentTimeUI::SetSentTime(DateTime time)
{
    _sentTime = time;
    UpdateSentTime();
    _StartRefresh();
}

void SentTimeUI::UpdateSentTime()
{
    const std::string text = GetSentTimeString(_sentTime);
    // An empty text stays empty instead of becoming an "ago" with no number.
    sentTime->SetText(text.empty() ? "" : Localize("CODE_Ago", text));
}

// The refresh was cancelled while the label was inactive, so the text is brought up to date before
// it starts again.
void SentTimeUI::OnActivate()
{
    UpdateSentTime();
    _StartRefresh();
}

void SentTimeUI::OnDeactivate()
{
    CancelCall(&SentTimeUI::UpdateSentTime);
}

// Cancels the earlier series first: both SetSentTime and OnActivate come here, and each would
// otherwise add one of its own.
void SentTimeUI::_StartRefresh()
{
    // On the minute boundaries of the sent time.
    CancelCall(&SentTimeUI::UpdateSentTime);
    CallEvery(kMinute - static_cast<float>(_sentTime.Second()), kMinute, &SentTimeUI::UpdateSentTime);
}

// Texts.

int CommonChatElement::SetMessage(const CommonChat& chat, bool isMyMessage)
{
    nick->SetText(isMyMessage ? Localize("Label_Family_You") : chat.userName);
    grade->SetText(LocalGradeOf(chat.userIndex));
    sentTime->SetSentTime(chat.sentTime);
    // What players type shows as typed.
    message->SetMarkup(false);
    nick->SetMarkup(false);
    message->SetText(chat.chatMessage);
    // The height beyond a single line: 60 high with a font size of 20 gives 40. It does not go
    // below 0.
    return static_cast<int>(std::max(0.0f, message->Height() - message->FontSize()));
}

void CommonChatUI::UpdateMessage(const Shared<MessageData>& message)
{
    const Shared<CommonChat> chat = As<CommonChat>(message);
    if (!chat)
        return;
    _curData = chat;
    // The player's own texts use layout 0, a mirrored background and the opposite side offset,
    // which sets them apart from the others'.
    const bool mine = chat->IsMyMessage();
    const Ref<CommonChatElement> layout = messageSelector->Select<CommonChatElement>(mine ? 0 : 1);
    // The row's layout grows with the text; what it adds is the same as the element reports.
    if (layout)
        layout->SetMessage(*chat, mine);
    background->SetFlip(mine ? engine::Flip::Horizontal : engine::Flip::None);
    background->SetColor(mine ? myColor : otherColor);
    GetObject().SetLocalPosition({mine ? pivotOffsetX : -pivotOffsetX, 0, 0});
}

void SystemMessageUI::UpdateMessage(const Shared<MessageData>& message)
{
    const Shared<SystemMessage> system = As<SystemMessage>(message);
    if (!system)
        return;
    _curData = system;
    const std::string& name = system->userName;
    // The first two texts are appended to the name, while the others take the name as an argument,
    // so their translations can place it anywhere.
    switch (system->WASChatType) {
    case WASChatType::Joined_Family:
        background->SetColor(joined);
        content->SetText(name + Localize("Family_Joined"));
        break;
    case WASChatType::Refuse_Join:
        background->SetColor(refuse);
        content->SetText(name + Localize("Family_Refused"));
        break;
    case WASChatType::Kick:
        background->SetColor(kick);
        content->SetText(Localize("Family_Kick", name));
        break;
    case WASChatType::Left:
        background->SetColor(left);
        content->SetText(Localize("Family_Left", name));
        break;
    case WASChatType::Promote:
        background->SetColor(promote);
        content->SetText(Localize("Family_Promote", name));
        break;
    case WASChatType::Demote:
        background->SetColor(demote);
        content->SetText(Localize("Family_Demote", name));
        break;
    // Another kind leaves colour and text as they were.
    default: break;
    }
}

// Keeps the request, because ShowProfile needs its sender later.
void RequestJoinUI::UpdateMessage(const Shared<MessageData>& message)
{
    const Shared<RequestJoinGuild> request = As<RequestJoinGuild>(message);
    if (!request)
        return;
    _curData = request;
    info->SetText(request->userName + Localize("Family_Request_Join_Title"));
    fame->SetText(std::to_string(request->fame));
    requestMessage->SetText(request->joinMessage);
}

// Does nothing until a request has been set; the popup is given the account index of the player
// who wants to join.
void RequestJoinUI::ShowProfile()
{
    if (_curData)
        PopupManager::Open("UserProfilePopup", _curData->userIndex);
}

} // namespace ZANTO::Chat
