#pragma once

#include "engine/base/errors.h"
#include "engine/base/small_blocks.h"

#include <concepts>
#include <memory>

namespace engine {

/// A record that several holders own together. Going through an empty one throws.
/// T only has to be declared where the Shared is merely stored.
template <class T>
class Shared {
public:
    Shared() = default;
    Shared(std::nullptr_t) {}
    explicit Shared(std::shared_ptr<T> record) : _record{std::move(record)} {}

    template <class U>
        requires(!std::same_as<T, U> && std::convertible_to<U*, T*>)
    Shared(const Shared<U>& other) : _record{other.Pointer()}
    {
    }

    T* Get() const { return _record.get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const
    {
        if (!_record)
            ThrowEmptyReference(typeid(Shared));
        return _record.get();
    }
    explicit operator bool() const { return _record != nullptr; }

    /// The record as a U; empty when it is something else.
    template <class U>
    Shared<U> As() const
    {
        return Shared<U>{std::dynamic_pointer_cast<U>(_record)};
    }

    const std::shared_ptr<T>& Pointer() const { return _record; }

    bool operator==(const Shared& other) const { return _record == other._record; }

private:
    std::shared_ptr<T> _record;
};

template <class T, class... Args>
Shared<T> Make(Args&&... args)
{
    return Shared<T>{std::allocate_shared<T>(detail::BlockAllocator<T>{}, std::forward<Args>(args)...)};
}

/// Allows `Make<Reward>({.id = 3})`.
template <class T>
Shared<T> Make(std::type_identity_t<T>&& record)
{
    return Shared<T>{std::allocate_shared<T>(detail::BlockAllocator<T>{}, std::move(record))};
}

} // namespace engine
