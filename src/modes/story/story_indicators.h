#pragma once

#include "lobby/armory/indicators.h"

namespace engine {
class Label;
class Picture;
} // namespace engine

/// An episode's locked cover, shown while its spot is still locked.
class ScenarioLock : public Component {
public:
    /// Whether the spot is locked; a spot that the tables lack counts as locked.
    bool SetLock(uint32_t spotMasterID);

private:
    OptionalRef<engine::Picture> textureEpisode;
    OptionalRef<engine::Label> labelEpisode;

    ENGINE_COMPONENT(ScenarioLock, Component, textureEpisode, labelEpisode)
};

/// The story-reward marker: shown while the story box can be opened, and again once it becomes ready.
class ScenarioProgressChecker : public Component {
public:
    void UpdateIcon();
    bool CheckNew() const { return false; }
    static bool ChapterLockCheck(uint32_t Difficulty);

private:
    bool CheckReward();
    static uint32_t GetTimeDuration();
    void OnActivate() override;
    Routine _WaitForReady(DateTime readyTime);

    Ref<SceneObject> objectNew;
    Ref<SceneObject> objectReward;
    std::optional<DateTime> t;

    ENGINE_COMPONENT(ScenarioProgressChecker, Component, objectNew, objectReward)
};

/// A red dot for a story box that is ready or a sponsor day not yet seen.
class StoryAndSponsorIndicator : public BaseIndicator {
public:
    void UpdateIndicator();

private:
    static bool CheckStoryBox();
    bool CheckSponsorLeague() const;
    void OnActivate() override { UpdateIndicator(); }

    bool CheckStory = false;
    bool CheckSponsor = false;
    uint32_t SponsorLeagueUnlockLeagueID = 7;

    ENGINE_COMPONENT(StoryAndSponsorIndicator, BaseIndicator, CheckStory, CheckSponsor, SponsorLeagueUnlockLeagueID)
};

/// A scene's marker; it does nothing.
class ZizoduZidezScenario : public Component {
    ENGINE_COMPONENT(ZizoduZidezScenario, Component)
};
