#pragma once

#include "engine/base/xml.h"

#include <functional>

// The first half of reading a template: includes, slots, styles, repeats, conditions and $values are all resolved,
// which leaves one element per object.

namespace engine {

/// Gives the root object of the template.
XmlElement ExpandTemplate(const XmlElement& definition);
/// Gives an <Object> with the scene's objects as its children.
XmlElement ExpandScene(const XmlElement& definition);
/// Calls `use` with every name that expanding the element may look up as a definition, as the kind "Include" (a
/// fragment or template named by the kind of an element within it) or "Style", once each in the order met.
void ForEachNameUsed(const XmlElement& element, const std::function<void(std::string_view, const std::string&)>& use);
/// The fragment or template that an element of that kind includes; null when it is neither.
const XmlElement* IncludedDefinition(const std::string& kind);
/// Fills in the named values of a text.
std::string ExpandText(std::string_view text, const SourceLine& source);

} // namespace engine
