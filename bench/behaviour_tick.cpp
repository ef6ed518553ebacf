#include "bench/bench.h"

#include "engine/base/format.h"
#include "engine/behaviour/behaviour_tree.h"

using namespace engine;

namespace {

constexpr int kTrees = 50;
constexpr float kThink = 0.1f;

/// Reads the memory, writes it, and answers by its count: the kind of work that a game's node does.
class Tally : public BehaviourNode {
    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        const int count = ai.Memory().GetInt("Count") + 1;
        ai.Memory().SetInt("Count", count);
        ai.Memory().SetFloat("Clock", ai.Memory().GetFloat("Clock") + ai.DeltaTime());
        if (count % std::max(ToInt(every.Float(ai)), 1) != 0)
            return BehaviourResult::SUCCESS;
        return fails ? BehaviourResult::FAILURE : BehaviourResult::RUNNING;
    }

    BehaviourExpression every;
    bool fails = false;

    ENGINE_BEHAVIOUR_NODE(Tally, BehaviourNode, every, fails);
};
ENGINE_REGISTER_NODE(Tally);

/// 30 nodes: a selector over four sequences of six, and a slot.
Shared<BehaviourTree> ThirtyNodes()
{
    std::string sequences;
    for (int i = 0; i < 4; ++i) {
        sequences += "<Sequence>";
        for (int leaf = 0; leaf < 6; ++leaf)
            sequences += Format(R"(<Tally every="{0}" fails="{1}"/>)", leaf == 5 ? "=Every" : "7", i < 3);
        sequences += "</Sequence>";
    }
    const std::string xml = R"(<BehaviourTree name="Bench"><Memory name="Every" type="Int" value="3"/>)"
                            "<PrioritySelector>" +
                            sequences + R"(<SubTreeSlot name="spare"/></PrioritySelector></BehaviourTree>)";
    return Make<BehaviourTree>(BehaviourTree::Read(XmlElement::Parse(xml, "bench.xml")));
}

struct Rigs {
    Rigs()
    {
        const Shared<BehaviourTree> tree = ThirtyNodes();
        for (int i = 0; i < kTrees; ++i) {
            const Ref<BehaviourRig> rig = SceneObject::Create("AI")->AddComponent<BehaviourRig>();
            rig->Mind().SetTree(tree);
            rig->Mind().AIInit();
            rigs.push_back(rig);
        }
        Step(); // The first step writes the variables that the nodes keep.
    }

    void Step()
    {
        for (const Ref<BehaviourRig>& rig : rigs)
            rig->Step(kThink);
    }

    std::vector<Ref<BehaviourRig>> rigs;
};

} // namespace

/// Microseconds for one step of 50 trees of 30 nodes.
BENCH("behaviour-tick")
{
    Rigs rigs;
    return bench::Seconds([&] { rigs.Step(); }) * 1e6;
}

/// Allocations in 100 steps of those 50 trees: none.
BENCH("behaviour-tick-allocations")
{
    Rigs rigs;
    const size_t before = bench::Allocations();
    for (int i = 0; i < 100; ++i)
        rigs.Step();
    return static_cast<double>(bench::Allocations() - before);
}
