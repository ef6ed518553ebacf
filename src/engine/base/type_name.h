#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// The name of a type as it is written in code, namespaces included.
std::string FullTypeName(const std::type_info& type);

/// The same without the namespaces or classes around it.
std::string ShortTypeName(const std::type_info& type);

} // namespace engine
