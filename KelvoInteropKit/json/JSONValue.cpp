// Value accessors, the deep merge and the parse error.
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoInteropKit/json/JSONTextBuffer.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>

namespace kelvo::json {

namespace {
// 24 characters hold any 64-bit offset, which has at most 20 digits. Offset 17 appends " (Byte
// 17)" to the reason.
std::string parseErrorMessage(const std::string& reason, size_t offset) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, offset).ptr;
    return reason + " (Byte " + std::string(digits, end) + ")";
}
} // namespace

JSONValue::ParseError::ParseError(std::string reason, size_t offset)
    : std::runtime_error(parseErrorMessage(reason, offset))
    , reason(std::move(reason))
    , offset(offset) {}

// The kind is set last, because constructing a text payload writes the byte that holds it. Arrays
// and objects fill only the first 8 bytes, so the rest is zeroed beforehand.
JSONValue::JSONValue(const JSONValue& other) {
    switch (other.code()) {
    case kNumber:
    case kString:
        // A copy takes its text of its own: it keeps no parsed document's buffer alive.
        new (&payload_.text) JSONText(other.payload_.text);
        break;
    case kArray:
        setNull();
        new (&payload_.array) JSONArray(other.payload_.array);
        break;
    case kObject:
        setNull();
        new (&payload_.object) JSONObject(other.payload_.object);
        break;
    default:
        // Null and boolean own nothing; their bytes already include the kind, hence the early
        // return.
        std::memcpy(payload_.bytes, other.payload_.bytes, sizeof payload_.bytes);
        return;
    }
    setCode(other.code());
}

// Releases what the payload owns but leaves the bytes and kind as they were, so the value must not
// be used or destroyed again afterwards.
void JSONValue::destroyPayload() noexcept {
    switch (code()) {
    case kNumber:
    case kString:
        payload_.text.~JSONText();
        break;
    case kArray:
        payload_.array.~JSONArray();
        break;
    case kObject:
        payload_.object.~JSONObject();
        break;
    default:
        break;
    }
}

bool JSONValue::operator==(const JSONValue& other) const {
    const unsigned char c = code();
    if (c != other.code()) return false;
    switch (c) {
    case kBoolean:
        return payload_.boolean == other.payload_.boolean;
    case kNumber:
    // Numbers are compared by their literal, not their magnitude: 1 and 1.0 are unequal.
    case kString:
        return payload_.text == other.payload_.text;
    case kArray:
        return payload_.array == other.payload_.array;
    case kObject:
        return payload_.object == other.payload_.object;
    default:
        return true;
    }
}

std::optional<bool> JSONValue::boolValue() const {
    if (code() == kBoolean) return payload_.boolean;
    return std::nullopt;
}

// JSONArray

namespace {
// Moves values as raw bytes without running constructors or destructors; the originals must then
// be forgotten, or their payloads would be released twice. memmove is needed because openGap and
// erase shift within one block. The count check keeps the null data() of an empty array out of the
// call.
void relocateValues(JSONValue* to, JSONValue* from, size_t count) noexcept {
    if (count != 0)
        std::memmove(static_cast<void*>(to), static_cast<const void*>(from), count * sizeof(JSONValue));
}
} // namespace

JSONArray::JSONArray(std::initializer_list<JSONValue> values) {
    reserve(values.size());
    for (const JSONValue& v : values)
        push_back(v);
}

JSONArray::JSONArray(size_t count) {
    resize(count);
}

JSONArray::JSONArray(size_t count, const JSONValue& value) {
    resize(count, value);
}

JSONArray::JSONArray(const std::vector<JSONValue>& values)
    : JSONArray(values.begin(), values.end()) {}

JSONArray::JSONArray(std::vector<JSONValue>&& values) {
    reserve(values.size());
    for (JSONValue& v : values)
        push_back(std::move(v));
}

// The copy's block is always an allocation of its own, even when the source lies in a shared
// chunk. An empty source leaves block_ null.
JSONArray::JSONArray(const JSONArray& other) {
    reserve(other.size());
    for (const JSONValue& v : other)
        push_back(v);
}

