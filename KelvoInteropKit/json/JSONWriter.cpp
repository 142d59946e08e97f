// Writes values as JSON text, pretty (two-space indent) or compact; the output is always RFC 8259 JSON.
// JSONStreamWriter shares this writer, so both give the same bytes.
#include "KelvoInteropKit/json/JSONStreamWriter.hpp"
#include "KelvoInteropKit/json/JSONSyntax.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <charconv>
#include <stdexcept>
#include <utility>

namespace kelvo::json {

namespace {

// Turns a value tree into JSON text, either as one string or piece by piece through a sink. A
// recursive writer appends to a string owned by its caller, and the nesting level passed down
// decides the indentation. The stream writer keeps a stack of open containers with their element
// counts, which decide commas and line breaks, and lends its buffer to the recursive writer for
// whole values. Its begin and end calls must pair up, each member needs its key before its value,
// and the rest of the buffer reaches the sink only with the finishing call.
constexpr std::string_view kSpaces = "                                                                "
                                     "                                                                ";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// Raised deep in the writer; each container on the way out adds its step so the error names the path.
struct NumberFailure {
    std::string literal;
    // Innermost step first: a bad number at index 1 of member "a" leaves "[1]", then ".a".
    std::vector<std::string> pathFromInside;
};

class Writer {
public:
    Writer(std::string& out, bool pretty)
        : out_(out)
        , pretty_(pretty) {}
    // After each element or member, text of at least `size` bytes goes to `handOver`, which empties it.
    Writer(std::string& out, bool pretty, const std::function<void()>& handOver, size_t size)
        : out_(out)
        , pretty_(pretty)
        , handOver_(&handOver)
        , handOverAt_(size) {}

    // The level is the depth at which the value itself stands: children go on lines at level + 1,
    // the closing bracket at level. The line break before the value is the caller's business.
    void write(const JSONValue& value, size_t level) {
        switch (value.kind()) {
        case JSONValue::Kind::null:
            out_.append("null");
            return;
        case JSONValue::Kind::boolean:
            out_.append(*value.boolValue() ? "true" : "false");
            return;
        case JSONValue::Kind::number:
            writeNumber(value.asNumber()->literal);
            return;
        case JSONValue::Kind::string:
            escape(*value.asString());
            return;
        case JSONValue::Kind::array:
            writeArray(*value.asArray(), level);
            return;
        case JSONValue::Kind::object:
            writeObject(*value.asObject(), level);
            return;
        }
    }

    // Bytes that need no change are not copied singly: run marks where they begin, and they are
    // appended in one go when a byte must be replaced or the text ends. Hence run has to move past
    // each replaced byte.
    void escape(std::string_view text) {
        out_.push_back('"');
        const char* p = text.data();
        const char* end = p + text.size();
        const char* run = p; // start of bytes that go out unchanged
        while (p < end) {
            while (end - p >= 8) {
                // Eight bytes are skipped at once only if none is a control character, a quote, a
                // backslash or non-ASCII. Otherwise the code below handles the bytes one by one
                // until the next eight can be tried.
                const uint64_t w = syntax::load8(p);
                if ((syntax::bytesBelow(w, 0x20) | syntax::bytesEqual(w, '"') | syntax::bytesEqual(w, '\\') |
                     (w & syntax::kHighBits)) != 0) {
                    break;
                }
                p += 8;
            }
            // The eight-byte steps can land exactly on the end, where no byte is left to read.
            if (p == end) break;
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c >= 0x80) {
                const size_t length = syntax::utf8SequenceLength(reinterpret_cast<const unsigned char*>(p),
                                                                 reinterpret_cast<const unsigned char*>(end));
                // A well-formed sequence stays part of the run and goes out as raw UTF-8, not as
                // an escape.
                if (length != 0) {
                    p += length;
                    continue;
                }
                // Not UTF-8: the parser refuses such a string, so the file would not read back; the
                // byte becomes U+FFFD.
                out_.append(run, p);
                out_.append(kReplacement);
                // Only one byte is given up, so the next is judged afresh: E2 82 followed by "a"
                // gives two replacement characters and then the "a".
                run = ++p;
                continue;
            }
            if (c >= 0x20 && c != '"' && c != '\\') {
                ++p;
                continue;
            }
            out_.append(run, p);
            switch (c) {
            case '"':
                out_.append("\\\"");
                break;
            case '\\':
                out_.append("\\\\");
                break;
            case '\n':
                out_.append("\\n");
                break;
            case '\r':
                out_.append("\\r");
                break;
            case '\t':
                out_.append("\\t");
                break;
            default: {
                static constexpr char hex[] = "0123456789abcdef";
                const char code[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
                out_.append(code, 6);
            }
            }
            run = ++p;
        }
        out_.append(run, end);
        out_.push_back('"');
    }

