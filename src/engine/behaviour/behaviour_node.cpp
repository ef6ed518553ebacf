/*
 * Holds the parts that behaviour nodes run on: the registry of node classes, the working memory,
 * parameter expressions and the start, execute and stop cycle. Run and Halt are the way in and out
 * of a node, and its running flag keeps starts and stops paired. Expressions that name a variable
 * look it up in the agent's memory at each read, so a value written by one node is seen by the
 * next.
 */
#include "engine/behaviour/behaviour_node.h"

#include "engine/base/format.h"

#include <charconv>

namespace engine {
namespace {

// Built on first use, because nodes register from static initialisers in other source files, whose
// order is not fixed. The keys are views, so names must live as long as the program, as the
// macro's string literals do.
std::map<std::string_view, BehaviourNodeType, std::less<>>& NodeTypes()
{
    static std::map<std::string_view, BehaviourNodeType, std::less<>> types;
    return types;
}

} // namespace

const BehaviourValue* BehaviourMemory::Find(std::string_view name) const
{
    const auto found = _values.find(name);
    return found == _values.end() ? nullptr : &found->second;
}

void BehaviourMemory::SetString(std::string_view name, std::string_view value)
{
    const auto found = _values.find(name);
    if (found == _values.end()) {
        _values.emplace(std::string{name}, std::string{value});
    } else if (std::string* text = std::get_if<std::string>(&found->second)) {
        text->assign(value); // Keeps what the string has room for.
    } else {
        found->second = std::string{value};
    }
}

// "=Speed" names the variable Speed, "true" is 1 and "0.5" is 0.5. A lone "=" is not valid.
BehaviourExpression::BehaviourExpression(std::string_view text) : _text{text}, _valid{true}
{
    if (text.starts_with('=')) {
        _variable = text.substr(1);
        _valid = !_variable.empty();
        return;
    }
    if (text == "true" || text == "false") {
        _number = text == "true" ? 1.0f : 0.0f;
        return;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), _number);
    // The whole text has to be a number: "1.5x" parses as 1.5 but stops at the x, so it becomes 0.
    // The expression stays valid.
    if (error != std::errc{} || end != text.data() + text.size())
        _number = 0;
}

int BehaviourExpression::Int(const BehaviourAgent& ai) const
{
    return IsVariable() ? ai.Memory().Get<int>(_variable) : ToInt(_number);
}

float BehaviourExpression::Float(const BehaviourAgent& ai) const
{
    return IsVariable() ? ai.Memory().Get<float>(_variable) : _number;
}

bool BehaviourExpression::Bool(const BehaviourAgent& ai) const
{
    return IsVariable() ? ai.Memory().Get<bool>(_variable) : _number != 0;
}

bool ParseText(std::string_view text, BehaviourExpression& expression)
{
    expression = BehaviourExpression{text};
    return expression.IsValid();
}

std::string ToText(const BehaviourExpression& expression)
{
    return expression.Text();
}

std::string BehaviourNode::Describe() const
{
    return _source.file ? Format("{0} at {1}", _class, _source.ToString()) : std::string{_class};
}

BehaviourResult BehaviourNode::Run(BehaviourNode& node, BehaviourAgent& ai)
{
    if (!node._running) {
        // Set before Start, so that a node whose Start throws can still be halted.
        node._running = true;
        node.Start(ai);
    }
    const BehaviourResult result = node.Execute(ai);
    if (result != BehaviourResult::RUNNING)
        Halt(node, ai);
    return result;
}

void BehaviourNode::Halt(BehaviourNode& node, BehaviourAgent& ai)
{
    if (!node._running)
        return;
    // Cleared before Stop, so a second Halt does nothing even when Stop throws.
    node._running = false;
    node.Stop(ai);
}

void BehaviourDecision::Stop(BehaviourAgent& ai)
{
    for (const std::unique_ptr<BehaviourNode>& child : _children)
        Halt(*child, ai);
}

bool BehaviourNodeType::Register(std::string_view name, std::unique_ptr<BehaviourNode> (*construct)())
{
    // False when the name is taken; the class registered first stays.
    return NodeTypes().emplace(name, BehaviourNodeType{name, construct}).second;
}

const BehaviourNodeType* BehaviourNodeType::Find(std::string_view name)
{
    const auto found = NodeTypes().find(name);
    return found == NodeTypes().end() ? nullptr : &found->second;
}

FieldList BehaviourNodeType::FieldsOf(BehaviourNode& node)
{
    FieldList fields{&node};
    node.ListFields(fields);
    return fields;
}

} // namespace engine
