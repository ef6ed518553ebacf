#include "engine/scene/layer.h"

#include "engine/base/errors.h"
#include "engine/base/format.h"
#include "engine/base/text.h"
#include "engine/base/xml.h"
#include "engine/scene/templates.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr size_t kMaxLayers = 64;
/// Content numbers the layers it shares below this; the numbers from here up are for the others.
constexpr size_t kFirstUnnumbered = 32;

/// Not reset with the world: a Layer may be a constant. An empty name is a free number.
std::array<std::string, kMaxLayers>& Names()
{
    static std::array<std::string, kMaxLayers> names{"Default"};
    return names;
}

std::optional<int> NumberIn(const XmlElement& definition)
{
    const std::optional<int> number = ParseNumber<int>(definition.Required("number"));
    return number && *number >= 0 && *number < static_cast<int>(kMaxLayers) ? number : std::nullopt;
}

/// The number that content gives the layer, if it gives one that is free.
std::optional<size_t> NumberFromContent(std::string_view name)
{
    const XmlElement* definition = nullptr;
    try {
        definition = Templates::Definition("Layer", std::string{name});
    } catch (const DataError&) { // NOLINT(bugprone-empty-catch)
        // Named before there is content to read, as a tool that makes the content does.
    }
    const std::optional<int> number = definition ? NumberIn(*definition) : std::nullopt;
    if (!number || !Names()[*number].empty())
        return std::nullopt;
    return static_cast<size_t>(*number);
}

/// The free number for a layer that content does not number: one that follows from its name, so that it does not
/// depend on which layers were named before it (a screen built ahead or on first use names its layers at another
/// time). Only a name whose number another such name holds already moves on to the next free one.
size_t UnnumberedFor(std::string_view name)
{
    constexpr uint64_t kFnvBasis = 14695981039346656037ull;
    constexpr uint64_t kFnvPrime = 1099511628211ull;
    uint64_t hash = kFnvBasis;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
    constexpr size_t kCount = kMaxLayers - kFirstUnnumbered;
    for (size_t step = 0; step < kCount; ++step) {
        const size_t number = kFirstUnnumbered + (hash + step) % kCount;
        if (Names()[number].empty())
            return number;
    }
    const auto free = std::ranges::find(Names() | std::views::reverse, std::string{});
    if (free == Names().rend())
        throw std::length_error("No room for the layer " + std::string{name});
    return static_cast<size_t>(Names().rend() - free - 1);
}

} // namespace

Layer::Layer(std::string_view name)
{
    size_t index = std::ranges::find(Names(), name) - Names().begin();
    if (index == kMaxLayers && !name.empty()) {
        const std::optional<size_t> numbered = NumberFromContent(name);
        index = numbered ? *numbered : UnnumberedFor(name);
        Names()[index] = name;
    }
    _index = static_cast<uint8_t>(index == kMaxLayers ? 0 : index);
}

void Layer::CheckDefinition(const XmlElement& definition)
{
    if (!NumberIn(definition))
        throw DataError(Format("a layer's number is a whole number from 0 to {0}", kMaxLayers - 1));
}

Layer Layer::FromNumber(int number)
{
    Layer layer;
    if (number >= 0 && number < static_cast<int>(kMaxLayers) && !Names()[number].empty())
        layer._index = static_cast<uint8_t>(number);
    return layer;
}

const std::string& Layer::Name() const
{
    return Names()[_index];
}

bool ParseText(std::string_view text, Layer& layer)
{
    if (text.empty())
        return false;
    layer = text;
    return true;
}

bool ParseText(std::string_view text, LayerMask& mask)
{
    mask = {};
    for (const std::string& word : Words(text)) {
        const std::string_view name = word;
        if (name == "*")
            mask = LayerMask::All();
        else
            mask = name.starts_with('-') ? mask.Without(name.substr(1)) : mask.With(name);
    }
    return true;
}

} // namespace engine
