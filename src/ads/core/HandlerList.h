#pragma once
// A list of parameterless handlers, as the kit's callback slots hold them. A handler is known by its
// owner and a name, so the one who added it can remove it again; the same handler may be in the list more
// than once, and then runs once per entry. Calling runs the entries present when the call began, in the
// order they were added.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Korrin {

class HandlerList {
public:
    void add(const void* owner, std::string name, std::function<void()> handler) {
        entries_.push_back({owner, std::move(name), std::move(handler)});
    }
    // Removes the last entry of that owner and name, if there is one.
    void remove(const void* owner, std::string_view name) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->owner == owner && it->name == name) {
                entries_.erase(std::next(it).base());
                return;
            }
    }
    // Makes it the only handler.
    void set_only(const void* owner, std::string name, std::function<void()> handler) {
        entries_.clear();
        add(owner, std::move(name), std::move(handler));
    }
    void clear() { entries_.clear(); }
    std::size_t count(const void* owner, std::string_view name) const {
        return std::size_t(std::count_if(entries_.begin(), entries_.end(),
                                         [&](const Entry& e) { return e.owner == owner && e.name == name; }));
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void operator()() const {
        const auto snapshot = entries_;  // a handler may add or remove handlers
        for (const auto& e : snapshot)
            if (e.handler) e.handler();
    }

private:
    struct Entry {
        const void* owner;
        std::string name;
        std::function<void()> handler;
    };
    std::vector<Entry> entries_;
};

}  // namespace Korrin
