// Reads UTF-8 JSON text into values, keeping member order and number literals; fixed German reasons.
#include "KelvoInteropKit/json/JSONArrayRuns.hpp"
#include "KelvoInteropKit/json/JSONObjectStorage.hpp"
#include "KelvoInteropKit/json/JSONSyntax.hpp"
#include "KelvoInteropKit/json/JSONTextBuffer.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvo::json {

namespace {

using syntax::load8;

constexpr const char* kUnexpectedEnd = "Unerwartetes Dateiende";
constexpr const char* kTrailing = "Zeichen nach dem Ende des Dokuments";
constexpr const char* kKeyExpected = "Schlüssel erwartet";
constexpr const char* kColonExpected = "':' erwartet";
constexpr const char* kObjectSeparator = "',' oder '}' erwartet";
constexpr const char* kArraySeparator = "',' oder ']' erwartet";
constexpr const char* kUnterminated = "Zeichenkette nicht abgeschlossen";
constexpr const char* kBadUTF8 = "Ungültige UTF-8-Sequenz";
constexpr const char* kEscapeCut = "Unvollständige Escape-Sequenz";
constexpr const char* kEscapeUnknown = "Unbekannte Escape-Sequenz";
constexpr const char* kUnicodeCut = "Unvollständige Unicode-Escape-Sequenz";
constexpr const char* kHexDigit = "Ungültige Hex-Ziffer";
constexpr const char* kPairCut = "Unvollständiges Surrogat-Paar";
constexpr const char* kPairBad = "Ungültiges Surrogat-Paar";
constexpr const char* kLoneLow = "Ungültige Unicode-Escape-Sequenz";
constexpr const char* kNumberExpected = "Zahl erwartet";
// Our own: the nesting cap keeps hostile input from exhausting the stack.
constexpr const char* kTooDeep = "Verschachtelung zu tief";
constexpr const char* kStringTooLong = "Zeichenkette zu lang";
constexpr const char* kNumberTooLong = "Zahl zu lang";
constexpr const char* kTooManyElements = "Zu viele Elemente";
constexpr const char* kStrictNumber = "Zahl nicht nach RFC 8259";
constexpr const char* kRawControl = "Steuerzeichen in Zeichenkette";

struct NumberCharTable {
    bool table[256] = {};
    constexpr NumberCharTable() {
        for (char c = '0'; c <= '9'; ++c)
            table[static_cast<unsigned char>(c)] = true;
        for (char c : {'+', '-', '.', 'e', 'E'})
            table[static_cast<unsigned char>(c)] = true;
    }
};
constexpr NumberCharTable kNumberChars;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Values and names of the open containers. Zero bytes are null or an empty text, which own nothing,
// and both move as bytes: a slot is cleared with two stores, and the slots a closing container took
// as bytes are dropped without running destructors.
template <typename T> class JSONSlotStack {
public:
    JSONSlotStack() = default;
    JSONSlotStack(const JSONSlotStack&) = delete;
    JSONSlotStack& operator=(const JSONSlotStack&) = delete;
    ~JSONSlotStack() {
        for (size_t i = 0; i < size_; ++i)
            data_[i].~T();
        std::free(static_cast<void*>(data_));
    }

    size_t size() const noexcept { return size_; }
    T* data() noexcept { return data_; }
    T& operator[](size_t i) noexcept { return data_[i]; }

    // A new empty slot on top.
    T& push() {
        void* slot = top();
        std::memset(slot, 0, sizeof(T));
        ++size_;
        return *static_cast<T*>(slot);
    }
    // Room for one more slot that is not counted yet: the caller writes all its bytes, then commits.
    void* top() {
        if (size_ == capacity_) grow();
        return static_cast<void*>(data_ + size_);
    }
    void commit() noexcept { ++size_; }
    // The slots from `base` on were moved out as bytes or own nothing.
    void dropTo(size_t base) noexcept { size_ = base; }

private:
    void grow() {
        const size_t capacity = capacity_ != 0 ? capacity_ * 2 : 256;
        void* memory = std::realloc(static_cast<void*>(data_), capacity * sizeof(T));
        if (memory == nullptr) throw std::bad_alloc();
        data_ = static_cast<T*>(memory);
        capacity_ = capacity;
    }

    T* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

} // namespace

class JSONParser {
public:
    explicit JSONParser(std::string_view input, const JSONParseLimits& limits = {},
                        JSONTextBuffer* texts = nullptr)
        : begin_(input.data())
        , p_(begin_)
        , end_(begin_ + input.size())
        , maxString_(limits.maxStringBytes ? limits.maxStringBytes : SIZE_MAX)
        , maxNumber_(limits.maxNumberBytes ? limits.maxNumberBytes : SIZE_MAX)
        , maxElements_(limits.maxElements ? limits.maxElements : SIZE_MAX)
        , strict_(limits.strict)
        , strictNumbers_(limits.strict || limits.strictNumbers)
        , texts_(texts ? *texts : ownTexts_) {}

