#pragma once

#include "ui/popup_base.h"

namespace engine {
class Picture;
class Tween;
} // namespace engine

/// The picture between pressing start on a story or sponsor battle and the battle's loading page.
class StoryPreLoadingPopup : public PopupBase {
public:
    ENGINE_NESTED_ENUM(StoryPreloadingType, Story, Sponsor);

    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;
    void OnCloseEnter() override { PopupBase::OnCloseEnter(); }
    void Close() override;

private:
    Ref<engine::Picture> texture;
    Ref<engine::Tween> loopingTweener;
    StoryPreloadingType _loadingType = StoryPreloadingType::Story;

    ENGINE_COMPONENT(StoryPreLoadingPopup, PopupBase, texture, loopingTweener)
};
