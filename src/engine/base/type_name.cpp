/*
 * Turns run-time type information into readable names, falling back to the raw name when
 * demangling fails.
 */
#include "engine/base/type_name.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string FullTypeName(const std::type_info& type)
{
    if (type == typeid(std::string))
        return "string";
    // The demangler allocates its result with malloc, hence free.
    const std::unique_ptr<char, decltype(&std::free)> name{abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free};
    return name ? name.get() : type.name();
}

std::string ShortTypeName(const std::type_info& type)
{
    const std::string name = FullTypeName(type);
    // Searching only before the first "<" keeps template arguments whole: "a::B<c::D>" gives
    // "B<c::D>".
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

} // namespace engine
