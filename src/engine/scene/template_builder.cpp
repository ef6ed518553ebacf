/*
 * Turns an expanded element tree into components and child objects of a given root, in passes that
 * share three work lists. The first pass walks the tree, attaches components, creates objects and
 * parses plain values. References, method calls and bindings are put aside, because what they name
 * may come later in the tree. Then the links are resolved, then the bindings, and only after both
 * are the components checked for references left empty. Fields are kept as component and path, so
 * that they can be found again after lists have moved.
 */
#include "engine/scene/template_builder.h"

#include "engine/base/format.h"
#include "engine/base/text.h"
#include "engine/scene/field_path.h"
#include "engine/scene/hierarchy.h"
#include "engine/scene/method_call.h"
#include "engine/scene/templates.h"

#include <cctype>

namespace engine {
namespace {

using Kind = TypeInfo::Kind;

const TypeInfo& ElementOrSelf(const TypeInfo& type)
{
    return type.kind == Kind::List ? type.element() : type;
}

/// For a list a new last element, for anything else the value itself.
Place NextIn(Place place)
{
    if (place.type->kind != Kind::List)
        return place;
    // A list of two grows to three, and the place at index 2 is returned. Every call grows the
    // list, so it belongs right before a write.
    const size_t count = place.type->count(place.value);
    place.type->resize(place.value, count + 1);
    return {&place.type->element(), place.type->at(place.value, count)};
}

/// A field of a component. Lists move as they grow, so the path is followed anew at each use.
struct FieldAddress {
    Component* component = nullptr;
    std::string path;

    /// `written` is a path that may start with the name of the component's class.
    static std::optional<FieldAddress> On(Component& component, std::string_view written)
    {
        // On a component of class Door, "Door.speed" becomes "speed". In "size.x" the part before
        // the dot is no class of the component, so the path stays whole.
        const size_t dot = written.find('.');
        if (dot != std::string_view::npos && component.Type().IsA(written.substr(0, dot)))
            written.remove_prefix(dot + 1);
        if (!TypeAtFieldPath(component, written))
            return std::nullopt;
        return FieldAddress{&component, std::string{written}};
    }

    const TypeInfo& Type() const { return *TypeAtFieldPath(*component, path); }

    Place Follow(const SourceLine& source) const
    {
        const Place place = FollowFieldPath(*component, path);
        if (!place)
            source.Fail(Format("{0} has no field \"{1}\"", component->Type().name, path));
        return place;
    }
};

// Tries the components of start in their order, then those of its parent and so on upwards. A null
// start gives null. accept may act as well as test: _Bind sets the reference inside it.
template <class Accept>
Component* NearestEnclosing(SceneObject* start, const Accept& accept)
{
    for (SceneObject* object = start; object; object = object->Parent().Get()) {
        for (int i = 0; i < object->ComponentCount(); ++i) {
            if (accept(object->ComponentAt(i)))
                return &object->ComponentAt(i);
        }
    }
    return nullptr;
}

/// "@Template", a path from "." or "..", or a path that starts with the name of the nearest object so called.
Ref<SceneObject> ObjectMeantBy(const std::string& text, SceneObject& from)
{
    if (text.starts_with('@'))
        return Templates::Find(text.substr(1));
    if (text.starts_with('.'))
        return from.Find(text);

    // "Menu/Title" splits into the name Menu and the rest Title. Each step up widens the search to
    // the parent and its descendants, so a closer Menu wins. Once one is found the rest is looked
    // for only there, even if a Menu further out has a Title.
    const size_t slash = text.find('/');
    const std::string name = text.substr(0, slash);
    for (Ref<SceneObject> around = from; around; around = around->Parent()) {
        if (const Ref<SceneObject> start = around->name == name ? around : around->FindDescendant(name))
            return slash == std::string::npos ? start : start->Find(text.substr(slash + 1));
    }
    return {};
}

AnyRef ReferenceMeantBy(const std::string& text, const TypeInfo& type, Component& holder, const SourceLine& source)
{
    const Ref<SceneObject> object = ObjectMeantBy(text, holder.GetObject());
    if (!object)
        source.Fail(Format("nothing is named \"{0}\"", text));
    Object* target = PickTarget(type, *object, &holder);
    if (!target)
        source.Fail(Format("\"{0}\" has nothing that fits {1}", text, type.Name()));
    return AnyRef{target};
}

/// "Class.Method(argument)", where the class and the argument are optional.
MethodCall CallMeantBy(const std::string& text, SceneObject& from, const SourceLine& source)
{
    MethodCall call;
    // For "Door.Open(fast)" the bracket is at 9 and the text is 15 long, so 4 characters from
    // index 10 give "fast". The names are split from the part before the bracket, so dots in the
    // argument do no harm.
    const size_t open = text.ends_with(')') ? text.find('(') : std::string::npos;
    if (open != std::string::npos)
        call.argument = text.substr(open + 1, text.size() - open - 2);
    const std::vector<std::string> names = Split(text.substr(0, open), '.');
    call.method = names.back();
    call.target = NearestEnclosing(&from, [&](const Component& component) {
        return (names.size() == 1 || component.Type().IsA(names.front())) && component.Type().FindMethod(call.method);
    });
    if (!call.target)
        source.Fail(Format("no enclosing component has registered the method \"{0}\"", text));
    return call;
}

// Made for one Build, as the work lists are not cleared. The bindings point into the element tree,
// which must therefore stay in place until Build returns.
class Builder {
public:
    void Build(const XmlElement& element, SceneObject& root)
    {
        _BuildObject(element, root);
        // Links go before bindings: a single field that content fills by name then counts as taken
        // when _Bind comes to it, and the binding moves on to an outer component.
        for (const auto& [address, attribute] : _links)
            _Link(address, attribute);
        for (const Binding& binding : _bindings) {
            for (const std::string& field : Words(binding.attribute->value))
                _Bind(binding, field);
        }
        for (const auto& [component, source] : _components) {
            _RequireBound(*component, source);
            Hierarchy::ListEnabled(*component);
        }
    }

private:
    struct Binding {
        SceneObject* object;
        Component* component; ///< Set for a <With>; else the first that fits is taken.
        const XmlAttribute* attribute;
    };

