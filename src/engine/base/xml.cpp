#include "engine/base/xml.h"

#include "engine/base/format.h"

#include <pugixml.hpp>

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

using Kind = TypeInfo::Kind;

class Converter {
public:
    Converter(std::string_view document, std::string fileName)
        : _file{std::make_shared<const std::string>(std::move(fileName))}
    {
        for (size_t at = 0; (at = document.find('\n', at)) != std::string_view::npos; ++at)
            _lineEnds.push_back(static_cast<ptrdiff_t>(at));
    }

    SourceLine At(ptrdiff_t offset) const
    {
        return {_file, static_cast<int>(std::ranges::lower_bound(_lineEnds, offset) - _lineEnds.begin()) + 1};
    }

    XmlElement Convert(pugi::xml_node node, int depth = 0) const
    {
        constexpr int kMaxDepth = 128;
        XmlElement element{.kind = node.name(), .text = node.child_value(), .source = At(node.offset_debug())};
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
            if (element.Find(attribute.name()))
                element.source.Fail(Format("the attribute \"{0}\" is given twice", attribute.name()));
            element.attributes.push_back({attribute.name(), attribute.value(), element.source});
        }
        for (const pugi::xml_node child : children) {
            if (child.type() == pugi::node_element)
                element.children.push_back(Convert(child, depth + 1));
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
    return Format("{0}:{1}", file ? *file : "?", line);
}

void SourceLine::Fail(std::string_view problem) const
{
    throw DataError(Format("{0}: {1}", ToString(), problem));
}

XmlElement XmlElement::Parse(std::string_view document, std::string fileName)
{
    const Converter converter{document, std::move(fileName)};
    pugi::xml_document parsed;
    const auto result = parsed.load_buffer(document.data(), document.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        converter.At(result.offset).Fail(result.description());
    return converter.Convert(parsed.document_element());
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
    return attribute ? attribute->value : std::string{fallback};
}

const std::string& XmlElement::Required(std::string_view name) const
{
    const XmlAttribute* attribute = Find(name);
    if (!attribute)
        source.Fail(Format("<{0}> needs the attribute \"{1}\"", kind, name));
    return attribute->value;
}

void ReadXml(const XmlElement& element, const TypeInfo& type, void* value)
{
    if (type.kind == Kind::List || type.kind == Kind::Optional) {
        const size_t index = type.kind == Kind::List ? type.count(value) : 0;
        type.resize(value, index + 1);
        return ReadXml(element, type.element(), type.at(value, index));
    }
    if (type.kind != Kind::Record)
        return ParseOrFail(element.Value("value", element.text), type, value, element.source);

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
