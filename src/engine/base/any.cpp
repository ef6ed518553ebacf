/*
 * Words the error that Any::Get throws, naming the wanted type and the one held, or "nothing" when
 * empty.
 */
#include "engine/base/any.h"

#include "engine/base/type_name.h"

#include <stdexcept>

namespace engine {

std::string Any::TypeName() const
{
    return HasValue() ? FullTypeName(_value.type()) : "nothing";
}

void Any::_ThrowMismatch(const std::type_info& wanted) const
{
    throw std::invalid_argument("Expected " + FullTypeName(wanted) + " but was given " + TypeName());
}

} // namespace engine
