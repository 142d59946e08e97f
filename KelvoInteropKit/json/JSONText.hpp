// The text of a JSON string, member name or number literal: 16 bytes, up to 14 bytes held inline (most
// names and short values), longer texts on the heap or, when parsed, in a buffer the parsed document
// shares. Reads like a constant std::string: converts to std::string and std::string_view, compares
// and concatenates with both.
#pragma once

#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace kelvo::json {

// Stores a short text inside the object itself and a longer one behind a pointer, with the last
// byte telling which form is in use. Each constructor settles the form once; readers such as
// data() and size() look at that byte, and nearly all the comparing, searching and joining goes
// through view(). Copies take bytes of their own, while moves pass the sixteen bytes on and leave
// the source empty, so one object at a time answers for an allocation or a share. The destructor
// and move assignment go through release(), which picks the matching way to let go.
class JSONValue;
class JSONTextBuffer;

class JSONText {
public:
    using value_type = char;
    using size_type = size_t;
    using const_iterator = const char*;
    using iterator = const char*;
    static constexpr size_t npos = std::string_view::npos;
    // Sixteen bytes less the terminating zero and the last byte, which holds the length.
    static constexpr size_t inlineCapacity = 14;

    JSONText() noexcept { setInline(0); }
    explicit JSONText(std::string_view text) { assign(text.data(), text.size()); }
    // `end` must not lie before `begin`: the difference is cast to an unsigned size and would
    // become huge.
    JSONText(const char* begin, const char* end) { assign(begin, static_cast<size_t>(end - begin)); }
    // A deep copy: a long text held in a shared buffer becomes a heap allocation here, so the copy
    // does not keep that buffer alive.
    JSONText(const JSONText& other) { assign(other.data(), other.size()); }
    JSONText(JSONText&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        // Drops the top three bits, which belong to the value enclosing the source and mean
        // nothing in the new text.
        bytes_[kTag] = static_cast<char>(other.mode());
        // The source must stop owning the pointer, or both destructors would release it.
        other.setInline(0);
    }
    JSONText& operator=(const JSONText& other) {
        if (this != &other) {
            // The allocation comes first, so if it throws this text is unchanged; after the swap
            // the old bytes are released with `copy`.
            JSONText copy(other);
            swap(copy);
        }
        return *this;
    }
    JSONText& operator=(JSONText&& other) noexcept {
        // Moving onto itself would release the bytes and then keep a pointer to them.
        if (this != &other) {
            release();
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
            bytes_[kTag] = static_cast<char>(other.mode());
            other.setInline(0);
        }
        return *this;
    }
    ~JSONText() { release(); }

    // Exchanges all sixteen bytes, including the top three bits of the last one, which moves
    // strip.
    void swap(JSONText& other) noexcept {
        char t[sizeof bytes_];
        std::memcpy(t, bytes_, sizeof bytes_);
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        std::memcpy(other.bytes_, t, sizeof bytes_);
    }

