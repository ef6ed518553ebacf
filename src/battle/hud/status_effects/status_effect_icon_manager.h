#pragma once

#include "core/prelude.h"
#include "engine/ui/tweens.h"

class BaseStatusEffectDesc;
class BaseStatusEffectIcon;
namespace engine {
class Label;
class Slider;
} // namespace engine
namespace ZANTO {
class Player;
}

/// The row of status-effect icons of one watched player on the HP panel, newest first, with the short description that
/// slides in when an effect starts and the crosshair gauge of the effects that count down there.
class StatusEffectIconManager : public Component {
public:
    ENGINE_NESTED_ENUM(DirectionType, Left, Right);

    /// Hides the old player's icons and shows the new one's; none watches nobody. Either way the gauge goes.
    void SetPlayer(const Ref<ZANTO::Player>& player);
    /// Makes the pools of icons and descriptions.
    void OnLoadEnd_Battle();
    /// None for an effect without a row or without an icon.
    Ref<BaseStatusEffectIcon> AddStatusEffectIcon(uint32_t id);
    void RemoveStatusEffectIcon(const Ref<BaseStatusEffectIcon>& icon);
    void ShowStatusEffectDesc(uint32_t id);
    void EnableStatusEffectGauge(bool enable);
    /// The gauge's value and the seconds left, rounded up.
    void SetStatusEffectGaugeParam(float value, float remainTime);

    const std::vector<Ref<BaseStatusEffectIcon>>& Icons() const { return _icons; }

    Ref<SceneObject> statusEffectIconTemplate;
    OptionalRef<SceneObject> statusEffectDescTemplate;
    DirectionType sortDirection = DirectionType::Left;
    float iconWidth = 0;
    OptionalRef<SceneObject> descPivot;
    Ref<SceneObject> iconStartPivot;
    OptionalRef<engine::Slider> statusEffectGauge;
    OptionalRef<engine::Label> statusEffectRemainTime;
    /// Where a description comes in from the one before while earlier ones are still shown, so that they stand side
    /// by side; none lays them all in one place, over one another.
    Vec3 descLineStep{};
    /// Lines to a column; the next line starts a new column `descColumnStep` on. None keeps one column.
    int32_t descLinesPerColumn = 0;
    Vec3 descColumnStep{};

private:
    void RemoveAllStatusEffectIcon();
    static constexpr float kLayoutSeconds = 0.2f;

    void OnCreate() override;
    void OnLateFrame() override;

    void _OnDescFadedIn(const Ref<BaseStatusEffectDesc>& desc);
    /// The place after the last one in use: a new description never comes in over an earlier one, nor where one
    /// will rise past it as it fades out.
    int32_t _TakeDescLine(const Ref<BaseStatusEffectDesc>& desc);
    /// Where the description on `line` rests.
    Vec3 _DescLinePlace(int32_t line) const;
    void _Layout();

    Ref<ZANTO::Player> _ownerPlayer;
    int32_t _iconCount = 0;
    float _signal = 1;
    bool _shouldUpdate = false;
    engine::TweenOptions _optional;
    std::vector<Ref<BaseStatusEffectIcon>> _icons;
    std::vector<Ref<BaseStatusEffectDesc>> _descs;
    /// Every description from its start until it has faded out, each with the place it came in at.
    std::vector<std::pair<Ref<BaseStatusEffectDesc>, int32_t>> _descLines;

    ENGINE_COMPONENT(StatusEffectIconManager, Component, statusEffectIconTemplate, statusEffectDescTemplate,
                     sortDirection, iconWidth, descPivot, iconStartPivot, statusEffectGauge, statusEffectRemainTime,
                     descLineStep, descLinesPerColumn, descColumnStep)
};
