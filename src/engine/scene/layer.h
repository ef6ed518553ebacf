#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct XmlElement;

/// A named group of objects that cameras, ray casts and bodies pick from. Naming a layer creates it, with the number
/// that content gives it (`<Layer name="Floor" number="8"/>`), or else with one from 32 up that follows from its name
/// alone (the next free one after it, should another name hold it), so that the order in which layers are first named
/// changes no number.
class Layer {
public:
    /// The layer "Default".
    Layer() = default;
    Layer(std::string_view name);
    Layer(const char* name) : Layer{std::string_view{name}} {}

    const std::string& Name() const;
    uint64_t Bit() const { return uint64_t{1} << _index; }
    /// From 0 to 63.
    int Number() const { return _index; }
    /// "Default" for a number that no layer has.
    static Layer FromNumber(int number);

    /// Throws a DataError when a `<Layer>` of content gives no number that a layer can have.
    static void CheckDefinition(const XmlElement& definition);

    bool operator==(const Layer&) const = default;

private:
    uint8_t _index = 0;
};

struct LayerMask {
    uint64_t bits = 0;

    static LayerMask All() { return {~uint64_t{0}}; }
    static LayerMask Of(Layer layer) { return {layer.Bit()}; }

    bool Contains(Layer layer) const { return (bits & layer.Bit()) != 0; }
    LayerMask With(Layer layer) const { return {bits | layer.Bit()}; }
    LayerMask Without(Layer layer) const { return {bits & ~layer.Bit()}; }

    bool operator==(const LayerMask&) const = default;
};

bool ParseText(std::string_view text, Layer& layer);
/// Layer names; "*" stands for all, and "-Name" takes one out again.
bool ParseText(std::string_view text, LayerMask& mask);

} // namespace engine
