/*
 * Builds behaviour trees from XML and runs them. Read checks a tree by making its nodes once, and
 * keeps the XML of the root; Instantiate makes a fresh set of nodes from it for each user. A
 * BehaviourMind owns one such set together with its memory: AIInit builds or reuses the nodes and
 * fills the subtree slots, and Step then runs the root. BehaviourRig ties a mind to a scene object
 * and steps it only while enabled. SetTree and Bind merely store their argument, so AIInit has to
 * follow for them to take effect.
 */
#include "engine/behaviour/behaviour_tree.h"

#include "engine/assets/bundle.h"
#include "engine/base/errors.h"
#include "engine/base/format.h"
#include "engine/base/log.h"

namespace engine {

ENGINE_REGISTER(BehaviourRig)
ENGINE_REGISTER_NODE(SubTreeSlot);

ENGINE_ASSET(BehaviourTree, "BehaviourTree",
             [](const AssetEntry& entry) { return Make<BehaviourTree>(BehaviourTree::Read(entry.Xml())); });

namespace {

/// Slots that hold trees whose slots hold trees, and so on; deeper than this is a tree that holds itself.
constexpr int kDeepestSlot = 16;

constexpr char kMemoryTag[] = "Memory";

// The starting value of one variable of a tree. Without a value it is the zero of its type.
BehaviourValue ReadValue(const XmlElement& element)
{
    BehaviourValueType type{};
    if (!TypeOf<BehaviourValueType>().Parse(element.Required("type"), &type))
        element.source.Fail(Format("\"{0}\" is no type of variable", element.Value("type")));
    std::string text = element.Value("value");
    // The argument fixes the type to parse and doubles as the default: for Int, parsed(0) turns
    // "5" into 5 and leaves an absent value at 0.
    const auto parsed = [&]<class T>(T value) -> BehaviourValue {
        if (!text.empty() && !TypeOf<T>().Parse(text, &value))
            element.source.Fail(Format("\"{0}\" is not a valid {1}", text, TypeOf<T>().Name()));
        return value;
    };
    switch (type) {
    case BehaviourValueType::Int: return parsed(0);
    case BehaviourValueType::Float: return parsed(0.0f);
    case BehaviourValueType::Bool: return parsed(false);
    case BehaviourValueType::String: return text;
    case BehaviourValueType::Vector2: return parsed(Vec2{});
    default:
        // The empty reference still gives the variable its type, so reading it as an object works
        // before the game has written one.
        if (!text.empty())
            element.source.Fail("a tree cannot name an object; the game writes it");
        return Ref<SceneObject>{};
    }
}

} // namespace

// Makes the node for an element and, by recursion, those below it, adding each to the count.
std::unique_ptr<BehaviourNode> BehaviourTree::_Make(const XmlElement& element, size_t& count)
{
    const BehaviourNodeType* type = BehaviourNodeType::Find(element.kind);
    if (!type)
        element.source.Fail(Format("there is no node class \"{0}\"", element.kind));
    std::unique_ptr<BehaviourNode> node = type->construct();
    node->_class = type->name;
    node->_source = element.source;
    ++count;

    // The offsets are relative to the BehaviourNode, so In must be given that pointer and not one
    // to a derived class.
    const FieldList fields = BehaviourNodeType::FieldsOf(*node);
    for (const XmlAttribute& attribute : element.attributes) {
        const Field* field = fields.Find(attribute.name);
        if (!field)
            attribute.source.Fail(Format("{0} has no parameter \"{1}\"", element.kind, attribute.name));
        try {
            if (!field->type().Parse(attribute.value, field->In(node.get())))
                attribute.source.Fail(Format("\"{0}\" does not fit {1}.{2}, a {3}", attribute.value, element.kind,
                                             attribute.name, field->type().Name()));
        } catch (const DataError& error) {
            // The Fail just above is caught here as well. A message that already begins with this
            // attribute's place is passed on as it is; an error thrown by a parser gets the place
            // put in front.
            if (std::string_view{error.what()}.starts_with(attribute.source.ToString()))
                throw;
            attribute.source.Fail(error.what());
        }
    }

    auto* decision = dynamic_cast<BehaviourDecision*>(node.get());
    // A slot is a decision too, but its only child comes from _Fill, so nodes written inside it
    // are refused.
    if (!element.children.empty() && (!decision || dynamic_cast<SubTreeSlot*>(node.get())))
        element.source.Fail(Format("{0} takes no nodes inside it", element.kind));
    for (const XmlElement& child : element.children)
        decision->_children.push_back(_Make(child, count));
    return node;
}

// --- The tree

BehaviourTree BehaviourTree::Read(const XmlElement& element)
{
    BehaviourTree tree;
    tree._name = element.Value("name");
    for (const XmlElement& child : element.children) {
        if (child.kind == kMemoryTag) {
            // An empty kind means that no root has been read yet, since a parsed element has a
            // name.
            if (!tree._root.kind.empty())
                child.source.Fail("the memory comes before the tree's root");
            tree._memory.push_back({child.Required("name"), ReadValue(child)});
        } else if (!tree._root.kind.empty()) {
            child.source.Fail("a tree has one root; put its nodes in a Sequence or a PrioritySelector");
        } else {
            tree._root = child;
        }
    }
    if (tree._root.kind.empty())
        element.source.Fail("the tree has no nodes");
    // Makes the nodes once, so that a bad class or parameter fails here and in the content check rather than in play.
    const std::unique_ptr<BehaviourNode> trial = _Make(tree._root, tree._nodeCount);
    // Walks the trial nodes with a stack of its own. Slots are still empty at this point, so the
    // trees meant for them are not entered.
    std::vector<const BehaviourNode*> open{trial.get()};
    ContentCheck check;
    while (!open.empty()) {
        const BehaviourNode* node = open.back();
        open.pop_back();
        try {
            node->CheckContent(check);
        } catch (const DataError& error) {
            // CheckContent does not know where the node was written, so the place and class are
            // added here.
            node->_source.Fail(Format("{0}: {1}", node->_class, error.what()));
        }
        if (const auto* decision = dynamic_cast<const BehaviourDecision*>(node)) {
            for (size_t i = 0; i < decision->ChildCount(); ++i)
                open.push_back(&decision->Child(i));
        }
    }
    return tree;
}

std::unique_ptr<BehaviourNode> BehaviourTree::Instantiate() const
{
    // The count was stored by Read and is not needed again.
    size_t count = 0;
    return _Make(_root, count);
}

// --- The stock nodes

BehaviourResult SubTreeSlot::Execute(BehaviourAgent& ai)
{
    return ChildCount() == 0 ? BehaviourResult::FAILURE : RunChild(0, ai);
}

namespace {

/// Runs its children in order, and goes on with a running child at the next step without those before it being asked
/// again. `kSelects` says which answer of a child ends the run early: a failure, or for a selector a success.
template <bool kSelects>
class InOrder : public BehaviourDecision {
    // A node object is reused from run to run, so a run that was halted halfway must not leave its
    // position behind.
    void Start(BehaviourAgent& ai) override { _current = 0; }

