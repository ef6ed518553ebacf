/*
 * Turns XML text into XmlElement trees that remember their file and line, and writes such trees
 * into reflected values. XmlElement::Parse converts a whole document at once, while XmlDocument
 * first records the byte range of each element under the root and parses that range again when
 * Find asks for it. Both share Converter, which turns byte offsets into line numbers. ReadXml then
 * matches attribute and child names to the fields of a type. Faults in the data leave as a
 * DataError thrown by SourceLine::Fail.
 */
#include "engine/base/xml.h"

#include "engine/base/format.h"

#include <pugixml.hpp>

#include <algorithm>
#include <iterator>
#include <map>

namespace engine {
namespace {

using Kind = TypeInfo::Kind;

class Converter {
public:
    Converter(std::string_view document, std::string fileName)
        : _file{std::make_shared<const std::string>(std::move(fileName))}
    {
        // Scanning forward leaves the offsets in ascending order, which the binary search in At
        // relies on.
        for (size_t at = 0; (at = document.find('\n', at)) != std::string_view::npos; ++at)
            _lineEnds.push_back(static_cast<ptrdiff_t>(at));
    }

    SourceLine At(ptrdiff_t offset) const
    {
        return {_file, static_cast<int>(std::ranges::lower_bound(_lineEnds, offset) - _lineEnds.begin()) + 1};
    }

