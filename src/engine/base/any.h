#pragma once

#include <any>
#include <string>
#include <type_traits>

namespace engine {

/// A value of any copyable type, or nothing. Text is always held as a std::string.
class Any {
public:
    Any() = default;
    Any(std::nullptr_t) {}
    Any(const char* text) : _value{std::string{text}} {}
    Any(std::string_view text) : _value{std::string{text}} {}

    template <class T>
        requires(!std::is_same_v<T, Any>)
    Any(T value) : _value{std::move(value)}
    {
    }

    bool HasValue() const { return _value.has_value(); }

    /// The value when it is exactly a T, else null.
    template <class T>
    const T* TryGet() const
    {
        return std::any_cast<T>(&_value);
    }

    /// The value; anything but a T throws an error that names both types.
    template <class T>
    const T& Get() const
    {
        const T* value = TryGet<T>();
        if (!value)
            _ThrowMismatch(typeid(T));
        return *value;
    }

    std::string TypeName() const;

private:
    [[noreturn]] void _ThrowMismatch(const std::type_info& wanted) const;

    std::any _value;
};

} // namespace engine
