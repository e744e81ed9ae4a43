// An ordered list of callbacks called together: the listener list of a bus event, the clock's hourly and
// time-of-day events, the callbacks of a countdown. Owned by whoever declares it.
//
// Adding appends (an equal callback added twice is called twice); removing takes out every equal entry.
// A call walks the list as it stood when the call began: entries added or removed by the callbacks take
// part from the next call on. Callbacks whose owner was destroyed are skipped but stay in the list until
// removed (removeDead takes them all out).
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "framework/Callback.h"

namespace kro {

template <typename... Args>
class Delegate {
public:
    using Listener = Callback<Args...>;

    void add(Listener cb) {
        auto next = std::make_shared<List>(*list_);
        next->push_back(std::move(cb));
        list_ = std::move(next);
    }
    void remove(const Listener& cb) {
        if (!contains(cb)) return;
        auto next = std::make_shared<List>(*list_);
        std::erase_if(*next, [&](const Listener& l) { return l == cb; });
        list_ = std::move(next);
    }
    Delegate& operator+=(Listener cb) {
        add(std::move(cb));
        return *this;
    }
    Delegate& operator-=(const Listener& cb) {
        remove(cb);
        return *this;
    }
    void clear() { list_ = std::make_shared<const List>(); }
    // Takes out the callbacks whose owner was destroyed.
    void removeDead() {
        if (std::all_of(list_->begin(), list_->end(), [](const Listener& l) { return l.alive(); })) return;
        auto next = std::make_shared<List>(*list_);
        std::erase_if(*next, [](const Listener& l) { return !l.alive(); });
        list_ = std::move(next);
    }

    bool contains(const Listener& cb) const {
        return std::any_of(list_->begin(), list_->end(), [&](const Listener& l) { return l == cb; });
    }
    bool empty() const { return list_->empty(); }
    size_t size() const { return list_->size(); }

    void operator()(Args... args) const {
        // Holding the list keeps it whole while callbacks change the delegate.
        std::shared_ptr<const List> walked = list_;
        for (const Listener& l : *walked) l(args...);
    }

private:
    using List = std::vector<Listener>;
    std::shared_ptr<const List> list_ = std::make_shared<const List>();
};

}  // namespace kro
