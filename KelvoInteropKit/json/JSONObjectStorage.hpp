// The members of a JSONObject in one block: the header, then the names, then the values, and a hash
// index once the object grows. Shared with the parser,
// which fills a block of the final size in place.
#pragma once

#include "KelvoInteropKit/json/JSONTextBuffer.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <cstring>
#include <functional>
#include <new>

namespace kelvo::json {

namespace objectstorage {
// Objects of up to 16 members (most of a document, and records as web services send them) are searched
// linearly: comparing the lengths first, that is as quick as hashing, and the index would be one more
// allocation per object.
constexpr size_t kIndexThreshold = 16;

inline bool sameName(const JSONText& text, std::string_view name) {
    const std::string_view key = text.view();
    return key.size() == name.size() &&
           (name.empty() || (key[0] == name[0] && std::memcmp(key.data(), name.data(), name.size()) == 0));
}
inline size_t hashName(std::string_view name) {
    return std::hash<std::string_view>{}(name);
}
} // namespace objectstorage

struct JSONObject::Storage {
    // Names [0, size) and values [0, size) are alive.
    uint32_t size = 0;
    uint32_t capacity = 0;
    // Open addressing over positions, stored as position + 1 (0 = free); null while small.
    std::unique_ptr<uint32_t[]> slots;
    uint32_t slotMask = 0;
    // In a parsed document's shared chunk rather than an allocation of its own.
    bool shared = false;

    Storage() = default;
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;
    ~Storage() {
        JSONText* k = keys();
        JSONValue* v = values();
        // The members' own arrays and objects are fetched together while the names are given up.
        for (size_t i = 0; i < size; ++i)
            v[i].prefetchBlock();
        for (size_t i = 0; i < size; ++i) {
            k[i].~JSONText();
            v[i].~JSONValue();
        }
    }

    // One block with its names and values: an allocation of its own (::operator new), or a piece of a
    // parsed document's chunk. The members go first, so that their shares of the chunk are batched.
    static void operator delete(Storage* storage, std::destroying_delete_t) noexcept {
        const JSONTextBuffer::ReleaseScope scope;
        const bool shared = storage->shared;
        storage->~Storage();
        if (shared) {
            JSONTextBuffer::releaseBlock(storage);
        } else {
            ::operator delete(static_cast<void*>(storage));
        }
    }

    static size_t blockBytes(size_t capacity) {
        static_assert(sizeof(Storage) % alignof(JSONText) == 0);
        static_assert(sizeof(JSONText) % alignof(JSONValue) == 0);
        return sizeof(Storage) + capacity * (sizeof(JSONText) + sizeof(JSONValue));
    }

    static std::unique_ptr<Storage> create(size_t capacity) {
        void* memory = ::operator new(blockBytes(capacity));
        std::unique_ptr<Storage> storage(new (memory) Storage());
        storage->capacity = static_cast<uint32_t>(capacity);
        return storage;
    }

    // In `buffer`'s chunk when small enough.
    static std::unique_ptr<Storage> create(size_t capacity, JSONTextBuffer& buffer) {
        void* memory = buffer.placeBlock(blockBytes(capacity));
        if (memory == nullptr) return create(capacity);
        std::unique_ptr<Storage> storage(new (memory) Storage());
        storage->capacity = static_cast<uint32_t>(capacity);
        storage->shared = true;
        return storage;
    }

    JSONText* keys() noexcept { return std::launder(reinterpret_cast<JSONText*>(this + 1)); }
    const JSONText* keys() const noexcept {
        return std::launder(reinterpret_cast<const JSONText*>(this + 1));
    }
    JSONValue* values() noexcept {
        return std::launder(reinterpret_cast<JSONValue*>(reinterpret_cast<JSONText*>(this + 1) + capacity));
    }
    const JSONValue* values() const noexcept {
        return std::launder(
            reinterpret_cast<const JSONValue*>(reinterpret_cast<const JSONText*>(this + 1) + capacity));
    }
    size_t count() const noexcept { return size; }

