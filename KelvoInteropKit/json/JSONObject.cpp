// Ordered members: names and values side by side in insertion order, a hash index once objects grow.
#include "KelvoInteropKit/json/JSONObjectStorage.hpp"

namespace kelvo::json {

JSONObject::JSONObject() = default;

// Goes through set, so a repeated name keeps its first position and takes the last value.
JSONObject::JSONObject(std::initializer_list<std::pair<std::string, JSONValue>> pairs) {
    reserve(pairs.size());
    for (const auto& [name, value] : pairs)
        set(name, value);
}

// An empty source yields no block, even if it had reserved one. Otherwise the copy's capacity
// equals its count, so the next new name makes it grow.
JSONObject::JSONObject(const JSONObject& other)
    : storage_(other.storage_ && other.storage_->count() > 0 ? Storage::copyOf(*other.storage_) : nullptr) {}

JSONObject::JSONObject(JSONObject&&) noexcept = default;

JSONObject& JSONObject::operator=(const JSONObject& other) {
    if (this != &other) {
        // The copy is complete before the old block is given up, so an exception while copying
        // leaves this object as it was.
        JSONObject copy(other);
        storage_ = std::move(copy.storage_);
    }
    return *this;
}

JSONObject& JSONObject::operator=(JSONObject&&) noexcept = default;
JSONObject::~JSONObject() = default;

JSONKeys JSONObject::keys() const {
    return storage_ ? JSONKeys(storage_->keys(), storage_->count()) : JSONKeys();
}

size_t JSONObject::count() const {
    return storage_ ? storage_->count() : 0;
}
bool JSONObject::isEmpty() const {
    return count() == 0;
}
bool JSONObject::contains(std::string_view name) const {
    return get(name) != nullptr;
}

// The pointer leads into the block: adding a name may move the block and remove shifts the values,
// so don't hold it across either.
const JSONValue* JSONObject::get(std::string_view name) const {
    if (!storage_) return nullptr;
    const auto position = storage_->find(name);
    return position ? &storage_->values()[*position] : nullptr;
}

JSONValue* JSONObject::get(std::string_view name) {
    return const_cast<JSONValue*>(static_cast<const JSONObject*>(this)->get(name));
}

void JSONObject::set(std::string_view name, JSONValue value) {
    if (storage_) {
        if (const auto position = storage_->find(name)) {
            storage_->values()[*position] = std::move(value);
            return;
        }
    }
    const size_t n = count();
    // Reached only for a name that find did not see, as append requires. Capacity starts at 4 and
    // doubles when full: 4, 8, 16.
    if (!storage_ || n == storage_->capacity) Storage::grow(storage_, n < 4 ? 4 : n * 2);
    storage_->append(name, std::move(value));
}

// Later members move up one place, so order is kept at a cost linear in their number. The block
// stays even when the last member goes.
void JSONObject::remove(std::string_view name) {
    if (!storage_) return;
    const auto position = storage_->find(name);
    if (!position) return;
    storage_->removeAt(*position);
}

std::vector<std::pair<std::string, const JSONValue*>> JSONObject::pairs() const {
    std::vector<std::pair<std::string, const JSONValue*>> result;
    const size_t n = count();
    result.reserve(n);
    // Names are copied, but the values are pointers into this object's block and end with it.
    for (size_t i = 0; i < n; ++i)
        result.emplace_back(storage_->keys()[i].str(), &storage_->values()[i]);
    return result;
}

// No bounds check: `index` must be below count(), which also ensures that there is a block.
const JSONText& JSONObject::keyAt(size_t index) const {
    return storage_->keys()[index];
}
const JSONValue& JSONObject::valueAt(size_t index) const {
    return storage_->values()[index];
}
JSONValue& JSONObject::valueAt(size_t index) {
    return storage_->values()[index];
}

void JSONObject::reserve(size_t n) {
    if (n == 0 || (storage_ && storage_->capacity >= n)) return;
    Storage::grow(storage_, n);
}

// Works on a copy, so neither operand changes. Members of this object keep their places and new
// names follow in overlay order: {a, b} with {c, a} gives a, b, c.
JSONObject JSONObject::merging(const JSONObject& overlay) const {
    JSONObject result(*this);
    for (size_t i = 0, n = overlay.count(); i < n; ++i) {
        const JSONText& name = overlay.keyAt(i);
        const JSONValue& value = overlay.valueAt(i);
        if (JSONValue* existing = result.get(name)) {
            *existing = JSONValue::merging(*existing, value);
        } else {
            result.set(name, value);
        }
    }
    return result;
}

// Order counts: {a, b} and {b, a} differ. All names are compared before the first value, which may
// be a deep tree. Two empty objects never touch storage_, which may be null.
bool JSONObject::operator==(const JSONObject& other) const {
    const size_t n = count();
    if (n != other.count()) return false;
    for (size_t i = 0; i < n; ++i) {
        if (storage_->keys()[i] != other.storage_->keys()[i]) return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (!(storage_->values()[i] == other.storage_->values()[i])) return false;
    }
    return true;
}

} // namespace kelvo::json
