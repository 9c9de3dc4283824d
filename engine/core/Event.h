#pragma once
// Engine::Event<Args...>: a list of handlers raised synchronously in the caller's frame.
//
// - A handler bound to an object (`Add(owner, &T::Method)`, `Add(owner, key, lambda)`) is skipped
//   once that object has been destroyed, and removed by the same identity.
// - Handlers added by scene wiring are persistent (`AddPersistent`); `RemoveAddedAtRunTime`
//   removes only the others, as a pooled object does when it is released.
// - Raising walks the handlers present when the raise starts; a handler added during a raise
//   answers from the next raise on, one removed during a raise is not called any more.

#include "engine/core/Object.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// Identifies an unbound handler for removal.
using HandlerId = uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // A method of `owner`; skipped after `owner` is destroyed.
    template <class T>
    void Add(T& owner, void (T::*method)(Args...)) { AddEntry(MakeBound(owner, method), false); }
    template <class T>
    void AddPersistent(T& owner, void (T::*method)(Args...)) { AddEntry(MakeBound(owner, method), true); }

    // A function bound to the life of `owner`, identified for removal by `owner` and `key`.
    void Add(const Object& owner, int key, Handler handler) { AddEntry(MakeKeyed(owner, key, std::move(handler)), false); }
    void AddPersistent(const Object& owner, int key, Handler handler) {
        AddEntry(MakeKeyed(owner, key, std::move(handler)), true);
    }

    // A free function; returns the id that removes it.
    HandlerId Add(Handler handler) { return AddFree(std::move(handler), false); }
    HandlerId AddPersistent(Handler handler) { return AddFree(std::move(handler), true); }

    template <class T>
    void Remove(T& owner, void (T::*method)(Args...)) { RemoveFirst(MakeBound(owner, method).identity); }
    void Remove(const Object& owner, int key) { RemoveFirst(MakeKeyed(owner, key, {}).identity); }
    void Remove(HandlerId id) {
        Identity identity{};
        identity.freeId = id;
        RemoveFirst(identity);
    }
    // Removes every handler bound to `owner`.
    void RemoveAllOf(const Object& owner) {
        for (auto& entry : entries)
            if (entry->identity.object == &owner) entry->removed = true;
        Compact();
    }
    void RemoveAddedAtRunTime() {
        for (auto& entry : entries)
            if (!entry->persistent) entry->removed = true;
        Compact();
    }
    void RemoveAll() {
        for (auto& entry : entries) entry->removed = true;
        Compact();
    }

    void Raise(Args... args) {
        ++raising;
        const size_t count = entries.size();
        for (size_t i = 0; i < count; ++i) {
            // Entries are heap-allocated and never erased during a raise, so this one stays put
            // even when the handler adds to this event.
            const Entry& entry = *entries[i];
            if (entry.removed) continue;
            if (entry.owner && !entry.owner->object) continue;
            entry.handler(args...);
        }
        --raising;
        Compact();
    }

    // Handlers that would answer a raise now.
    size_t Count() const {
        return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [](const auto& e) {
            return !e->removed && (!e->owner || e->owner->object);
        }));
    }

private:
    struct Identity {
        const void* object = nullptr;
        std::array<unsigned char, 16> method{};
        HandlerId freeId = 0;
        bool operator==(const Identity&) const = default;
    };
    struct Entry {
        Identity identity;
        std::shared_ptr<LifeToken> owner;  // empty for free handlers
        Handler handler;
        bool persistent = false;
        bool removed = false;
    };

    template <class T>
    static Entry MakeBound(T& owner, void (T::*method)(Args...)) {
        static_assert(sizeof(method) <= 16, "member function pointer too large for an identity");
        Entry entry;
        entry.identity.object = static_cast<const void*>(&owner);
        std::memcpy(entry.identity.method.data(), &method, sizeof(method));
        entry.owner = static_cast<const Object&>(owner).Life();
        T* target = &owner;
        entry.handler = [target, method](Args... args) { (target->*method)(args...); };
        return entry;
    }
    static Entry MakeKeyed(const Object& owner, int key, Handler handler) {
        Entry entry;
        entry.identity.object = &owner;
        entry.identity.freeId = static_cast<HandlerId>(static_cast<uint32_t>(key)) | (HandlerId{1} << 63);
        entry.owner = owner.Life();
        entry.handler = std::move(handler);
        return entry;
    }
    HandlerId AddFree(Handler handler, bool persistent) {
        Entry entry;
        entry.identity.freeId = ++lastFreeId;
        entry.handler = std::move(handler);
        AddEntry(std::move(entry), persistent);
        return lastFreeId;
    }
    void AddEntry(Entry entry, bool persistent) {
        entry.persistent = persistent;
        entries.push_back(std::make_unique<Entry>(std::move(entry)));
    }
    void RemoveFirst(const Identity& identity) {
        for (auto& entry : entries) {
            if (!entry->removed && entry->identity == identity) {
                entry->removed = true;
                break;
            }
        }
        Compact();
    }
    // Removed entries stay in place while a raise walks the list.
    void Compact() {
        if (raising > 0) return;
        std::erase_if(entries, [](const auto& e) { return e->removed || (e->owner && !e->owner->object); });
    }

    std::vector<std::unique_ptr<Entry>> entries;
    HandlerId lastFreeId = 0;
    int raising = 0;
};

}  // namespace Engine