    void _BuildObject(const XmlElement& element, SceneObject& object)
    {
        // Components come first because the attributes below are looked up among their fields. Any
        // kind but Object is itself the name of a component.
        if (element.kind != "Object")
            _Attach(element.kind, object, element.source);
        for (const std::string& name : Words(element.Value("with")))
            _Attach(name, object, element.source);
        for (const XmlAttribute& attribute : element.attributes) {
            // The object's own properties win over fields. A component field called scale is
            // reached from here as "Door.scale", with the class in front, or by its plain name in
            // a With element, where these properties do not apply.
            if (attribute.name == "bind")
                _bindings.push_back({&object, nullptr, &attribute});
            else if (attribute.name != "with" && !_SetOwnProperty(object, attribute))
                _Set(_FieldOf(object, attribute.name, attribute.source), attribute);
        }
        // Taken in order, so a Set finds only fields of components attached before it; a With that
        // brings the component has to stand above it.
        for (const XmlElement& child : element.children) {
            if (child.kind == "With")
                _BuildWith(child, object);
            else if (child.kind == "Set")
                _SetData(_FieldOf(object, child.Required("field"), child.source), child);
            else
                _BuildObject(child, Hierarchy::AddChild(object, _DefaultName(child)));
        }
    }

    void _BuildWith(const XmlElement& element, SceneObject& object)
    {
        Component& component = _Attach(element.Required("type"), object, element.source);
        for (const XmlAttribute& attribute : element.attributes) {
            if (attribute.name == "bind")
                _bindings.push_back({&object, &component, &attribute});
            else if (attribute.name != "type")
                _Set({&component, attribute.name}, attribute);
        }
        for (const XmlElement& child : element.children)
            _SetData({&component, child.Required("field")}, child);
    }

    /// An object without a name is called after the field that it was last bound to, else after its element.
    static std::string _DefaultName(const XmlElement& element)
    {
        // bind="icon ^Menu.title" gives "title": the last word, without the caret and the class. A
        // name attribute replaces this later.
        const std::vector<std::string> fields = Words(element.Value("bind"));
        return fields.empty() ? element.kind : Split(Replace(fields.back(), "^", ""), '.').back();
    }

    Component& _Attach(const std::string& name, SceneObject& object, const SourceLine& source)
    {
        const ComponentType* type = ComponentType::Find(name);
        if (!type || !type->construct)
            source.Fail(Format("there is no component, fragment or template named \"{0}\"", name));
        // Entered here for the last pass of Build; a component attached by another way would be
        // neither checked nor listed as enabled.
        return *_components.emplace_back(&Hierarchy::Attach(object, *type), source).first;
    }

    template <class T>
    static T _Parsed(const XmlAttribute& attribute)
    {
        T value{};
        _Parse({&TypeOf<T>(), &value}, attribute);
        return value;
    }

