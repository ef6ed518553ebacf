#pragma once

#include "engine/anim/animation_set.h"
#include "engine/scene/component.h"

namespace engine {

/// An animated property as found under one animator, with the value that it had at rest.
class PropertyBinding {
public:
    /// Throws DataError when the object or the field is missing, or the field is nothing that a curve can set.
    PropertyBinding(SceneObject& root, const AnimatedProperty& property);

    Vec4 Rest() const { return _rest; }
    /// Does nothing once the object is gone.
    void Write(Vec4 value) const;

private:
    enum class Kind { Position, Offset, Rotation, Scale, Active, Enabled, Floats, Flag };

    void _BindField(const std::string& written);
    /// FromEuler of the angles, kept from the last write.
    Quat _Turn(Vec3 angles) const;

    Kind _kind = Kind::Floats;
    Ref<SceneObject> _object;
    Ref<Component> _component;
    const Field* _field = nullptr;
    Vec4 _rest;
    Vec3 _origin;
    /// The angles last written to a rotation and the turn made of them: a bone that a clip holds still is written the
    /// same angles frame after frame.
    mutable bool _turned = false;
    mutable Vec3 _lastAngles{};
    mutable Quat _lastTurn{};
};

} // namespace engine
