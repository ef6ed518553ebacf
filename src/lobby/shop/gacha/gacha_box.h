#pragma once

#include "data/master/defs/defs_box.h"
#include "ui/template_holder.h"
#include "ui/widgets.h"

class BoxGuaranteeTemplate;
class RenderTarget;
namespace engine {
class Animator;
class Camera;
} // namespace engine

/// A box model: its animator's triggers, and how long its openings take.
class GachaBox : public Component {
public:
    void PlayAppear() { _Fire("TrigAppear"); }
    void PlayBoxOpen() { _Fire("TrigOpen"); }
    void PlayReopen() { _Fire("TrigReopen"); }
    /// Cuts the first opening short.
    void PlayAppearSkip() { _Fire("TrigSkip"); }
    void PlayDisappear() { _Fire("TrigDisappear"); }
    void PlayBoxIdle() { _Fire("TrigIdle"); }
    /// Shut and still, as a box with nothing to take yet.
    void StopAnimation() { _Fire("TrigEmpty"); }

    float timeForOpen = 1.5f;
    float timeForReopen = 0.6f;
    float timeForOpenSkipRewardDelay = 0.3f;

private:
    void _Fire(std::string_view trigger);

    Ref<engine::Animator> animator;

    ENGINE_COMPONENT(GachaBox, Component, timeForOpen, timeForReopen, timeForOpenSkipRewardDelay, animator)
};

/// Builds the model of a box kind and shows it in its picture, with the box's name and, for a PvP box, what it
/// guarantees. The model stands on a stage of its own, away from the hideout, that a camera films into the picture.
class GachaBoxMaker : public Component {
public:
    /// Replaces the model. None, or an index without a model, shows no box.
    void CreateGachaBox(DefsBox::BoxType boxType, uint32_t boxIdx);
    void CreateGachaBox(const DefsBox::BaseBoxObject& box) { CreateGachaBox(box.BaseBoxType, box.BoxIndex); }
    Ref<GachaBox> LoadedBox() const { return loadedBox; }
    DefsBox::BoxType LoadedBoxType() const { return _boxType; }

    void ShowBoxNameEnable(bool enable, std::string name = {});
    /// Only a PvP box guarantees anything; other kinds leave the panel as it was.
    void ShowGuaranteeEnable(bool enable, uint32_t epicCount = 0, uint32_t rareCount = 0);
    void SetLeagueInfo(uint32_t leagueID);

    /// How far apart the stages of two makers stand, so that no camera sees another's box.
    static constexpr float kStageSpacing = 40;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    const std::vector<Ref<GachaBox>>* _ModelsOf(DefsBox::BoxType boxType) const;

    std::vector<Ref<GachaBox>> storyBoxes;
    std::vector<Ref<GachaBox>> pvpBoxes;
    std::vector<Ref<GachaBox>> sponsorBoxes;
    std::vector<Ref<GachaBox>> starBoxes;
    std::vector<Ref<GachaBox>> gunBoxes;
    std::vector<Ref<GachaBox>> memberBoxes;
    /// The stage with its camera and lights; the model goes under `boxPivot`.
    Ref<SceneObject> stage;
    Ref<SceneObject> boxPivot;
    Ref<engine::Camera> boxCamera;
    Ref<Picture> boxView;
    OptionalRef<SceneObject> boxNameObject;
    OptionalRef<Label> boxNameLabel;
    OptionalRef<Label> leagueNameLabel;
    OptionalRef<BoxGuaranteeTemplate> guaranteeTemplate;

    OptionalRef<GachaBox> loadedBox;
    DefsBox::BoxType _boxType = DefsBox::BoxType::None;
    Shared<RenderTarget> _view;

    ENGINE_COMPONENT(GachaBoxMaker, Component, storyBoxes, pvpBoxes, sponsorBoxes, starBoxes, gunBoxes, memberBoxes,
                     stage, boxPivot, boxCamera, boxView, boxNameObject, boxNameLabel, leagueNameLabel,
                     guaranteeTemplate)
};

class GachaBoxMakerTemplate : public TemplateHolder<GachaBoxMaker> {
    ENGINE_COMPONENT(GachaBoxMakerTemplate, TemplateHolder)
};

/// A box kind and model, as some screens keep them.
struct GachaBoxData {
    DefsBox::BoxType gachaBoxType = DefsBox::BoxType::None;
    uint32_t gachaBoxID = 0;
};

/// A box model and the box it stands for, as some screens pair them.
struct GachaBoxLinker {
    Shared<DefsBox::BaseBoxObject> boxType;
    OptionalRef<GachaBox> gachaBox;
};
