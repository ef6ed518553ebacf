#pragma once

#include "engine/base/xml.h"

namespace engine {

class SceneObject;

/// The second half of reading a template: turns expanded elements into objects, components and bound fields.
/// `root` is a new object that is not active, so no hook runs.
void BuildTemplate(const XmlElement& expanded, SceneObject& root);

} // namespace engine
