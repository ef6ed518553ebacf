#pragma once

#include "engine/base/reflection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Where something was written, for error messages.
struct SourceLine {
    std::shared_ptr<const std::string> file;
    int line = 0;

    /// "file:line"
    std::string ToString() const;
    /// Throws a DataError that starts with the file and line.
    [[noreturn]] void Fail(std::string_view problem) const;
};

struct XmlAttribute {
    std::string name;
    std::string value;
    SourceLine source;
};

/// An element of a content file, with all inside it.
struct XmlElement {
    std::string kind;
    std::vector<XmlAttribute> attributes;
    std::vector<XmlElement> children;
    std::string text;
    SourceLine source;

    /// The root element of a document. Throws DataError.
    static XmlElement Parse(std::string_view document, std::string fileName);

    const XmlAttribute* Find(std::string_view name) const;
    std::string Value(std::string_view name, std::string_view fallback = {}) const;
    /// Throws DataError when the attribute is missing.
    const std::string& Required(std::string_view name) const;
};

/// A document parsed once whose top-level elements are made into XmlElements only when first asked for, so that a
/// file of many definitions costs only the ones that are used.
class XmlDocument {
public:
    /// Throws DataError when the document is not well formed. The text must outlast the document.
    XmlDocument(std::string_view document, std::string fileName);
    XmlDocument(const XmlDocument&) = delete;
    ~XmlDocument();

    /// The first element under the root of that kind whose attribute `name` is `name`; null when there is none.
    /// Throws DataError when that element is broken.
    const XmlElement* Find(std::string_view kind, std::string_view name) const;

private:
    struct Parsed;
    std::unique_ptr<Parsed> _parsed;
};

/// Fills a record: an attribute sets the field of its name, and a child element sets, or in a list adds to, the field
/// of its name. Throws DataError for a name that is no field and for a value that does not fit.
void ReadXml(const XmlElement& element, const TypeInfo& type, void* value);

template <class T>
T FromXml(const XmlElement& element)
{
    T value{};
    ReadXml(element, TypeOf<T>(), &value);
    return value;
}

} // namespace engine
