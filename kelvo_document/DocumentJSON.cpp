/*
 * Converts documents and metadata to JSON text and back. Writing goes through nested Block objects
 * that append to one shared string, so the text grows strictly in order. Reading builds a value
 * tree in parseStrict, then picks members by table position and turns them into typed values. A
 * fault found there is thrown as a Wertfehler pointing at a tree node; the public read functions
 * catch it, let offsetOf find the place in the text and let failAt throw the DocumentError. The
 * tree must therefore outlive the catch, and offsetOf must walk the text the tree came from.
 */
#include "kelvo_document/DocumentJSON.hpp"

#include "KelvoFoundation/HexZiffer.hpp"
#include "KelvoFoundation/UTF8Folge.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "kelvo_document/DocumentError.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <span>

namespace kelvo_document {

using kelvo::json::JSONArray;
using kelvo::json::JSONObject;
using kelvo::json::JSONValue;
using kelvo_layer::BlendMode;
using kelvo_layer::Layer;
using kelvo_layer::LayerContent;
using kelvo_layer::LayerTree;

namespace {

// ---- writing ---------------------------------------------------------------------------------------

constexpr std::array<const char*, 6> kBlendNames = {"Normal",  "Multiply", "Screen",
                                                    "Overlay", "Darken",   "Lighten"};
// Both name tables are indexed by number: kBlendNames by the BlendMode value, this one by the
// index of the LayerContent alternative. Their order has to follow the enum and the variant, since
// writing and reading both rely on it. The first two entries carry no object id, which is what the
// tests for an index below 2 rest on.
constexpr std::array<const char*, 5> kContentNames = {"Empty", "Group", "VectorObject", "PixelObject",
                                                      "TextObject"};

void appendQuoted(std::string& out, std::string_view text) {
    out.push_back('"');
    for (char ch : text) {
        // Where char is signed, a byte of 0x80 or more would be negative without this cast and
        // would be mistaken for a control character below 0x20.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (c < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                out += "\\u00";
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 0x0F]);
            } else {
                out.push_back(ch);
            }
        }
    }
    out.push_back('"');
}

// Shortest round-trip digits, plain for decimal exponents -5..15, else d.ddde±x.
void appendDouble(std::string& out, double value) {
    // JSON has no literal for infinities or NaN.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Tests the sign bit rather than comparing with zero, so that negative zero keeps its sign and
    // is written as -0.0.
    if (std::signbit(value)) {
        out.push_back('-');
        value = -value;
    }
    char buffer[40];
    // The scientific form has the fewest digits that read back to the same double, in one fixed
    // layout that is easy to take apart: 1234.5 arrives as 1.2345e+03, which yields the digits
    // 12345 and the exponent 3.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos)) {
        if (c != '.') digits.push_back(c);
    }
    int exponent = 0;
    // from_chars accepts a leading minus but no plus, so a plus is stepped over together with the
    // e, while a minus is left for it to read.
    std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    if (exponent >= -5 && exponent <= 15) {
        if (exponent >= 0) {
            // The number of digits before the point. For 1234.5 it is 4, so the digits split into
            // 1234 and 5. For 100 the only digit is 1 and whole is 3, so two zeros are padded and
            // the result is 100.0.
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits;
                out.append(whole - digits.size(), '0');
                out += ".0";
            } else {
                out.append(digits, 0, whole);
                out.push_back('.');
                out.append(digits, whole);
            }
        } else {
            // An exponent of -n needs n - 1 zeros after the point: 0.05 has the digit 5 and the
            // exponent -2, so one zero is written before the 5.
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
        return;
    }
    // The point is written only when a second digit follows it, and to_string drops the zero
    // padding of the exponent: 1e16 gives 1e+16, and 1.5e-07 gives 1.5e-7.
    out.push_back(digits[0]);
    if (digits.size() > 1) {
        out.push_back('.');
        out.append(digits, 1);
    }
    out.push_back('e');
    out.push_back(exponent < 0 ? '-' : '+');
    out += std::to_string(exponent < 0 ? -exponent : exponent);
}

// One object or array being written: members on their own lines, two spaces a level.
class Block {
public:
    // Writes the opening bracket at once. The caller must call close() itself, since no destructor
    // does it, and must finish a nested Block before adding the next member to its parent, because
    // both append to the same string.
    Block(std::string& out, int level, char open)
        : out_(out)
        , level_(level)
        , close_(open == '{' ? '}' : ']') {
        out_.push_back(open);
    }
    // Returns the output string just after the colon. The caller has to append exactly one value
    // to it before the next key() or close().
    std::string& key(std::string_view name) {
        item();
        appendQuoted(out_, name);
        out_ += ": ";
        return out_;
    }
    std::string& item() {
        // The comma is written in front of a member, not behind it, so the last member never
        // leaves a trailing one.
        if (count_++ > 0) out_.push_back(',');
        out_.push_back('\n');
        out_.append(static_cast<std::size_t>(level_ + 1) * 2, ' ');
        return out_;
    }
    // The level to pass to a Block, or to a write function, that is opened as a member of this
    // one.
    int inner() const { return level_ + 1; }
    void close() {
        // A block without members closes on the same line, as {} or [].
        if (count_ > 0) {
            out_.push_back('\n');
            out_.append(static_cast<std::size_t>(level_) * 2, ' ');
        }
        out_.push_back(close_);
    }

private:
    std::string& out_;
    int level_;
    char close_;
    int count_ = 0;
};

