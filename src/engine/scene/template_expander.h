#pragma once

#include "engine/base/xml.h"

// The first half of reading a template: includes, slots, styles, repeats, conditions and $values are all resolved,
// which leaves one element per object.

namespace engine {

/// Gives the root object of the template.
XmlElement ExpandTemplate(const XmlElement& definition);
/// Gives an <Object> with the scene's objects as its children.
XmlElement ExpandScene(const XmlElement& definition);
/// Fills in the named values of a text.
std::string ExpandText(std::string_view text, const SourceLine& source);

} // namespace engine
