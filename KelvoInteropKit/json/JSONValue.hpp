// Order-preserving JSON values: members keep their order, numbers keep their literal text.
#pragma once

#include "JSONText.hpp"
#include "KelvoError.hpp"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kelvo::json {

class JSONValue;
using JSONArray = std::vector<JSONValue>;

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

    JSONNumber()
        : literal(std::string_view("0")) {}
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

    JSONValue()
        : value_(nullptr) {}
    JSONValue(std::nullptr_t)
        : value_(nullptr) {}
    JSONValue(bool b)
        : value_(b) {}
    JSONValue(JSONNumber n)
        : value_(std::move(n)) {}
    JSONValue(const std::string& s)
        : value_(JSONText(std::string_view(s))) {}
    JSONValue(const char* s)
        : value_(JSONText(std::string_view(s))) {}
    JSONValue(std::string_view s)
        : value_(JSONText(s)) {}
    JSONValue(JSONText s)
        : value_(std::move(s)) {}
    JSONValue(JSONArray a)
        : value_(std::move(a)) {}
    JSONValue(JSONObject o)
        : value_(std::move(o)) {}
    // Guard against int -> bool conversions.
    JSONValue(int) = delete;

    static JSONValue integer(int64_t v) { return JSONValue(JSONNumber::fromInt(v)); }
    // Throws JSONError for NaN and infinities.
    static JSONValue number(double v) { return JSONValue(JSONNumber::fromDouble(v)); }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isNull() const { return kind() == Kind::null; }

    std::optional<bool> boolValue() const;
    std::optional<int64_t> intValue() const;
    std::optional<double> doubleValue() const;
    std::optional<std::string> stringValue() const;

    // Borrowed views of the payload; null pointer for another case.
    const JSONNumber* asNumber() const { return std::get_if<JSONNumber>(&value_); }
    const JSONText* asString() const { return std::get_if<JSONText>(&value_); }
    const JSONArray* asArray() const { return std::get_if<JSONArray>(&value_); }
    JSONArray* asArray() { return std::get_if<JSONArray>(&value_); }
    const JSONObject* asObject() const { return std::get_if<JSONObject>(&value_); }
    JSONObject* asObject() { return std::get_if<JSONObject>(&value_); }

    // Throws ParseError. Nesting deeper than maxDepth is refused.
    static JSONValue parse(std::string_view utf8);
    static constexpr size_t maxDepth = 512;

    // Always valid RFC 8259 text: lenient number literals are rewritten (see JSONNumber::strictLiteral),
    // string bytes that are not UTF-8 become U+FFFD. Throws JSONError, naming the path, for a number
    // literal that is no number.
    std::string serialized(bool pretty = false) const;

    // Deep merge: objects merge member by member (base order first), anything else is replaced.
    static JSONValue merging(const JSONValue& base, const JSONValue& overlay);

    bool operator==(const JSONValue& other) const { return value_ == other.value_; }

private:
    friend class JSONParser; // builds payloads in place
    // Order matches Kind.
    std::variant<bool, JSONNumber, JSONText, JSONArray, JSONObject, std::nullptr_t> value_;
};

// The text as the writer stores it: each byte that starts no valid UTF-8 sequence becomes U+FFFD.
// Readers of foreign files use it so that a model holds before saving what it holds after.
std::string validUTF8(std::string_view text);

} // namespace kelvo::json
