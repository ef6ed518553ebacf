#pragma once

#include "core/prelude.h"

class MatchTestData;

/// A switch for trying a match against the computer from a test scene: with a match id or local match data set, and
/// the left Control key held, it asks the web API for a bot and says that the test is on. Its object starts inactive.
class PVETest : public Component {
public:
    /// True when the bot has been asked for; false without a match, or without the key held.
    bool StartAITestPlay();
    bool GetEnableTest() const { return enableTest; }

    bool enableTest = false;
    int32_t matchID = 0;
    OptionalRef<MatchTestData> localMatchData;

private:
    void OnCreate() override;

    ENGINE_COMPONENT(PVETest, Component, enableTest, matchID, localMatchData)
};