    static void _Parse(Place place, const XmlAttribute& attribute)
    {
        std::string reason;
        try {
            if (place.type->Parse(attribute.value, place.value))
                return;
        } catch (const DataError& error) {
            reason = Format(" ({0})", error.what());
        }
        attribute.source.Fail(
            Format("{0}=\"{1}\" is not a valid {2}{3}", attribute.name, attribute.value, place.type->Name(), reason));
    }

    static bool _SetOwnProperty(SceneObject& object, const XmlAttribute& attribute)
    {
        if (attribute.name == "name")
            object.name = attribute.value;
        else if (attribute.name == "tag")
            object.tag = attribute.value;
        else if (attribute.name == "layer")
            object.layer = _Parsed<Layer>(attribute);
        else if (attribute.name == "active")
            object.SetActive(_Parsed<bool>(attribute));
        else if (attribute.name == "position")
            object.SetLocalPosition(_Point(attribute, 0));
        else if (attribute.name == "rotation")
            object.SetLocalRotation(_Parsed<Quat>(attribute));
        else if (attribute.name == "scale")
            object.SetLocalScale(_Point(attribute, 1));
        else
            return false;
        return true;
    }

    /// Screens may leave out the z.
    static Vec3 _Point(const XmlAttribute& attribute, float z)
    {
        // "40 20" becomes 40, 20 and the given z, which is 0 for a position and 1 for a scale. Any
        // other number of words is left to the Vec3 parser to accept or refuse.
        return _WordCount(attribute.value) == 2 ? Vec3{_Parsed<Vec2>(attribute), z} : _Parsed<Vec3>(attribute);
    }

    /// As many as Words would give, counted where they stand: scenes give thousands of positions.
    static size_t _WordCount(std::string_view text)
    {
        size_t count = 0;
        bool inWord = false;
        for (const char c : text) {
            const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
            count += !blank && !inWord ? 1 : 0;
            inWord = !blank;
        }
        return count;
    }

    static FieldAddress _FieldOf(SceneObject& object, const std::string& path, const SourceLine& source)
    {
        std::vector<std::string> classes;
        for (int i = 0; i < object.ComponentCount(); ++i) {
            // The first component attached wins when several have the field; a class name in front
            // of the path can pick another.
            if (const auto address = FieldAddress::On(object.ComponentAt(i), path))
                return *address;
            classes.emplace_back(object.ComponentAt(i).Type().name);
        }
        source.Fail(Format("no field \"{0}\" in {1}", path, classes.empty() ? "a bare object" : Join(classes, " or ")));
    }

    void _Set(const FieldAddress& address, const XmlAttribute& attribute)
    {
        _SetAt(address.Follow(attribute.source), attribute, [&] { return address; });
    }

    /// `place` is where the address that `addressOf` gives leads; that is made only for a value to be linked.
    template <class AddressOf>
    void _SetAt(Place place, const XmlAttribute& attribute, const AddressOf& addressOf)
    {
        const TypeInfo& element = ElementOrSelf(*place.type);
        if (element.kind == Kind::Reference || *element.id == typeid(MethodCall))
            _links.emplace_back(addressOf(), attribute); // What it names may not be built yet.
        else
            _Parse(place, attribute);
    }

    void _SetData(const FieldAddress& address, const XmlElement& data)
    {
        _SetData(address, address.Follow(data.source), data);
    }

    /// The children of a <Set> are the elements of a list, and their attributes the fields of those. `here` is where
    /// `address` leads, followed once: what is set within it leaves it where it is.
    void _SetData(const FieldAddress& address, Place here, const XmlElement& data)
    {
        const auto inner = [&](std::string_view step) {
            return FieldAddress{address.component, address.path + std::string{step}};
        };
        // Follows one step from here instead of the whole path from the component. When that leads
        // nowhere the full address is followed, so the error names the whole path.
        const auto below = [&](std::string_view step, const SourceLine& source) {
            const Place place = FollowFieldPath(here, step);
            if (!place)
                inner(step).Follow(source); // Says what is missing.
            return place;
        };
        // In a record or an optional, value is a field name like any other. Elsewhere it gives the
        // whole content: a Set of the number speed with value 5 parses "5" into speed itself.
        const bool isRecord = here.type->kind == Kind::Record || here.type->kind == Kind::Optional;
        std::string step;
        for (const XmlAttribute& attribute : data.attributes) {
            if (attribute.name == "value" && !isRecord) {
                _SetAt(here, attribute, [&] { return address; });
            } else if (attribute.name != "field" || data.kind != "Set") {
                // The field attribute of a Set does not get here, since the caller has used it to
                // find this place. In other elements it is an ordinary field.
                step.assign(".").append(attribute.name);
                _SetAt(below(step, attribute.source), attribute, [&] { return inner(step); });
            }
        }
        for (size_t i = 0; i < data.children.size(); ++i) {
            const XmlElement& child = data.children[i];
            if (child.kind == "Set")
                step.assign(".").append(child.Required("field"));
            else
                step.assign("[").append(std::to_string(i)).append("]");
            // For a list field waves, the attribute count of its second child ends up with the
            // address "waves[1].count".
            _SetData(inner(step), below(step, child.source), child);
        }
    }