void writeText(Block& b, std::string_view key, std::string_view text) {
    appendQuoted(b.key(key), text);
}
// An unset value is written as null instead of being left out; readOptional maps both forms back
// to nullopt.
void writeOptional(Block& b, std::string_view key, const std::optional<std::string>& text) {
    if (text) {
        appendQuoted(b.key(key), *text);
    } else {
        b.key(key) += "null";
    }
}
void writeNumber(Block& b, std::string_view key, double value) {
    appendDouble(b.key(key), value);
}
void writeFlag(Block& b, std::string_view key, bool value) {
    b.key(key) += value ? "true" : "false";
}

// The member order matches kMetadataKeys. The level is 0 for metadata standing alone and 1 inside
// a document, and affects nothing but the indentation.
void writeMetadata(std::string& out, int level, const DocumentMetadata& m) {
    Block b(out, level, '{');
    b.key("version") += std::to_string(m.version);
    writeText(b, "app", m.app);
    writeText(b, "app_version", m.app_version);
    writeText(b, "document_id", m.document_id);
    writeText(b, "title", m.title);
    writeText(b, "author", m.author);
    writeText(b, "color_profile", m.color_profile);
    writeText(b, "created_at", m.created_at);
    writeText(b, "modified_at", m.modified_at);
    writeText(b, "description", m.description);
    Block keywords(b.key("keywords"), b.inner(), '[');
    for (const std::string& k : m.keywords) {
        appendQuoted(keywords.item(), k);
    }
    keywords.close();
    writeText(b, "copyright", m.copyright);
    writeOptional(b, "thumbnail", m.thumbnail);
    writeOptional(b, "preview", m.preview);
    writeText(b, "ai_generated", m.ai_generated);
    b.close();
}

// Calls itself for the children, so the call stack grows with the nesting of the layers. The names
// written here are those that kLayerKeys and kTransformKeys look for on reading.
void writeLayer(std::string& out, int level, const Layer& layer) {
    Block b(out, level, '{');
    writeText(b, "id", layer.id);
    writeText(b, "name", layer.name);
    writeFlag(b, "visible", layer.visible);
    writeFlag(b, "locked", layer.locked);
    writeNumber(b, "opacity", layer.opacity);
    appendQuoted(b.key("blend_mode"), kBlendNames[static_cast<std::size_t>(layer.blend_mode)]);
    {
        Block t(b.key("transform"), b.inner(), '{');
        writeNumber(t, "a", layer.transform.a);
        writeNumber(t, "b", layer.transform.b);
        writeNumber(t, "c", layer.transform.c);
        writeNumber(t, "d", layer.transform.d);
        writeNumber(t, "tx", layer.transform.tx);
        writeNumber(t, "ty", layer.transform.ty);
        t.close();
    }
    std::string& content = b.key("content");
    const std::size_t index = layer.content.index();
    // Empty and Group are written as a bare name. The other three become an object with one member
    // around the id, such as {"TextObject": {"object_id": "t1"}}. readContent takes both forms.
    if (index < 2) {
        appendQuoted(content, kContentNames[index]);
    } else {
        // The visitor returns a reference, so it must compile for alternatives without an
        // object_id too. For those it refers to a static empty string, because a local one would
        // be gone when the call returns.
        const std::string& objectId = std::visit(
            [](const auto& c) -> const std::string& {
                if constexpr (requires { c.object_id; }) {
                    return c.object_id;
                } else {
                    static const std::string none;
                    return none;
                }
            },
            layer.content);
        Block outer(content, b.inner(), '{');
        Block inner(outer.key(kContentNames[index]), outer.inner(), '{');
        writeText(inner, "object_id", objectId);
        // The calls write the brackets in the order they are made, so the inner object has to be
        // closed first.
        inner.close();
        outer.close();
    }
    writeOptional(b, "mask", layer.mask);
    Block children(b.key("children"), b.inner(), '[');
    for (const Layer& child : layer.children) {
        writeLayer(children.item(), children.inner(), child);
    }
    children.close();
    b.close();
}

// ---- reading ---------------------------------------------------------------------------------------

constexpr std::size_t kMaxDecodedDepth = 127;

// Where a reader of the text would have stopped at a fault of the decoded value: just after the
// value, just after its opening bracket, or at a member (after its key; at the start of an element).
enum class Stelle { nach, geoeffnet, glied };

// A fault of the decoded value; its line and column are found in the text afterwards.
struct Wertfehler {
    std::string message;
    // offsetOf compares this by address, so it must point into the parsed tree itself and not at a
    // copy of a value.
    const JSONValue* wert;
    Stelle stelle;
    // Index of the member or element in wert; it counts only together with Stelle::glied.
    std::size_t glied;
};

// Throws the internal Wertfehler rather than a DocumentError, because line and column are not
// known at this point; metadata_from_json and document_from_json translate it.
[[noreturn]] void fail(const std::string& message, const JSONValue* at, Stelle stelle = Stelle::nach,
                       std::size_t glied = 0) {
    throw Wertfehler{message, at, stelle, glied};
}

