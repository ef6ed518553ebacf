/*
 * Ties an animated property's name to a place in the scene and writes values there. The
 * constructor finds the object once, settles on a kind and records the value at rest; names that
 * are not the object's own are looked up among its components' fields. Writing then only switches
 * on the kind, with no search through the scene. Object properties and `enabled` go through
 * setters, while other fields are written straight into memory.
 */
#include "engine/anim/property_binding.h"

#include "engine/base/format.h"
#include "engine/ui/layout.h"
#include "engine/ui/widget.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace engine {
namespace {

/// The fields of a widget that only its drawing reads. Any other field that a clip writes may change the layout.
bool IsDrawnOnly(std::string_view field)
{
    // Leaving a field out costs a needless layout; listing one that the layout does read would
    // leave the layout stale.
    constexpr std::array<std::string_view, 3> kDrawnOnly{"color", "alpha", "depth"};
    return std::ranges::find(kDrawnOnly, field) != kDrawnOnly.end();
}

Ref<SceneObject> FindTarget(SceneObject& root, const std::string& target)
{
    if (target.empty())
        return root;
    // The target is first taken as a path from the root; only when that leads nowhere are all the
    // descendants searched.
    const Ref<SceneObject> onPath = root.Find(target);
    return onPath ? onPath : root.FindDescendant(target);
}

/// From -180 to 180, as clips write them, so that blending from the rest pose takes the short way.
Vec3 SignedAngles(Quat rotation)
{
    // glm::mod takes the sign of its divisor, so negative angles wrap too: 350 gives 530 mod 360 -
    // 180 = -10, and exactly 180 comes out as -180.
    return glm::mod(ToEuler(rotation) + 180.0f, 360.0f) - 180.0f;
}

bool IsMadeOfFloats(const std::type_info& type)
{
    // Values of these types are copied byte for byte to and from a Vec4, so a type added here must
    // consist of floats alone, four at most.
    return type == typeid(float) || type == typeid(Vec2) || type == typeid(Vec3) || type == typeid(Vec4) ||
           type == typeid(Color);
}

} // namespace

PropertyBinding::PropertyBinding(SceneObject& root, const AnimatedProperty& property)
    : _object{FindTarget(root, property.target)}
{
    if (!_object)
        throw DataError{Format("{0} has no \"{1}\" to animate", root.Path(), property.target)};

    const auto bind = [this](Kind kind, Vec3 rest) {
        _kind = kind;
        _rest = Vec4{rest, 0};
    };
    // Kept for every kind but used by `offset`, whose values are added to where the object stood
    // when it was bound. Its rest is therefore zero, and writing that puts the object back.
    _origin = _object->LocalPosition();
    if (property.name == "position")
        bind(Kind::Position, _origin);
    else if (property.name == "offset")
        bind(Kind::Offset, {});
    else if (property.name == "rotation")
        bind(Kind::Rotation, SignedAngles(_object->LocalRotation()));
    else if (property.name == "scale")
        bind(Kind::Scale, _object->LocalScale());
    else if (property.name == "active")
        bind(Kind::Active, Vec3{_object->IsActiveSelf() ? 1.0f : 0.0f});
    else
        _BindField(property.name);
}

void PropertyBinding::_BindField(const std::string& written)
{
    // "Sprite.color" asks for `color` on a component of type Sprite; a bare "color" takes the
    // first component that has such a field.
    const size_t dot = written.find('.');
    const std::string name = dot == std::string::npos ? written : written.substr(dot + 1);
    // The loop ends before `_component` moves on, so it remains the component that owns `_field`.
    for (int i = 0; i < _object->ComponentCount() && !_field; ++i) {
        _component = _object->ComponentAt(i);
        if (dot == std::string::npos || _component->Type().IsA(written.substr(0, dot)))
            _field = _component->Type().Fields().Find(name);
    }

    if (_field && _field->type().kind == TypeInfo::Kind::Bool) {
        // `enabled` is kept apart from other flags because it has to go through SetEnabled rather
        // than be written in place.
        _kind = name == "enabled" ? Kind::Enabled : Kind::Flag;
        _rest.x = *static_cast<bool*>(_field->In(_component.Get())) ? 1 : 0;
    } else if (_field && IsMadeOfFloats(*_field->type().id)) {
        std::memcpy(&_rest.x, _field->In(_component.Get()), _field->type().size);
    } else {
        throw DataError{Format("{0} has no field \"{1}\" that can be animated", _object->Path(), written)};
    }
}

Quat PropertyBinding::_Turn(Vec3 angles) const
{
    // Compared bit for bit: the turns of -0 and 0 may differ in the sign of a zero.
    const auto same = [](Vec3 a, Vec3 b) {
        for (int axis = 0; axis < 3; ++axis) {
            if (std::bit_cast<uint32_t>(a[axis]) != std::bit_cast<uint32_t>(b[axis]))
                return false;
        }
        return true;
    };
    // Without `_turned`, a first write of zero angles would match the initial `_lastAngles` and
    // return a turn that was never computed.
    if (!_turned || !same(angles, _lastAngles)) {
        _turned = true;
        _lastAngles = angles;
        _lastTurn = FromEuler(angles);
    }
    return _lastTurn;
}

void PropertyBinding::Write(Vec4 value) const
{
    // The component can go while its object stays, and `_field` would then have nothing to point
    // into.
    if (!_object || (_field && !_component))
        return;
    // A flag blended between clips counts as on from the halfway point: 0.5 is on, 0.49 is off.
    const bool isOn = value.x >= 0.5f;
    switch (_kind) {
    case Kind::Position: return _object->SetLocalPosition(Vec3{value});
    case Kind::Offset: return _object->SetLocalPosition(_origin + Vec3{value});
    case Kind::Rotation: return _object->SetLocalRotation(_Turn(Vec3{value}));
    case Kind::Scale: return _object->SetLocalScale(Vec3{value});
    case Kind::Active: return _object->SetActive(isOn);
    case Kind::Enabled: return _component->SetEnabled(isOn);
    case Kind::Flag:
    case Kind::Floats: break;
    }
    if (!_field)
        return;
    void* slot = _field->In(_component.Get());
    if (_kind == Kind::Flag) {
        // Leaving early when nothing changes also spares the layout below, which would otherwise
        // be invalidated on every write of a held value.
        if (*static_cast<bool*>(slot) == isOn)
            return;
        *static_cast<bool*>(slot) = isOn;
    } else {
        if (std::memcmp(slot, &value.x, _field->type().size) == 0)
            return;
        std::memcpy(slot, &value.x, _field->type().size);
    }
    // Written behind the widget's back, so it is told, as its own setters would tell it.
    if (auto* widget = dynamic_cast<Widget*>(_component.Get()); widget && !IsDrawnOnly(_field->name))
        Layout::Invalidate(*widget);
}

} // namespace engine
