/*
 * Shows text in a bubble at the touch, builds the lines of a stat's text, and fills the tutorial's
 * tip of picture and words. The bubble is a popup: a Tooltip hands its text to PopupManager when
 * pressed, and the popup lays itself out while hidden and becomes visible once its opening has
 * ended. Release closes it again, whether that comes before or after the popup has opened.
 */
#include "ui/tooltip.h"

#include "data/assets/resource_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_root.h"
#include "ui/popup_manager.h"
#include "ui/widget_extension.h"

ENGINE_REGISTER(TooltipPopup);
ENGINE_REGISTER(Tooltip);
ENGINE_REGISTER(UICustomToolTip);

void TooltipPopup::Show(std::string text, const SceneObject& widget)
{
    PopupManager::Open<TooltipPopup>(TooltipPopupData{.desc = std::move(text), .position = widget.Position()});
}

void TooltipPopup::Hide()
{
    PopupManager::Close<TooltipPopup>();
}

void TooltipPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // Stays hidden until OnOpenEnd, so the bubble is not seen at the place and with the text of an
    // earlier opening.
    objectTooltipRoot->SetActive(false);
    _UpdateUI(data.Get<TooltipPopupData>());
    PopupBase::OnOpenEnter(data, open);
}

void TooltipPopup::_UpdateUI(const TooltipPopupData& data)
{
    using engine::Pivot;
    description->SetText(data.desc);
    const Ref<engine::Camera> camera = GetComponentInParent<engine::UIRoot>()->GetCamera();
    // Only x and y are taken from the touch; the depth comes from the widget in the next line.
    const Vec2 touch{camera->ScreenToWorld({engine::TouchRouter::Current().position, 0})};
    objectTooltipRoot->SetPosition({touch, data.position.z});

    // Read after the root has moved to the touch: the signs tell on which side of its parent's
    // origin the touch lies.
    const bool isLeft = objectTooltipRoot->LocalPosition().x < 0;
    const bool isLow = objectTooltipRoot->LocalPosition().y < 0;
    SceneObject& bubble = objectTooltipRoot->Child(0);
    // The corner nearest the touch becomes the pivot. A touch at the lower left takes BottomLeft,
    // and an offset of (-30, 40) becomes (30, 40), up and to the right. Taking the absolute value
    // first drops the signs that an earlier opening left behind.
    Widget::Of(bubble)->SetPivot(isLow ? (isLeft ? Pivot::BottomLeft : Pivot::BottomRight)
                                       : (isLeft ? Pivot::TopLeft : Pivot::TopRight));
    bubble.SetLocalPosition(glm::abs(bubble.LocalPosition()) * Vec3{isLeft ? 1 : -1, isLow ? 1 : -1, 1});
}

StatTooltipText::StatTooltipText(std::string statName)
    : _statName{std::move(statName)},
      _text{Localize("Label_ToolTip_Stat_Name_Color") + _statName + Localize("Label_ToolTip_Stat_Value_Color")}
{
}

StatTooltipText& StatTooltipText::Level(const std::string& owner, uint32_t level, const engine::FormatArgument& value,
                                        std::string_view format)
{
    _text += "\n" + Localize("Label_ToolTip_Stat_Level", owner, level, _statName, FormatValue(value, format));
    return *this;
}

bool BonusShows(float value, std::string_view format)
{
    // Comparing the written figures makes the test follow the format: 0.3 under "N0" reads like
    // zero and does not show, while a format with one decimal lets it through.
    return value > 0 && FormatValue(value, format) != FormatValue(0.0f, format);
}

StatTooltipText& StatTooltipText::Bonus(const char* key, float value, std::string_view format)
{
    if (BonusShows(value, format))
        _text += "\n" + Localize(key, FormatValue(value, format));
    return *this;
}

std::string StatTooltipText::Text(const char* description) const
{
    return description ? _text + "\n\n" + Localize(description) : _text;
}

void Tooltip::OnPress(bool down)
{
    // Stores the new state and drops a repeat. OnDeactivate also comes through here, so a widget
    // that is not held closes nobody's tooltip.
    if (std::exchange(_held, down) == down)
        return;
    // Opening waits its turn in the queue, and the finger may be gone by then.
    if (down)
        PopupManager::Open<TooltipPopup>(TooltipPopupData{Localize(localizationKey.key), GetObject().Position()},
                                         {this, &Tooltip::_CloseUnlessHeld});
    else
        _CloseUnlessHeld();
}

void Tooltip::_CloseUnlessHeld()
{
    // Runs on release and as the callback given to Open. A release while the popup still waits
    // finds nothing to close; the callback then sees `_held` false and closes it.
    if (!_held && PopupManager::IsOpendPopup<TooltipPopup>())
        PopupManager::Close<TooltipPopup>();
}

void UICustomToolTip::Init(const std::string& textureName, const std::string& stringid,
                           const std::string& /*audioName*/)
{
    // A tip of words alone names no picture.
    if (const auto picture = textureName.empty()
                                 ? nullptr
                                 : ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
                                       "tutorial", textureName, LoadedAssetType::CommonAsset)) {
        texture->SetTexture(picture);
        // Texture and height must both be set before ResetAspect, which reads them to work out the
        // width: 200 by 100 pixels at height 160 gives width 320.
        texture->SetHeight(static_cast<float>(tex_height));
        UIWidgetExtension::ResetAspect(*texture, AspectSource::BasedOnHeight);
    }
    // With no picture at all its place is left out, or its gap would push the words below the bubble's middle.
    texture->GetObject().SetActive(static_cast<bool>(texture->GetTexture()));
    label->SetKey(stringid);
    _Silence();
}

void UICustomToolTip::_Silence()
{
    if (audioSource)
        audioSource->Stop();
}