    void object(const JSONObject& o, size_t level) { writeObject(o, level); }

    // Compact output has no breaks at all. Level 3 gives a newline and six spaces; an indentation
    // longer than kSpaces is appended in several chunks.
    void lineBreak(size_t level) {
        if (!pretty_) return;
        out_.push_back('\n');
        for (size_t n = level * 2; n > 0;) {
            const size_t chunk = std::min(n, kSpaces.size());
            out_.append(kSpaces.data(), chunk);
            n -= chunk;
        }
    }

private:
    std::string& out_;
    const bool pretty_;
    // Points at the caller's function, which must outlive the writer. Null when the text is
    // collected whole, and then nothing is handed over.
    const std::function<void()>* handOver_ = nullptr;
    size_t handOverAt_ = 0;

    void handOverIfFull() {
        // Checked between elements only, so a piece can exceed the size by a whole long string.
        if (handOver_ && out_.size() >= handOverAt_) (*handOver_)();
    }

    // A literal read leniently ("+1", ".5", "01", "1.") goes out in its plain JSON form, not as it was
    // read: the document reader refuses such numbers as a damaged file, so the saved document could
    // not be opened again. A literal that reads as no number at all is refused for the same reason.
    void writeNumber(std::string_view literal) {
        if (syntax::isStrictNumber(literal)) {
            out_.append(literal);
            return;
        }
        const auto parts = syntax::splitNumber(literal);
        if (!parts) throw NumberFailure{std::string(literal), {}};
        out_.append(syntax::strictForm(*parts));
    }

    void writeArray(const JSONArray& array, size_t level) {
        if (array.empty()) {
            out_.append("[]");
            return;
        }
        out_.push_back('[');
        for (size_t i = 0; i < array.size(); ++i) {
            if (i > 0) out_.push_back(',');
            lineBreak(level + 1);
            try {
                write(array[i], level + 1);
            } catch (NumberFailure& failure) {
                // Room for the 20 digits of the largest 64-bit index.
                char digits[24];
                const auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
                failure.pathFromInside.push_back("[" + std::string(digits, end) + "]");
                // The failure is caught by reference and thrown on as the same object, so the
                // steps of all enclosing containers add up in it.
                throw;
            }
            handOverIfFull();
        }
        lineBreak(level);
        out_.push_back(']');
    }