// One row in the table of a record. Its position is the index into the slots that members()
// returns and also the element position in array form, so moving a row changes both.
struct Key {
    const char* name;
    bool objectDefault = false; // absent member in object form takes its default
    bool arrayDefault = false;  // element may be left off the end in array form
};

// The members of one record by table position; null where absent. Refuses a repeated table key,
// an absent required one (the first in table order) and a wrong array length.
std::vector<const JSONValue*> members(const JSONValue& value, std::span<const Key> keys, std::size_t depth,
                                      std::string_view record) {
    // Checked before the kind of the value, so a record that lies too deep is refused whatever it
    // holds. Depth 127 still passes, 128 does not.
    if (depth > kMaxDecodedDepth) fail("Verschachtelung tiefer als 127 Ebenen", &value, Stelle::geoeffnet);
    std::vector<const JSONValue*> slots(keys.size(), nullptr);
    if (const JSONObject* object = value.asObject()) {
        for (std::size_t i = 0; i < object->count(); ++i) {
            const std::string_view name = object->keyAt(i).view();
            // Names that are not in the table are ignored, even when repeated. A table name that
            // turns up twice is reported at its second place.
            for (std::size_t k = 0; k < keys.size(); ++k) {
                if (name == keys[k].name) {
                    if (slots[k] != nullptr)
                        fail("doppelter Schlüssel `" + std::string(name) + "`", &value, Stelle::glied, i);
                    slots[k] = &object->valueAt(i);
                    break;
                }
            }
        }
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (slots[k] == nullptr && !keys[k].objectDefault)
                fail("fehlendes Feld `" + std::string(keys[k].name) + "`", &value);
        }
        // A null slot can now belong only to a key with objectDefault. Callers therefore
        // dereference required members without testing them.
        return slots;
    }
    if (const JSONArray* array = value.asArray()) {
        // The fault points at the first surplus element: for seven elements against the six
        // Transform keys that is index 6.
        if (array->size() > keys.size())
            fail("zu viele Elemente für " + std::string(record), &value, Stelle::glied, keys.size());
        // Only elements at the end can be missing. Metadata given as a list may stop after its
        // seven required members, while a list of six fails with the length message.
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (k < array->size()) {
                slots[k] = &(*array)[k];
            } else if (!keys[k].arrayDefault) {
                fail("ungültige Länge " + std::to_string(array->size()) + " für " + std::string(record),
                     &value);
            }
        }
        return slots;
    }
    fail("ungültiger Typ: " + std::string(record) + " erwartet", &value);
}

// A null pointer stands for an absent member with a default and gives an empty string. A member
// that is present must be a string, so a JSON null is refused here, unlike in readOptional.
std::string readText(const JSONValue* v, std::string_view key) {
    if (v == nullptr) return {};
    if (const auto* s = v->asString()) return std::string(s->view());
    fail("ungültiger Typ für `" + std::string(key) + "`: Zeichenkette erwartet", v);
}

std::optional<std::string> readOptional(const JSONValue* v, std::string_view key) {
    if (v == nullptr || v->isNull()) return std::nullopt;
    return readText(v, key);
}

bool readFlag(const JSONValue* v, std::string_view key) {
    if (v != nullptr && v->kind() == JSONValue::Kind::boolean) return *v->boolValue();
    fail("ungültiger Typ für `" + std::string(key) + "`: true oder false erwartet", v);
}

// A number literal whose magnitude lies beyond the double range; underflow reads as zero and is none.
// Which of the two it is follows from the decimal order of the first significant digit, so that
// leading zeros ("0.000…1e5") and exponent digits of any length count as they should.
bool jenseitsDesBereichs(std::string_view text) {
    double value = 0;
    // from_chars reports the same error for overflow and underflow, so only literals with that
    // error need the closer look below.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc::result_out_of_range)
        return false;
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const std::size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    // Without a point, the end of the mantissa takes its place: in 123 it lies at position 3.
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    // The distance from this digit to the point gives the power of ten: 123 has order 2, and 0.001
    // has order -3.
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return false; // zero itself is in range
    // The order of the first significant digit before the exponent: 10^order.
    std::int64_t order = first < point ? static_cast<std::int64_t>(point - first) - 1
                                       : -static_cast<std::int64_t>(first - point);
    if (e != std::string_view::npos) {
        std::string_view digits = text.substr(e + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
        // Saturates far beyond any double's order; the literal's own digits cannot outweigh it.
        std::int64_t exponent = 0;
        // Capping at each step, not once at the end, keeps the product within 64 bits however many
        // digits the exponent has.
        for (const char c : digits)
            exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), std::int64_t{1} << 40);
        order += negative ? -exponent : exponent;
    }
    // Only magnitudes at the far ends of the double range get this far, so the sign of the order
    // decides. 0.001e312 has -3 + 312 = 309 and is too large; 123e-400 has 2 - 400 = -398 and is
    // an underflow.
    return order >= 0;
}

double readNumber(const JSONValue* v, std::string_view key) {
    const auto* n = v != nullptr ? v->asNumber() : nullptr;
    if (n == nullptr) fail("ungültiger Typ für `" + std::string(key) + "`: Zahl erwartet", v);
    const std::string_view text = n->literal.view();
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (jenseitsDesBereichs(text))
            fail("Zahl außerhalb des Wertebereichs für `" + std::string(key) + "`", v);
        // An underflow keeps the sign of the literal, so -1e-400 reads as -0.0.
        return text.front() == '-' ? -0.0 : 0.0;
    }
    // The pointer test refuses a literal of which only the front part could be read as a number.
    if (ec != std::errc() || ptr != text.data() + text.size())
        fail("ungültige Zahl für `" + std::string(key) + "`", v);
    return value;
}

