// Multicast event. Handlers are identified by (owner, member function) so Unsubscribe removes
// exactly one; raising runs a snapshot in subscription order.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Keeps its handlers in one vector in the order they were added. Unsubscribe rebuilds the key that
// Subscribe stored and removes by comparing keys.
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    template <class T>
    void Subscribe(T* owner, void (T::*method)(Args...)) {
        Add(Key::Of(owner, method), [owner, method](Args... args) { (owner->*method)(args...); });
    }
    template <class T>
    void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        Remove(Key::Of(owner, method));
    }
    // A free handler; the returned token unsubscribes it.
    int Subscribe(Fn fn) {
        // Tokens start at 1 while member handlers keep token 0, so the two kinds of key cannot
        // match.
        int token = ++_nextToken;
        Add(Key{nullptr, {}, token}, std::move(fn));
        return token;
    }
    void Unsubscribe(int token) { Remove(Key{nullptr, {}, token}); }

    void Raise(Args... args) const {
        if (_handlers.empty()) return;
        // A handler removed during the raise is still called in it; one added waits for the next.
        auto snapshot = _handlers;  // a handler may unsubscribe (or subscribe) while we run
        for (auto& h : snapshot) (*h.fn)(args...);
    }
    std::size_t Count() const { return _handlers.size(); }
    void Clear() { _handlers.clear(); }

private:
    struct Key {
        const void* owner = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        int token = 0;
        template <class T, class M>
        static Key Of(T* owner, M method) {
            // The bytes a shorter method pointer leaves unused stay zero, which the memcmp over
            // the whole array relies on.
            Key k;
            k.owner = owner;
            static_assert(sizeof(M) <= sizeof(k.method));
            std::memcpy(k.method, &method, sizeof(M));
            return k;
        }
        bool operator==(const Key& o) const {
            return owner == o.owner && token == o.token && std::memcmp(method, o.method, sizeof(method)) == 0;
        }
    };
    struct Handler {
        Key key;
        // Shared, so the snapshot in Raise keeps a function alive after its handler is erased.
        std::shared_ptr<Fn> fn;
    };
    void Add(Key key, Fn fn) { _handlers.push_back({key, std::make_shared<Fn>(std::move(fn))}); }
    // Erases the first match only: a handler subscribed twice needs two Unsubscribe calls. No
    // match is no error.
    void Remove(const Key& key) {
        for (auto it = _handlers.begin(); it != _handlers.end(); ++it) {
            if (it->key == key) {
                _handlers.erase(it);
                return;
            }
        }
    }
    std::vector<Handler> _handlers;
    int _nextToken = 0;
};

}  // namespace engine
