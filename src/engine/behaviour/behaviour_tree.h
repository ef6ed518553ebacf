#pragma once

#include "engine/assets/asset.h"
#include "engine/behaviour/behaviour_node.h"
#include "engine/scene/component.h"

// A behaviour tree is an asset of a bundle, one element per tree. Each node is written as its class, with its
// parameters as attributes; the memory that the tree starts with comes first:
//
//     <BehaviourTree name="Guard">
//       <Memory name="Pause" type="Vector2" value="1 3"/>
//       <PrioritySelector>
//         <Sequence><SeesEnemy range="=Sight"/><Shoot/></Sequence>
//         <SubTreeSlot name="idle" tree="Wander"/>
//       </PrioritySelector>
//     </BehaviourTree>
//
// The stock nodes are Sequence and PrioritySelector (both go on with a running child at the next step) and SubTreeSlot,
// where a mind plugs in another tree by the slot's name; the slot's own tree holds until then. An empty slot fails.

namespace engine {

class BehaviourMind;

ENGINE_ENUM(BehaviourValueType, Int, Float, Bool, String, Vector2, Object);

/// The description of one tree, from which every rig that runs it makes nodes of its own.
class BehaviourTree {
public:
    struct Variable {
        std::string name;
        BehaviourValue value;
    };

    /// Checks every node's class and parameters. Throws DataError.
    static BehaviourTree Read(const XmlElement& element);

    const std::string& Name() const { return _name; }
    /// What the memory of a rig starts with, unless it holds that variable already.
    const std::vector<Variable>& Memory() const { return _memory; }
    /// Nodes in the tree, sub-trees not counted.
    size_t NodeCount() const { return _nodeCount; }

    /// New node objects for the whole tree, its fields set. Throws DataError.
    std::unique_ptr<BehaviourNode> Instantiate() const;

private:
    static std::unique_ptr<BehaviourNode> _Make(const XmlElement& element, size_t& count);

    std::string _name;
    std::vector<Variable> _memory;
    XmlElement _root;
    size_t _nodeCount = 0;
};

/// The runtime of one tree: its nodes, what is bound into its slots, and its agent. It steps when its owner says.
class BehaviourMind {
public:
    BehaviourMind();
    BehaviourMind(const BehaviourMind&) = delete;
    ~BehaviourMind();

    BehaviourAgent& Agent() { return _agent; }
    const BehaviourAgent& Agent() const { return _agent; }
    const Shared<BehaviourTree>& Tree() const { return _tree; }

    /// Takes another tree; it starts with AIInit.
    void SetTree(Shared<BehaviourTree> tree);
    /// From the next AIInit on, every slot of that name, however deep, holds that tree. An empty one empties them.
    void Bind(std::string_view slot, Shared<BehaviourTree> tree);
    /// Stops what runs, makes the tree's nodes when there are none yet and new ones for every slot whose tree changed,
    /// and starts again from the root at the next step. Throws DataError for a broken tree, and leaves no tree then.
    void AIInit();

    /// One step of the root: started when it does not run, stopped when it ends. NONE when there is no tree.
    /// A node that throws stops the tree; the error is logged and the next step starts it again.
    BehaviourResult Step(float deltaTime);
    /// Stops every running node.
    void Stop();

    bool IsRunning() const { return _root && _root->IsRunning(); }
    /// Null before the first AIInit.
    BehaviourNode* Root() const { return _root.get(); }

private:
    void _Fill(BehaviourNode& node, int depth);
    void _AddMemory(const BehaviourTree& tree);

    Shared<BehaviourTree> _tree;
    Shared<BehaviourTree> _rootMadeFrom;
    std::unique_ptr<BehaviourNode> _root;
    std::map<std::string, Shared<BehaviourTree>, std::less<>> _bindings;
    BehaviourAgent _agent;
};

/// Where a mind plugs in a tree by name. It holds the tree that its own tree wrote until one is bound, and fails while
/// it holds none.
class SubTreeSlot : public BehaviourDecision {
public:
    /// What it holds now; empty before the mind's AIInit.
    const Shared<BehaviourTree>& Current() const { return _current; }

private:
    friend class BehaviourMind;

    BehaviourResult Execute(BehaviourAgent& ai) override;

    std::string name;
    Asset<BehaviourTree> tree;
    Shared<BehaviourTree> _current;

    ENGINE_BEHAVIOUR_NODE(SubTreeSlot, BehaviourDecision, name, tree);
};

/// Runs a behaviour tree for its object's owner. It does nothing on its own: the owner calls Step when it wants the
/// tree to think. The tree is set up when the rig is created.
class BehaviourRig : public Component {
public:
    /// Only starts and stops stepping; stopping stops every running node. The rig starts enabled.
    void Enable(bool enabled);
    bool IsStepping() const { return _stepping; }

    /// The scene object that the tree drives. Copies of a template keep the body written there.
    Ref<SceneObject> Body() const { return _mind.Agent().Body(); }
    void SetBody(Ref<SceneObject> body);

    BehaviourMemory& Memory() { return _mind.Agent().Memory(); }
    BehaviourMind& Mind() { return _mind; }

    /// NONE while it is not stepping, or when it has no tree.
    BehaviourResult Step(float deltaTime);

private:
    void OnCreate() override;
    void OnDeactivate() override { _mind.Stop(); }

    Asset<BehaviourTree> tree;
    OptionalRef<SceneObject> body;

    BehaviourMind _mind;
    bool _stepping = true;

    ENGINE_COMPONENT(BehaviourRig, Component, tree, body)
};

} // namespace engine
