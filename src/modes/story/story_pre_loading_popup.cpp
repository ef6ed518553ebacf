/*
 * Shows a loading picture with a looping animation while a battle is being prepared. The type
 * given at opening picks the picture, the animation starts once the popup is open, and a cancelled
 * match closes it.
 */
#include "modes/story/story_pre_loading_popup.h"

#include "core/radio_station.h"
#include "data/assets/resource_manager.h"
#include "engine/ui/tween.h"
#include "ui/widgets.h"

ENGINE_REGISTER(StoryPreLoadingPopup)

void StoryPreLoadingPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    _loadingType = data.Get<StoryPreloadingType>();
    // The type's name is part of the texture's name: Story gives Slide_Story.
    texture->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
        "ui_loading", Format("Slide_{0}", engine::EnumName(_loadingType)), LoadedAssetType::LoadingAsset));
    // Removed before it is added, so opening again leaves one subscription; Close takes it away.
    RadioStation::OnMatchCanceled.Remove(this, &StoryPreLoadingPopup::Close);
    RadioStation::OnMatchCanceled.Add(this, &StoryPreLoadingPopup::Close);
    PopupBase::OnOpenEnter(data, open);
}

void StoryPreLoadingPopup::OnOpenEnd()
{
    PopupBase::OnOpenEnd();
    loopingTweener->GetObject().SetActive(true);
    loopingTweener->ignoreTimeScale = true;
    loopingTweener->SetEnabled(true);
    loopingTweener->ResetToBeginning();
    loopingTweener->PlayForward();
}

void StoryPreLoadingPopup::Close()
{
    RadioStation::OnMatchCanceled.Remove(this, &StoryPreLoadingPopup::Close);
    loopingTweener->ignoreTimeScale = true;
    loopingTweener->SetEnabled(false);
    loopingTweener->ResetToBeginning();
    PopupBase::Close();
}
