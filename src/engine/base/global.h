#pragma once

#include <utility>

namespace engine {

namespace detail {
[[gnu::cold]] void DropOnReset(void* global, void (*drop)(void*));
}

/// Returns every Global to its first value, newest first.
void ResetGlobals();

/// A static that starts afresh with each world: `static inline Global<bool, true> enabled;`
/// It is built on first use, so the order of static initialisation never matters. Main thread only.
template <class T, auto... Initial>
class Global {
public:
    constexpr Global() = default;
    Global(const Global&) = delete;

    T& Get() const
    {
        if (!_value) [[unlikely]] {
            _value = new T(Initial...);
            detail::DropOnReset(static_cast<void*>(&_value),
                                [](void* slot) { delete std::exchange(*static_cast<T**>(slot), nullptr); });
        }
        return *_value;
    }

    T& operator*() const { return Get(); }
    T* operator->() const { return &Get(); }
    operator T&() const { return Get(); }
    T& operator=(T value) { return Get() = std::move(value); }

private:
    mutable T* _value = nullptr;
};

} // namespace engine
