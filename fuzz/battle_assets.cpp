// Reads any text as the assets that battles are made of: behaviour trees, 2-D skeletons, animation sets, and state
// graphs, which are also run. The first byte picks the kind. Content that makes no sense is refused, and that is all
// that may happen.

#include "engine/anim/animation_set.h"
#include "engine/anim/skeleton.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/xml.h"
#include "engine/behaviour/behaviour_tree.h"
#include "engine/graph/state_graph.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

namespace {

using engine::Ref;
using engine::SceneObject;

enum class Target : uint8_t { BehaviourTree, Skeleton, AnimationSet, StateGraph, Count };

/// Plays a graph a few frames, with every event that its transitions name.
void RunGraph(std::string_view text)
{
    engine::Templates::Release("FuzzGraph");
    engine::Templates::Add(std::string("<Template name='FuzzGraph'>").append(text).append("</Template>"));
    const Ref<SceneObject> object = engine::Templates::Instantiate("FuzzGraph");
    std::vector<std::string> events;
    for (const Ref<engine::StateGraph>& graph : object->GetComponentsInChildren<engine::StateGraph>()) {
        for (const Ref<engine::GraphState>& state : graph->GetObject().GetComponentsInChildren<engine::GraphState>()) {
            for (const engine::GraphTransition& transition : state->on)
                events.push_back(transition.event);
        }
    }
    constexpr int kFrames = 4;
    for (int frame = 0; frame < kFrames; ++frame) {
        engine::World::Step(1.0 / 30);
        for (const Ref<engine::StateGraph>& graph : object->GetComponentsInChildren<engine::StateGraph>()) {
            for (const std::string& event : events)
                graph->SendEvent(event);
        }
    }
    object->Destroy();
    engine::World::Step(1.0 / 30);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    engine::Log::PrintFrom(engine::LogLevel::Exception);
    const std::string_view text{reinterpret_cast<const char*>(data) + 1, size - 1};
    try {
        switch (Target(data[0] % uint8_t(Target::Count))) {
        case Target::BehaviourTree: engine::BehaviourTree::Read(engine::XmlElement::Parse(text, "fuzz")); break;
        case Target::Skeleton: engine::SkeletonData::Read(engine::XmlElement::Parse(text, "fuzz")); break;
        case Target::AnimationSet: engine::AnimationSet::Read(engine::XmlElement::Parse(text, "fuzz")); break;
        case Target::StateGraph: RunGraph(text); break;
        case Target::Count: break;
        }
    } catch (const engine::DataError&) {
        // Refused.
    }
    return 0;
}
