#pragma once

#include "core/prelude.h"

/// Tells the battle's network controllers that the web replies they wait for have arrived.
struct WASServerReceiver {
    /// The matchmaking server's address is known.
    static inline GlobalEvent<> RcvWASMatchReply;
    static void WASMatchReply() { RcvWASMatchReply.Raise(); }

    /// The opponent's profile is in `EnemyUserData`.
    static inline GlobalEvent<> RcvWASGetUserInfoDelegate;
    static void WASGetUserInfo() { RcvWASGetUserInfoDelegate.Raise(); }

    /// The same for an AI opponent.
    static inline GlobalEvent<> RcvWASGetAIBotInfo;
    static void WASGetAIBotInfo() { RcvWASGetAIBotInfo.Raise(); }
};