    // The elements of an array, or a run of them cut off at a separating ",": values separated by
    // commas, parsed as the whole array's text would parse them at `depth`.
    JSONArray parseElementRun(size_t depth) {
        const size_t base = values_.size();
        for (;;) {
            values_.push();
            parseInto(values_.size() - 1, depth);
            skipWhitespace();
            if (p_ == end_) break;
            if (*p_ != ',') fail(kArraySeparator, p_);
            if (values_.size() - base >= maxElements_) failLimit(kTooManyElements, p_);
            ++p_;
        }
        return takeElements(base);
    }

    static JSONArray joinRuns(std::span<JSONArray> runs) {
        size_t total = 0;
        for (const JSONArray& run : runs)
            total += run.size();
        JSONArray joined;
        if (total == 0) return joined;
        joined.grow(total);
        JSONValue* to = joined.data();
        for (JSONArray& run : runs) {
            // The elements move as bytes; the run is left with nulls, which own nothing.
            const size_t n = run.size();
            if (n == 0) continue;
            std::memcpy(static_cast<void*>(to), static_cast<const void*>(run.data()), n * sizeof(JSONValue));
            std::memset(static_cast<void*>(run.data()), 0, n * sizeof(JSONValue));
            to += n;
            run = JSONArray();
        }
        joined.block_->size = static_cast<uint32_t>(total);
        return joined;
    }

    JSONValue parseDocument() {
        if (strict_) refuseRawControls();
        values_.push();
        parseInto(0, 0);
        skipWhitespace();
        if (p_ != end_) fail(kTrailing, p_);
        return std::move(values_[0]);
    }

private:
    const char* begin_;
    const char* p_;
    const char* end_;
    size_t maxString_, maxNumber_, maxElements_;
    bool strict_;
    bool strictNumbers_;
    // Elements and members of the open containers, each parsed in place into its slot here; a
    // container moves its own off the top when it closes, so it is allocated once at its final size.
    JSONSlotStack<JSONValue> values_;
    JSONSlotStack<JSONText> names_;
    // A string with escapes is decoded here first; zeroed when it grows, so all of it may be read.
    std::unique_ptr<char[]> scratch_;
    size_t scratchCapacity_ = 0;
    // Long strings, names and number literals of the document: in the caller's buffer when it gives one.
    JSONTextBuffer ownTexts_;
    JSONTextBuffer& texts_;

    [[noreturn]] void fail(std::string reason, const char* at) const {
        throw JSONValue::ParseError(std::move(reason), static_cast<size_t>(at - begin_));
    }

    [[noreturn]] void failLimit(const char* reason, const char* at) const {
        throw JSONValue::LimitError(reason, static_cast<size_t>(at - begin_));
    }

