#include "engine/base/event.h"

#include <algorithm>

namespace engine::detail {

using Handlers = Subscribers::Handlers;

void Subscribers::Add(const ClosureHandle& handler)
{
    if (handler.IsCallable())
        _Own().push_back(handler);
}

void Subscribers::Remove(const ClosureHandle& handler)
{
    if (!_handlers)
        return;
    Handlers& handlers = _Own();
    const auto newest =
        std::find_if(handlers.rbegin(), handlers.rend(), [&](const auto& each) { return each.IsSameAs(handler); });
    if (newest != handlers.rend())
        handlers.erase(std::next(newest).base());
}

void Subscribers::Clear()
{
    if (_handlers && _handlers.use_count() == 1)
        _handlers->clear();
    else
        _handlers = nullptr;
}

void Subscribers::RemoveAll(const Object* owner)
{
    if (!_handlers)
        return;
    std::erase_if(_Own(), [&](const auto& each) { return each.Owner() == owner; });
}

bool Subscribers::Contains(const ClosureHandle& handler) const
{
    return _handlers && std::ranges::any_of(*_handlers, [&](const auto& each) { return each.IsSameAs(handler); });
}

size_t Subscribers::Count() const
{
    return _handlers ? std::ranges::count_if(*_handlers, &ClosureHandle::IsCallable) : 0;
}

Handlers& Subscribers::_Own()
{
    if (_handlers && _handlers.use_count() == 1) {
        std::erase_if(*_handlers, [](const ClosureHandle& each) { return !each.IsCallable(); });
        return *_handlers;
    }
    auto living = std::allocate_shared<Handlers>(BlockAllocator<Handlers>{});
    if (_handlers) {
        // Made at its size at once, with room for the handler that is most often added next, rather than grown a
        // handler at a time through blocks of every size on the way.
        living->reserve(_handlers->size() + 1);
        std::ranges::copy_if(*_handlers, std::back_inserter(*living), &ClosureHandle::IsCallable);
    }
    _handlers = std::move(living);
    return *_handlers;
}

} // namespace engine::detail
