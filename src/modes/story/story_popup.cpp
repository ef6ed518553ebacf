/*
 * Plays a cut-scene prefab from the story bundle inside a popup and lets the player cut it short.
 * Opening loads the prefab and finds its controller, and playback starts only once the popup is
 * fully open. The controller's end event, a skip held long enough and a confirmed question all
 * lead to _EndStory, which tells the opener or, without one, closes the popup. Closing gives back
 * what opening took: the caption pool, the loaded object, its asset and the scene's fog setting.
 */
#include "modes/story/story_popup.h"

#include "core/ceo.h"
#include "core/debug.h"
#include "core/object_pool.h"
#include "data/assets/resource_manager.h"
#include "data/master/tables/csv_manager.h"
#include "engine/render/environment.h"
#include "modes/story/skeletal_animation_controller.h"
#include "ui/info_popup.h"
#include "ui/popup_manager.h"
#include "ui/widgets.h"

#include <cmath>

ENGINE_REGISTER(StoryPopup, OnSkipEnter, OnSkipEnd, OnSkipStory)
ENGINE_REGISTER(StoryPopupController)

namespace {

constexpr char kStoryBundle[] = "story";
constexpr int kCaptionPoolSize = 5;

} // namespace

void StoryPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    const StoryPopupData& story = data.Get<StoryPopupData>();
    _curData = story;
    EndEvent = story.endStoryCallback;
    LoadResource();
    LoadStory(story.storyName);
    engine::Ambience& ambience = engine::Environment::OfScene();
    // Fog belongs to the scene and not to the popup, so the old setting is kept for OnCloseEnd to
    // put back.
    _preFog = ambience.fog;
    ambience.fog = false;
    if (_controller) {
        _controller->Init();
        _controller->endEvent.Add(this, &StoryPopup::_EndStory);
    }
    countLabel->SetActive(false);
    progressSprite->SetFillAmount(0);
    PopupBase::OnOpenEnter(data, open);
}

void StoryPopup::LoadResource()
{
    const Ref<zqObjectPoolManager> pools = zqObjectPoolManager::Instance();
    if (!pools->IsAlreadyPool(storyDialogueTemplate)) {
        pools->CreateUIPool(storyDialogueTemplate, Ref<SceneObject>{GetObject()},
                            ObjectPoolData{.initSize = kCaptionPoolSize, .increasement = true, .increasementSize = 1});
    }
}

void StoryPopup::LoadStory(const std::string& storyName)
{
    // Cleared first, so that a failed load leaves no controller behind. OnOpenEnd takes that as a
    // sign to end the cut-scene.
    _controller = nullptr;
    const Ref<SceneObject> original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        kStoryBundle, storyName, LoadedAssetType::OutGameAsset);
    if (!original) {
        // Nothing to play: the cut-scene is over as soon as it has opened.
        Debug::LogErrorFormat("There is no cut-scene {0}", storyName);
        return;
    }
    _loadedStoryObject = engine::Instantiate(original, Ref<SceneObject>{GetObject()});
    _loadedStoryObject->ResetLocalTransform();
    _controller = _loadedStoryObject->GetComponentInChildren<SkeletalAnimationControllerBase>(true);
    if (!_controller) {
        Debug::LogErrorFormat("The cut-scene {0} has no controller", storyName);
        return;
    }
    _controller->dialogueTemplate = storyDialogueTemplate;
}

void StoryPopup::OnOpenEnd()
{
    PopupBase::OnOpenEnd();
    if (_controller)
        _controller->Play();
    else
        _EndStory();
}

void StoryPopup::_EndStory()
{
    // Whoever asked for an end handler closes the popup there; without one nobody would, and it would stay for good.
    if (EndEvent)
        EndEvent();
    else
        Close();
}

void StoryPopup::OnSkipEnter()
{
    ProgressControl();
}

void StoryPopup::ProgressControl()
{
    // A second press replaces the running countdown, so two of them never fill the bar together.
    _progress.Stop();
    _progress = StartRoutine(_HoldToSkip());
}

Routine StoryPopup::_HoldToSkip()
{
    countLabel->SetActive(true);
    _startTime = engine::Time::RealNow();
    while (true) {
        // Measured in real time, so the game's time scale does not change how long to hold. With a
        // threshold of 3 seconds, 0.6 seconds held fills a fifth of the bar, and the label shows
        // 2, rounded from 2.4.
        const float held = engine::Time::RealNow() - _startTime;
        const float fill = std::clamp(held / skipThresholdTime, 0.0f, 1.0f);
        progressSprite->SetFillAmount(fill);
        countLabel->SetText(std::to_string(int(std::nearbyint(skipThresholdTime - held))));
        if (fill >= 1)
            break;
        co_await engine::NextFrame{};
    }
    _EndStory();
}

void StoryPopup::OnSkipEnd()
{
    _progress.Stop();
    progressSprite->SetFillAmount(0);
    countLabel->SetActive(false);
}

void StoryPopup::OnEventCustomBackBtn()
{
    PopupBase::OnEventCustomBackBtn();
    OnSkipStory();
}

void StoryPopup::OnSkipStory()
{
    // Keeps a repeated press of the back key from stacking a second question on the first.
    if (PopupManager::IsOpendPopup("InfoPopup"))
        return;
    PopupManager::Open<InfoPopup>(InfoPopupData(InfoPopupKey, InfoPopupType::YES_NO, Localize("Info_Skip_Story"),
                                                {this, &StoryPopup::_EndStory}));
}

void StoryPopup::OnCloseEnd()
{
    _progress.Stop();
    zqObjectPoolManager::Instance()->ClearPool(storyDialogueTemplate);
    // The object goes before its asset is unloaded, as it was made from that asset.
    if (_loadedStoryObject)
        _loadedStoryObject->DestroyNow();
    _loadedStoryObject = nullptr;
    if (_curData)
        ResourceManager::Instance()->UnloadAsset(kStoryBundle, _curData->storyName);
    _controller = nullptr;
    engine::Environment::OfScene().fog = _preFog;
    // The cut-scene may end by itself while the skip question is still open. Left there, its yes
    // would call into a popup that has already closed.
    if (const Ref<PopupBase> question = PopupManager::TryFindInfoPopup(InfoPopupKey))
        question->Close();
    PopupBase::OnCloseEnd();
}

void StoryPopupController::OnFirstFrame()
{
    CSVManager::Instance()->LoadStoryDialogue();
    // The empty end handler makes _EndStory close the popup itself.
    PopupManager::Open<StoryPopup>(StoryPopupData(story->name, {}), {this, &StoryPopupController::_OnOpenPopup});
}
