#pragma once

#include "core/feature_link.h"

/// The chat as the application's root sees it: its connection, which the root keeps up, cuts when the account is in
/// use elsewhere and rejoins after the background, and the chat's start once the family's server is known. The
/// chat answers.
class ChatLink : public FeatureLink<ChatLink> {
public:
    virtual bool IsConnected() const = 0;
    virtual void Connect() = 0;
    virtual void Disconnect(bool reconnetable) = 0;
    /// Starts the chat, once the family's server has been named.
    virtual void Init() = 0;
};