    static std::unique_ptr<Storage> copyOf(const Storage& source) {
        const size_t n = source.count();
        std::unique_ptr<Storage> copy = create(n);
        for (size_t i = 0; i < n; ++i)
            copy->place(source.keys()[i], source.values()[i]);
        copy->rebuildIndex();
        return copy;
    }

    // Moves everything into a block with room for `capacity` members; `owner` then holds the new block.
    static void grow(std::unique_ptr<Storage>& owner, size_t capacity) {
        std::unique_ptr<Storage> bigger = create(capacity);
        if (owner) {
            Storage& old = *owner;
            for (size_t i = 0, n = old.count(); i < n; ++i) {
                new (bigger->keys() + i) JSONText(std::move(old.keys()[i]));
                new (bigger->values() + i) JSONValue(std::move(old.values()[i]));
                old.keys()[i].~JSONText();
                old.values()[i].~JSONValue();
            }
            bigger->size = old.size;
            old.size = 0; // its members are gone; the old block must not destroy them again
            bigger->slots = std::move(old.slots);
            bigger->slotMask = old.slotMask;
        }
        owner = std::move(bigger);
    }

    std::optional<size_t> find(std::string_view name) const {
        const JSONText* k = keys();
        if (!slots) {
            for (size_t i = 0; i < size; ++i) {
                if (objectstorage::sameName(k[i], name)) return i;
            }
            return std::nullopt;
        }
        for (size_t s = objectstorage::hashName(name) & slotMask;; s = (s + 1) & slotMask) {
            const uint32_t entry = slots[s];
            if (entry == 0) return std::nullopt;
            if (objectstorage::sameName(k[entry - 1], name)) return entry - 1;
        }
    }

    void indexPosition(size_t position) {
        size_t s = objectstorage::hashName(keys()[position]) & slotMask;
        while (slots[s] != 0)
            s = (s + 1) & slotMask;
        slots[s] = static_cast<uint32_t>(position + 1);
    }

    void rebuildIndex() {
        slots.reset();
        slotMask = 0;
        const size_t n = size;
        if (n <= objectstorage::kIndexThreshold) return;
        size_t tableSize = 32;
        while (tableSize < n * 2)
            tableSize *= 2;
        slots = std::make_unique<uint32_t[]>(tableSize); // zeroed
        slotMask = static_cast<uint32_t>(tableSize - 1);
        for (size_t i = 0; i < n; ++i)
            indexPosition(i);
    }

    // Without touching the index; the caller made room (count() < capacity) and knows the name is new.
    template <typename Name, typename Value> void place(Name&& name, Value&& value) {
        const size_t n = size;
        new (keys() + n) JSONText(std::forward<Name>(name));
        try {
            new (values() + n) JSONValue(std::forward<Value>(value));
        } catch (...) {
            keys()[n].~JSONText();
            throw;
        }
        size = static_cast<uint32_t>(n + 1);
    }

    // The caller made room (count() < capacity) and knows the name is new.
    template <typename Name, typename Value> void append(Name&& name, Value&& value) {
        place(std::forward<Name>(name), std::forward<Value>(value));
        const size_t n = size;
        if (n <= objectstorage::kIndexThreshold) return;
        if (!slots || size_t(slotMask) + 1 < n * 2) {
            rebuildIndex();
        } else {
            indexPosition(n - 1);
        }
    }

    void removeAt(size_t position) {
        JSONText* k = keys();
        JSONValue* v = values();
        const size_t n = size;
        for (size_t i = position; i + 1 < n; ++i) {
            k[i] = std::move(k[i + 1]);
            v[i] = std::move(v[i + 1]);
        }
        k[n - 1].~JSONText();
        v[n - 1].~JSONValue();
        size = static_cast<uint32_t>(n - 1);
        // Positions behind the removed one shifted; the index is rebuilt (removal is a full pass anyway).
        if (slots) rebuildIndex();
    }
};

} // namespace kelvo::json
