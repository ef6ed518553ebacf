#pragma once

#include "ui/popup_base.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

class SkeletalAnimationControllerBase;

/// Which cut-scene to show, and whom to tell when it has ended or been skipped.
struct StoryPopupData {
    StoryPopupData(std::string name, Callback<> endCallback)
        : storyName(std::move(name)), endStoryCallback(std::move(endCallback))
    {
    }

    /// Its name in the bundle "story".
    std::string storyName;
    Callback<> endStoryCallback;
};

/// A story cut-scene over the whole screen, with its captions. Holding skip for a few seconds, or the back key and
/// yes, ends it early. It does not close itself: its end tells the opener, who closes it.
class StoryPopup : public PopupBase {
public:
    static constexpr char InfoPopupKey[] = "StoryCloseInfoPopup";

    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;
    void OnCloseEnd() override;
    void OnEventCustomBackBtn() override;
    /// The skip control is pressed, and released.
    virtual void OnSkipEnter();
    virtual void OnSkipEnd();
    /// Asks whether to skip.
    void OnSkipStory();

    Ref<SkeletalAnimationControllerBase> Controller() const { return _controller; }

private:
    void ProgressControl();
    void LoadResource();
    void LoadStory(const std::string& storyName);
    void _EndStory();
    Routine _HoldToSkip();

    float skipThresholdTime = 3;
    Ref<engine::Sprite> progressSprite;
    Ref<engine::Label> countLabel;
    OptionalRef<SceneObject> storyBackground;
    OptionalRef<SceneObject> skipButton;
    /// The caption, copied from a pool for every line.
    Ref<SceneObject> storyDialogueTemplate;

    Callback<> EndEvent;
    Ref<SkeletalAnimationControllerBase> _controller;
    float _startTime = 0;
    RoutineHandle _progress;
    Ref<SceneObject> _loadedStoryObject;
    bool _preFog = false;
    std::optional<StoryPopupData> _curData;

    ENGINE_COMPONENT(StoryPopup, PopupBase, skipThresholdTime, progressSprite, countLabel, storyBackground, skipButton,
                     storyDialogueTemplate)
};

/// Shows one cut-scene on its own, when its scene starts: for looking at a cut-scene while making it.
class StoryPopupController : public Component {
public:
    void _OnOpenPopup(Ref<PopupBase> popup) { controlledPopup = popup; }

private:
    void OnFirstFrame() override;

    /// Named as the cut-scene.
    Ref<SceneObject> story;
    OptionalRef<PopupBase> controlledPopup;

    ENGINE_COMPONENT(StoryPopupController, Component, story)
};
