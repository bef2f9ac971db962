#pragma once
// Records kept in memory for the whole run (log lines, analytics events, sound plays) grow without end in
// a long session; a limit keeps the newest of them. The files keep everything.

#include <cstddef>
#include <iterator>
#include <vector>

namespace services {

// Appends `item`. With a limit (0 is none), the oldest records are dropped each time there are twice the
// limit, so at least the last `limit` stay and an append stays cheap.
template <class T>
void keep_record(std::vector<T>& records, T item, std::size_t limit) {
    if (limit > 0 && records.size() >= 2 * limit)
        records.erase(records.begin(), records.begin() + std::ptrdiff_t(records.size() - limit + 1));
    records.push_back(std::move(item));
}

}  // namespace services