    /// `base` is where the text that the node was parsed from starts in the document.
    XmlElement Convert(pugi::xml_node node, int depth = 0, ptrdiff_t base = 0) const
    {
        constexpr int kMaxDepth = 128;
        // child_value gives only the first piece of text directly inside the node, so text that
        // follows a child element is not kept.
        XmlElement element{.kind = node.name(), .text = node.child_value(), .source = At(base + node.offset_debug())};
        // Checked before the children are converted, which bounds the recursion: depth 128 passes
        // and 129 fails.
        if (depth > kMaxDepth)
            element.source.Fail("elements are nested too deeply");
        // Counted first, so that the lists are made at their size rather than grown.
        const auto attributes = node.attributes();
        element.attributes.reserve(static_cast<size_t>(std::distance(attributes.begin(), attributes.end())));
        const auto children = node.children();
        element.children.reserve(
            static_cast<size_t>(std::count_if(children.begin(), children.end(), [](const pugi::xml_node child) {
                return child.type() == pugi::node_element;
            })));
        for (const pugi::xml_attribute attribute : attributes) {
            // The parser accepts repeated attributes, so each one is looked up among those already
            // stored before it is added.
            if (element.Find(attribute.name()))
                element.source.Fail(Format("the attribute \"{0}\" is given twice", attribute.name()));
            element.attributes.push_back({attribute.name(), attribute.value(), element.source});
        }
        for (const pugi::xml_node child : children) {
            if (child.type() == pugi::node_element)
                element.children.push_back(Convert(child, depth + 1, base));
        }
        return element;
    }

private:
    std::shared_ptr<const std::string> _file;
    std::vector<ptrdiff_t> _lineEnds;
};

const Field& FieldNamed(std::string_view name, const TypeInfo& type, const SourceLine& source)
{
    const Field* field = type.fields().Find(name);
    if (!field)
        source.Fail(Format("{0} has no field \"{1}\"", type.Name(), name));
    return *field;
}

void ParseOrFail(std::string_view text, const TypeInfo& type, void* value, const SourceLine& source)
{
    if (!type.Parse(text, value))
        source.Fail(Format("\"{0}\" is not a valid {1}", text, type.Name()));
}

} // namespace

std::string SourceLine::ToString() const
{
    // A default SourceLine has no file and prints as "?:0".
    return Format("{0}:{1}", file ? *file : "?", line);
}

void SourceLine::Fail(std::string_view problem) const
{
    throw DataError(Format("{0}: {1}", ToString(), problem));
}

XmlElement XmlElement::Parse(std::string_view document, std::string fileName)
{
    // Made before the parse because a parse error is given as a byte offset, and only the
    // converter can turn that into a line.
    const Converter converter{document, std::move(fileName)};
    pugi::xml_document parsed;
    const auto result = parsed.load_buffer(document.data(), document.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        converter.At(result.offset).Fail(result.description());
    return converter.Convert(parsed.document_element());
}

struct XmlDocument::Parsed {
    Parsed(std::string_view document, std::string fileName) : converter{document, std::move(fileName)}, text{document}
    {
    }

    /// An element under the root, by where it stands in the text; made on first use.
    struct Definition {
        size_t begin = 0;
        size_t end = 0;
        // Mutable because Find is const yet fills it in.
        mutable std::optional<XmlElement> converted;
    };

    Converter converter;
    std::string_view text;
    // Not resized after the constructor, so the pointers that Find returns stay good for the life
    // of the document.
    std::vector<Definition> definitions;
    /// By kind and name, the first of each.
    std::map<std::pair<std::string, std::string>, size_t> byName;
};

XmlDocument::XmlDocument(std::string_view document, std::string fileName)
    : _parsed{std::make_unique<Parsed>(document, std::move(fileName))}
{
    // The whole is parsed once to find the definitions and any fault in it, and kept only as where each stands:
    // a parsed document would weigh as much again as the elements made from it.
    pugi::xml_document parsed;
    const auto result = parsed.load_buffer(document.data(), document.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        _parsed->converter.At(result.offset).Fail(result.description());
    const pugi::xml_node root = parsed.document_element();
    std::vector<Parsed::Definition>& definitions = _parsed->definitions;
    for (const pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element)
            continue;
        // An element's offset is that of its name, just after its "<".
        const auto begin = static_cast<size_t>(child.offset_debug() - 1);
        // A definition runs up to the start of the next one. In "<r><a/><b/></r>" the names stand
        // at 4 and 8, so a covers bytes 3 to 7 and b begins at 7.
        if (!definitions.empty())
            definitions.back().end = begin;
        // try_emplace keeps the first of two elements with the same kind and name. The later one
        // still gets a definition, because it marks where its neighbour ends.
        _parsed->byName.try_emplace({child.name(), child.attribute("name").value()}, definitions.size());
        definitions.push_back({begin, document.size(), std::nullopt});
    }
    // The last definition must stop before the root's closing tag, which would not parse without
    // its opening one. In the example above this moves its end from 15 to 11. When rfind finds
    // nothing it returns the largest size_t, and min then keeps the document's size.
    if (!definitions.empty())
        definitions.back().end = std::min(document.size(), document.rfind("</" + std::string{root.name()}));
}

XmlDocument::~XmlDocument() = default;

const XmlElement* XmlDocument::Find(std::string_view kind, std::string_view name) const
{
    const auto found = _parsed->byName.find({std::string{kind}, std::string{name}});
    if (found == _parsed->byName.end())
        return nullptr;
    const Parsed::Definition& definition = _parsed->definitions[found->second];
    // Converted on the first request and kept. If the parse or the conversion throws, nothing is
    // stored and the next call tries again.
    if (!definition.converted) {
        const std::string_view text = _parsed->text.substr(definition.begin, definition.end - definition.begin);
        pugi::xml_document parsed;
        const auto result = parsed.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
        // Offsets in the second parse count from the start of the fragment, so the fragment's own
        // position is added to get lines of the whole document.
        const auto base = static_cast<ptrdiff_t>(definition.begin);
        if (!result)
            _parsed->converter.At(base + result.offset).Fail(result.description());
        // Starts at depth 1, as the element would have under the root, so the nesting limit is the
        // same as in XmlElement::Parse.
        definition.converted = _parsed->converter.Convert(parsed.document_element(), 1, base);
    }
    return &*definition.converted;
}

const XmlAttribute* XmlElement::Find(std::string_view name) const
{
    for (const XmlAttribute& attribute : attributes) {
        if (attribute.name == name)
            return &attribute;
    }
    return nullptr;
}

std::string XmlElement::Value(std::string_view name, std::string_view fallback) const
{
    const XmlAttribute* attribute = Find(name);
    // The fallback serves only a missing attribute; one that is present but empty gives its empty
    // value.
    return attribute ? attribute->value : std::string{fallback};
}

const std::string& XmlElement::Required(std::string_view name) const
{
    const XmlAttribute* attribute = Find(name);
    if (!attribute)
        source.Fail(Format("<{0}> needs the attribute \"{1}\"", kind, name));
    // The reference points into this element, so it must not be used after the element is gone or
    // its attributes change.
    return attribute->value;
}

// Recurses by the kind of the type. Fields that the element does not mention keep what they held
// before the call.
void ReadXml(const XmlElement& element, const TypeInfo& type, void* value)
{
    if (type.kind == Kind::List || type.kind == Kind::Optional) {
        // A list grows by one and the element fills the new last place: with two items already
        // there, index 2 is filled after a resize to 3. An optional uses place 0, so a repeated
        // element writes over the same value.
        const size_t index = type.kind == Kind::List ? type.count(value) : 0;
        type.resize(value, index + 1);
        return ReadXml(element, type.element(), type.at(value, index));
    }
    // A plain value may be written as an attribute or as text: <speed value="3"/> and
    // <speed>3</speed> read the same, and the attribute wins when both are there.
    if (type.kind != Kind::Record)
        return ParseOrFail(element.Value("value", element.text), type, value, element.source);

    // Attributes go first, so a child element of the same name overwrites a plain field and
    // appends to a list.
    for (const XmlAttribute& attribute : element.attributes) {
        const Field& field = FieldNamed(attribute.name, type, attribute.source);
        ParseOrFail(attribute.value, field.type(), field.In(value), attribute.source);
    }
    for (const XmlElement& child : element.children) {
        const Field& field = FieldNamed(child.kind, type, child.source);
        ReadXml(child, field.type(), field.In(value));
    }
}

} // namespace engine