std::uint32_t readCount(const JSONValue* v, std::string_view key) {
    const auto* n = v != nullptr ? v->asNumber() : nullptr;
    if (n == nullptr) fail("ungültiger Typ für `" + std::string(key) + "`: ganze Zahl erwartet", v);
    const std::string_view text = n->literal.view();
    // A fraction or an exponent is refused by its spelling, so 1.0 and 1e3 fail although their
    // values are whole.
    if (text.find_first_of(".eE") != std::string_view::npos) {
        fail("ungültiger Typ für `" + std::string(key) + "`: ganze Zahl erwartet", v);
    }
    // Reading into 64 bits lets a value such as 4294967296 be seen and refused instead of wrapping
    // to 0 in the cast. Digit runs too long even for 64 bits are caught through ec.
    std::uint64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.front() == '-' || ec != std::errc() || ptr != text.data() + text.size() ||
        value > 0xFFFFFFFFULL) {
        fail("ungültiger Wert für `" + std::string(key) + "`: 0 bis 4294967295 erwartet", v);
    }
    return static_cast<std::uint32_t>(value);
}

// The result refers into the value tree and is valid only as long as the tree is. The depth passed
// in is that of the list itself; its elements lie one level deeper.
const JSONArray& readList(const JSONValue* v, std::string_view key, std::size_t depth) {
    const JSONArray* array = v != nullptr ? v->asArray() : nullptr;
    if (array == nullptr) fail("ungültiger Typ für `" + std::string(key) + "`: Liste erwartet", v);
    if (depth > kMaxDecodedDepth) fail("Verschachtelung tiefer als 127 Ebenen", v, Stelle::geoeffnet);
    return *array;
}

// Seven required members are followed by eight with defaults. In array form the defaults work only
// as an unbroken tail, since elements can be left off the end alone. readMetadata addresses the
// slots by number, so a change of order or count here has to be matched there.
constexpr Key kMetadataKeys[] = {{"version"},
                                 {"app"},
                                 {"app_version"},
                                 {"document_id"},
                                 {"title"},
                                 {"author"},
                                 {"color_profile"},
                                 {"created_at", true, true},
                                 {"modified_at", true, true},
                                 {"description", true, true},
                                 {"keywords", true, true},
                                 {"copyright", true, true},
                                 {"thumbnail", true, true},
                                 {"preview", true, true},
                                 {"ai_generated", true, true}};

DocumentMetadata readMetadata(const JSONValue& value, std::size_t depth) {
    const auto m = members(value, kMetadataKeys, depth, "DocumentMetadata");
    // Read in member order, so the first faulty member is the one reported.
    const auto version = readCount(m[0], "version");
    std::string app = readText(m[1], "app");
    std::string app_version = readText(m[2], "app_version");
    std::string document_id = readText(m[3], "document_id");
    std::string title = readText(m[4], "title");
    std::string author = readText(m[5], "author");
    std::string color_profile = readText(m[6], "color_profile");
    std::string created_at = readText(m[7], "created_at");
    std::string modified_at = readText(m[8], "modified_at");
    std::string description = readText(m[9], "description");
    std::vector<std::string> keywords;
    if (m[10] != nullptr) {
        for (const JSONValue& k : readList(m[10], "keywords", depth + 1)) {
            keywords.push_back(readText(&k, "keywords"));
        }
    }
    std::string copyright = readText(m[11], "copyright");
    std::optional<std::string> thumbnail = readOptional(m[12], "thumbnail");
    std::optional<std::string> preview = readOptional(m[13], "preview");
    std::string ai_generated = readText(m[14], "ai_generated");
    // Most of these arguments are strings, so the compiler would not notice two of them in the
    // wrong order.
    return DocumentMetadata(version, std::move(app), std::move(app_version), std::move(document_id),
                            std::move(title), std::move(author), std::move(color_profile),
                            std::move(created_at), std::move(modified_at), std::move(description),
                            std::move(keywords), std::move(copyright), std::move(thumbnail),
                            std::move(preview), std::move(ai_generated));
}

std::string nameList(std::span<const char* const> names) {
    std::string list;
    for (const char* n : names) {
        if (!list.empty()) list += ", ";
        list += n;
    }
    return list;
}

// Takes "Multiply" as well as {"Multiply": null}; writeLayer produces the first form. The position
// of the name in kBlendNames becomes the enum value. The pointer is not tested because blend_mode
// is a required member.
BlendMode readBlendMode(const JSONValue* v) {
    std::string_view name;
    if (const auto* s = v->asString()) {
        name = s->view();
    } else if (const JSONObject* o = v->asObject();
               o != nullptr && o->count() == 1 && o->valueAt(0).isNull()) {
        name = o->keyAt(0).view();
    } else {
        fail("ungültiger Typ für `blend_mode`", v);
    }
    for (std::size_t i = 0; i < kBlendNames.size(); ++i) {
        if (name == kBlendNames[i]) return static_cast<BlendMode>(i);
    }
    fail("unbekannter Modus `" + std::string(name) + "`, erwartet: " + nameList(kBlendNames), v);
}

