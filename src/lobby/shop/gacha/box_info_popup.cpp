/*
 * Opens on the box it is given and shows the one panel that matches the box's kind. The panel's
 * content comes from its template holder and is filled through the virtual `UpdateBox`.
 */
#include "lobby/shop/gacha/box_info_popup.h"

#include "lobby/shop/gacha/gacha_box.h"

ENGINE_REGISTER(BaseBoxInfo)
ENGINE_REGISTER(StoryBoxInfoTemplate)
ENGINE_REGISTER(PvpBoxInfoTemplate)
ENGINE_REGISTER(SponsorBoxInfoTemplate)
ENGINE_REGISTER(StarBoxInfoTemplate)
ENGINE_REGISTER(BoxInfoPopup)

void BoxInfoPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    const auto* box = data.TryGet<Shared<DefsBox::BaseBoxObject>>();
    // Data of another type leaves `_box` null, so no box of an earlier opening remains.
    _box = box ? *box : nullptr;

    TemplateHolder<BaseBoxInfo>* panels[] = {storyBoxInfo.Get(), pvpBoxInfo.Get(), sponsorBoxInfo.Get(),
                                             starBoxInfo.Get()};
    // All are hidden first, since the last opening may have shown another kind. The optional
    // panels may be absent, which also makes `_PanelOf` return null.
    for (TemplateHolder<BaseBoxInfo>* panel : panels) {
        if (panel)
            panel->GetObject().SetActive(false);
    }
    if (!_box)
        return;
    TemplateHolder<BaseBoxInfo>* panel = _PanelOf(_box->BaseBoxType);
    if (!panel)
        return;
    panel->GetObject().SetActive(true);
    if (const Ref<BaseBoxInfo> info = panel->Instance())
        info->UpdateBox(_box);
}

TemplateHolder<BaseBoxInfo>* BoxInfoPopup::_PanelOf(DefsBox::BoxType type)
{
    using enum DefsBox::BoxType;
    switch (type) {
    case StoryBox: return storyBoxInfo.Get();
    case PvpBox: return pvpBoxInfo.Get();
    case SponsorBox: return sponsorBoxInfo.Get();
    case StarBox: return starBoxInfo.Get();
    default: return nullptr;
    }
}