    void skipWhitespace() {
        // Compact text has none: one test before the loop.
        if (p_ != end_ && static_cast<unsigned char>(*p_) > ' ') return;
        skipWhitespaceRun();
    }

    void skipWhitespaceRun() {
        while (p_ < end_) {
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c > ' ' || (c != ' ' && c != '\n' && c != '\r' && c != '\t')) return;
            ++p_;
            if (c == '\n') skipIndentation();
        }
    }

    // Pretty text indents every line with a run of spaces; step over it eight bytes at a time.
    void skipIndentation() {
        if constexpr (std::endian::native == std::endian::little) {
            while (end_ - p_ >= 8) {
                const uint64_t others = load8(p_) ^ (syntax::kOnes * ' ');
                if (others != 0) {
                    p_ += std::countr_zero(others) / 8;
                    return;
                }
                p_ += 8;
            }
        }
    }

    // Parses one value into values_[slot]. Containers grow values_, so the slot is named by position.
    void parseInto(size_t slot, size_t depth) {
        skipWhitespace();
        if (p_ == end_) fail(kUnexpectedEnd, p_);
        // The slot holds null (all bytes zero, nothing to destroy): the payload is written into it.
        switch (*p_) {
        case '"':
            parseString([&](std::string_view text, const char* readable) {
                texts_.write(&values_[slot], text, readable,
                             static_cast<unsigned char>(JSONValue::kString << 5));
            });
            return;
        case '[': {
            JSONArray array = parseArray(depth);
            JSONValue& value = values_[slot];
            new (&value.payload_.array) JSONArray(std::move(array));
            value.setCode(JSONValue::kArray);
            return;
        }
        case '{': {
            JSONObject object = parseObject(depth);
            JSONValue& value = values_[slot];
            new (&value.payload_.object) JSONObject(std::move(object));
            value.setCode(JSONValue::kObject);
            return;
        }
        case 't':
            expect("true");
            values_[slot].payload_.boolean = true;
            values_[slot].setCode(JSONValue::kBoolean);
            return;
        case 'f':
            expect("false");
            values_[slot].payload_.boolean = false;
            values_[slot].setCode(JSONValue::kBoolean);
            return;
        case 'n':
            expect("null");
            return;
        default:
            texts_.write(&values_[slot], parseNumber(), end_,
                         static_cast<unsigned char>(JSONValue::kNumber << 5));
            return;
        }
    }

    void expect(std::string_view word) {
        for (char c : word) {
            if (p_ == end_ || *p_ != c) fail("„" + std::string(word) + "\" erwartet", p_);
            ++p_;
        }
    }

