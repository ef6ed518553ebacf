#pragma once

#include "engine/net/recording.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// A hash of all that a replay must reproduce: every object, active or not, with its place in the tree, its transform,
/// its components and the texts its labels show. `walked` gets the objects in the order of the hash's pairs.
RecordedHash HashScene(std::vector<Ref<SceneObject>>* walked = nullptr);

/// "Root/Child/Grandchild", for messages.
std::string PathOf(const SceneObject& object);

} // namespace engine
