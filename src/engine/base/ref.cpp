#include "engine/base/ref.h"

#include "engine/base/lifeline_blocks.h"
#include "engine/base/type_name.h"

#include <atomic>
#include <limits>
#include <new>
#include <utility>

namespace engine {
namespace {

std::atomic<size_t> liveObjects{0};

/// Shared by the objects that expire before anything refers to them, as most of a closed screen's objects and
/// components do: they read as expired without a lifeline of their own. References made to them later, which are
/// rare, hold it and let go of it as any other; it starts with so many holders that they never bring it to none.
detail::Lifeline expiredUnreferenced{nullptr, std::numeric_limits<int>::max() / 2};

void Release(detail::Lifeline* lifeline)
{
    if (lifeline && lifeline != &expiredUnreferenced && --lifeline->holders == 0) {
        lifeline->~Lifeline();
        detail::GiveLifelineBlock(lifeline, sizeof *lifeline);
    }
}

} // namespace

Object::~Object()
{
    _Count(-1);
    if (_lifeline && _lifeline != &expiredUnreferenced)
        _lifeline->target = nullptr;
    Release(_lifeline);
}

size_t Object::LiveCount()
{
    return liveObjects.load(std::memory_order_relaxed);
}

void Object::_Count(int change)
{
    liveObjects.fetch_add(size_t(change), std::memory_order_relaxed);
}

std::string Object::Describe() const
{
    return ShortTypeName(typeid(*this));
}

void Object::Expire()
{
    // With nothing referring to it, nothing has to be told: it only has to read as expired from now on.
    if (!_lifeline)
        _lifeline = &expiredUnreferenced;
    else
        _lifeline->target = nullptr;
}

void Object::Renew()
{
    if (!_lifeline)
        return;
    if (_lifeline != &expiredUnreferenced)
        _lifeline->target = nullptr;
    Release(std::exchange(_lifeline, nullptr));
}

detail::Lifeline* Object::_MakeLifeline() const
{
    _lifeline = new (detail::TakeLifelineBlock(sizeof(detail::Lifeline))) detail::Lifeline{const_cast<Object*>(this)};
    return _lifeline;
}

void AnyRef::_Free(detail::Lifeline* lifeline) noexcept
{
    lifeline->~Lifeline();
    detail::GiveLifelineBlock(lifeline, sizeof *lifeline);
}

} // namespace engine