    JSONArray parseArray(size_t depth) {
        if (depth >= JSONValue::maxDepth) fail(kTooDeep, p_);
        ++p_;
        skipWhitespace();
        JSONArray array;
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            return array;
        }
        const size_t base = values_.size();
        for (;;) {
            values_.push();
            parseInto(values_.size() - 1, depth + 1);
            skipWhitespace();
            if (p_ < end_) {
                if (*p_ == ',') {
                    if (values_.size() - base >= maxElements_) failLimit(kTooManyElements, p_);
                    ++p_;
                    continue;
                }
                if (*p_ == ']') {
                    ++p_;
                    break;
                }
            }
            fail(kArraySeparator, p_);
        }
        return takeElements(base);
    }

    // The values from `base` on become an array, in the text buffer's chunk when small. They move as
    // bytes; their slots are dropped without being destroyed.
    JSONArray takeElements(size_t base) {
        const size_t count = values_.size() - base;
        JSONValue* from = values_.data() + base;
        JSONArray array;
        if (void* memory = texts_.placeBlock(sizeof(JSONArray::Block) + count * sizeof(JSONValue))) {
            array.block_ =
                new (memory) JSONArray::Block{static_cast<uint32_t>(count), static_cast<uint32_t>(count), 1};
            std::memcpy(static_cast<void*>(array.data()), static_cast<const void*>(from),
                        count * sizeof(JSONValue));
        } else {
            array = JSONArray::relocatedFrom(from, count);
        }
        values_.dropTo(base);
        return array;
    }

    JSONObject parseObject(size_t depth) {
        if (depth >= JSONValue::maxDepth) fail(kTooDeep, p_);
        ++p_;
        skipWhitespace();
        JSONObject object;
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return object;
        }
        const size_t base = values_.size();
        const size_t nameBase = names_.size();
        for (;;) {
            skipWhitespace();
            if (p_ == end_ || *p_ != '"') fail(kKeyExpected, p_);
            parseString([&](std::string_view text, const char* readable) {
                texts_.write(names_.top(), text, readable, 0);
                names_.commit();
            });
            skipWhitespace();
            if (p_ == end_ || *p_ != ':') fail(kColonExpected, p_);
            ++p_;
            values_.push();
            parseInto(values_.size() - 1, depth + 1);
            skipWhitespace();
            if (p_ < end_) {
                if (*p_ == ',') {
                    if (values_.size() - base >= maxElements_) failLimit(kTooManyElements, p_);
                    ++p_;
                    continue;
                }
                if (*p_ == '}') {
                    ++p_;
                    break;
                }
            }
            fail(kObjectSeparator, p_);
        }
        const size_t count = names_.size() - nameBase;
        object.storage_ = JSONObject::Storage::create(count, texts_);
        JSONObject::Storage& storage = *object.storage_;
        // A cheap fingerprint of each name seen; only a name whose fingerprint was seen can repeat
        // (large objects have their index for this).
        const auto fingerprint = [](const JSONText& name) {
            return uint64_t(1) << ((name.size() * 7 + (name.empty() ? 0 : name.back())) & 63);
        };
        const bool large = count > objectstorage::kIndexThreshold;
        uint64_t seen = 0;
        bool repeats = large;
        for (size_t i = 0; i < count && !repeats; ++i) {
            const JSONText& name = names_[nameBase + i];
            const uint64_t bit = fingerprint(name);
            if ((seen & bit) != 0) {
                for (size_t k = nameBase; k < nameBase + i && !repeats; ++k)
                    repeats = objectstorage::sameName(names_[k], name.view());
            }
            seen |= bit;
        }
        if (!repeats) {
            // Names and values move as bytes; their slots are dropped below.
            std::memcpy(static_cast<void*>(storage.keys()),
                        static_cast<const void*>(names_.data() + nameBase), count * sizeof(JSONText));
            std::memcpy(static_cast<void*>(storage.values()), static_cast<const void*>(values_.data() + base),
                        count * sizeof(JSONValue));
            storage.size = static_cast<uint32_t>(count);
        } else {
            seen = 0;
            for (size_t i = 0; i < count; ++i) {
                JSONText& name = names_[nameBase + i];
                JSONValue& value = values_[base + i];
                const uint64_t bit = fingerprint(name);
                const bool repeatable = large || (seen & bit) != 0;
                seen |= bit;
                // A repeated name keeps its first position and takes the last value; strict
                // reading keeps every member so that the reader can judge the repetition.
                if (const auto existing = repeatable && !strict_ ? storage.find(name) : std::nullopt) {
                    storage.values()[*existing] = std::move(value);
                    // The repeated name stays behind in its slot, which is dropped without being
                    // destroyed: give up its text here.
                    name = JSONText();
                } else {
                    storage.append(std::move(name), std::move(value));
                }
            }
        }
        // What the members left behind is moved out or empty.
        names_.dropTo(nameBase);
        values_.dropTo(base);
        return object;
    }

    // Finds the next double quote or backslash from `p`, or the end. The bytes before it are taken as
    // they are; `high` becomes nonzero when any of them is not ASCII (validUTF8 then judges them).
    const char* scanRaw(const char* p, unsigned& high) const {
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        while (end_ - p >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const auto stops = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash))));
            const auto tops = static_cast<unsigned>(_mm_movemask_epi8(bytes));
            if (stops != 0) {
                const int at = std::countr_zero(stops);
                high |= tops & ((1u << at) - 1);
                return p + at;
            }
            high |= tops;
            p += 16;
        }
