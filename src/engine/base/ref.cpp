#include "engine/base/ref.h"

#include "engine/base/small_blocks.h"
#include "engine/base/type_name.h"

#include <atomic>
#include <new>
#include <utility>

namespace engine {
namespace {

std::atomic<size_t> liveObjects{0};

void Release(detail::Lifeline* lifeline)
{
    if (lifeline && --lifeline->holders == 0) {
        lifeline->~Lifeline();
        detail::GiveBlock(lifeline, sizeof *lifeline);
    }
}

} // namespace

Object::~Object()
{
    _Count(-1);
    if (_lifeline)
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
    (_lifeline ? _lifeline : _MakeLifeline())->target = nullptr;
}

void Object::Renew()
{
    if (!_lifeline)
        return;
    _lifeline->target = nullptr;
    Release(std::exchange(_lifeline, nullptr));
}

detail::Lifeline* Object::_MakeLifeline() const
{
    _lifeline = new (detail::TakeBlock(sizeof(detail::Lifeline))) detail::Lifeline{const_cast<Object*>(this)};
    return _lifeline;
}

void AnyRef::_Free(detail::Lifeline* lifeline) noexcept
{
    lifeline->~Lifeline();
    detail::GiveBlock(lifeline, sizeof *lifeline);
}

} // namespace engine