    // Null-terminated.
    const char* data() const noexcept { return isInline() ? bytes_ : heapPointer(); }
    const char* c_str() const noexcept { return data(); }
    // Modes 0 to 14 are themselves the length; 15 and 16 mean it is stored beside the pointer.
    size_t size() const noexcept {
        const unsigned char m = mode();
        return m <= inlineCapacity ? m : heapSize();
    }
    size_t length() const noexcept { return size(); }
    bool empty() const noexcept { return size() == 0; }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }
    char operator[](size_t i) const noexcept { return data()[i]; }
    char front() const noexcept { return data()[0]; }
    // Needs a non-empty text, since size() - 1 would wrap around; front() of an empty text gives
    // the terminating zero.
    char back() const noexcept { return data()[size() - 1]; }

    // Valid while this text lives unchanged. An inline text's view points into the object, so even
    // moving the text elsewhere leaves the view behind.
    std::string_view view() const noexcept { return {data(), size()}; }
    std::string str() const { return std::string(data(), size()); }
    operator std::string_view() const noexcept { return view(); }
    operator std::string() const { return str(); }

    bool starts_with(std::string_view s) const noexcept { return view().starts_with(s); }
    bool starts_with(char c) const noexcept { return view().starts_with(c); }
    bool ends_with(std::string_view s) const noexcept { return view().ends_with(s); }
    bool ends_with(char c) const noexcept { return view().ends_with(c); }
    bool contains(std::string_view s) const noexcept { return view().find(s) != npos; }
    size_t find(std::string_view s, size_t pos = 0) const noexcept { return view().find(s, pos); }
    size_t find(char c, size_t pos = 0) const noexcept { return view().find(c, pos); }
    size_t rfind(std::string_view s, size_t pos = npos) const noexcept { return view().rfind(s, pos); }
    size_t rfind(char c, size_t pos = npos) const noexcept { return view().rfind(c, pos); }
    // Throws std::out_of_range when `pos` is past the end; `pos` equal to size() gives an empty
    // string.
    std::string substr(size_t pos = 0, size_t count = npos) const {
        return std::string(view().substr(pos, count));
    }
    int compare(std::string_view s) const noexcept { return view().compare(s); }

    friend bool operator==(const JSONText& a, const JSONText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const JSONText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const JSONText& a, const std::string& b) noexcept { return a.view() == b; }
    // `b` must not be null and is read up to its first zero, so a text with a zero byte inside
    // never equals it.
    friend bool operator==(const JSONText& a, const char* b) noexcept { return a.view() == b; }
    // Orders by bytes taken as unsigned, so a non-ASCII UTF-8 byte sorts after every ASCII one.
    friend std::strong_ordering operator<=>(const JSONText& a, const JSONText& b) noexcept {
        return a.view() <=> b.view();
    }
    friend std::strong_ordering operator<=>(const JSONText& a, std::string_view b) noexcept {
        return a.view() <=> b;
    }
    friend std::strong_ordering operator<=>(const JSONText& a, const std::string& b) noexcept {
        return a.view() <=> std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const JSONText& a, const char* b) noexcept {
        return a.view() <=> std::string_view(b);
    }

    friend std::string operator+(const JSONText& a, std::string_view b) { return concat(a.view(), b); }
    friend std::string operator+(const JSONText& a, const std::string& b) { return concat(a.view(), b); }
    friend std::string operator+(const JSONText& a, const char* b) { return concat(a.view(), b); }
    friend std::string operator+(const JSONText& a, char b) {
        return concat(a.view(), std::string_view(&b, 1));
    }
    friend std::string operator+(std::string_view a, const JSONText& b) { return concat(a, b.view()); }
    friend std::string operator+(const std::string& a, const JSONText& b) { return concat(a, b.view()); }
    // Appends to the temporary's own storage, so a chain of + can reuse one buffer.
    friend std::string operator+(std::string&& a, const JSONText& b) { return std::move(a.append(b.view())); }
    friend std::string operator+(const char* a, const JSONText& b) { return concat(a, b.view()); }
    friend std::string operator+(const JSONText& a, const JSONText& b) { return concat(a.view(), b.view()); }

    friend std::ostream& operator<<(std::ostream& out, const JSONText& t) { return out << t.view(); }