    BehaviourResult Execute(BehaviourAgent& ai) override
    {
        // Begins at the child that was running. If the first child succeeds and the second is
        // running, a sequence returns with _current at 1, and the next step asks the second child
        // straight away.
        for (; _current < ChildCount(); ++_current) {
            const BehaviourResult result = RunChild(_current, ai);
            if (result == BehaviourResult::RUNNING)
                return result;
            // For a sequence kSelects is false, so a success goes on and a failure ends the run;
            // for a selector it is the other way round.
            if ((result == BehaviourResult::SUCCESS) == kSelects) {
                _current = 0;
                return kSelects ? BehaviourResult::SUCCESS : BehaviourResult::FAILURE;
            }
        }
        _current = 0;
        // Reached when no child ended the run early, and also without children: an empty sequence
        // succeeds and an empty selector fails.
        return kSelects ? BehaviourResult::FAILURE : BehaviourResult::SUCCESS;
    }

    size_t _current = 0;
};

/// Runs its children in order while they succeed. It fails with the first that fails, and goes on with a running
/// child at the next step.
class Sequence : public InOrder<false> {
    ENGINE_BEHAVIOUR_NODE(Sequence, InOrder<false>);
};
ENGINE_REGISTER_NODE(Sequence);

/// Runs its children in order until one does not fail, and answers as that one did; it fails when all do. A running
/// child goes on at the next step without those before it being asked again.
class PrioritySelector : public InOrder<true> {
    ENGINE_BEHAVIOUR_NODE(PrioritySelector, InOrder<true>);
};
ENGINE_REGISTER_NODE(PrioritySelector);

} // namespace

// --- The mind

BehaviourMind::BehaviourMind() = default;
BehaviourMind::~BehaviourMind() = default;

void BehaviourMind::SetTree(Shared<BehaviourTree> tree)
{
    _tree = std::move(tree);
}

void BehaviourMind::Bind(std::string_view slot, Shared<BehaviourTree> tree)
{
    _bindings.insert_or_assign(std::string{slot}, std::move(tree));
}

void BehaviourMind::AIInit()
{
    // Has to come first: the nodes may be destroyed below, and destroying them does not call their
    // Stop.
    Stop();
    try {
        if (!_tree) {
            _root.reset();
        } else if (!_root || _rootMadeFrom != _tree) {
            // Nodes are made anew only when the tree has changed. Otherwise they are kept, and so
            // are the values in their fields.
            _root = _tree->Instantiate();
        }
        _rootMadeFrom = _tree;
        if (_root) {
            // The outer tree's variables go in before those of the slots, so its value wins where
            // both declare the same name.
            _AddMemory(*_tree);
            _Fill(*_root, 0);
        }
    } catch (const DataError&) {
        // A tree that was only partly filled is dropped, and forgetting its origin makes the next
        // AIInit build it again. Until then Step answers NONE.
        _root.reset();
        _rootMadeFrom = nullptr;
        throw;
    }
}

void BehaviourMind::_AddMemory(const BehaviourTree& tree)
{
    for (const BehaviourTree::Variable& variable : tree.Memory()) {
        // Only missing variables are added, so what the game or an earlier run wrote survives
        // another AIInit.
        if (!_agent.Memory().Has(variable.name))
            std::visit([&](const auto& value) { _agent.Memory().Set(variable.name, value); }, variable.value);
    }
}

// Puts the right tree into each slot below the node. The depth counts slots passed through, not
// nodes.
void BehaviourMind::_Fill(BehaviourNode& node, int depth)
{
    auto* decision = dynamic_cast<BehaviourDecision*>(&node);
    if (!decision)
        return;
    if (auto* slot = dynamic_cast<SubTreeSlot*>(decision)) {
        // In a tree whose slot holds the same tree, the slots at depths 0 to 15 are filled and the
        // one at 16 throws; otherwise the recursion would not end.
        if (depth == kDeepestSlot)
            throw DataError(Format("{0} holds trees {1} deep: a tree holds itself", slot->Describe(), depth));
        const auto bound = _bindings.find(slot->name);
        // A binding wins over the slot's own tree, even a null binding, which leaves the slot
        // empty.
        const Shared<BehaviourTree> wanted = bound != _bindings.end() ? bound->second : slot->tree.Get();
        // A slot that already has nodes of the wanted tree keeps them along with their state.
        if (wanted != slot->_current || (wanted && slot->ChildCount() == 0)) {
            slot->_children.clear();
            slot->_current = wanted;
            if (wanted)
                slot->_children.push_back(wanted->Instantiate());
        }
        if (wanted)
            _AddMemory(*wanted);
        ++depth;
    }
    // Takes in the nodes just put into a slot, so slots inside them are filled too.
    for (size_t i = 0; i < decision->ChildCount(); ++i)
        _Fill(decision->Child(i), depth);
}

BehaviourResult BehaviourMind::Step(float deltaTime)
{
    if (!_root)
        return BehaviourResult::NONE;
    _agent.SetDeltaTime(deltaTime);
    try {
        return BehaviourNode::Run(*_root, _agent);
    } catch (...) {
        LogCaughtException(_tree ? "the behaviour tree " + _tree->Name() : "a behaviour tree");
        // Halts what the exception left marked as running, so the next step starts again from the
        // root.
        Stop();
        return BehaviourResult::FAILURE;
    }
}

void BehaviourMind::Stop()
{
    if (!_root)
        return;
    // Nothing that a node throws while stopping gets out, so AIInit and the handler in Step can
    // carry on.
    try {
        BehaviourNode::Halt(*_root, _agent);
    } catch (...) {
        LogCaughtException(_tree ? "stopping the behaviour tree " + _tree->Name() : "stopping a behaviour tree");
    }
}

// --- The rig

void BehaviourRig::Enable(bool enabled)
{
    _stepping = enabled;
    // Only halts the nodes. They and the memory are kept, and stepping later starts again at the
    // root.
    if (!enabled)
        _mind.Stop();
}

void BehaviourRig::SetBody(Ref<SceneObject> newBody)
{
    // Copied before the move below, which may leave newBody empty.
    body = newBody;
    _mind.Agent().SetBody(std::move(newBody));
}

BehaviourResult BehaviourRig::Step(float deltaTime)
{
    // The mind is left untouched, so nodes that were running stay so until they are stepped or
    // stopped.
    if (!_stepping || !IsActiveAndEnabled())
        return BehaviourResult::NONE;
    return _mind.Step(deltaTime);
}

void BehaviourRig::OnCreate()
{
    _mind.Agent().SetBody(body);
    // A tree given to the mind beforehand takes precedence over the rig's own field.
    if (!_mind.Tree())
        _mind.SetTree(tree.Get());
    try {
        _mind.AIInit();
    } catch (const DataError& error) {
        // Bad content is logged rather than thrown on; the rig then has no nodes and its steps
        // answer NONE.
        Log::Error(Format("{0}: {1}", Describe(), error.what()));
    }
}

} // namespace engine