constexpr Key kObjectIdKeys[] = {{"object_id"}};

// Takes a bare name or an object with exactly one member, whose key is the name and whose value is
// the payload. The depth is that of the content value, so the record inside it is read one level
// deeper.
LayerContent readContent(const JSONValue* v, std::size_t depth) {
    std::string_view name;
    const JSONValue* payload = nullptr;
    if (const auto* s = v->asString()) {
        name = s->view();
    } else if (const JSONObject* o = v->asObject()) {
        if (depth > kMaxDecodedDepth) fail("Verschachtelung tiefer als 127 Ebenen", v, Stelle::geoeffnet);
        if (o->count() == 0) fail("`content` braucht genau ein Feld", v);
        // Index 1 places the fault at the second member, the first one too many. An empty object
        // has no member to point at and is reported just after its end.
        if (o->count() != 1) fail("`content` braucht genau ein Feld", v, Stelle::glied, 1);
        name = o->keyAt(0).view();
        payload = &o->valueAt(0);
    } else {
        fail("ungültiger Typ für `content`", v);
    }
    // The table size stands for a name that was not found.
    std::size_t index = kContentNames.size();
    for (std::size_t i = 0; i < kContentNames.size(); ++i) {
        if (name == kContentNames[i]) index = i;
    }
    if (index == kContentNames.size()) {
        fail("unbekannter Inhalt `" + std::string(name) + "`, erwartet: " + nameList(kContentNames), v,
             payload != nullptr ? Stelle::glied : Stelle::nach);
    }
    // Empty and Group are accepted as a bare name or with the value null, so {"Group": null}
    // passes and {"Group": {}} is refused.
    if (index < 2) {
        if (payload != nullptr && !payload->isNull())
            fail("`" + std::string(name) + "` hat keinen Wert", payload);
        return index == 0 ? LayerContent{kelvo_layer::EmptyContent{}}
                          : LayerContent{kelvo_layer::GroupContent{}};
    }
    // A bare name such as "VectorObject" arrives here without a payload, and so without the id it
    // needs.
    if (payload == nullptr) fail("ungültiger Typ: `" + std::string(name) + "` braucht `object_id`", v);
    // The payload is read as a record with one key, so the list form works too: {"PixelObject":
    // ["p1"]} gives the id p1.
    std::string id = readText(members(*payload, kObjectIdKeys, depth + 1, name)[0], "object_id");
    if (index == 2) return kelvo_layer::VectorObject{std::move(id)};
    if (index == 3) return kelvo_layer::PixelObject{std::move(id)};
    return kelvo_layer::TextObject{std::move(id)};
}

constexpr Key kTransformKeys[] = {{"a"}, {"b"}, {"c"}, {"d"}, {"tx"}, {"ty"}};
// mask may be absent in object form but not in array form, where children follows it and is found
// by position. A layer given as a list therefore needs all ten elements, with null for an unset
// mask.
constexpr Key kLayerKeys[] = {{"id"},         {"name"},      {"visible"}, {"locked"},     {"opacity"},
                              {"blend_mode"}, {"transform"}, {"content"}, {"mask", true}, {"children"}};

// The depth counts containers from 1 at the outermost. In a document the root layer stands at 3
// and each child two deeper, since the children list takes a level as well. A layer at 125 still
// fits, with its content record at 127; one at 127 fails because its transform would lie at 128.
// That allows a chain of 62 layers and bounds the recursion.
Layer readLayer(const JSONValue& value, std::size_t depth) {
    const auto m = members(value, kLayerKeys, depth, "Layer");
    std::string id = readText(m[0], "id");
    std::string name = readText(m[1], "name");
    const bool visible = readFlag(m[2], "visible");
    const bool locked = readFlag(m[3], "locked");
    const double opacity = readNumber(m[4], "opacity");
    const kelvo_layer::BlendMode blend_mode = readBlendMode(m[5]);
    // A value of the wrong kind is named the way the path model names its records.
    const auto t = members(*m[6], kTransformKeys, depth + 1, "struct Transform");
    const kelvo_geometry::Transform transform{readNumber(t[0], "a"),  readNumber(t[1], "b"),
                                              readNumber(t[2], "c"),  readNumber(t[3], "d"),
                                              readNumber(t[4], "tx"), readNumber(t[5], "ty")};
    kelvo_layer::LayerContent content = readContent(m[7], depth + 1);
    std::optional<std::string> mask = readOptional(m[8], "mask");
    std::vector<Layer> children;
    for (const JSONValue& child : readList(m[9], "children", depth + 1)) {
        children.push_back(readLayer(child, depth + 2));
    }
    return Layer(std::move(id), std::move(name), visible, locked, opacity, blend_mode, transform,
                 std::move(content), std::move(mask), std::move(children));
}

constexpr Key kTreeKeys[] = {{"root"}};
constexpr Key kAssetKeys[] = {{"id"}, {"path"}};
constexpr Key kDocumentKeys[] = {{"metadata"}, {"layer_tree"}, {"assets", true, true}};

