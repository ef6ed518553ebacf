#pragma once

#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "engine/base/numbers.h"
#include "engine/base/reflection.h"
#include "engine/base/xml.h"
#include "engine/scene/scene_object.h"

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// The nodes of a behaviour tree. A tree names each node by its class; the game writes its own and registers them:
//
//     /// Succeeds while the body's health is above a share.
//     class IsHealthy : public engine::BehaviourNode {
//         engine::BehaviourResult Execute(engine::BehaviourAgent& ai) override;
//
//         engine::BehaviourExpression share; // written share="0.5" or share="=SafeShare"
//
//         ENGINE_BEHAVIOUR_NODE(IsHealthy, BehaviourNode, share)
//     };
//     ENGINE_REGISTER_NODE(IsHealthy); // in the source file

/// Ends the body of a node class: its name, its base, and the fields that the tree's attributes set.
#define ENGINE_BEHAVIOUR_NODE(Name, Base, ...)                \
    ENGINE_LIST_FIELDS_AFTER(Base __VA_OPT__(, ) __VA_ARGS__) \
    friend struct ::engine::BehaviourNodeType;                \
    using RegisteredNode [[maybe_unused]] = Name

/// In the source file, in the class's namespace: makes the node known to trees by its class name.
#define ENGINE_REGISTER_NODE(Name)                                                          \
    [[maybe_unused]] static const bool kNode##Name = ::engine::BehaviourNodeType::Register( \
        #Name, [] { return std::unique_ptr<::engine::BehaviourNode>{new Name}; })

namespace engine {

class BehaviourNode;
class BehaviourDecision;
class ContentCheck;

/// What a node answers when it is executed. NONE is never answered; it stands for "not run".
ENGINE_ENUM(BehaviourResult, SUCCESS = 0, RUNNING = 1, FAILURE = 2, NONE = 3);

/// The value of one variable of the working memory.
using BehaviourValue = std::variant<int, float, bool, std::string, Vec2, Ref<SceneObject>>;

/// A tree's working memory: variables by name. Reading one that was never written gives the type's zero; ints, floats
/// and bools read as one another, and any other mismatch throws std::invalid_argument. Writing may change the type.
/// Reading and rewriting a known variable allocate nothing.
class BehaviourMemory {
public:
    bool Has(std::string_view name) const { return _values.find(name) != _values.end(); }
    /// Null when there is none.
    const BehaviourValue* Find(std::string_view name) const;

    int GetInt(std::string_view name) const { return Get<int>(name); }
    float GetFloat(std::string_view name) const { return Get<float>(name); }
    bool GetBool(std::string_view name) const { return Get<bool>(name); }
    std::string GetString(std::string_view name) const { return Get<std::string>(name); }
    Vec2 GetVector2(std::string_view name) const { return Get<Vec2>(name); }
    Ref<SceneObject> GetObject(std::string_view name) const { return Get<Ref<SceneObject>>(name); }

    void SetInt(std::string_view name, int value) { Set(name, value); }
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetBool(std::string_view name, bool value) { Set(name, value); }
    void SetString(std::string_view name, std::string_view value);
    void SetVector2(std::string_view name, Vec2 value) { Set(name, value); }
    void SetObject(std::string_view name, Ref<SceneObject> value) { Set(name, std::move(value)); }

    /// T is one of the types of BehaviourValue.
    template <class T>
    T Get(std::string_view name) const;
    template <class T>
    void Set(std::string_view name, T value);

    void Clear() { _values.clear(); }

private:
    std::map<std::string, BehaviourValue, std::less<>> _values;
};

class BehaviourAgent;

/// A parameter of a node: a literal, or with "=Name" a variable of the working memory. An attribute that the tree
/// leaves out gives an expression that is not valid.
class BehaviourExpression {
public:
    BehaviourExpression() = default;
    explicit BehaviourExpression(std::string_view text);

    bool IsValid() const { return _valid; }
    /// The whole text as written, "=" and all.
    const std::string& Text() const { return _text; }
    bool IsVariable() const { return !_variable.empty(); }
    /// Empty for a literal.
    const std::string& VariableName() const { return _variable; }

