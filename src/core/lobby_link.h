#pragma once

#include "core/feature_link.h"

/// The lobby as the zones see it: its queue of dialogs, held while a zone must not be interrupted, and its alarms.
/// The lobby's shell answers.
class LobbyLink : public FeatureLink<LobbyLink> {
public:
    /// Holds the queued dialogs back, or lets them show again.
    virtual void SetNotificationStop(bool value) = 0;
    virtual void CheckNotificationLoginExit() = 0;
    virtual void CheckNotificationBattleExit() = 0;
    virtual void StartAlarmSchedule() = 0;
};
