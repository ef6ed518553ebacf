#pragma once

#include "engine/ui/container.h"

namespace engine {

ENGINE_ENUM(Movement, Horizontal, Vertical, Unrestricted);

/// A column (or with Horizontal a row) that may be longer than itself. It clips, follows drags anywhere in it and
/// the wheel, glides on, and springs back from its ends. Disabling the component stops the player scrolling it.
class ScrollView : public Panel {
public:
    ScrollView();

    Movement GetMovement() const { return movement; }

    /// How far it is scrolled from its start, in units to the right and downwards.
    Vec2 Offset() const { return _offset; }
    /// Stays within the content, and ends any spring or glide.
    void SetOffset(Vec2 offset);
    /// The offset at the far end.
    Vec2 MaxOffset() const;
    void ResetPosition() { SetOffset({}); }
    /// 0 is the start and 1 the far end.
    void SetDragAmount(Vec2 share) { SetOffset(MaxOffset() * share); }
    /// The offset that puts a widget of the content at the start (0), in the middle (0.5) or at the end (1).
    Vec2 OffsetOf(const Widget& content, float where = 0.5f) const;

    /// Moves the content by so much, y up, as a drag would but at once.
    void MoveContent(Vec2 by) { _MoveTo(_offset + Vec2{-by.x, by.y}); }

    /// Keeps the content in view, springing back from its ends (the default), or lets it go wherever it is moved, for
    /// content that its owner extends as it goes.
    void SetRestrictWithinPanel(bool restrict) { restrictWithinPanel = restrict; }
    /// For content that its owner places rather than the layout: the offsets between which it is in view, in place of
    /// those that the content's size gives.
    void SetContentLimits(Vec2 least, Vec2 most) { _limits = {least, glm::max(least, most)}; }

    /// Eases to an offset; the stronger the faster. `arrived` is dropped when the spring is cut short.
    void SpringTo(Vec2 offset, float strength = 8, const Callback<>& arrived = {});
    void StopSpring();
    bool IsMoving() const { return _target || _velocity != Vec2{} || _held; }

    // For the touch router. Movements are in units, y up.
    bool Follows(Vec2 drag) const;
    void Pull(Vec2 drag);
    void LetGo() { _held = false; }
    void StopGliding() { _velocity = {}; }
    void Wheel(float notches);

    Event<> moved;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void Draw(Painter& painter) override;
    bool Scrolls(int axis) const override;
    Vec2 ScrollShift() const override { return _offset; }

private:
    Vec2 _Clamped(Vec2 offset) const;
    void _MoveTo(Vec2 offset);
    void _Spring(float seconds);

    Movement movement = Movement::Vertical;
    /// Of the thin bar that shows where the view is.
    Color barColor{1, 1, 1, 0.2f};
    bool restrictWithinPanel = true;

    struct Limits {
        Vec2 least;
        Vec2 most;
    };
    std::optional<Limits> _limits;
    Vec2 _offset{};
    Vec2 _velocity{};
    Vec2 _pulled{};
    bool _held = false;
    std::optional<Vec2> _target;
    float _strength = 0;
    Callback<> _arrived;

    ENGINE_COMPONENT(ScrollView, Panel, movement, barColor, restrictWithinPanel)
};

} // namespace engine