JSONArray& JSONArray::operator=(const JSONArray& other) {
    if (this != &other) {
        // Copying before the swap leaves this array unchanged if the copy throws; the old elements
        // go with `copy`.
        JSONArray copy(other);
        swap(copy);
    }
    return *this;
}

JSONArray& JSONArray::operator=(JSONArray&& other) noexcept {
    if (this != &other) {
        // `other` may live inside this array.
        JSONArray taken(std::move(other));
        swap(taken);
    }
    return *this;
}

JSONArray& JSONArray::operator=(std::initializer_list<JSONValue> values) {
    JSONArray copy(values);
    swap(copy);
    return *this;
}

JSONArray::~JSONArray() {
    if (!block_) return;
    // Covers both the elements and the block, so shares given up by nested containers are batched
    // with this array's own.
    const JSONTextBuffer::ReleaseScope scope;
    clear();
    freeBlock(block_);
}

// Frees the storage only: the elements must already be destroyed or moved out. The flag tells a
// block placed in a chunk from one that grow allocated.
void JSONArray::freeBlock(Block* block) noexcept {
    if (block->shared) {
        JSONTextBuffer::releaseBlock(block);
    } else {
        ::operator delete(block);
    }
}

JSONValue& JSONArray::at(size_t i) {
    if (i >= size()) throw std::out_of_range("JSONArray::at");
    return data()[i];
}

const JSONValue& JSONArray::at(size_t i) const {
    if (i >= size()) throw std::out_of_range("JSONArray::at");
    return data()[i];
}

// Never shrinks. The new block is always unshared, so a parsed array that grows leaves its chunk.
// The allocation comes before any change, so a failure leaves the array as it was.
void JSONArray::grow(size_t count) {
    if (count <= capacity()) return;
    if (count > kMaxCapacity) throw std::length_error("JSONArray");
    void* memory = ::operator new(sizeof(Block) + count * sizeof(JSONValue));
    Block* bigger = new (memory) Block{static_cast<uint32_t>(size()), static_cast<uint32_t>(count), 0};
    if (block_) {
        relocateValues(std::launder(reinterpret_cast<JSONValue*>(bigger + 1)), data(), size());
        // The old elements now live in the new block as bytes, so the old block is freed without
        // destroying them.
        freeBlock(block_);
    }
    block_ = bigger;
}

void JSONArray::reserve(size_t count) {
    grow(count);
}

// Destroys the elements but keeps the block, so the capacity stays available for refilling.
void JSONArray::clear() noexcept {
    if (!block_) return;
    JSONValue* v = data();
    const size_t n = block_->size;
    // Freeing a large parsed tree waits on memory: the blocks of the containers a few elements on are
    // fetched while this one is given up (forwards, the order the parser placed them in). A record's
    // block is fetched whole, with the lines before it, where the parser put its own arrays and objects.
    constexpr size_t kAhead = 6;
    for (size_t i = 0; i < n; ++i) {
        // With 10 elements, steps 0 to 3 fetch for elements 6 to 9; the first six are destroyed
        // without a fetch from this loop.
        if (i + kAhead < n) {
            const JSONValue& next = v[i + kAhead];
            if (const unsigned char c = next.code(); c == JSONValue::kArray || c == JSONValue::kObject) {
                const char* block;
                std::memcpy(&block, next.payload_.bytes, sizeof block);
                // An empty container has no block yet.
                if (block) {
                    // Covers 256 bytes before the block to 512 after its start. A prefetch is only
                    // a hint and does not fault, so the range may run outside the allocation.
                    for (int line = -4; line < 8; ++line)
                        __builtin_prefetch(block + 64 * line);
                }
            }
        }
        v[i].~JSONValue();
    }
    block_->size = 0;
}

void JSONArray::push_back(const JSONValue& value) {
    emplace_back(value);
}

void JSONArray::push_back(JSONValue&& value) {
    emplace_back(std::move(value));
}

// The array must not be empty: size() - 1 would wrap around.
void JSONArray::pop_back() noexcept {
    data()[size() - 1].~JSONValue();
    --block_->size;
}