#endif
        if constexpr (std::endian::native == std::endian::little) {
            while (end_ - p >= 8) {
                const uint64_t w = load8(p);
                const uint64_t hits = syntax::bytesEqual(w, '"') | syntax::bytesEqual(w, '\\');
                if (hits != 0) {
                    // The lowest flag is exact (later ones may be borrows).
                    const int at = std::countr_zero(hits) / 8;
                    high |= (w & syntax::kHighBits & ((uint64_t(1) << (8 * at)) - 1)) != 0;
                    return p + at;
                }
                high |= (w & syntax::kHighBits) != 0;
                p += 8;
            }
        }
        for (; p < end_; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"' || c == '\\') return p;
            high |= c >> 7;
        }
        return p;
    }

    // Whether the bytes of [p, end) are UTF-8 (RFC 3629).
    bool validUTF8(const char* p, const char* end) const {
#if defined(__SSE2__)
        return validUTF8Blocks(p, end, end_);
#else
        return validUTF8Bytes(p, end);
#endif
    }

#if defined(__SSE2__)
    // Sixteen bytes at a time, without a branch per letter: the bytes that continue a sequence are
    // exactly those one to three places after lead bytes (as many as each lead starts), no byte is
    // C0, C1 or above F4, and the byte after E0, ED, F0 and F4 keeps to its range (no overlong
    // forms, no surrogates, nothing above U+10FFFF). Each bit of a mask stands for one byte; what a
    // block's last bytes demand of the next block carries over. `readable` ends what may be read.
    static bool validUTF8Blocks(const char* p, const char* end, const char* readable) {
        const auto signedByte = [](int c) { return _mm_set1_epi8(static_cast<char>(c)); };
        const __m128i belowC0 = signedByte(0xC0 - 1), belowE0 = signedByte(0xE0 - 1),
                      belowF0 = signedByte(0xF0 - 1), belowC2 = signedByte(0xC2 - 1),
                      belowF5 = signedByte(0xF5 - 1), fromA0 = signedByte(0xA0), from90 = signedByte(0x90),
                      e0 = signedByte(0xE0), ed = signedByte(0xED), f0 = signedByte(0xF0),
                      f4 = signedByte(0xF4);
        const auto mask = [](__m128i m) { return static_cast<uint32_t>(_mm_movemask_epi8(m)); };
        uint32_t demanded = 0; // continuation bytes demanded of the next block, from its first byte
        uint32_t afterE0 = 0, afterED = 0, afterF0 = 0, afterF4 = 0;
        while (p < end) {
            const size_t left = static_cast<size_t>(end - p);
            const uint32_t inside = left >= 16 ? 0xFFFF : (uint32_t(1) << left) - 1;
            __m128i bytes;
            if (readable - p >= 16) {
                bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            } else {
                alignas(16) char copy[16] = {};
                std::memcpy(copy, p, left);
                bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(copy));
            }
            const uint32_t top = mask(bytes) & inside;
            if (top == 0 && demanded == 0) {
                p += 16;
                continue;
            }
            // Signed compares: the bytes from 0x80 on are the negative ones.
            const uint32_t lead2 = mask(_mm_cmpgt_epi8(bytes, belowC0)) & top;
            const uint32_t lead3 = mask(_mm_cmpgt_epi8(bytes, belowE0)) & top;
            const uint32_t lead4 = mask(_mm_cmpgt_epi8(bytes, belowF0)) & top;
            const uint32_t continuing = top & ~lead2;
            const uint32_t expected = demanded | (lead2 << 1) | (lead3 << 2) | (lead4 << 3);
            if ((expected & inside) != continuing) return false;
            const uint32_t never = (lead2 & ~mask(_mm_cmpgt_epi8(bytes, belowC2))) |
                                   (mask(_mm_cmpgt_epi8(bytes, belowF5)) & top);
            if (never != 0) return false;
            const uint32_t below = mask(_mm_cmplt_epi8(bytes, fromA0)),
                           below90 = mask(_mm_cmplt_epi8(bytes, from90));
            const uint32_t nextE0 = ((mask(_mm_cmpeq_epi8(bytes, e0)) & inside) << 1) | afterE0;
            const uint32_t nextED = ((mask(_mm_cmpeq_epi8(bytes, ed)) & inside) << 1) | afterED;
            const uint32_t nextF0 = ((mask(_mm_cmpeq_epi8(bytes, f0)) & inside) << 1) | afterF0;
            const uint32_t nextF4 = ((mask(_mm_cmpeq_epi8(bytes, f4)) & inside) << 1) | afterF4;
            if (((nextE0 & below) | (nextED & ~below) | (nextF0 & below90) | (nextF4 & ~below90)) & inside)
                return false;
            // A sequence cut off by the end demands bytes past it.
            if (left < 16) return (expected & ~inside) == 0;
            demanded = expected >> 16;
            afterE0 = nextE0 >> 16;
            afterED = nextED >> 16;
            afterF0 = nextF0 >> 16;
            afterF4 = nextF4 >> 16;
            p += 16;
        }
        return demanded == 0;
    }
