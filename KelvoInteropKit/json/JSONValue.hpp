// Order-preserving JSON values: members keep their order, numbers keep their literal text.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/json/JSONText.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace kelvo::json {

class JSONValue;

// The elements of a JSON array, used like a std::vector of values: one pointer wide, the size and
// capacity kept in front of the elements in their one allocation.
class JSONArray {
public:
    using value_type = JSONValue;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = JSONValue&;
    using const_reference = const JSONValue&;
    using pointer = JSONValue*;
    using const_pointer = const JSONValue*;
    using iterator = JSONValue*;
    using const_iterator = const JSONValue*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    JSONArray() noexcept = default;
    JSONArray(std::initializer_list<JSONValue> values);
    explicit JSONArray(size_t count);
    JSONArray(size_t count, const JSONValue& value);
    template <typename It>
    requires(!std::is_integral_v<It>) JSONArray(It first, It last);
    JSONArray(const std::vector<JSONValue>& values);
    JSONArray(std::vector<JSONValue>&& values);
    JSONArray(const JSONArray& other);
    JSONArray(JSONArray&& other) noexcept
        : block_(std::exchange(other.block_, nullptr)) {}
    JSONArray& operator=(const JSONArray& other);
    JSONArray& operator=(JSONArray&& other) noexcept;
    JSONArray& operator=(std::initializer_list<JSONValue> values);
    ~JSONArray();

    size_t size() const noexcept { return block_ ? block_->size : 0; }
    bool empty() const noexcept { return size() == 0; }
    size_t capacity() const noexcept { return block_ ? block_->capacity : 0; }
    JSONValue* data() noexcept;
    const JSONValue* data() const noexcept;
    iterator begin() noexcept { return data(); }
    iterator end() noexcept;
    const_iterator begin() const noexcept { return data(); }
    const_iterator end() const noexcept;
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }
    const_reverse_iterator crbegin() const noexcept { return rbegin(); }
    const_reverse_iterator crend() const noexcept { return rend(); }

    JSONValue& operator[](size_t i) noexcept;
    const JSONValue& operator[](size_t i) const noexcept;
    // Throws std::out_of_range past the end.
    JSONValue& at(size_t i);
    const JSONValue& at(size_t i) const;
    JSONValue& front() noexcept { return *data(); }
    const JSONValue& front() const noexcept { return *data(); }
    JSONValue& back() noexcept;
    const JSONValue& back() const noexcept;

    void reserve(size_t count);
    void clear() noexcept;
    void push_back(const JSONValue& value);
    void push_back(JSONValue&& value);
    template <typename... Args> JSONValue& emplace_back(Args&&... args);
    void pop_back() noexcept;
    iterator insert(const_iterator position, const JSONValue& value);
    iterator insert(const_iterator position, JSONValue&& value);
    template <typename It>
    requires(!std::is_integral_v<It>) iterator insert(const_iterator position, It first, It last);
    template <typename... Args> iterator emplace(const_iterator position, Args&&... args);
    iterator erase(const_iterator position);
    iterator erase(const_iterator first, const_iterator last);
    void resize(size_t count);
    void resize(size_t count, const JSONValue& value);
    void swap(JSONArray& other) noexcept { std::swap(block_, other.block_); }

    bool operator==(const JSONArray& other) const;

private:
    friend class JSONParser; // hands over parsed elements in one move
    struct Block {
        uint32_t size;
        uint32_t capacity : 31;
        // In a parsed document's shared chunk rather than an allocation of its own.
        uint32_t shared : 1;
    };
    static constexpr size_t kMaxCapacity = (size_t(1) << 31) - 1;
    static void freeBlock(Block* block) noexcept;
    // Room for at least `count` elements; existing ones are moved.
    void grow(size_t count);
    // Opens a gap of `count` elements at `index`, moving later ones up; the gap holds no live values.
    JSONValue* openGap(size_t index, size_t count);
    // Takes over `count` values whose bytes are moved here; the caller forgets the originals.
    static JSONArray relocatedFrom(JSONValue* values, size_t count);

    Block* block_ = nullptr;
};

// Thrown where a value cannot become JSON text (a non-finite double, a number literal that is no number).
class JSONError : public KelvoError {
public:
    enum class Kind { nonFiniteNumber, invalidNumber };
    JSONError(Kind kind, const std::string& message)
        : KelvoError("json", kind, message)
        , kind(kind) {}
    Kind kind;
};

// A number exactly as read or produced; never normalised.
struct JSONNumber {
    JSONText literal;

    explicit JSONNumber(std::string_view literal)
        : literal(literal) {}
    explicit JSONNumber(JSONText literal)
        : literal(std::move(literal)) {}