    void writeObject(const JSONObject& object, size_t level) {
        const size_t n = object.count();
        if (n == 0) {
            out_.append("{}");
            return;
        }
        out_.push_back('{');
        for (size_t i = 0; i < n; ++i) {
            if (i > 0) out_.push_back(',');
            lineBreak(level + 1);
            escape(object.keyAt(i));
            if (pretty_) {
                out_.append(": ");
            } else {
                out_.push_back(':');
            }
            try {
                write(object.valueAt(i), level + 1);
            } catch (NumberFailure& failure) {
                failure.pathFromInside.push_back("." + object.keyAt(i));
                throw;
            }
            handOverIfFull();
        }
        lineBreak(level);
        out_.push_back('}');
    }
};

// Reads the steps backwards to get the path from the root: ".a" and then "[1]" become "$[1].a".
[[noreturn]] void throwNumberError(const NumberFailure& failure) {
    std::string path = "$";
    for (auto step = failure.pathFromInside.rbegin(); step != failure.pathFromInside.rend(); ++step) {
        path += *step;
    }
    throw JSONError(JSONError::Kind::invalidNumber,
                    "Die Zahl „" + failure.literal + "\" bei " + path + " ist keine gültige JSON-Zahl");
}

} // namespace

std::string JSONValue::serialized(bool pretty) const {
    std::string out;
    try {
        Writer(out, pretty).write(*this, 0);
    } catch (const NumberFailure& failure) {
        // NumberFailure is private to this source, so it is turned into the JSONError callers can
        // catch.
        throwNumberError(failure);
    }
    return out;
}

// A piece size of 0 is raised to 1; with 0, even an empty buffer would count as full and go to the
// sink.
JSONStreamWriter::JSONStreamWriter(Sink sink, bool pretty, size_t pieceSize)
    : sink_(std::move(sink))
    , pretty_(pretty)
    , pieceSize_(std::max<size_t>(pieceSize, 1)) {
    buffer_.reserve(pieceSize_ + 256);
}

void JSONStreamWriter::lineBreak(size_t level) {
    Writer(buffer_, pretty_).lineBreak(level);
}

void JSONStreamWriter::handOverIfFull() {
    if (buffer_.size() >= pieceSize_) {
        // The buffer is cleared as soon as the sink returns, so the sink must be done with the
        // bytes by then.
        sink_(buffer_);
        buffer_.clear();
    }
}

// The separator and line break in front of an array element; an object member's come with its key.
void JSONStreamWriter::beforeValue() {
    // A value at the top level has nothing in front of it, and inside an object key() has already
    // written the comma and the break.
    if (levels_.empty() || levels_.back().object) return;
    auto& level = levels_.back();
    if (level.count++ > 0) buffer_.push_back(',');
    lineBreak(levels_.size());
}

void JSONStreamWriter::open(bool object) {
    // Must come before the push, because the comma and the count belong to the enclosing
    // container.
    beforeValue();
    buffer_.push_back(object ? '{' : '[');
    levels_.push_back({object, 0});
}

// Needs an open level, and the bracket follows the argument, not the kind of level that was
// opened. The break is written after the pop so that the bracket lines up with the container's own
// level; an empty container stays "[]" or "{}" on one line.
void JSONStreamWriter::close(bool object) {
    const bool empty = levels_.back().count == 0;
    levels_.pop_back();
    if (!empty) lineBreak(levels_.size());
    buffer_.push_back(object ? '}' : ']');
    handOverIfFull();
}

void JSONStreamWriter::beginObject() {
    open(true);
}
void JSONStreamWriter::endObject() {
    close(true);
}
void JSONStreamWriter::beginArray() {
    open(false);
}
void JSONStreamWriter::endArray() {
    close(false);
}

// Needs an open object. The member is counted here, not with its value.
void JSONStreamWriter::key(std::string_view name) {
    auto& level = levels_.back();
    if (level.count++ > 0) buffer_.push_back(',');
    lineBreak(levels_.size());
    Writer(buffer_, pretty_).escape(name);
    if (pretty_) {
        buffer_.append(": ");
    } else {
        buffer_.push_back(':');
    }
}

// Starts the inner writer at the current depth, so the value is indented as if the whole document
// were written at once. Pieces may already have reached the sink when a bad number is found
// further on, and the path in the error starts at this value, not at the document's root.
template <typename V> void JSONStreamWriter::whole(const V& v) {
    beforeValue();
    const std::function<void()> handOver = [this] {
        sink_(buffer_);
        buffer_.clear();
    };
    try {
        Writer w(buffer_, pretty_, handOver, pieceSize_);
        if constexpr (std::is_same_v<V, JSONObject>)
            w.object(v, levels_.size());
        else
            w.write(v, levels_.size());
    } catch (const NumberFailure& failure) {
        throwNumberError(failure);
    }
    // Catches what the writer leaves behind after its last element: a closing bracket, or a plain
    // value that has no elements.
    handOverIfFull();
}

void JSONStreamWriter::value(const JSONValue& v) {
    whole(v);
}
void JSONStreamWriter::value(const JSONObject& o) {
    whole(o);
}

// Closes no open container, so a continuation can end in the middle of its array.
void JSONStreamWriter::finish() {
    if (!buffer_.empty()) sink_(buffer_);
    buffer_.clear();
}

// Gives a writer with its own empty buffer and sink that stands in the same open array, so parts
// of it can be written separately. With before at 0 the first element gets only its line break;
// with 3 it starts with a comma.
JSONStreamWriter JSONStreamWriter::continuation(Sink sink, size_t before) const {
    if (levels_.empty() || levels_.back().object)
        throw std::logic_error("JSONStreamWriter::continuation needs an open array");
    JSONStreamWriter w(std::move(sink), pretty_, pieceSize_);
    w.levels_ = levels_;
    w.levels_.back().count = before;
    return w;
}

// The text goes in as it is, so it must bring its own commas and breaks, as a continuation with
// the fitting count writes them. Adding count keeps later output right: after 2 elements and 3
// appended ones, the next value gets its comma and the closing bracket its line break.
void JSONStreamWriter::appendElements(std::string_view text, size_t count) {
    if (levels_.empty() || levels_.back().object)
        throw std::logic_error("JSONStreamWriter::appendElements needs an open array");
    levels_.back().count += count;
    buffer_.append(text);
    handOverIfFull();
}

// Replaces malformed bytes by the same rule as escape(), but adds no quotes or escapes. Each bad
// byte grows to three, so "a", FF, "b" comes out as five bytes and the result can exceed the
// reserved size.
std::string validUTF8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        if (*p < 0x80) {
            out.push_back(static_cast<char>(*p++));
            continue;
        }
        const size_t length = syntax::utf8SequenceLength(p, end);
        if (length == 0) {
            out.append(kReplacement);
            ++p;
            continue;
        }
        out.append(reinterpret_cast<const char*>(p), length);
        p += length;
    }
    return out;
}

} // namespace kelvo::json