// The text offset of a fault of the decoded value. The text is well-formed and its values are in
// text order (a repeated key stays a member of its own), so the value tree is walked alongside the
// text, without recursion: a skipped member may nest as deep as it likes.
std::size_t offsetOf(std::string_view text, const JSONValue& root, const Wertfehler& fault) {
    // Has to stay in step with the tree. Brackets, commas and colons are stepped over without a
    // look at them, so the text must be the one the tree was parsed from.
    std::size_t pos = 0;
    const auto skipSpace = [&] {
        while (pos < text.size() && std::string_view(" \t\n\r").find(text[pos]) != std::string_view::npos)
            ++pos;
    };
    const auto skipScalar = [&] {
        if (text[pos] == '"') {
            for (++pos; pos < text.size() && text[pos] != '"'; ++pos) {
                // Passes over the escaped character as well, so that an escaped quote does not end
                // the string.
                if (text[pos] == '\\') ++pos;
            }
            ++pos;
        } else {
            while (pos < text.size() &&
                   std::string_view(",]} \t\n\r").find(text[pos]) == std::string_view::npos)
                ++pos;
        }
    };
    const auto childCount = [](const JSONValue& v) -> std::size_t {
        if (const JSONObject* o = v.asObject()) return o->count();
        if (const JSONArray* a = v.asArray()) return a->size();
        return 0;
    };
    struct Ebene {
        const JSONValue* wert;
        std::size_t naechstes;
    };
    std::vector<Ebene> ebenen;
    // Steps into a value at pos; true when the fault's place is reached.
    const auto betrete = [&](const JSONValue& v) {
        skipSpace();
        // A scalar has a single place to report, just after it, so fault.stelle is not looked at.
        if (v.asObject() == nullptr && v.asArray() == nullptr) {
            skipScalar();
            return &v == fault.wert;
        }
        ++pos;
        if (&v == fault.wert && fault.stelle == Stelle::geoeffnet) return true;
        ebenen.push_back({&v, 0});
        return false;
    };
    if (betrete(root)) return pos;
    while (!ebenen.empty()) {
        Ebene& ebene = ebenen.back();
        const JSONValue& v = *ebene.wert;
        const bool hier = &v == fault.wert;
        skipSpace();
        // Once all children are done, pos stands on the closing bracket; stepping over it gives
        // the place just after the container.
        if (ebene.naechstes == childCount(v)) {
            ++pos;
            if (hier) return pos;
            ebenen.pop_back();
            continue;
        }
        // Taken and advanced before betrete() is called below, because its push_back may move the
        // stack and leave the reference ebene dangling. v stays valid, since it refers to the
        // tree.
        const std::size_t i = ebene.naechstes++;
        if (i > 0) {
            ++pos;
            skipSpace();
        }
        const JSONValue* child = nullptr;
        if (const JSONObject* o = v.asObject()) {
            // Steps over the key. In {"id":1} with the fault on the 1, the bracket brings pos to
            // 1, the key to 5, the colon to 6 and the scalar to 7, the place just after the value.
            skipScalar();
            if (hier && fault.stelle == Stelle::glied && fault.glied == i) return pos;
            skipSpace();
            ++pos;
            child = &o->valueAt(i);
        } else {
            if (hier && fault.stelle == Stelle::glied && fault.glied == i) return pos;
            child = &(*v.asArray())[i];
        }
        if (betrete(*child)) return pos;
    }
    // Reached when no node of the tree has the address in the fault, as with a null pointer; the
    // end of the text is reported then.
    return text.size();
}

[[noreturn]] void failAt(std::string_view text, std::size_t offset, const std::string& reason) {
    std::size_t line = 1;
    std::size_t column = 1;
    // Columns count code points, not bytes: UTF-8 continuation bytes are passed over, so an ä
    // moves the column by one. Offset 7 in a first line of plain ASCII gives column 8. An offset
    // past the end is treated as the end.
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    throw DocumentError(DocumentError::Kind::Json,
                        reason + " in Zeile " + std::to_string(line) + ", Spalte " + std::to_string(column),
                        line, column);
}

// A number too large for a double makes the text malformed wherever it stands, in a member that is
// skipped too. The text is well-formed JSON here, so numbers are the runs outside strings that
// start with a digit or a minus.
void refuseHugeNumbers(std::string_view text) {
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            // The run ends at the first character that cannot belong to a number, which in
            // well-formed text is the end of exactly one number.
            std::size_t end = i + 1;
            while (end < text.size() &&
                   std::string_view("+-.0123456789eE").find(text[end]) != std::string_view::npos)
                ++end;
            if (jenseitsDesBereichs(text.substr(i, end - i)))
                failAt(text, end, "Zahl außerhalb des Wertebereichs");
            // The ++i of the loop then lands on the first character after the number.
            i = end - 1;
        }
    }
}

// Containers opening deeper than this are kept out of the value tree: no decoded value lies below
// 127 levels, so from here down only a skipped member's value can stand, and it is only checked.
constexpr std::size_t kBaumTiefe = 2 * kMaxDecodedDepth;

// pruefeTiefenText takes a length of 0 as an invalid sequence. The value left in ersetzt is not
// used.
std::size_t utf8Length(std::string_view text, std::size_t pos) {
    std::size_t ersetzt = 0;
    return kelvo::utf8Folge(text, pos, ersetzt);
}

