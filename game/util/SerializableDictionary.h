// A key-value map that scene and asset data can store: its only stored content is the ordered list of
// pairs, and lookups go through a key-to-position index rebuilt from that list after every load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// The common, type-free base of every dictionary, so that data code can recognise one. C++ cannot give a
// class and a class template the same name, hence the suffix.
class SerializableDictionaryBase {
protected:
    SerializableDictionaryBase() = default;
    ~SerializableDictionaryBase() = default;
};

template <class K, class V>
class SerializableDictionary : public SerializableDictionaryBase {
public:
    struct SerializableKeyValuePair {
        K Key{};
        V Value{};

        SerializableKeyValuePair() = default;
        SerializableKeyValuePair(K key, V value) : Key(std::move(key)), Value(std::move(value)) {}
        void SetValue(V value) { Value = std::move(value); }
    };
    using Pair = SerializableKeyValuePair;
    using const_iterator = typename std::vector<Pair>::const_iterator;

    SerializableDictionary() = default;

    // The stored form, in insertion order.
    const std::vector<Pair>& List() const { return list; }
    // Replaces the content with a loaded list, as the data loader does, and runs the after-load step.
    void RestoreList(std::vector<Pair> pairs) {
        list = std::move(pairs);
        OnAfterDeserialize();
    }

    void OnBeforeSerialize() {}

    // A loaded list may hold a key twice (hand-edited data); the later pair wins. The earlier ones are
    // dropped here so that every stored pair stays reachable and Count matches the keys.
    void OnAfterDeserialize() {
        std::unordered_set<K> seen;
        std::vector<bool> keep(list.size(), false);
        for (std::size_t i = list.size(); i-- > 0;) keep[i] = seen.insert(list[i].Key).second;
        std::size_t out = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!keep[i]) continue;
            if (out != i) list[out] = std::move(list[i]);
            ++out;
        }
        list.resize(out);
        _keyPositions.reset();
    }

    const std::unordered_map<K, std::uint32_t>& KeyPositions() const {
        if (!_keyPositions) _keyPositions = MakeKeyPositions();
        return *_keyPositions;
    }

    // The indexer's read; writes go through Set.
    const V& operator[](const K& key) const { return list[PositionOf(key)].Value; }

    // The indexer's write: a new key is appended.
    void Set(const K& key, V value) {
        auto& positions = Positions();
        auto it = positions.find(key);
        if (it != positions.end()) {
            list[it->second].SetValue(std::move(value));
            return;
        }
        positions.emplace(key, static_cast<std::uint32_t>(list.size()));
        list.emplace_back(key, std::move(value));
    }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(list.size());
        for (const auto& pair : list) keys.push_back(pair.Key);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(list.size());
        for (const auto& pair : list) values.push_back(pair.Value);
        return values;
    }

    bool ContainsKey(const K& key) const { return KeyPositions().contains(key); }

    void Add(const K& key, V value) {
        auto& positions = Positions();
        if (positions.contains(key))
            throw std::invalid_argument("An element with the same key already exists in the dictionary.");
        positions.emplace(key, static_cast<std::uint32_t>(list.size()));
        list.emplace_back(key, std::move(value));
    }
    void Add(const std::pair<K, V>& pair) { Add(pair.first, pair.second); }

    bool Remove(const K& key) {
        auto& positions = Positions();
        auto it = positions.find(key);
        if (it == positions.end()) return false;
        const std::size_t removed = it->second;
        positions.erase(it);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(removed));
        for (std::size_t p = removed; p < list.size(); ++p)
            positions[list[p].Key] = static_cast<std::uint32_t>(p);
        return true;
    }
    // As in the usual dictionary contract, the pair's value is not compared.
    bool Remove(const std::pair<K, V>& pair) { return Remove(pair.first); }

    bool TryGetValue(const K& key, V& value) const {
        const auto& positions = KeyPositions();
        auto it = positions.find(key);
        if (it == positions.end()) {
            value = V{};
            return false;
        }
        value = list[it->second].Value;
        return true;
    }

    std::size_t Count() const { return list.size(); }
    bool IsReadOnly() const { return false; }

    bool Contains(const std::pair<K, V>& pair) const { return ContainsKey(pair.first); }

    void Clear() {
        list.clear();
        _keyPositions.emplace();
    }

    void CopyTo(std::span<std::pair<K, V>> array, std::size_t arrayIndex) const {
        if (arrayIndex > array.size() || array.size() - arrayIndex < list.size())
            throw std::invalid_argument("arrayIndex");
        for (const auto& pair : list) array[arrayIndex++] = std::pair<K, V>(pair.Key, pair.Value);
    }

    // Pairs in insertion order; `for (const auto& [key, value] : dictionary)` reads them.
    const_iterator begin() const { return list.begin(); }
    const_iterator end() const { return list.end(); }

private:
    std::unordered_map<K, std::uint32_t> MakeKeyPositions() const {
        std::unordered_map<K, std::uint32_t> positions(list.size());
        for (std::size_t p = 0; p < list.size(); ++p) positions[list[p].Key] = static_cast<std::uint32_t>(p);
        return positions;
    }
    std::unordered_map<K, std::uint32_t>& Positions() {
        KeyPositions();
        return *_keyPositions;
    }
    std::size_t PositionOf(const K& key) const {
        const auto& positions = KeyPositions();
        auto it = positions.find(key);
        if (it == positions.end())
            throw std::out_of_range("The given key was not present in the dictionary.");
        return it->second;
    }

    std::vector<Pair> list;
    mutable std::optional<std::unordered_map<K, std::uint32_t>> _keyPositions;
};