    static void _Link(const FieldAddress& address, const XmlAttribute& attribute)
    {
        const bool isList = address.Type().kind == Kind::List;
        // An empty text leaves the field as it is. A binding may still fill a reference; if none
        // does, _RequireBound reports it unless its type may stay empty.
        if (attribute.value.empty())
            return;
        // Only a list is split at blanks. A single field takes its text whole, so names and
        // arguments in it may contain blanks.
        for (const std::string& text : isList ? Words(attribute.value) : std::vector{attribute.value}) {
            // Followed again for each word, as NextIn grows the list and an earlier place may no
            // longer hold.
            const Place place = NextIn(address.Follow(attribute.source));
            if (place.type->kind == Kind::Reference)
                *static_cast<AnyRef*>(place.value) =
                    ReferenceMeantBy(text, *place.type, *address.component, attribute.source);
            else
                *static_cast<MethodCall*>(place.value) =
                    CallMeantBy(text, address.component->GetObject(), attribute.source);
        }
    }

    /// Passes over fields that are already bound or want another type: an outer component may be the one meant.
    static void _Bind(const Binding& binding, std::string_view field)
    {
        const SourceLine& source = binding.attribute->source;
        // A caret starts the search at the parent, skipping the object's own components. Without a
        // parent the binding fails.
        SceneObject* start = field.starts_with('^') ? binding.object->Parent().Get() : binding.object;
        field.remove_prefix(field.starts_with('^') ? 1 : 0);

        std::string problem = "no enclosing component has such a reference field";
        const auto tryToBind = [&](Component& holder) {
            const std::optional<FieldAddress> address = FieldAddress::On(holder, field);
            if (!address || ElementOrSelf(address->Type()).kind != Kind::Reference)
                return false;
            const TypeInfo& type = ElementOrSelf(address->Type());
            // The component of a With is bound itself if the field accepts it, unless it is also
            // the holder. Otherwise the object is searched for something that fits.
            const bool prefersComponent =
                binding.component && binding.component != &holder && type.accepts(*binding.component);
            Object* target = prefersComponent ? binding.component : PickTarget(type, *binding.object, &holder);
            if (!target) {
                problem = Format("{0} wants a {1} there", holder.Type().name, type.Name());
                return false;
            }
            // Only with a target at hand may a list grow; earlier, a refused binding would leave
            // an empty element behind. The new element is empty, so a list takes one binding after
            // another, while a single field takes one and sends the next outwards.
            AnyRef& reference = *static_cast<AnyRef*>(NextIn(address->Follow(source)).value);
            if (reference) {
                problem = Format("it is already bound in {0}", holder.Type().name);
                return false;
            }
            reference = AnyRef{target};
            return true;
        };
        if (!NearestEnclosing(start, tryToBind))
            source.Fail(Format("cannot bind \"{0}\": {1}", field, problem));
    }

    static void _RequireBound(Component& component, const SourceLine& source)
    {
        std::vector<std::string> unbound;
        for (const Field* field : component.Type().ReferenceFields()) {
            ForEachReference(field->type(), field->In(&component), [&](const TypeInfo& type, AnyRef& reference) {
                if (!reference && !type.mayStayEmpty)
                    unbound.push_back(field->name);
            });
        }
        if (!unbound.empty())
            source.Fail(Format("{0} is left with unbound fields: {1}", component.Type().name, Join(unbound, ", ")));
    }

    std::vector<std::pair<Component*, SourceLine>> _components;
    std::vector<std::pair<FieldAddress, XmlAttribute>> _links;
    std::vector<Binding> _bindings;
};

} // namespace

// Expects templates to be expanded already, as an element named after one would be refused as an
// unknown component. The top element describes root itself, and only the elements within it become
// new objects.
void BuildTemplate(const XmlElement& expanded, SceneObject& root)
{
    Builder{}.Build(expanded, root);
}

} // namespace engine
