/*
 * Keeps the entries in a vector, in the order they were added, beside a sorted map from each key
 * to its index there. Lookups go through the map and walks through the vector. Whatever adds or
 * erases must update both, so that each stored position stays the index of its key's entry.
 */
#pragma once

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

/// A map that is walked in the order its keys were first added; setting a key again keeps its place.
/// As with a vector, adding or erasing invalidates references to the values.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        // A repeated key keeps its first place and takes the last value: {a, 1}, {b, 2}, {a, 3} is
        // walked as a = 3, b = 2.
        for (const auto& [key, value] : entries) (*this)[key] = value;
    }

    /// The value, or null when the key is absent.
    template <class K>
    const Value* Find(const K& key) const {
        const auto found = _positions.find(key);
        return found == _positions.end() ? nullptr : &_entries[found->second].second;
    }
    template <class K>
    Value* Find(const K& key) {
        return const_cast<Value*>(std::as_const(*this).Find(key));
    }
    template <class K>
    bool contains(const K& key) const {
        return Find(key) != nullptr;
    }
    Value ValueOr(const Key& key, Value fallback) const {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }
    // Throws std::out_of_range for an absent key, where Find gives null.
    const Value& at(const Key& key) const { return _entries[_positions.at(key)].second; }
    Value& at(const Key& key) { return _entries[_positions.at(key)].second; }

    Value& operator[](const Key& key) {
        // The size before the addition is the index the new entry will get; for a key already
        // present nothing is inserted and its old position is used.
        const auto [position, added] = _positions.try_emplace(key, _entries.size());
        if (added) _entries.emplace_back(key, Value());
        return _entries[position->second].second;
    }

    bool erase(const Key& key) {
        const auto found = _positions.find(key);
        if (found == _positions.end()) return false;
        const size_t removed = found->second;
        _positions.erase(found);
        _entries.erase(_entries.begin() + removed);
        // Entries behind the gap have moved down by one, and the comparison subtracts 1 for just
        // those. Erasing b from a = 0, b = 1, c = 2 leaves c at 1. The cost is linear in the size.
        for (auto& [other, position] : _positions) position -= position > removed;
        return true;
    }
    void clear() {
        _entries.clear();
        _positions.clear();
    }

    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const auto& entry : _entries) keys.push_back(entry.first);
        return keys;
    }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    // Callers may change the values while walking, but not the keys, which _positions holds as
    // well.
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    // Order counts: the same pairs added in another order compare unequal.
    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    std::vector<value_type> _entries;
    // The transparent std::less<> lets Find take any type comparable with Key, without building a
    // Key first.
    std::map<Key, size_t, std::less<>> _positions;
};

}  // namespace engine