    static JSONNumber fromInt(int64_t value);
    // Integral values below 1e15 print without point or exponent; others the shortest round-trip text.
    // Throws JSONError for NaN and infinities.
    static JSONNumber fromDouble(double value);

    // Optional sign and decimal digits only, within int64.
    std::optional<int64_t> intValue() const;
    // C-locale reading of the whole literal; 0 when it cannot be read.
    double doubleValue() const;
    // Like doubleValue, but no value when the literal cannot be read.
    std::optional<double> parsedDouble() const;

    // Whether the literal is a number as RFC 8259 writes it (what the writer emits unchanged).
    bool isStrictJSON() const;
    // The literal as the writer emits it: itself when strict, a lenient literal ("01", "1.", ".5", "+1")
    // rewritten to the same number in RFC 8259 form; no value when the literal is no number at all.
    std::optional<std::string> strictLiteral() const;

    bool operator==(const JSONNumber&) const = default;
};

// The member names of an object in order: a view that lives as long as the object is not changed.
// Converts to a vector of strings for keeping.
class JSONKeys {
public:
    using value_type = JSONText;
    using const_iterator = const JSONText*;
    using iterator = const JSONText*;
    using size_type = size_t;

    JSONKeys() = default;
    JSONKeys(const JSONText* first, size_t count)
        : first_(first)
        , count_(count) {}

