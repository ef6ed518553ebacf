#include "engine/scene/layer.h"

#include "engine/base/text.h"

#include <algorithm>
#include <deque>

namespace engine {
namespace {

constexpr size_t kMaxLayers = 64;

/// Not reset with the world: a Layer may be a constant.
std::deque<std::string>& Names()
{
    static std::deque<std::string> names{"Default"};
    return names;
}

} // namespace

Layer::Layer(std::string_view name)
{
    const size_t index = std::ranges::find(Names(), name) - Names().begin();
    if (index == kMaxLayers)
        throw std::length_error("No room for the layer " + std::string{name});
    if (index == Names().size())
        Names().emplace_back(name);
    _index = static_cast<uint8_t>(index);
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
