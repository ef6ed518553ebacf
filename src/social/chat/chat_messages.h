#pragma once

#include "core/prelude.h"

#include <string>

namespace ZANTO::Chat {

/// The kind of a row, as the web API stores it.
ENGINE_ENUM(WASChatType, None, Message, Joined_Family, Request_Join, Refuse_Join, Error_Join, Request_Donation, Kick,
            Left, Promote, Demote, Request_Battle, Open_Battle, Result_Battle);

/// The kind of a message, as the client shows it.
ENGINE_ENUM(CChatType, None, Message, Request_Donation, Request_FriendlyBattle, Opened_FriendlyBattle,
            Result_FriendlyBattle, Request_Join_Guild, System);

namespace DefsChat {
/// The largest number that a badge shows.
inline constexpr int unreadMaxMessageCount = 99;
/// The preference that holds the chat index of the last row the player has seen, as decimal text.
inline constexpr char string_lastUpdatedChatIndex[] = "LastUpdatedChatIndex";
} // namespace DefsChat

/// One row of the family chat.
struct MessageData {
    virtual ~MessageData() = default;

    virtual CChatType ChatType() const { return CChatType::None; }
    virtual bool IsMyMessage() const;

    /// The row's identity and its place in the order.
    uint64_t chatIndex = 0;
    uint64_t userIndex = 0;
    std::string userName;
    uint64_t familyIndex = 0;
    DateTime sentTime;
    bool visible = true;
};

struct CommonChat : MessageData {
    CChatType ChatType() const override { return CChatType::Message; }

    std::string chatMessage;
};

/// A member asks the family for copies of a gun.
struct RequestDonation : MessageData {
    enum class DonationAvailableType {
        Donationable,
        MyRequest,
        LeastOwned,
        LackOfGunCount,
        AlreadyFullDonated,
        DailyDonationLimit
    };

    CChatType ChatType() const override { return CChatType::Request_Donation; }
    /// Whether the player can give a copy now, or why not.
    DonationAvailableType IsDonationable() const;

    uint32_t gunMasterIndex = 0;
    uint32_t totalDonationCount = 0;
    uint32_t recvDonationCount = 0;
    uint32_t donatedCountFromMe = 0;
};

struct RequestFriendlyBattle : MessageData {
    CChatType ChatType() const override { return CChatType::Request_FriendlyBattle; }

    uint32_t fame = 0;
    std::string message;
};

/// A challenge that was accepted. The row's own user is the one who asked: the owner.
struct OpenedFriendlyBattle : MessageData {
    CChatType ChatType() const override { return CChatType::Opened_FriendlyBattle; }

    std::string oppenentName;
    uint64_t oppenent = 0;
};

struct ResultFriendlyBattle : OpenedFriendlyBattle {
    CChatType ChatType() const override { return CChatType::Result_FriendlyBattle; }

    bool isOwnerWin = true;
};

struct RequestJoinGuild : MessageData {
    CChatType ChatType() const override { return CChatType::Request_Join_Guild; }

    uint32_t fame = 0;
    std::string joinMessage;
};

/// A member joined, left, was refused, expelled, promoted or demoted.
struct SystemMessage : MessageData {
    CChatType ChatType() const override { return CChatType::System; }

    Chat::WASChatType WASChatType = Chat::WASChatType::None;
};

/// A row's place in the chat's list. It stays the same while newer copies replace its message, and references to it
/// read as empty once the list has been cleared.
class MessageContainer : public engine::Object {
public:
    explicit MessageContainer(Shared<MessageData> message) : _data(std::move(message)) {}

    const Shared<MessageData>& Data() const { return _data; }
    void SetData(Shared<MessageData> message);
    /// Tells the listeners again, after the message was changed in place.
    void ForceUpdate() { updateCallback.Raise(_data); }

    /// The next older and the next newer row.
    Ref<MessageContainer> Previous() const { return _previous; }
    Ref<MessageContainer> Next() const { return _next; }

    Event<Shared<MessageData>> updateCallback;

private:
    friend class ChatManager;

    Shared<MessageData> _data;
    Ref<MessageContainer> _previous;
    Ref<MessageContainer> _next;
};

} // namespace ZANTO::Chat