// Checks the whole text against RFC 8259 at any depth, with a stack of its own rather than
// recursion, and gives back the spans of the containers that open deeper than kBaumTiefe.
std::vector<std::pair<std::size_t, std::size_t>> pruefeTiefenText(std::string_view text) {
    std::size_t pos = 0;
    std::vector<char> offen; // '{' or '[' of every open container
    std::vector<std::pair<std::size_t, std::size_t>> tiefe;
    std::size_t tiefeStart = 0;
    // failAt throws, so a call of stop() does not return, and the code after each call relies on
    // that. The reported place is wherever pos stands at the call.
    const auto stop = [&](const char* reason) { failAt(text, pos, reason); };
    const auto space = [&] {
        while (pos < text.size() && std::string_view(" \t\n\r").find(text[pos]) != std::string_view::npos)
            ++pos;
    };
    const auto hex4 = [&]() -> unsigned {
        unsigned value = 0;
        for (int i = 0; i < 4; ++i, ++pos) {
            if (pos == text.size()) stop("Unvollständige Unicode-Escape-Sequenz");
            const int digit = kelvo::hexZiffer(text[pos]);
            if (digit < 0) stop("Ungültige Hex-Ziffer");
            value = value * 16 + static_cast<unsigned>(digit);
        }
        return value;
    };
    const auto string = [&] {
        ++pos;
        for (;;) {
            if (pos == text.size()) stop("Zeichenkette nicht abgeschlossen");
            const auto c = static_cast<unsigned char>(text[pos]);
            if (c == '"') {
                ++pos;
                return;
            }
            if (c < 0x20) stop("Steuerzeichen in Zeichenkette");
            if (c >= 0x80) {
                const std::size_t length = utf8Length(text, pos);
                if (length == 0) stop("Ungültige UTF-8-Sequenz");
                pos += length;
                continue;
            }
            ++pos;
            if (c != '\\') continue;
            if (pos == text.size()) stop("Unvollständige Escape-Sequenz");
            const char e = text[pos++];
            if (std::string_view("\"\\/bfnrt").find(e) != std::string_view::npos) continue;
            if (e != 'u') {
                // pos is already behind the letter; stepping back makes the report point at the
                // letter itself.
                --pos;
                stop("Unbekannte Escape-Sequenz");
            }
            const unsigned unit = hex4();
            if (unit >= 0xDC00 && unit <= 0xDFFF) stop("Ungültige Unicode-Escape-Sequenz");
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                if (text.substr(pos, 2) != "\\u") stop("Unvollständiges Surrogat-Paar");
                pos += 2;
                const unsigned second = hex4();
                if (second < 0xDC00 || second > 0xDFFF) stop("Ungültiges Surrogat-Paar");
            }
        }
    };
    const auto digits = [&] {
        const std::size_t from = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
            ++pos;
        if (pos == from) stop("Zahl nicht nach RFC 8259");
    };
    const auto number = [&] {
        if (text[pos] == '-') ++pos;
        // After a leading 0 no further integer digit is taken. In [01] the 1 is left over and
        // fails where a comma or a closing bracket is expected.
        if (pos < text.size() && text[pos] == '0') {
            ++pos;
        } else {
            digits();
        }
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            digits();
        }
        if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
            ++pos;
            if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
            digits();
        }
    };
    // Reads a member name with its colon and leaves pos before the value, so the main loop can
    // treat it like a value in a list.
    const auto key = [&] {
        space();
        if (pos == text.size() || text[pos] != '"') stop("Schlüssel erwartet");
        string();
        space();
        if (pos == text.size() || text[pos] != ':') stop("':' erwartet");
        ++pos;
    };
    for (;;) {
        // A value begins at pos.
        space();
        if (pos == text.size()) stop("Unerwartetes Dateiende");
        const char c = text[pos];
        bool leer = false;
        if (c == '{' || c == '[') {
            // With 254 containers open, the one starting here is the 255th. Containers inside it
            // leave the start alone, so the whole nest gives a single span, completed when the
            // stack is back at 254.
            if (offen.size() == kBaumTiefe) tiefeStart = pos;
            offen.push_back(c);
            ++pos;
            space();
            // For an empty container pos stays on the closing bracket, and the loop below takes it
            // off the stack. Otherwise the next round reads the first value, in an object after
            // its key.
            leer = pos < text.size() && text[pos] == (c == '{' ? '}' : ']');
            if (!leer) {
                if (c == '{') key();
                continue;
            }
        } else if (c == '"') {
            string();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            number();
        } else if (text.substr(pos, 4) == "true" || text.substr(pos, 4) == "null") {
            // What follows the word is left to the loop below, so nullx fails there at the x.
            pos += 4;
        } else if (text.substr(pos, 5) == "false") {
            pos += 5;
        } else {
            stop("Unerwarteter Wert");
        }
        // After a value: separators and closing brackets up to the next value or the end.
        for (bool weiter = false; !weiter;) {
            space();
            if (offen.empty()) {
                if (pos != text.size()) stop("Zeichen nach dem Ende des Dokuments");
                return tiefe;
            }
            const char art = offen.back();
            if (pos == text.size()) stop("Unerwartetes Dateiende");
            if (text[pos] == ',') {
                ++pos;
                if (art == '{') key();
                // A comma obliges another value to follow, so [1,] fails at the bracket, where the
                // next round expects a value.
                weiter = true;
            } else if (text[pos] == (art == '{' ? '}' : ']')) {
                ++pos;
                offen.pop_back();
                if (offen.size() == kBaumTiefe) tiefe.emplace_back(tiefeStart, pos);
            } else {
                stop(art == '{' ? "',' oder '}' erwartet" : "',' oder ']' erwartet");
            }
        }
    }
}

