#pragma once

#include "core/feature_link.h"
#include "data/master/defs/defs_scenario.h"

ENGINE_ENUM(TutorialState, NONE, PLAYING, CLEAR);

/// The tutorials as the common layers see them: whether they are on, which one plays and how far the player is.
/// The tutorials' manager answers.
class TutorialLink : public FeatureLink<TutorialLink> {
public:
    /// Takes over the progress from the profile.
    virtual void Init() = 0;
    /// Whether tutorials are on at all, as the settings say.
    virtual bool Active() const = 0;
    virtual bool isPlaying() const = 0;
    virtual TutorialID PlayingTutorialID() const = 0;
    virtual TutorialState GetState(TutorialID id) const = 0;
    /// Whether the player is still within the chain that every new player must go through.
    virtual bool CheckAvailableForced() const = 0;
};
