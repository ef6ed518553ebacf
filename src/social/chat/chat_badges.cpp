/*
 * Decides when the chat badges show a dot or a count of new rows. Activation clears the badge,
 * subscribes to new messages and family points, and then shows the dot at once or plans a call of
 * _ShowRedDot for the time when a donation or the shop opens again. Deactivation undoes both.
 * FamilyChatChecker reuses these checks, but without a family it only clears the badge.
 */
#include "social/chat/chat_badges.h"

#include "core/radio_station.h"
#include "core/util.h"
#include "data/assets/zanto_player_prefs.h"
#include "engine/base/text.h"
#include "net/web/local_user_data.h"
#include "social/chat/chat_manager.h"
#include "social/family/donations/donation_red_dot.h"
#include "social/family/shop/family_shop_tab.h"

namespace ZANTO::Chat {

ENGINE_REGISTER(ChatTabRedDot)
ENGINE_REGISTER(FamilyChatChecker)

namespace {

float SecondsUntil(DateTime time)
{
    return static_cast<float>((time - Util::GetServerTime()).TotalSeconds());
}

} // namespace

int ChatTabRedDot::_CheckNewMessageCount()
{
    const ChatManager& store = *ChatManager::Instance();
    const int count = store.MessageCount();
    const std::string stored = ZantoPlayerPrefs::GetString(DefsChat::string_lastUpdatedChatIndex);
    // No readable index means that nothing was seen yet, so the whole store counts as new.
    const std::optional<uint64_t> seen = engine::ParseNumber<uint64_t>(stored);
    if (!seen)
        return count;
    const ChatManager::Row first = store.FirstMessage();
    const ChatManager::Row last = store.GetAvailableLastMessage();
    if (!first || !last)
        return count;
    if (*seen >= last->Data()->chatIndex)
        return 0;
    // The seen row may have been older than the store, or gone from it: count what is newer than it.
    int newer = 0;
    // Walks from the newest row back to the one last seen, and skips hidden rows. With 10 seen and
    // rows 11, 12 (hidden) and 13 after it, the count is 2.
    for (ChatManager::Row row = store.LastMessage(); row && row->Data()->chatIndex > *seen; row = row->Previous())
        newer += row->Data()->visible ? 1 : 0;
    return newer;
}

void ChatTabRedDot::OnActivate()
{
    _AddListeners();
    _EnableDot(false);
    _SetNewCount(0);
    _CheckRequestDonation();
    _CheckFamilyDonation(false);
}

void ChatTabRedDot::OnDeactivate()
{
    _RemoveListeners();
    // A dot planned for later must not appear on a badge that is switched off.
    CancelCall(&ChatTabRedDot::_ShowRedDot);
}

void ChatTabRedDot::_AddListeners()
{
    // The flag changes in the same step as the test, so a second call cannot subscribe twice, and
    // _RemoveListeners may run when nothing was added, as for a player without a family.
    if (std::exchange(_listening, true))
        return;
    ChatManager::Instance()->updatedMessageCallback.Add(this, &ChatTabRedDot::_CheckNewMessage);
    RadioStation::OnFamilyPointUpdated.Add(this, &ChatTabRedDot::_CheckFamilyDonation);
}

void ChatTabRedDot::_RemoveListeners()
{
    if (!std::exchange(_listening, false))
        return;
    ChatManager::Instance()->updatedMessageCallback.Remove(this, &ChatTabRedDot::_CheckNewMessage);
    RadioStation::OnFamilyPointUpdated.Remove(this, &ChatTabRedDot::_CheckFamilyDonation);
}

void ChatTabRedDot::_CheckNewMessage()
{
    _SetNewCount(_CheckNewMessageCount());
}

void ChatTabRedDot::_CheckRequestDonation()
{
    const float left = SecondsUntil(LocalUserData::Instance()->family_donation_request_datetime);
    if (left <= 0)
        _ShowRedDot();
    else
        CallAfter(left, &ChatTabRedDot::_ShowRedDot);
}

void ChatTabRedDot::_CheckFamilyDonation(bool)
{
    using Family::FamilyDonationRedDot;
    using State = Family::FamilyDonationRedDotState;
    const State state = FamilyDonationRedDot::CheckAvailableFamilyDonation(*LocalUserData::Instance());
    if (state == State::RedDotAvailable) {
        _ShowRedDot();
    } else if (state == State::FullDonated) {
        // Nothing more can be given today: the dot is planned for the next day by the server's
        // clock.
        const DateTime next = FamilyDonationRedDot::GetNextDay();
        if (next > Util::GetServerTime())
            CallAfter(SecondsUntil(next), &ChatTabRedDot::_ShowRedDot);
    }
}

void FamilyChatChecker::OnActivate()
{
    _EnableDot(false);
    _SetNewCount(0);
    if (!LocalUserData::Instance()->family)
        return;
    _AddListeners();
    _CheckRequestDonation();
    _CheckFamilyDonation(true);
    _CheckFamilyShopRefresh();
    _CheckNewMessage();
}

void FamilyChatChecker::_CheckFamilyShopRefresh()
{
    const std::optional<DateTime> last = Family::FamilyShopLastUpdateTime();
    if (!last || Util::GetServerTime() - *last >= TimeSpan::FromDays(1)) {
        _ShowRedDot();
        return;
    }
    // Updated at 20:00 and checked at 23:00, the shop gets its dot in 3600 seconds, at the
    // midnight after the last update.
    CallAfter(SecondsUntil(last->Date().AddDays(1)), &FamilyChatChecker::_ShowRedDot);
}

} // namespace ZANTO::Chat