    const JSONText* begin() const { return first_; }
    const JSONText* end() const { return first_ + count_; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const JSONText& operator[](size_t i) const { return first_[i]; }
    const JSONText& front() const { return first_[0]; }
    const JSONText& back() const { return first_[count_ - 1]; }

    std::vector<std::string> strings() const { return std::vector<std::string>(begin(), end()); }
    operator std::vector<std::string>() const { return strings(); }

    friend bool operator==(const JSONKeys& a, const JSONKeys& b) {
        return a.count_ == b.count_ && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(const JSONKeys& a, const std::vector<std::string>& b) {
        return a.count_ == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    const JSONText* first_ = nullptr;
    size_t count_ = 0;
};

class JSONObject {
public:
    JSONObject();
    // A repeated name keeps its first position and its last value.
    JSONObject(std::initializer_list<std::pair<std::string, JSONValue>> pairs);
    JSONObject(const JSONObject&);
    JSONObject(JSONObject&&) noexcept;
    JSONObject& operator=(const JSONObject&);
    JSONObject& operator=(JSONObject&&) noexcept;
    ~JSONObject();

    JSONKeys keys() const;
    size_t count() const;
    bool isEmpty() const;
    bool contains(std::string_view name) const;

    // Null pointer when the name is absent.
    const JSONValue* get(std::string_view name) const;
    JSONValue* get(std::string_view name);
    // A new name goes to the end; an existing name keeps its position.
    void set(std::string_view name, JSONValue value);
    // Removing an absent name changes nothing.
    void remove(std::string_view name);

    // Members in key order.
    std::vector<std::pair<std::string, const JSONValue*>> pairs() const;
    // Member at a position in key order; the position must be below count().
    const JSONText& keyAt(size_t index) const;
    const JSONValue& valueAt(size_t index) const;
    JSONValue& valueAt(size_t index);
    template <typename F> void forEach(F&& f) const {
        for (size_t i = 0, n = count(); i < n; ++i)
            f(keyAt(i), valueAt(i));
    }
    // Room for this many members without regrowing.
    void reserve(size_t count);

    JSONObject merging(const JSONObject& overlay) const;

    bool operator==(const JSONObject& other) const;

private:
    friend class JSONParser; // builds members in place
    struct Storage;
    std::unique_ptr<Storage> storage_;
};

// Bounds on what one parse builds, so that a small text cannot make it allocate without end; each is
// checked before the value it bounds is allocated. 0: no bound.
struct JSONParseLimits {
    size_t maxStringBytes = 0; // one string or name: the bytes between its quotes, escapes as written
    size_t maxNumberBytes = 0; // one number literal
    size_t maxElements = 0;    // one array's elements, one object's members
    // RFC 8259 only: no lenient numbers, no raw control characters in strings; a repeated member
    // name is not merged but kept as a further member in text order.
    bool strict = false;
    // Only the numbers of RFC 8259 ("+1", ".5", "0100", "1." are refused), the rest as without `strict`.
    bool strictNumbers = false;
};

// 16 bytes: the payload, and the kind in the top three bits of the last byte (which a text payload
// shares with its own mode bits).
class JSONValue {
public:
    enum class Kind { boolean, number, string, array, object, null };

    // A parse failure: fixed German reason and byte offset into the input.
    struct ParseError : std::runtime_error {
        ParseError(std::string reason, size_t offset);
        std::string reason;
        size_t offset;
        bool operator==(const ParseError& o) const { return reason == o.reason && offset == o.offset; }
    };
    // A value passes a bound of JSONParseLimits; the text need not be damaged.
    struct LimitError : ParseError {
        using ParseError::ParseError;
    };

    JSONValue() noexcept { setNull(); }
    JSONValue(std::nullptr_t) noexcept { setNull(); }
    JSONValue(bool b) noexcept {
        setNull();
        payload_.boolean = b;
        setCode(kBoolean);
    }
    JSONValue(JSONNumber n) noexcept {
        new (&payload_.number) JSONNumber(std::move(n));
        setCode(kNumber);
    }
    JSONValue(const std::string& s)
        : JSONValue(JSONText(std::string_view(s))) {}
    JSONValue(const char* s)
        : JSONValue(JSONText(std::string_view(s))) {}
    JSONValue(std::string_view s)
        : JSONValue(JSONText(s)) {}
    JSONValue(JSONText s) noexcept {
        new (&payload_.text) JSONText(std::move(s));
        setCode(kString);
    }
    JSONValue(JSONArray a) noexcept {
        setNull();
        new (&payload_.array) JSONArray(std::move(a));
        setCode(kArray);
    }
    JSONValue(JSONObject o) noexcept {
        setNull();
        new (&payload_.object) JSONObject(std::move(o));
        setCode(kObject);
    }
    // Guard against int -> bool conversions.
    JSONValue(int) = delete;

    JSONValue(const JSONValue& other);
    // Every payload is a pointer or plain bytes, so its bytes move as they are.
    JSONValue(JSONValue&& other) noexcept {
        std::memcpy(payload_.bytes, other.payload_.bytes, sizeof payload_.bytes);
        other.setNull();
    }
    JSONValue& operator=(const JSONValue& other) {
        if (this != &other) {
            JSONValue copy(other);
            swap(copy);
        }
        return *this;
    }
    JSONValue& operator=(JSONValue&& other) noexcept {
        if (this != &other) {
            // `other` may live inside this value: take it before letting go of the old payload.
            JSONValue taken(std::move(other));
            swap(taken);
        }
        return *this;
    }
    ~JSONValue() {
        if (code() >= kNumber) destroyPayload();
    }
    void swap(JSONValue& other) noexcept {
        unsigned char t[sizeof payload_.bytes];
        std::memcpy(t, payload_.bytes, sizeof t);
        std::memcpy(payload_.bytes, other.payload_.bytes, sizeof t);
        std::memcpy(other.payload_.bytes, t, sizeof t);
    }

    static JSONValue integer(int64_t v) { return JSONValue(JSONNumber::fromInt(v)); }
    // Throws JSONError for NaN and infinities.
    static JSONValue number(double v) { return JSONValue(JSONNumber::fromDouble(v)); }

    Kind kind() const noexcept {
        static constexpr Kind kinds[8] = {Kind::null,  Kind::boolean, Kind::number, Kind::string,
                                          Kind::array, Kind::object,  Kind::null,   Kind::null};
        return kinds[code()];
    }
    bool isNull() const noexcept { return code() == kNull; }

    std::optional<bool> boolValue() const;
    std::optional<int64_t> intValue() const;
    std::optional<double> doubleValue() const;
    std::optional<std::string> stringValue() const;

    // Borrowed views of the payload; null pointer for another case.
    const JSONNumber* asNumber() const noexcept { return code() == kNumber ? &payload_.number : nullptr; }
    const JSONText* asString() const noexcept { return code() == kString ? &payload_.text : nullptr; }
    const JSONArray* asArray() const noexcept { return code() == kArray ? &payload_.array : nullptr; }
    JSONArray* asArray() noexcept { return code() == kArray ? &payload_.array : nullptr; }
    const JSONObject* asObject() const noexcept { return code() == kObject ? &payload_.object : nullptr; }
    JSONObject* asObject() noexcept { return code() == kObject ? &payload_.object : nullptr; }

    // Throws ParseError. Nesting deeper than maxDepth is refused; a value beyond `limits` throws
    // LimitError.
    static JSONValue parse(std::string_view utf8);
    static JSONValue parse(std::string_view utf8, const JSONParseLimits& limits);
    static constexpr size_t maxDepth = 512;

    // Always valid RFC 8259 text: lenient number literals are rewritten (see JSONNumber::strictLiteral),
    // string bytes that are not UTF-8 become U+FFFD. Throws JSONError, naming the path, for a number
    // literal that is no number.
    std::string serialized(bool pretty = false) const;

    // Deep merge: objects merge member by member (base order first), anything else is replaced.
    static JSONValue merging(const JSONValue& base, const JSONValue& overlay);

    bool operator==(const JSONValue& other) const;

private:
    friend class JSONParser; // builds payloads in place
    friend class JSONArray;  // moves elements as bytes
    friend class JSONObject; // fetches its members' blocks ahead of freeing them

    // Kind codes in the top three bits of the last byte; all zero bytes are null.
    static constexpr unsigned char kNull = 0, kBoolean = 1, kNumber = 2, kString = 3, kArray = 4, kObject = 5;
    static constexpr size_t kTagByte = 15;

    unsigned char code() const noexcept { return payload_.bytes[kTagByte] >> 5; }
    // Keeps the text mode bits below the kind.
    void setCode(unsigned char c) noexcept {
        payload_.bytes[kTagByte] = static_cast<unsigned char>((payload_.bytes[kTagByte] & 0x1F) | (c << 5));
    }
    void setNull() noexcept { std::memset(payload_.bytes, 0, sizeof payload_.bytes); }
    void destroyPayload() noexcept;
    // The first lines of an array's or object's block, fetched ahead of freeing it: a big parsed
    // tree is freed waiting on memory otherwise.
    void prefetchBlock() const noexcept {
        if (const unsigned char c = code(); c == kArray || c == kObject) {
            const char* block;
            std::memcpy(&block, payload_.bytes, sizeof block);
            // An empty container has no block yet.
            if (block) {
                __builtin_prefetch(block);
                __builtin_prefetch(block + 64);
            }
        }
    }

    union Payload {
        Payload() noexcept {}
        ~Payload() {}
        JSONText text;
        JSONNumber number;
        JSONArray array;
        JSONObject object;
        bool boolean;
        alignas(8) unsigned char bytes[16];
    } payload_;
};

static_assert(sizeof(JSONText) == 16 && sizeof(JSONNumber) == 16 && sizeof(JSONArray) == 8 &&
              sizeof(JSONObject) == 8);
static_assert(sizeof(JSONValue) == 16);

// JSONArray members that need whole values.

inline JSONValue* JSONArray::data() noexcept {
    return block_ ? std::launder(reinterpret_cast<JSONValue*>(block_ + 1)) : nullptr;
}
inline const JSONValue* JSONArray::data() const noexcept {
    return block_ ? std::launder(reinterpret_cast<const JSONValue*>(block_ + 1)) : nullptr;
}

inline JSONArray::iterator JSONArray::end() noexcept {
    return data() + size();
}
inline JSONArray::const_iterator JSONArray::end() const noexcept {
    return data() + size();
}
inline JSONValue& JSONArray::operator[](size_t i) noexcept {
    return data()[i];
}
inline const JSONValue& JSONArray::operator[](size_t i) const noexcept {
    return data()[i];
}
inline JSONValue& JSONArray::back() noexcept {
    return data()[size() - 1];
}
inline const JSONValue& JSONArray::back() const noexcept {
    return data()[size() - 1];
}

template <typename It>
requires(!std::is_integral_v<It>) JSONArray::JSONArray(It first, It last) {
    if constexpr (std::forward_iterator<It>) reserve(static_cast<size_t>(std::distance(first, last)));
    for (; first != last; ++first)
        emplace_back(*first);
}

template <typename... Args> JSONValue& JSONArray::emplace_back(Args&&... args) {
    // Built first: the arguments may refer to elements that growing moves.
    JSONValue value(std::forward<Args>(args)...);
    const size_t n = size();
    if (n == capacity()) grow(n < 4 ? 4 : n * 2);
    JSONValue* slot = data() + n;
    new (slot) JSONValue(std::move(value));
    block_->size = static_cast<uint32_t>(n + 1);
    return *slot;
}

template <typename... Args> JSONArray::iterator JSONArray::emplace(const_iterator position, Args&&... args) {
    JSONValue value(std::forward<Args>(args)...);
    const size_t index = static_cast<size_t>(position - begin());
    JSONValue* slot = openGap(index, 1);
    new (slot) JSONValue(std::move(value));
    return slot;
}

template <typename It>
requires(!std::is_integral_v<It>) JSONArray::iterator JSONArray::insert(const_iterator position, It first,
                                                                        It last) {
    const size_t index = static_cast<size_t>(position - begin());
    JSONArray values(first, last); // may read this array
    const size_t count = values.size();
    if (count == 0) return begin() + index;
    JSONValue* gap = openGap(index, count);
    std::memcpy(static_cast<void*>(gap), static_cast<const void*>(values.data()), count * sizeof(JSONValue));
    values.block_->size = 0; // moved as bytes
    return gap;
}

// The text as the writer stores it: each byte that starts no valid UTF-8 sequence becomes U+FFFD.
// Readers of foreign files use it so that a model holds before saving what it holds after.
std::string validUTF8(std::string_view text);

} // namespace kelvo::json