private:
    friend class JSONValue;      // keeps its kind in the top bits of the last byte
    friend class JSONTextBuffer; // makes texts that view it

    // Inline: the bytes, a terminating zero, and the length in the last byte (at most 14). Otherwise a
    // pointer to the zero-terminated bytes, the length in the next seven bytes and the mode (kShared:
    // in a parsed document's buffer; kHeap: an allocation of its own) in the last. The top three bits
    // of the last byte belong to an enclosing JSONValue.
    static constexpr size_t kTag = 15;
    // Five bits are needed because kHeap is 16: a last byte of 0xB0 masks to 0x10, a heap text,
    // whatever the top three bits hold.
    static constexpr unsigned char kModeMask = 0x1F;
    static constexpr unsigned char kShared = 15;
    static constexpr unsigned char kHeap = 16;
    static constexpr uint64_t kLengthMask = (uint64_t(1) << 56) - 1;

    struct SharedTag {};
    // A text of more than inlineCapacity bytes that lives in a JSONTextBuffer chunk.
    JSONText(SharedTag, const char* p, size_t n) noexcept { setPointer(p, n, kShared); }

    unsigned char mode() const noexcept { return static_cast<unsigned char>(bytes_[kTag]) & kModeMask; }
    bool isInline() const noexcept { return mode() <= inlineCapacity; }
    const char* heapPointer() const noexcept {
        const char* p;
        std::memcpy(&p, bytes_, sizeof p);
        return p;
    }
    // The eight bytes read here end with the mode byte, which the mask removes: a heap text of 20
    // bytes reads as 0x1000000000000014 and gives 0x14.
    size_t heapSize() const noexcept {
        uint64_t n;
        std::memcpy(&n, bytes_ + sizeof(char*), sizeof n);
        return static_cast<size_t>(n & kLengthMask);
    }
    // Takes `n` up to 14, so the zero lands at index 14 at most, clear of the last byte. Whatever
    // was held before is overwritten, not released.
    void setInline(size_t n) noexcept {
        bytes_[n] = '\0';
        bytes_[kTag] = static_cast<char>(n);
    }
    void setPointer(const char* p, size_t n, unsigned char m) noexcept {
        const uint64_t length = n;
        std::memcpy(bytes_, &p, sizeof p);
        std::memcpy(bytes_ + sizeof(char*), &length, sizeof length);
        // Has to follow the length, whose eight bytes also cover this one; `n` must therefore fit
        // in 56 bits.
        bytes_[kTag] = static_cast<char>(m);
    }
    // Meant for a text that owns nothing yet, as in the constructors. 14 bytes stay inline; 15
    // bytes get an allocation of 16 with the zero.
    void assign(const char* text, size_t n) {
        if (n <= inlineCapacity) {
            // An empty view may carry a null pointer, which memcpy must not be given.
            if (n != 0) std::memcpy(bytes_, text, n);
            setInline(n);
            return;
        }
        char* p = new char[n + 1];
        std::memcpy(p, text, n);
        p[n] = '\0';
        setPointer(p, n, kHeap);
    }
    // Gives up a share of the buffer chunk the bytes live in.
    static void releaseShared(const char* p) noexcept;
    // Leaves the old pointer in place, so the caller must overwrite the bytes at once or be ending
    // the object; a second call would release twice.
    void release() noexcept {
        const unsigned char m = mode();
        if (m == kHeap) {
            delete[] heapPointer();
        } else if (m == kShared) {
            releaseShared(heapPointer());
        }
    }
    static std::string concat(std::string_view a, std::string_view b) {
        std::string r;
        r.reserve(a.size() + b.size());
        r.append(a);
        r.append(b);
        return r;
    }

    // Bytes between an inline text's zero and the last byte are left unset, so texts are compared
    // through view(), not as raw memory.
    alignas(8) char bytes_[16];
};

static_assert(sizeof(JSONText) == 16);
// The length's highest byte must fall at index 15, where the mode replaces it; in big-endian order
// that would be its lowest byte.
static_assert(std::endian::native == std::endian::little, "the length shares its last byte with the mode");

} // namespace kelvo::json

// Hashes the characters, not the storage, so equal texts hash alike whether inline, shared or on
// the heap, and match the hash of an equal std::string.
template <> struct std::hash<kelvo::json::JSONText> {
    size_t operator()(const kelvo::json::JSONText& t) const noexcept {
        return std::hash<std::string_view>{}(t.view());
    }
};