    // Its value in the agent's memory. An expression that is not valid, and a literal that is no number, give 0.
    int Int(const BehaviourAgent& ai) const;
    float Float(const BehaviourAgent& ai) const;
    bool Bool(const BehaviourAgent& ai) const;

private:
    std::string _text;
    std::string _variable;
    float _number = 0;
    bool _valid = false;
};

bool ParseText(std::string_view text, BehaviourExpression& expression);
std::string ToText(const BehaviourExpression& expression);

/// What every call to a node is given: the body it drives, the working memory, and the time of this step.
class BehaviourAgent {
public:
    /// The scene object of whoever owns the tree. It may be empty.
    const Ref<SceneObject>& Body() const { return _body; }
    void SetBody(Ref<SceneObject> body) { _body = std::move(body); }

    BehaviourMemory& Memory() { return _memory; }
    const BehaviourMemory& Memory() const { return _memory; }

    /// The time that the owner gave this step.
    float DeltaTime() const { return _deltaTime; }
    void SetDeltaTime(float seconds) { _deltaTime = seconds; }

private:
    Ref<SceneObject> _body;
    BehaviourMemory _memory;
    float _deltaTime = 0;
};

/// One node of one running tree. The runtime makes one object per node of the tree and keeps it for the tree's life,
/// so fields keep their values from one run to the next.
class BehaviourNode {
public:
    BehaviourNode() = default;
    BehaviourNode(const BehaviourNode&) = delete;
    BehaviourNode& operator=(const BehaviourNode&) = delete;
    virtual ~BehaviourNode() = default;

    /// Between its start and its stop.
    bool IsRunning() const { return _running; }
    /// Its class, and where the tree wrote it.
    std::string Describe() const;

    /// The runtime's run call: starts the node when it is not running, executes it, and stops it once it has ended.
    static BehaviourResult Run(BehaviourNode& node, BehaviourAgent& ai);
    /// Stops the node, and all running below it, when it is running.
    static void Halt(BehaviourNode& node, BehaviourAgent& ai);

    /// The content check asks each node of each tree what it needs to exist. Throws DataError.
    virtual void CheckContent(ContentCheck& check) const {}

protected:
    /// When the node is entered.
    virtual void Start(BehaviourAgent& ai) {}
    /// At every step while it runs.
    virtual BehaviourResult Execute(BehaviourAgent& ai) = 0;
    /// When it is left: it ended, its parent moved on, or the rig was disabled or set up again.
    virtual void Stop(BehaviourAgent& ai) {}

    virtual void ListFields(FieldList& fields) {}

private:
    friend struct BehaviourNodeType;
    friend class BehaviourTree;

    bool _running = false;
    std::string_view _class;
    SourceLine _source;
};

/// A node with ordered children, which it runs with Run.
class BehaviourDecision : public BehaviourNode {
public:
    size_t ChildCount() const { return _children.size(); }
    BehaviourNode& Child(size_t index) const { return *_children.at(index); }

protected:
    /// Run on a child.
    BehaviourResult RunChild(size_t index, BehaviourAgent& ai) { return Run(Child(index), ai); }
    /// Stops the children that still run. A decision that overrides it calls it.
    void Stop(BehaviourAgent& ai) override;

private:
    friend class BehaviourTree;
    friend class BehaviourMind;

    std::vector<std::unique_ptr<BehaviourNode>> _children;
};

/// A class of node that trees can name.
struct BehaviourNodeType {
    std::string_view name;
    std::unique_ptr<BehaviourNode> (*construct)() = nullptr;

    static bool Register(std::string_view name, std::unique_ptr<BehaviourNode> (*construct)());
    /// Null when there is none.
    static const BehaviourNodeType* Find(std::string_view name);

    /// The fields of a node, with offsets from the node itself.
    static FieldList FieldsOf(BehaviourNode& node);
};

// ---

template <class T>
T BehaviourMemory::Get(std::string_view name) const
{
    const BehaviourValue* value = Find(name);
    if (!value)
        return T{};
    if (const T* exact = std::get_if<T>(value))
        return *exact;
    if constexpr (std::is_arithmetic_v<T>) {
        if (const int* number = std::get_if<int>(value))
            return static_cast<T>(*number);
        if (const float* number = std::get_if<float>(value)) {
            if constexpr (std::is_same_v<T, int>)
                return ToInt(*number);
            else
                return static_cast<T>(*number);
        }
        if (const bool* flag = std::get_if<bool>(value))
            return static_cast<T>(*flag);
    }
    throw std::invalid_argument(std::string{"the variable "} + std::string{name} + " holds another type");
}

template <class T>
void BehaviourMemory::Set(std::string_view name, T value)
{
    const auto found = _values.find(name);
    if (found != _values.end())
        found->second = std::move(value);
    else
        _values.emplace(std::string{name}, std::move(value));
}

} // namespace engine
