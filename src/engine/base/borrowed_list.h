#pragma once

#include <utility>
#include <vector>

namespace engine {

/// A list taken from those that earlier borrowers gave back, empty and with their room, so that work that is done
/// again and again, such as telling a changing set of components, allocates nothing once the lists have grown.
/// Borrowings may nest: each has a list of its own while it lasts.
template <class T>
class BorrowedList {
public:
    BorrowedList()
    {
        if (Spare().empty()) {
            // Room for the usual walk from the start, so that a list rarely grows the first time a borrower walks
            // more than the lists before it held.
            _list.reserve(kFirstRoom);
            return;
        }
        _list = std::move(Spare().back());
        Spare().pop_back();
    }
    /// A copy of `list` to walk while the original changes: `for (const auto& each : BorrowedList{list})`.
    template <class Allocator>
    explicit BorrowedList(const std::vector<T, Allocator>& list) : BorrowedList()
    {
        _list.assign(list.begin(), list.end());
    }
    ~BorrowedList()
    {
        _list.clear();
        Spare().push_back(std::move(_list));
    }
    BorrowedList(const BorrowedList&) = delete;
    BorrowedList& operator=(const BorrowedList&) = delete;

    std::vector<T>& operator*() { return _list; }
    std::vector<T>* operator->() { return &_list; }
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }

private:
    static constexpr std::size_t kFirstRoom = 32;

    static std::vector<std::vector<T>>& Spare()
    {
        static thread_local std::vector<std::vector<T>> spare;
        return spare;
    }

    std::vector<T> _list;
};

template <class T, class Allocator>
BorrowedList(const std::vector<T, Allocator>&) -> BorrowedList<T>;

} // namespace engine
