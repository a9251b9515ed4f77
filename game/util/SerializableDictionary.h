// A key-value map that scene and asset data can store: its only stored content is the ordered list of
// pairs, and lookups go through a key-to-position index rebuilt from that list after every load. In
// data files it is a list of {"key": .., "value": ..} objects.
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

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/FieldTraits.h"
#include "engine/data/Registry.h"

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
    friend struct engine::FieldTraits<SerializableDictionary, void>;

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

// The data form: [{"key": K, "value": V}, ...] in list order. A key given twice keeps its later pair,
// with a warning, as the after-load rebuild would.
template <class K, class V>
struct engine::FieldTraits<SerializableDictionary<K, V>, void> {
    using Dictionary = SerializableDictionary<K, V>;
    using Pair = typename Dictionary::Pair;

    static void Read(const nlohmann::json& j, Dictionary& out, ReadContext& ctx) {
        detail::RegisterNestedRecords<K>();
        detail::RegisterNestedRecords<V>();
        if (!j.is_array()) return detail::ExpectedError(ctx, "an array of {\"key\", \"value\"} pairs", j);

        // Keys first: they decide which pairs survive, and nothing is changed when one is bad.
        const std::size_t errorsBefore = ctx.ErrorCount();
        std::vector<Pair> pairs(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            PointerGuard element(ctx, i);
            if (!IsPair(j[i], ctx)) continue;
            PointerGuard key(ctx, "key");
            FieldTraits<K>::Read(j[i]["key"], pairs[i].Key, ctx);
        }
        if (ctx.ErrorCount() != errorsBefore) return;

        std::unordered_map<K, std::size_t> last;
        for (std::size_t i = 0; i < pairs.size(); ++i) last[pairs[i].Key] = i;
        std::vector<std::size_t> sources;
        std::vector<Pair> kept;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const std::size_t winner = last[pairs[i].Key];
            if (winner != i) {
                Log::Warning(ctx.File() + ": " + ctx.Pointer() + "/" + std::to_string(i) +
                             ": duplicate key; the pair at " + ctx.Pointer() + "/" + std::to_string(winner) +
                             " wins");
                continue;
            }
            sources.push_back(i);
            kept.push_back(std::move(pairs[i]));
        }
        out.RestoreList(std::move(kept));

        // Values are read in place, after the list has its final storage, so that references they
        // queue stay valid until the file is resolved.
        for (std::size_t n = 0; n < sources.size(); ++n) {
            PointerGuard element(ctx, sources[n]);
            PointerGuard value(ctx, "value");
            FieldTraits<V>::Read(j[sources[n]]["value"], out.list[n].Value, ctx);
        }
    }

    static nlohmann::json Write(const Dictionary& value, WriteContext& ctx) {
        auto arr = nlohmann::json::array();
        for (const auto& pair : value.List())
            arr.push_back({{"key", FieldTraits<K>::Write(pair.Key, ctx)},
                           {"value", FieldTraits<V>::Write(pair.Value, ctx)}});
        return arr;
    }

    static void Copy(const Dictionary& source, Dictionary& target, CopyContext& ctx) {
        std::vector<Pair> pairs(source.List().size());
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            FieldTraits<K>::Copy(source.List()[i].Key, pairs[i].Key, ctx);
            FieldTraits<V>::Copy(source.List()[i].Value, pairs[i].Value, ctx);
        }
        target.RestoreList(std::move(pairs));
    }

private:
    static bool IsPair(const nlohmann::json& e, ReadContext& ctx) {
        if (!e.is_object()) {
            detail::ExpectedError(ctx, "a {\"key\", \"value\"} pair", e);
            return false;
        }
        bool ok = true;
        for (auto it = e.begin(); it != e.end(); ++it) {
            if (it.key() == "key" || it.key() == "value") continue;
            PointerGuard field(ctx, it.key());
            ctx.Error("unknown field of a dictionary pair");
            ok = false;
        }
        if (!e.contains("key") || !e.contains("value")) {
            ctx.Error("a dictionary pair needs both \"key\" and \"value\"");
            ok = false;
        }
        return ok;
    }
};
