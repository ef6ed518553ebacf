#pragma once

#include "data/master/defs/defs_box.h"
#include "ui/popup_base.h"
#include "ui/template_holder.h"
#include "ui/widgets.h"

class GachaBoxMakerTemplate;
class PvpBoxInfo;
class StoryBoxInfo;
class SponsorBoxInfo;
class StarBoxInfo;

/// The base of the panels that tell what a box of one kind holds.
class BaseBoxInfo : public Component {
public:
    virtual void UpdateBox(const Shared<DefsBox::BaseBoxObject>& /*box*/) {}

protected:
    OptionalRef<Label> boxName;
    Ref<GachaBoxMakerTemplate> boxMaker;

    ENGINE_COMPONENT(BaseBoxInfo, Component, boxName, boxMaker)
};

class StoryBoxInfoTemplate : public TemplateHolder<BaseBoxInfo> {
    ENGINE_COMPONENT(StoryBoxInfoTemplate, TemplateHolder)
};
class PvpBoxInfoTemplate : public TemplateHolder<BaseBoxInfo> {
    ENGINE_COMPONENT(PvpBoxInfoTemplate, TemplateHolder)
};
class SponsorBoxInfoTemplate : public TemplateHolder<BaseBoxInfo> {
    ENGINE_COMPONENT(SponsorBoxInfoTemplate, TemplateHolder)
};
class StarBoxInfoTemplate : public TemplateHolder<BaseBoxInfo> {
    ENGINE_COMPONENT(StarBoxInfoTemplate, TemplateHolder)
};

/// What a box holds before it is opened, on the panel of its kind. Opened with a `Shared<BaseBoxObject>`.
class BoxInfoPopup : public PopupBase {
public:
    const Shared<DefsBox::BaseBoxObject>& Box() const { return _box; }

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    TemplateHolder<BaseBoxInfo>* _PanelOf(DefsBox::BoxType type);

    Ref<StoryBoxInfoTemplate> storyBoxInfo;
    Ref<PvpBoxInfoTemplate> pvpBoxInfo;
    OptionalRef<SponsorBoxInfoTemplate> sponsorBoxInfo;
    OptionalRef<StarBoxInfoTemplate> starBoxInfo;
    Shared<DefsBox::BaseBoxObject> _box;

    ENGINE_COMPONENT(BoxInfoPopup, PopupBase, storyBoxInfo, pvpBoxInfo, sponsorBoxInfo, starBoxInfo)
};
