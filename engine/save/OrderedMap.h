#pragma once
// A small map that remembers the order in which keys were first added.
// Saved boards list their cells in board order, and the save files keep that
// order, so the maps of a saved board are these rather than std::map.

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

template <typename K, typename V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // The value of `key`, added at the end with V{} when it is new.
    V& operator[](const K& key) {
        if (auto it = find(key); it != items_.end()) return it->second;
        items_.emplace_back(key, V{});
        return items_.back().second;
    }

    // Sets the value of `key`, keeping its place when it is already there.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }

    iterator find(const K& key) {
        return std::find_if(items_.begin(), items_.end(),
                            [&](const value_type& kv) { return kv.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(items_.begin(), items_.end(),
                            [&](const value_type& kv) { return kv.first == key; });
    }
    bool contains(const K& key) const { return find(key) != items_.end(); }

    // Removes `key`; the others keep their order. Answers whether it was there.
    bool erase(const K& key) {
        auto it = find(key);
        if (it == items_.end()) return false;
        items_.erase(it);
        return true;
    }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    friend bool operator==(const OrderedMap&, const OrderedMap&) = default;

private:
    std::vector<value_type> items_;
};

}  // namespace engine