#endif

    // The same a byte at a time, ASCII runs stepped over a word at a time.
    static bool validUTF8Bytes(const char* p, const char* end) {
        const auto* q = reinterpret_cast<const unsigned char*>(p);
        const auto* e = reinterpret_cast<const unsigned char*>(end);
        while (q < e) {
            if (*q < 0x80) {
                ++q;
                if constexpr (std::endian::native == std::endian::little) {
                    while (e - q >= 8) {
                        uint64_t w;
                        std::memcpy(&w, q, 8);
                        if (const uint64_t tops = w & syntax::kHighBits; tops != 0) {
                            q += std::countr_zero(tops) / 8;
                            break;
                        }
                        q += 8;
                    }
                }
                continue;
            }
            // Letters of one script follow each other: stay on the sequences while they last.
            do {
                const size_t length = syntax::utf8SequenceLength(q, e);
                if (length == 0) return false;
                q += length;
            } while (q < e && *q >= 0x80);
        }
        return true;
    }

    // Room for `bytes` decoded bytes in the scratch buffer, keeping the first `kept`.
    char* scratchRoom(size_t bytes, size_t kept) {
        if (bytes > scratchCapacity_) {
            const size_t capacity = std::max(bytes + 64, scratchCapacity_ * 2);
            std::unique_ptr<char[]> bigger(new char[capacity]());
            if (kept != 0) std::memcpy(bigger.get(), scratch_.get(), kept);
            scratch_ = std::move(bigger);
            scratchCapacity_ = capacity;
        }
        return scratch_.get();
    }

    // Copies the `n` bytes at `from` in sixteen-byte steps when the source may be read that far and
    // `to` has the room (short runs between escapes: no call).
    static void copyRun(char* to, const char* from, size_t n, const char* readable, const char* room) {
        const size_t rounded = (n + 15) & ~size_t(15);
        if (static_cast<size_t>(readable - from) >= rounded && static_cast<size_t>(room - to) >= rounded) {
            for (size_t i = 0; i < n; i += 16)
                std::memcpy(to + i, from + i, 16);
        } else {
            std::memcpy(to, from, n);
        }
    }

    static size_t encodeUTF8(char* out, uint32_t cp) {
        if (cp < 0x80) {
            out[0] = static_cast<char>(cp);
            return 1;
        }
        if (cp < 0x800) {
            out[0] = static_cast<char>(0xC0 | (cp >> 6));
            out[1] = static_cast<char>(0x80 | (cp & 0x3F));
            return 2;
        }
        if (cp < 0x10000) {
            out[0] = static_cast<char>(0xE0 | (cp >> 12));
            out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out[2] = static_cast<char>(0x80 | (cp & 0x3F));
            return 3;
        }
        out[0] = static_cast<char>(0xF0 | (cp >> 18));
        out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[3] = static_cast<char>(0x80 | (cp & 0x3F));
        return 4;
    }

    // Positioned on the opening quote; `make(text, readable)` receives the decoded text once, and the end
    // of the memory that may be read from its start.
    template <typename Make> void parseString(Make&& make) {
        ++p_;
        const char* const first = p_;
        unsigned high = 0;
        const char* stop = scanRaw(p_, high);
        if (stop == end_) fail(kUnterminated, end_);
        if (static_cast<size_t>(stop - first) > maxString_) failLimit(kStringTooLong, first - 1);
        if (*stop == '"') {
            if (high != 0 && !validUTF8(first, stop)) fail(kBadUTF8, stop + 1);
            make(std::string_view(first, static_cast<size_t>(stop - first)), end_);
            p_ = stop + 1;
            return;
        }
        parseEscapedString(first, stop, high, make);
    }

    // The string from `first` has an escape at `stop`; the raw bytes before it are not judged yet.
    template <typename Make>
    void parseEscapedString(const char* const first, const char* stop, unsigned high, Make& make) {
        const char* segment = first;
        size_t n = 0; // decoded so far
        for (;;) {
            // `stop` is a backslash or the closing quote ending the raw segment that starts at `segment`.
            const bool closing = *stop == '"';
            if (high != 0 && !validUTF8(segment, stop)) fail(kBadUTF8, closing ? stop + 1 : stop);
            const size_t raw = static_cast<size_t>(stop - segment);
            // Room for the segment, one escape's bytes and a step's overrun.
            char* out = scratchRoom(n + raw + 32, n);
            copyRun(out + n, segment, raw, end_, out + scratchCapacity_);
            n += raw;
            p_ = stop + 1;
            if (closing) {
                make(std::string_view(out, n), out + scratchCapacity_);
                return;
            }
            if (p_ == end_) fail(kEscapeCut, p_);
            switch (*p_++) {
            case '"':
                out[n++] = '"';
                break;
            case '\\':
                out[n++] = '\\';
                break;
            case '/':
                out[n++] = '/';
                break;
            case 'b':
                out[n++] = '\b';
                break;
            case 'f':
                out[n++] = '\f';
                break;
            case 'n':
                out[n++] = '\n';
                break;
            case 'r':
                out[n++] = '\r';
                break;
            case 't':
                out[n++] = '\t';
                break;
            case 'u':
                n += encodeUTF8(out + n, parseUnicodeEscape());
                break;
            default:
                fail(kEscapeUnknown, p_);
            }
            segment = p_;
            high = 0;
            stop = scanRaw(p_, high);
            if (stop == end_) fail(kUnterminated, end_);
            if (static_cast<size_t>(stop - first) > maxString_) failLimit(kStringTooLong, first - 1);
        }
    }

    // Positioned just past "\u".
    uint32_t parseUnicodeEscape() {
        const uint32_t unit = parseHex4();
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') fail(kPairCut, p_);
            p_ += 2;
            const uint32_t low = parseHex4();
            if (low < 0xDC00 || low > 0xDFFF) fail(kPairBad, p_);
            return 0x10000 + (unit - 0xD800) * 0x400 + (low - 0xDC00);
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) fail(kLoneLow, p_);
        return unit;
    }

    uint32_t parseHex4() {
        if (end_ - p_ < 4) fail(kUnicodeCut, p_);
        uint32_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexValue(p_[i]);
            if (digit < 0) fail(kHexDigit, p_ + i + 1);
            unit = unit * 16 + static_cast<uint32_t>(digit);
        }
        p_ += 4;
        return unit;
    }

    std::string_view parseNumber() {
        const char* start = p_;
        if (const char* strictEnd = scanStrictNumber(start)) {
            // A strict number not followed by more number bytes is the whole run: the common case.
            if (strictEnd == end_ || !kNumberChars.table[static_cast<unsigned char>(*strictEnd)]) {
                if (static_cast<size_t>(strictEnd - start) > maxNumber_) failLimit(kNumberTooLong, start);
                p_ = strictEnd;
                return std::string_view(start, static_cast<size_t>(strictEnd - start));
            }
        }
        if (strictNumbers_) fail(kStrictNumber, start);
        const char* q = p_;
        if (*q == '-') ++q;
        while (q < end_ && kNumberChars.table[static_cast<unsigned char>(*q)])
            ++q;
        if (q == start) fail(kNumberExpected, start);
        if (static_cast<size_t>(q - start) > maxNumber_) failLimit(kNumberTooLong, start);
        const std::string_view text(start, static_cast<size_t>(q - start));
        if (!syntax::splitNumber(text)) fail("Ungültige Zahl „" + std::string(text) + "\"", q);
        p_ = q;
        return text;
    }

    // RFC 8259 forbids raw characters below U+0020 in strings; the fast string scan lets them
    // through, so strict reading looks for them in one pass of its own first.
    void refuseRawControls() const {
        bool inString = false;
        for (const char* q = begin_; q < end_; ++q) {
            const unsigned char c = static_cast<unsigned char>(*q);
            if (inString) {
                if (c == '\\') {
                    ++q;
                    if (q < end_ && static_cast<unsigned char>(*q) < 0x20) fail(kRawControl, q);
                } else if (c == '"') {
                    inString = false;
                } else if (c < 0x20) {
                    fail(kRawControl, q);
                }
            } else if (c == '"') {
                inString = true;
            }
        }
    }

    // End of the longest RFC 8259 number at `p`, or null when there is none.
    const char* scanStrictNumber(const char* p) const {
        auto digits = [this](const char* q) {
            // Long digit runs (coordinates) eight at a time.
            while (end_ - q >= 8 && syntax::allDigits(load8(q)))
                q += 8;
            while (q < end_ && syntax::isDigit(*q))
                ++q;
            return q;
        };
        if (p < end_ && *p == '-') ++p;
        if (p == end_ || !syntax::isDigit(*p)) return nullptr;
        p = *p == '0' ? p + 1 : digits(p);
        if (p < end_ && *p == '.') {
            if (p + 1 == end_ || !syntax::isDigit(p[1])) return nullptr;
            p = digits(p + 1);
        }
        if (p < end_ && (*p == 'e' || *p == 'E')) {
            const char* q = p + 1;
            if (q < end_ && (*q == '+' || *q == '-')) ++q;
            if (q == end_ || !syntax::isDigit(*q)) return nullptr;
            p = digits(q);
        }
        return p;
    }
};

JSONValue JSONValue::parse(std::string_view utf8) {
    return JSONParser(utf8).parseDocument();
}

JSONValue JSONValue::parse(std::string_view utf8, const JSONParseLimits& limits) {
    return JSONParser(utf8, limits).parseDocument();
}

JSONArray parseArrayElements(std::string_view utf8, size_t depth, const JSONParseLimits& limits) {
    return JSONParser(utf8, limits).parseElementRun(depth);
}

JSONArray parseArrayElements(std::string_view utf8, size_t depth, const JSONParseLimits& limits,
                             JSONTextBuffer& texts) {
    return JSONParser(utf8, limits, &texts).parseElementRun(depth);
}

JSONArray joinArrays(std::span<JSONArray> runs) {
    return JSONParser::joinRuns(runs);
}

} // namespace kelvo::json
