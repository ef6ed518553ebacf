#pragma once

#include "engine/ui/localization.h"
#include "ui/popup_base.h"

class SpriteGradeArray;
namespace engine {
class Label;
class Widget;
} // namespace engine

struct SimpleInfoPopupData {
    ENGINE_NESTED_ENUM(SimpleInfoType, Warning, Info);

    SimpleInfoType InfoType = SimpleInfoType::Info;
    /// Already localised.
    std::string InfoString;
};
using SimpleInfoType = SimpleInfoPopupData::SimpleInfoType;

/// The toast: a short notice that pops in, stays a moment and floats away. A new one replaces the last.
class SimpleInfoPopup : public PopupBase {
public:
    static void ShowSimpleInfo(std::string infoString, SimpleInfoType infoType = SimpleInfoType::Info);
    /// These take a text key.
    static void ShowInfo(std::string_view key) { ShowSimpleInfo(engine::Localize(key)); }
    static void ShowWarning(std::string_view key) { ShowSimpleInfo(engine::Localize(key), SimpleInfoType::Warning); }

    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnUpdateData(const Any& data) override { _UpdateInfo(data.Get<SimpleInfoPopupData>()); }

private:
    void _UpdateInfo(const SimpleInfoPopupData& info);
    Routine _UpdateAnimation();

    Ref<engine::Label> labelInfo;
    /// On the frame around the label, which is what moves.
    Ref<SpriteGradeArray> spriteGrade;
    float fadeOutOffsetY = 100;
    float timeDuration = 1.5f;
    float fadeInTime = 0.2f;
    float fadeOutTime = 0.5f;
    RoutineHandle _animation;

    ENGINE_COMPONENT(SimpleInfoPopup, PopupBase, labelInfo, spriteGrade, fadeOutOffsetY, timeDuration, fadeInTime,
                     fadeOutTime)
};

/// Shows a fixed toast, for a template's `click`.
class SimpleInfo : public Component {
public:
    void ShowInfo() { SimpleInfoPopup::ShowSimpleInfo(engine::Localize(localString.key), infoType); }

    SimpleInfoType infoType = SimpleInfoType::Warning;
    engine::TextKey localString;

    ENGINE_COMPONENT(SimpleInfo, Component, infoType, localString)
};
