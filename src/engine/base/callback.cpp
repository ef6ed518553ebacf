/*
 * Gives closures shared ownership: each handle made by copying counts itself in the closure's
 * `holders`, and the last one to go deletes it, so a closure lives for as long as some handle
 * holds it.
 */
#include "engine/base/callback.h"

namespace engine::detail {

ClosureHandle::ClosureHandle(Closure* closure, const Object* owner, const FunctionId& id) : _closure{closure}
{
    _closure->owner = AnyRef{owner};
    _closure->id = id;
}

ClosureHandle::ClosureHandle(const ClosureHandle& other) : _closure{other._closure}
{
    if (_closure)
        ++_closure->holders;
}

ClosureHandle& ClosureHandle::operator=(ClosureHandle other) noexcept
{
    std::swap(_closure, other._closure);
    return *this;
}

ClosureHandle::~ClosureHandle()
{
    if (_closure && --_closure->holders == 0)
        delete _closure;
}

bool ClosureHandle::IsSameAs(const ClosureHandle& other) const
{
    if (_closure == other._closure)
        return true;
    // A zero id, such as a lambda has, offers nothing to compare, so those match only when they
    // share one closure.
    if (!_closure || !other._closure || _closure->id == FunctionId{})
        return false;
    return _closure->id == other._closure->id && _closure->owner.Identity() == other._closure->owner.Identity();
}

void ClosureHandle::LogFailure() const
{
    LogCaughtException(Owner() ? "a callback of " + Owner()->Describe() : "a callback");
}

} // namespace engine::detail