// The value tree of the text. The general parser refuses deep nesting; then the text is checked
// here and read from `flach`, a copy in which every container deeper than kBaumTiefe is blanked to
// a 0 and spaces of the same length, so that offsets into it are offsets into the text.
JSONValue parseStrict(std::string_view text, std::string& flach) {
    kelvo::json::JSONParseLimits limits;
    limits.strict = true;
    try {
        try {
            JSONValue value = JSONValue::parse(text, limits);
            // Needs well-formed text and therefore runs only after the parser has accepted it.
            refuseHugeNumbers(text);
            return value;
        } catch (const JSONValue::ParseError& error) {
            // The cause is recognised by the exact wording of the parser's message. If the two
            // strings differed, deeply nested text would be refused instead of taking the path
            // below. Other faults go on to the outer handler.
            if (error.reason != "Verschachtelung zu tief") throw;
        }
        const auto tiefe = pruefeTiefenText(text);
        // flach belongs to the caller and stays empty when the first parse succeeds; the callers
        // use that to choose the text for offsetOf.
        flach.assign(text);
        for (const auto& [begin, end] : tiefe) {
            // The 0 keeps a value where the container stood, as a member without one would make
            // the second parse fail. A span such as [[1]] becomes a 0 and four spaces.
            flach[begin] = '0';
            std::fill(flach.begin() + static_cast<std::ptrdiff_t>(begin) + 1,
                      flach.begin() + static_cast<std::ptrdiff_t>(end), ' ');
        }
        JSONValue value = JSONValue::parse(flach, limits);
        // Runs on the original text, since numbers inside the blanked spans no longer appear in
        // flach.
        refuseHugeNumbers(text);
        return value;
    } catch (const JSONValue::ParseError& error) {
        // An offset from the second parse fits as well, because flach has the same length and
        // layout as the text.
        failAt(text, error.offset, error.reason);
    }
}

} // namespace

DocumentMetadata metadata_from_json(std::string_view text) {
    std::string flach;
    const JSONValue value = parseStrict(text, flach);
    try {
        // Metadata that is a text of its own starts at depth 1, whereas inside a document it
        // starts at 2.
        return readMetadata(value, 1);
    } catch (const Wertfehler& fault) {
        // value is declared outside the try block because fault.wert points into it. The offset is
        // searched in the text that was actually parsed, but line and column are counted in the
        // original, whose characters may have been blanked in flach.
        failAt(text, offsetOf(flach.empty() ? text : flach, value, fault), fault.message);
    }
}

namespace {
Document readDocument(const JSONValue& value) {
    const auto m = members(value, kDocumentKeys, 1, "Document");
    DocumentMetadata metadata = readMetadata(*m[0], 2);
    // The layer tree is a record of its own with the single key root. It takes depth 2, so the
    // root layer begins at 3.
    LayerTree layer_tree{readLayer(*members(*m[1], kTreeKeys, 2, "LayerTree")[0], 3)};
    std::vector<Asset> assets;
    // An absent list leaves the document without assets; a JSON null in its place is refused by
    // readList.
    if (m[2] != nullptr) {
        for (const JSONValue& a : readList(m[2], "assets", 2)) {
            const auto fields = members(a, kAssetKeys, 3, "Asset");
            std::string id = readText(fields[0], "id");
            std::string path = readText(fields[1], "path");
            // Only the id and the path are in the JSON, so the bytes of each asset start out
            // empty, just as the thumbnail below starts unset.
            assets.emplace_back(std::move(id), std::move(path), std::vector<std::uint8_t>{});
        }
    }
    return Document(std::move(layer_tree), std::move(metadata), std::move(assets), std::nullopt);
}
} // namespace

Document document_from_json(std::string_view text) {
    std::string flach;
    const JSONValue value = parseStrict(text, flach);
    try {
        return readDocument(value);
    } catch (const Wertfehler& fault) {
        failAt(text, offsetOf(flach.empty() ? text : flach, value, fault), fault.message);
    }
}

std::string metadata_to_json(const DocumentMetadata& metadata) {
    std::string out;
    out.reserve(128);
    writeMetadata(out, 0, metadata);
    return out;
}

// The fixed levels follow the nesting, 1 for the members of the outer object and 2 for the root
// layer and each asset, and serve only the indentation. Assets are listed by id and path; their
// bytes are not part of the text.
std::string document_to_json(const Document& document) {
    std::string out;
    out.reserve(128);
    Block b(out, 0, '{');
    writeMetadata(b.key("metadata"), 1, document.metadata);
    {
        Block tree(b.key("layer_tree"), 1, '{');
        writeLayer(tree.key("root"), 2, document.layer_tree.root);
        // Must come before the assets key is written, since both blocks append to the same string.
        tree.close();
    }
    Block assets(b.key("assets"), 1, '[');
    for (const Asset& asset : document.assets) {
        Block a(assets.item(), 2, '{');
        writeText(a, "id", asset.id);
        writeText(a, "path", asset.path);
        a.close();
    }
    assets.close();
    b.close();
    return out;
}

} // namespace kelvo_document