// With 5 elements, a gap of 1 at index 2 moves elements 2 to 4 up to 3 to 5. The size counts the
// gap at once, so the caller must fill it before anything can throw or read the array.
JSONValue* JSONArray::openGap(size_t index, size_t count) {
    const size_t n = size();
    // A full array of 5 grows to 10 for one more element; one of 2 that needs 7 more grows to
    // exactly 9.
    if (n + count > capacity()) grow(std::max(n + count, n < 4 ? size_t(4) : n * 2));
    // Read after growing, which may have replaced the block.
    JSONValue* v = data();
    relocateValues(v + index + count, v + index, n - index);
    block_->size = static_cast<uint32_t>(n + count);
    return v + index;
}

JSONArray::iterator JSONArray::insert(const_iterator position, const JSONValue& value) {
    // `value` may be an element of this array: emplace builds its own value before anything moves.
    return emplace(position, value);
}

JSONArray::iterator JSONArray::insert(const_iterator position, JSONValue&& value) {
    return emplace(position, std::move(value));
}

JSONArray::iterator JSONArray::erase(const_iterator position) {
    return erase(position, position + 1);
}

JSONArray::iterator JSONArray::erase(const_iterator first, const_iterator last) {
    JSONValue* v = data();
    const size_t from = static_cast<size_t>(first - v);
    const size_t to = static_cast<size_t>(last - v);
    // An empty range ends here, which also covers an array without a block, where block_ must not
    // be written.
    if (from == to) return v + from;
    for (size_t i = from; i < to; ++i)
        v[i].~JSONValue();
    const size_t n = size();
    // Erasing [1, 3) from 6 elements destroys 1 and 2, moves 3 to 5 down to 1 to 3 and leaves a
    // size of 4.
    relocateValues(v + from, v + to, n - to);
    block_->size = static_cast<uint32_t>(n - (to - from));
    return v + from;
}

void JSONArray::resize(size_t count) {
    // New elements are null values.
    resize(count, JSONValue());
}

void JSONArray::resize(size_t count, const JSONValue& value) {
    // When this loop removes anything, the growing branch below is skipped, so `value` is not read
    // even if it was one of the removed elements.
    while (size() > count)
        pop_back();
    if (count > size()) {
        const JSONValue fill(value); // `value` may be an element that growing moves
        reserve(count);
        while (size() < count)
            emplace_back(fill);
    }
}

bool JSONArray::operator==(const JSONArray& other) const {
    // The size test comes first because std::equal takes no end for the second range.
    return size() == other.size() && std::equal(begin(), end(), other.begin());
}

JSONArray JSONArray::relocatedFrom(JSONValue* values, size_t count) {
    JSONArray array;
    if (count == 0) return array;
    // This can throw, but before any bytes have moved: the caller then still owns the originals.
    array.grow(count);
    relocateValues(array.data(), values, count);
    array.block_->size = static_cast<uint32_t>(count);
    return array;
}

// Empty both for a value of another kind and for a number whose literal gives no integer.
std::optional<int64_t> JSONValue::intValue() const {
    if (const JSONNumber* n = asNumber()) return n->intValue();
    return std::nullopt;
}

std::optional<double> JSONValue::doubleValue() const {
    // parsedDouble rather than doubleValue, so that an unreadable literal yields no value instead
    // of 0.
    if (const JSONNumber* n = asNumber()) return n->parsedDouble();
    return std::nullopt;
}

std::optional<std::string> JSONValue::stringValue() const {
    if (const JSONText* s = asString()) return s->str();
    return std::nullopt;
}

// Only two objects are merged. Otherwise the result is a copy of the overlay: [1, 2] overlaid with
// [3] gives [3], and a null overlay gives null.
JSONValue JSONValue::merging(const JSONValue& base, const JSONValue& overlay) {
    const JSONObject* baseObject = base.asObject();
    const JSONObject* overlayObject = overlay.asObject();
    if (baseObject && overlayObject) return JSONValue(baseObject->merging(*overlayObject));
    return overlay;
}

} // namespace kelvo::json
