#include "engine/base/event.h"

#include <algorithm>

namespace engine::detail {

using Handlers = std::vector<ClosureHandle>;

void Subscribers::Add(const ClosureHandle& handler)
{
    if (!handler.IsCallable())
        return;
    Handlers handlers = _Living();
    handlers.push_back(handler);
    _handlers = std::make_shared<Handlers>(std::move(handlers));
}

void Subscribers::Remove(const ClosureHandle& handler)
{
    Handlers handlers = _Living();
    const auto newest =
        std::find_if(handlers.rbegin(), handlers.rend(), [&](const auto& each) { return each.IsSameAs(handler); });
    if (newest != handlers.rend())
        handlers.erase(std::next(newest).base());
    _handlers = std::make_shared<Handlers>(std::move(handlers));
}

void Subscribers::RemoveAll(const Object* owner)
{
    Handlers handlers = _Living();
    std::erase_if(handlers, [&](const auto& each) { return each.Owner() == owner; });
    _handlers = std::make_shared<Handlers>(std::move(handlers));
}

bool Subscribers::Contains(const ClosureHandle& handler) const
{
    return _handlers && std::ranges::any_of(*_handlers, [&](const auto& each) { return each.IsSameAs(handler); });
}

size_t Subscribers::Count() const
{
    return _handlers ? std::ranges::count_if(*_handlers, &ClosureHandle::IsCallable) : 0;
}

Handlers Subscribers::_Living() const
{
    Handlers living;
    if (_handlers)
        std::ranges::copy_if(*_handlers, std::back_inserter(living), &ClosureHandle::IsCallable);
    return living;
}

} // namespace engine::detail
