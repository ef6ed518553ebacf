#pragma once

#include "ui/popup_base.h"

class CustomTextureSlider;
class LoadingPlayerUI;
namespace engine {
class Label;
class Picture;
class Slider;
} // namespace engine

struct LoadingPagePopupData {
    /// The scene or map whose page is shown.
    std::string imageName;
};

/// The screen between two scenes: a picture, a tip, the scene manager's progress and, before a battle, the players.
class LoadingPagePopup : public PopupBase {
public:
    /// Starts decoding the pictures that the page of that scene may show, for a load that is on its way: the frame
    /// that opens the page then takes its picture ready.
    static void PreparePictures(const std::string& sceneName);

    float LoadingProgressValue() const;

    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;
    void OnCloseEnter() override;
    void OnCloseEnd() override;

    OptionalRef<LoadingPlayerUI> loadingPlayerUI;

private:
    void LoadImage(const std::string& imageName);
    void OnFrame() override;
    void _ShowTip(const std::string& name);
    void _ShowProgress(float progress);

    Ref<engine::Picture> loadingImage;
    Ref<engine::Slider> loadingProgress;
    Ref<engine::Label> labelProgress;
    Ref<engine::Label> labelSceneName;
    Ref<SceneObject> pivotTip;
    /// Stripes over the bar that move along as it fills.
    OptionalRef<CustomTextureSlider> progressStripes;
    Ref<SceneObject> _loadedTip;

    ENGINE_COMPONENT(LoadingPagePopup, PopupBase, loadingImage, loadingProgress, labelProgress, labelSceneName,
                     pivotTip, loadingPlayerUI, progressStripes)
};
