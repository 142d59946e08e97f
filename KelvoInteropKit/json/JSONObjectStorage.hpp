// The members of a JSONObject in one block: names in a vector (callers read it), values right behind
// the header in the same allocation, and a hash index once the object grows. Shared with the parser,
// which fills a block of the final size in place.
#pragma once

#include "JSONValue.hpp"

#include <cstring>
#include <functional>
#include <new>

namespace kelvo::json {

namespace objectstorage {
// Objects of up to 16 members (most of a document, and records as web services send them) are searched
// linearly: comparing the lengths first, that is as quick as hashing, and the index would be one more
// allocation per object.
constexpr size_t kIndexThreshold = 16;

inline bool sameName(const std::string& key, std::string_view name) {
    return key.size() == name.size() &&
           (name.empty() || (key[0] == name[0] && std::memcmp(key.data(), name.data(), name.size()) == 0));
}
inline size_t hashName(std::string_view name) {
    return std::hash<std::string_view>{}(name);
}
} // namespace objectstorage

struct JSONObject::Storage {
    // Values [0, keys.size()) are alive; their count always equals that of the names.
    std::vector<std::string> keys;
    // Open addressing over positions in `keys`, stored as position + 1 (0 = free); null while small.
    std::unique_ptr<uint32_t[]> slots;
    uint32_t slotMask = 0;
    uint32_t capacity = 0;

    Storage() = default;
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;
    ~Storage() {
        JSONValue* v = values();
        for (size_t i = 0, n = keys.size(); i < n; ++i)
            v[i].~JSONValue();
    }

    // Allocated with ::operator new together with its values; freed the same way.
    static void operator delete(void* memory) noexcept { ::operator delete(memory); }

    static std::unique_ptr<Storage> create(size_t capacity) {
        static_assert(sizeof(Storage) % alignof(JSONValue) == 0);
        void* memory = ::operator new(sizeof(Storage) + capacity * sizeof(JSONValue));
        std::unique_ptr<Storage> storage(new (memory) Storage());
        storage->capacity = static_cast<uint32_t>(capacity);
        return storage;
    }

    JSONValue* values() noexcept { return std::launder(reinterpret_cast<JSONValue*>(this + 1)); }
    const JSONValue* values() const noexcept {
        return std::launder(reinterpret_cast<const JSONValue*>(this + 1));
    }
    size_t count() const noexcept { return keys.size(); }

    static std::unique_ptr<Storage> copyOf(const Storage& source) {
        const size_t n = source.count();
        std::unique_ptr<Storage> copy = create(n);
        std::vector<std::string> keys = source.keys;
        size_t made = 0;
        try {
            for (; made < n; ++made)
                new (copy->values() + made) JSONValue(source.values()[made]);
        } catch (...) {
            while (made > 0)
                copy->values()[--made].~JSONValue();
            throw;
        }
        copy->keys = std::move(keys);
        copy->rebuildIndex();
        return copy;
    }

    // Moves everything into a block with room for `capacity` values; `owner` then holds the new block.
    static void grow(std::unique_ptr<Storage>& owner, size_t capacity) {
        std::unique_ptr<Storage> bigger = create(capacity);
        if (owner) {
            Storage& old = *owner;
            for (size_t i = 0, n = old.count(); i < n; ++i) {
                new (bigger->values() + i) JSONValue(std::move(old.values()[i]));
                old.values()[i].~JSONValue();
            }
            bigger->keys = std::move(old.keys);
            old.keys.clear(); // its values are gone; the old block must not destroy them again
            bigger->slots = std::move(old.slots);
            bigger->slotMask = old.slotMask;
        }
        owner = std::move(bigger);
    }

    std::optional<size_t> find(std::string_view name) const {
        if (!slots) {
            for (size_t i = 0, n = keys.size(); i < n; ++i) {
                if (objectstorage::sameName(keys[i], name)) return i;
            }
            return std::nullopt;
        }
        for (size_t s = objectstorage::hashName(name) & slotMask;; s = (s + 1) & slotMask) {
            const uint32_t entry = slots[s];
            if (entry == 0) return std::nullopt;
            if (objectstorage::sameName(keys[entry - 1], name)) return entry - 1;
        }
    }

    void indexPosition(size_t position) {
        size_t s = objectstorage::hashName(keys[position]) & slotMask;
        while (slots[s] != 0)
            s = (s + 1) & slotMask;
        slots[s] = static_cast<uint32_t>(position + 1);
    }

    void rebuildIndex() {
        slots.reset();
        slotMask = 0;
        const size_t n = keys.size();
        if (n <= objectstorage::kIndexThreshold) return;
        size_t size = 32;
        while (size < n * 2)
            size *= 2;
        slots = std::make_unique<uint32_t[]>(size); // zeroed
        slotMask = static_cast<uint32_t>(size - 1);
        for (size_t i = 0; i < n; ++i)
            indexPosition(i);
    }

    // The caller made room (count() < capacity) and knows the name is new.
    void append(std::string name, JSONValue value) {
        const size_t n = keys.size();
        new (values() + n) JSONValue(std::move(value));
        try {
            keys.push_back(std::move(name));
        } catch (...) {
            values()[n].~JSONValue();
            throw;
        }
        if (n + 1 <= objectstorage::kIndexThreshold) return;
        if (!slots || size_t(slotMask) + 1 < (n + 1) * 2) {
            rebuildIndex();
        } else {
            indexPosition(n);
        }
    }

    void removeAt(size_t position) {
        JSONValue* v = values();
        const size_t n = keys.size();
        for (size_t i = position; i + 1 < n; ++i)
            v[i] = std::move(v[i + 1]);
        v[n - 1].~JSONValue();
        keys.erase(keys.begin() + static_cast<ptrdiff_t>(position));
        // Positions behind the removed one shifted; the index is rebuilt (removal is a full pass anyway).
        if (slots) rebuildIndex();
    }
};

} // namespace kelvo::json
