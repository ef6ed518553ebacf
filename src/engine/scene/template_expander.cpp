/*
 * Turns the definition of a template or scene into a tree of finished elements. Expand is the
 * centre: it drops elements whose condition fails, sends Repeat, Slot and Set to functions of
 * their own, and hands an element that names a fragment or template to Include, which comes back
 * to Expand for the definition's content. A Scope travels down with the known values, the names
 * being included and the slots, and finished elements are appended to a list on the way back.
 */
#include "engine/scene/template_expander.h"

#include "engine/base/format.h"
#include "engine/base/text.h"
#include "engine/scene/templates.h"

#include <algorithm>
#include <map>
#include <set>

namespace engine {
namespace {

using Elements = std::vector<XmlElement>;

// Ends definitions that lead back to themselves: a Define whose value names itself fails at depth
// 17 instead of recursing for ever.
constexpr int kDeepestDefinition = 16;
constexpr int kLongestRepeat = 4096;

/// What is known inside one use of a template or fragment.
struct Scope {
    // These are final texts. ValueNamed returns them as they are, so a dollar sign in a passed
    // value is not read a second time.
    std::map<std::string, std::string, std::less<>> values;
    /// The definitions being included, outermost first. Inside one, its own name means the component.
    std::vector<std::string> including;
    /// What the includer put inside the element, by slot. A <Slot> takes its share away.
    std::map<std::string, Elements>* slots = nullptr;
};

bool IsNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string Substitute(std::string_view text, const Scope& scope, const SourceLine& source, int depth = 0);

// A value in scope hides a Define of the same name. The Define's text is filled in with an empty
// scope, so it can use other Defines but not the parameters around the place that names it.
std::string ValueNamed(const std::string& name, const Scope& scope, const SourceLine& source, int depth)
{
    if (const auto value = scope.values.find(name); value != scope.values.end())
        return value->second;
    const XmlElement* definition = Templates::Definition("Define", name);
    if (!definition || depth > kDeepestDefinition)
        source.Fail(Format("${0} is neither a parameter nor defined", name));
    return Substitute(definition->Required("value"), {}, definition->source, depth + 1);
}

std::string Substitute(std::string_view text, const Scope& scope, const SourceLine& source, int depth)
{
    std::string result;
    for (size_t dollar; (dollar = text.find('$')) != std::string_view::npos;) {
        result += text.substr(0, dollar);
        text.remove_prefix(dollar + 1);
        const bool braced = text.starts_with('{') && Contains(text, "}");
        const size_t end = braced ? text.find('}') + 1 : std::ranges::find_if_not(text, IsNameCharacter) - text.begin();
        // No name follows, so the dollar sign is kept: "$5" stays "$5", and "$$x" becomes "$x"
        // because the second sign is skipped. `end == 0` is tested first, as front() needs a
        // character and `text` may be empty.
        if (end == 0 || std::isdigit(static_cast<unsigned char>(text.front()))) {
            result += '$';
            text.remove_prefix(text.starts_with('$') ? 1 : 0);
            continue;
        }
        result += ValueNamed(std::string{braced ? text.substr(1, end - 2) : text.substr(0, end)}, scope, source, depth);
        text.remove_prefix(end);
    }
    return result.append(text);
}

/// A later value replaces an earlier one, except in the lists of components and of fields to bind, which grow.
void Put(XmlElement& element, const XmlAttribute& attribute)
{
    const auto existing = std::ranges::find(element.attributes, attribute.name, &XmlAttribute::name);
    if (existing == element.attributes.end())
        element.attributes.push_back(attribute);
    else if (attribute.name == "with" || attribute.name == "bind")
        existing->value += " " + attribute.value;
    else
        *existing = attribute;
}

std::optional<std::string> Take(XmlElement& element, std::string_view name)
{
    const auto attribute = std::ranges::find(element.attributes, name, &XmlAttribute::name);
    if (attribute == element.attributes.end())
        return std::nullopt;
    std::string value = std::move(attribute->value);
    element.attributes.erase(attribute);
    return value;
}

// The styles that a style builds on are applied before its own attributes, which therefore win. In
// a list of names a later style wins over an earlier one.
void ApplyStyles(XmlElement& element, const std::string& names, const SourceLine& source, int depth = 0)
{
    for (const std::string& name : Words(names)) {
        const XmlElement* style = Templates::Definition("Style", name);
        if (!style || depth > kDeepestDefinition)
            source.Fail(Format("there is no style named \"{0}\"", name));
        ApplyStyles(element, style->Value("style"), style->source, depth + 1);
        for (const XmlAttribute& attribute : style->attributes) {
            if (attribute.name != "name" && attribute.name != "style")
                Put(element, {attribute.name, Substitute(attribute.value, {}, attribute.source), source});
        }
    }
}

// Both conditions must allow the element. Empty text and "false" count as not set, any other text,
// even "0", as set. Find tells a missing `if` from an empty one.
bool Holds(const XmlElement& element, const Scope& scope)
{
    const auto isSet = [&](std::string_view condition) {
        const std::string value = Substitute(element.Value(condition), scope, element.source);
        return !value.empty() && value != "false";
    };
    return (!element.Find("if") || isSet("if")) && !isSet("unless");
}

/// The element without its children, its attributes in their final form.
XmlElement Resolve(const XmlElement& element, const Scope& scope, bool keepStyle)
{
    XmlElement resolved{.kind = element.kind, .text = element.text, .source = element.source};
    // Room for its own and a style's few, so that the list is seldom grown.
    constexpr size_t kStyledAttributes = 8;
    resolved.attributes.reserve(element.attributes.size() + kStyledAttributes);
    // Styles go in first so that the element's own attributes, added below, replace theirs.
    if (!keepStyle)
        ApplyStyles(resolved, Substitute(element.Value("style"), scope, element.source), element.source);
    for (const XmlAttribute& attribute : element.attributes) {
        if (attribute.name == "if" || attribute.name == "unless" || (attribute.name == "style" && !keepStyle))
            continue;
        // An attribute that only passes on an empty parameter is as good as not written.
        std::string value = Substitute(attribute.value, scope, attribute.source);
        // With an empty x, label="$x" is dropped and the value from a style or a parameter's
        // default stands, while a literal label="" is kept and replaces it.
        if (!value.empty() || attribute.value.empty())
            Put(resolved, {attribute.name, std::move(value), attribute.source});
    }
    return resolved;
}

void Expand(const XmlElement& element, const Scope& scope, Elements& out);

Elements ExpandChildren(const XmlElement& element, const Scope& scope)
{
    Elements children;
    for (const XmlElement& child : element.children)
        Expand(child, scope, children);
    return children;
}

void Append(Elements& out, Elements more)
{
    std::ranges::move(more, std::back_inserter(out));
}

/// The content of a <Set> is data: its elements are never includes.
XmlElement ExpandData(const XmlElement& element, const Scope& scope)
{
    XmlElement data = Resolve(element, scope, true);
    for (const XmlElement& child : element.children)
        data.children.push_back(ExpandData(child, scope));
    return data;
}

// `scope` is a copy because the loop writes to it, so an inner repeat hides the values of an outer
// one without changing them. With count="2" the passes see index 0 and 1, number 1 and 2, and an
// empty item.
void ExpandRepeat(const XmlElement& element, Scope scope, Elements& out)
{
    const XmlElement repeat = Resolve(element, scope, true);
    std::vector<std::string> items;
    if (!repeat.Find("each")) {
        const std::optional<int> count = ParseNumber<int>(repeat.Required("count"));
        if (!count || *count < 0 || *count > kLongestRepeat)
            element.source.Fail(Format("\"{0}\" is not a count", repeat.Value("count")));
        items.resize(*count);
    } else {
        TypeOf<std::vector<std::string>>().Parse(repeat.Value("each"), &items);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        scope.values["index"] = std::to_string(i);
        scope.values["number"] = std::to_string(i + 1);
        scope.values["item"] = items[i];
        Append(out, ExpandChildren(element, scope));
    }
}

void ExpandSlot(const XmlElement& slot, const Scope& scope, Elements& out)
{
    // Given content was already expanded in the includer's scope, so it is only moved. When there
    // is none under this name, or no `slots` at all as in a scene, the empty node selects the
    // slot's own children as the default.
    auto given = scope.slots ? scope.slots->extract(slot.Value("name")) : decltype(scope.slots->extract("")){};
    Append(out, given ? std::move(given.mapped()) : ExpandChildren(slot, scope));
}

/// `use` is already resolved, and its children expanded. Its attributes that are no parameters go to the root.
Elements Include(const XmlElement& definition, XmlElement use, std::vector<std::string> including)
{
    const std::string& name = definition.Required("name");
    std::map<std::string, Elements> slots;
    Elements forRoot;
    for (XmlElement& child : use.children) {
        const bool configuresRoot = child.kind == "With" || child.kind == "Set";
        Elements& destination = configuresRoot ? forRoot : slots[Take(child, "slot").value_or("")];
        destination.push_back(std::move(child));
    }

    including.push_back(name);
    Scope scope{.including = std::move(including), .slots = &slots};
    for (const XmlAttribute& parameter : definition.attributes) {
        if (parameter.name == "name")
            continue;
        const std::optional<std::string> given = Take(use, parameter.name);
        // Parameters are settled in the order of the list, so a default can use an earlier one:
        // with width="10" height="$width", a use that gives only width="20" gets height 20. What
        // Take leaves in `use` is no parameter.
        scope.values[parameter.name] = given ? *given : Substitute(parameter.value, scope, parameter.source);
    }
    Elements roots = ExpandChildren(definition, scope);

    // Only after the expansion is it known what the slots took. Content without a slot name then
    // joins the root's children, but a name left over is an error.
    if (auto unplaced = slots.extract(""))
        Append(forRoot, std::move(unplaced.mapped()));
    if (!slots.empty())
        use.source.Fail(Format("{0} has no slot named \"{1}\"", name, slots.begin()->first));
    // A fragment may give no element or several, but only when the use has nothing to attach to a
    // root.
    if (roots.size() != 1) {
        if (definition.kind == "Template" || !use.attributes.empty() || !forRoot.empty())
            use.source.Fail(Format("{0} must have exactly one root element here", name));
        return roots;
    }

    XmlElement& root = roots.front();
    root.attributes.reserve(root.attributes.size() + use.attributes.size() + 1);
    // Goes in before the attributes of the use, so that a `name` written there replaces the
    // template's.
    if (definition.kind == "Template")
        Put(root, {"name", name, definition.source});
    for (const XmlAttribute& attribute : use.attributes)
        Put(root, attribute);
    Append(root.children, std::move(forRoot));
    root.source = use.source;
    return roots;
}

// The whole chain is checked, not just the innermost name: when A includes B and B contains an A
// element, that element stays plain and the recursion ends.
const XmlElement* IncludedDefinition(const std::string& name, const Scope& scope)
{
    return std::ranges::count(scope.including, name) > 0 ? nullptr : engine::IncludedDefinition(name);
}

// Reads the text as written: conditions are not tested, values not filled in and definitions not
// followed. Names below a definition need a call of their own.
void NamesUsed(const XmlElement& element, std::set<std::pair<std::string_view, std::string>>& met,
               const std::function<void(std::string_view, const std::string&)>& use)
{
    const auto meet = [&](std::string_view kind, const std::string& name) {
        if (met.emplace(kind, name).second)
            use(kind, name);
    };
    if (element.kind == "Set")
        return; // Data, never an include.
    meet("Include", element.kind);
    if (const XmlAttribute* style = element.Find("style"))
        for (const std::string& name : Words(style->value))
            meet("Style", name);
    for (const XmlElement& child : element.children)
        NamesUsed(child, met, use);
}

void Expand(const XmlElement& element, const Scope& scope, Elements& out)
{
    // Tested before anything else is filled in, so an element that is left out may name values
    // that do not exist.
    if (!Holds(element, scope))
        return;
    if (element.kind == "Repeat")
        return ExpandRepeat(element, scope, out);
    if (element.kind == "Slot")
        return ExpandSlot(element, scope, out);
    if (element.kind == "Set")
        return out.push_back(ExpandData(element, scope));

    // Looked up before Resolve, which must keep `style` as text when the definition has a
    // parameter of that name.
    const XmlElement* definition = IncludedDefinition(element.kind, scope);
    XmlElement resolved = Resolve(element, scope, definition && definition->Find("style"));
    // Expanded in the includer's scope, before Include adds the name to the chain. A Button inside
    // the content given to a Button is therefore included too.
    resolved.children = ExpandChildren(element, scope);
    if (definition)
        Append(out, Include(*definition, std::move(resolved), scope.including));
    else
        out.push_back(std::move(resolved));
}

} // namespace

// The empty use leaves the parameters at their defaults. `definition` must be a Template: for that
// kind Include fails unless there is exactly one root, which front() relies on.
XmlElement ExpandTemplate(const XmlElement& definition)
{
    return std::move(Include(definition, {.source = definition.source}, {}).front());
}

XmlElement ExpandScene(const XmlElement& definition)
{
    return {.kind = "Object", .children = ExpandChildren(definition, {}), .source = definition.source};
}

void ForEachNameUsed(const XmlElement& element, const std::function<void(std::string_view, const std::string&)>& use)
{
    std::set<std::pair<std::string_view, std::string>> met;
    for (const XmlElement& child : element.children)
        NamesUsed(child, met, use);
}

// A fragment hides a template of the same name.
const XmlElement* IncludedDefinition(const std::string& kind)
{
    const XmlElement* fragment = Templates::Definition("Fragment", kind);
    return fragment ? fragment : Templates::Definition("Template", kind);
}

std::string ExpandText(std::string_view text, const SourceLine& source)
{
    return Substitute(text, {}, source);
}

} // namespace engine
