// The parser: what it accepts, and the exact reason and byte offset of every refusal.
#include "KelvoInteropKit/json/JSONArrayRuns.hpp"
#include "KelvoInteropKit/json/JSONLimitScan.hpp"
#include "KelvoInteropKit/json/JSONTextBuffer.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <gtest/gtest.h>

using namespace kelvo::json;

namespace {

struct ErrorCase {
    std::string input;
    std::string reason;
    size_t offset;
};

std::optional<JSONValue::ParseError> parseError(std::string_view input) {
    try {
        JSONValue::parse(input);
    } catch (const JSONValue::ParseError& e) {
        return e;
    }
    return std::nullopt;
}

std::string nested(size_t depth, std::string_view open, std::string_view close, std::string_view inner = "") {
    std::string text;
    for (size_t i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (size_t i = 0; i < depth; ++i)
        text += close;
    return text;
}

} // namespace

TEST(JSONParser, RefusalsCarryTheirReasonAndOffset) {
    using namespace std::string_literals;
    const ErrorCase cases[] = {
        // Document and structure.
        {"", "Unerwartetes Dateiende", 0},
        {" \t\r\n", "Unerwartetes Dateiende", 4},
        {"\xEF\xBB\xBF{}", "Zahl erwartet", 0},
        {"\f1", "Zahl erwartet", 0}, // form feed is no whitespace
        {"]", "Zahl erwartet", 0},
        {"[1,]", "Zahl erwartet", 3},
        {"[", "Unerwartetes Dateiende", 1},
        {"[1", "',' oder ']' erwartet", 2},
        {"[1 2]", "',' oder ']' erwartet", 3},
        {"{\"a\":1,}", "Schlüssel erwartet", 7},
        {"{", "Schlüssel erwartet", 1},
        {"{1:2}", "Schlüssel erwartet", 1},
        {"{\"a\" 1}", "':' erwartet", 5},
        {"{\"a\"", "':' erwartet", 4},
        {"{\"a\":1 \"b\":2}", "',' oder '}' erwartet", 7},
        {"{\"a\":1", "',' oder '}' erwartet", 6},
        {"{\"a\":}", "Zahl erwartet", 5},
        {"1 2", "Zeichen nach dem Ende des Dokuments", 2},
        {"{} x", "Zeichen nach dem Ende des Dokuments", 3},
        // Fixed words.
        {"nul", "„null\" erwartet", 3},
        {"nulL", "„null\" erwartet", 3},
        {"tru", "„true\" erwartet", 3},
        {"[trUe]", "„true\" erwartet", 3},
        {"fals", "„false\" erwartet", 4},
        {"t", "„true\" erwartet", 1},
        // Numbers.
        {"-", "Ungültige Zahl „-\"", 1},
        {"1-2", "Ungültige Zahl „1-2\"", 3},
        {"1e", "Ungültige Zahl „1e\"", 2},
        {"[1.2.3]", "Ungültige Zahl „1.2.3\"", 6},
        {"--1", "Ungültige Zahl „--1\"", 3},
        {".", "Ungültige Zahl „.\"", 1},
        {"e5", "Ungültige Zahl „e5\"", 2},
        {"x", "Zahl erwartet", 0},
        // Strings.
        {"\"", "Zeichenkette nicht abgeschlossen", 1},
        {"\"abc", "Zeichenkette nicht abgeschlossen", 4},
        {"\"a\\nb", "Zeichenkette nicht abgeschlossen", 5},
        {"\"\xFF", "Zeichenkette nicht abgeschlossen", 2}, // the end comes before the bytes are decoded
        {"\"\xFF\"", "Ungültige UTF-8-Sequenz", 3},
        {"\"ab\xFF\\n\"", "Ungültige UTF-8-Sequenz", 4},
        {"\"\\n\xC3\"", "Ungültige UTF-8-Sequenz", 5},
        {"\"\xC0\x80\"", "Ungültige UTF-8-Sequenz", 4},         // overlong NUL
        {"\"\xED\xA0\x80\"", "Ungültige UTF-8-Sequenz", 5},     // encoded surrogate
        {"\"\xF4\x90\x80\x80\"", "Ungültige UTF-8-Sequenz", 6}, // above U+10FFFF
        {"\"\\", "Unvollständige Escape-Sequenz", 2},
        {"\"\\x\"", "Unbekannte Escape-Sequenz", 3},
        {"\"\\U0041\"", "Unbekannte Escape-Sequenz", 3},
        {"\"\\u12\"", "Unvollständige Unicode-Escape-Sequenz", 3},
        {"[\"\\u12\"]", "Ungültige Hex-Ziffer", 7},
        {"\"\\u0g00\"", "Ungültige Hex-Ziffer", 5},
        {"\"\\ud83d\"", "Unvollständiges Surrogat-Paar", 7},
        {"\"\\ud83dx\"", "Unvollständiges Surrogat-Paar", 7},
        {"\"\\ud83d\\n\"", "Unvollständiges Surrogat-Paar", 7},
        {"\"\\ud83d\\u0041\"", "Ungültiges Surrogat-Paar", 13},
        {"\"\\ud83d\\ud83d\"", "Ungültiges Surrogat-Paar", 13},
        {"\"\\ud83d\\u12\"", "Unvollständige Unicode-Escape-Sequenz", 9},
        {"\"\\ude00\"", "Ungültige Unicode-Escape-Sequenz", 7},
        // Strings as member names fail the same way.
        {"{\"a\\q\":1}", "Unbekannte Escape-Sequenz", 5},
    };
    for (const auto& c : cases) {
        const auto error = parseError(c.input);
        ASSERT_TRUE(error.has_value()) << "accepted: " << c.input;
        EXPECT_EQ(*error, JSONValue::ParseError(c.reason, c.offset))
            << "input: " << c.input << "\n got: " << error->reason << " @ " << error->offset;
    }
}

TEST(JSONParser, ErrorMessageNamesReasonAndOffset) {
    const auto error = parseError("[1,]");
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "Zahl erwartet (Byte 3)");
}

TEST(JSONParser, NestingIsCappedAtMaxDepth) {
    EXPECT_NO_THROW(JSONValue::parse(nested(JSONValue::maxDepth, "[", "]")));
    EXPECT_NO_THROW(JSONValue::parse(nested(JSONValue::maxDepth - 1, "{\"a\":", "}", "{}")));
    EXPECT_EQ(parseError(nested(JSONValue::maxDepth + 1, "[", "]")),
              JSONValue::ParseError("Verschachtelung zu tief", JSONValue::maxDepth));
    // The offset is that of the first bracket past the cap, whatever follows.
    std::string deep = " " + nested(JSONValue::maxDepth, "{\"k\":", "}");
    deep.insert(1 + JSONValue::maxDepth * 5, "[");
    EXPECT_EQ(parseError(deep),
              JSONValue::ParseError("Verschachtelung zu tief", 1 + JSONValue::maxDepth * 5));
    // Hostile depth far beyond the cap fails the same way instead of overflowing the stack.
    EXPECT_EQ(parseError(std::string(1'000'000, '[')),
              JSONValue::ParseError("Verschachtelung zu tief", JSONValue::maxDepth));
}

TEST(JSONParser, NumbersKeepTheirLiteral) {
    for (const char* literal : {"+1", "01", ".5", "1.", "-0.5e-3", "1.50", "1e3", "-0", "1E+05", "1e5000"}) {
        const JSONValue value = JSONValue::parse(literal);
        ASSERT_NE(value.asNumber(), nullptr) << literal;
        EXPECT_EQ(value.asNumber()->literal, literal);
    }
    const JSONValue value = JSONValue::parse(" [ -12 , 3.25 ] ");
    EXPECT_EQ(value.asArray()->at(0).intValue(), -12);
    EXPECT_EQ(value.asArray()->at(1).doubleValue(), 3.25);
    EXPECT_EQ(JSONValue::parse("1.50").intValue(), std::nullopt);
    EXPECT_EQ(JSONValue::parse("1.50").doubleValue(), 1.5);
}

TEST(JSONParser, StringsDecodeEscapesAndTakeRawBytes) {
    struct Case {
        std::string input;
        std::string value;
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {"\"\\ud83d\\ude00\"", "\xF0\x9F\x98\x80"},
        {"\"\\uD83D\\uDE00\"", "\xF0\x9F\x98\x80"},
        {"\"a\nb\tc\"", "a\nb\tc"}, // raw control bytes are accepted
        {"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\\/\b\f\n\r\t"},
        {"\"\\u00e9\\u00E9\xC3\xA9\"", "\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"\"\\u0000\"", "\0"s},
        {"\"\\u20ac\"", "\xE2\x82\xAC"},
        {"\"\xF4\x8F\xBF\xBF\"", "\xF4\x8F\xBF\xBF"},
        {"\"\"", ""},
        {"\"a long string without escapes that spans several words \xE2\x82\xAC here\"",
         "a long string without escapes that spans several words \xE2\x82\xAC here"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JSONValue::parse(c.input).stringValue(), c.value) << c.input;
}

TEST(JSONParser, MembersKeepOrderAndRepeatedNamesKeepFirstPosition) {
    const JSONValue value = JSONValue::parse(R"({"z":1,"a":{"y":true,"b":null},"m":[],"z":"last","e":{}})");
    const JSONObject& object = *value.asObject();
    EXPECT_EQ(object.keys(), (std::vector<std::string>{"z", "a", "m", "e"}));
    EXPECT_EQ(object.get("z")->stringValue(), "last");
    EXPECT_EQ(object.get("a")->asObject()->keys(), (std::vector<std::string>{"y", "b"}));
    EXPECT_TRUE(object.get("a")->asObject()->get("b")->isNull());
    EXPECT_EQ(object.get("a")->asObject()->get("y")->boolValue(), true);
    EXPECT_TRUE(object.get("e")->asObject()->isEmpty());
}

TEST(JSONParser, LargeObjectsWithRepeatedNames) {
    std::string text = "{";
    for (int i = 0; i < 100; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k5\":-5,\"k99\":-99}";
    const JSONValue value = JSONValue::parse(text);
    const JSONObject& object = *value.asObject();
    ASSERT_EQ(object.count(), 100u);
    EXPECT_EQ(object.keyAt(5), "k5");
    EXPECT_EQ(object.get("k5")->intValue(), -5);
    EXPECT_EQ(object.get("k99")->intValue(), -99);
    EXPECT_EQ(object.get("k42")->intValue(), 42);
}

// Around the size where objects switch from a linear search to a hash index: a name repeated last
// keeps its first position, takes the last value, and every name is still found, also after a change.
TEST(JSONParser, MidSizeObjectsWithARepeatedNameAcrossTheIndexSize) {
    for (int n = 8; n <= 40; ++n) {
        std::string text = "{";
        for (int i = 0; i < n; ++i)
            text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        text += "\"m0\":-1}";
        JSONValue value = JSONValue::parse(text);
        JSONObject& object = *value.asObject();
        ASSERT_EQ(object.count(), static_cast<size_t>(n)) << n;
        EXPECT_EQ(object.keyAt(0), "m0") << n;
        EXPECT_EQ(object.get("m0")->intValue(), -1) << n;
        for (int i = 1; i < n; ++i)
            ASSERT_EQ(object.get("m" + std::to_string(i))->intValue(), i) << n;
        object.set("neu", JSONValue(true));
        object.remove("m1");
        EXPECT_EQ(object.keyAt(static_cast<size_t>(n) - 1), "neu") << n;
        EXPECT_EQ(object.get("neu")->boolValue(), true) << n;
        EXPECT_EQ(object.get("m1"), nullptr) << n;
        EXPECT_EQ(object.get(std::string("m") + std::to_string(n - 1))->intValue(), n - 1) << n;
    }
}

// A repeated name that is too long to be held inline gives up its text: parsing such a document
// again and again, accepted or refused, holds no more of the text buffer than before.
TEST(JSONParser, RepeatedLongNamesHoldNoBufferAfterTheDocumentIsGone) {
    const std::string name(16, 'a'), longName(2000, 'b');
    std::string large = "{";
    for (int i = 0; i < 40; ++i)
        large += "\"" + name + std::to_string(i) + "\":" + std::to_string(i) + ",";
    large += "\"" + name + "7\":\"" + std::string(30, 'x') + "\"}";
    const std::string cases[] = {
        "{\"" + name + "\":1,\"" + name + "\":2}",
        "[{\"" + name + "\":{\"" + name + "\":\"" + std::string(40, 'v') + "\"},\"" + name + "\":[1,2]}]",
        "{\"" + longName + "\":1,\"" + longName + "\":2}",
        large,
    };
    const std::string refused[] = {
        "{\"" + name + "\":1,\"" + name + "\":2,",
        "[{\"" + name + "\":1,\"" + name + "\":2},",
    };
    for (const std::string& text : cases) {
        const size_t before = JSONTextBuffer::liveRuns();
        for (int i = 0; i < 20; ++i) {
            const JSONValue value = JSONValue::parse(text);
            ASSERT_FALSE(value.isNull());
        }
        EXPECT_EQ(JSONTextBuffer::liveRuns(), before) << text.substr(0, 80);
    }
    for (const std::string& text : refused) {
        const size_t before = JSONTextBuffer::liveRuns();
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(parseError(text)) << text;
        EXPECT_EQ(JSONTextBuffer::liveRuns(), before) << text;
    }
    JSONParseLimits strict;
    strict.strict = true;
    const size_t before = JSONTextBuffer::liveRuns();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(JSONValue::parse(cases[0], strict).asObject()->count(), 2u);
    EXPECT_EQ(JSONTextBuffer::liveRuns(), before);
}

// A quote, an escape, a non-ASCII letter and a broken byte at every place within and across the
// words and sixteen-byte blocks the string scan reads: decoded, or refused at the offset, alike.
TEST(JSONParser, StringBytesThatStopTheScanAtEveryPlaceInAWord) {
    for (size_t at = 0; at < 40; ++at) {
        const std::string before(at, 'a'), after(40 - at, 'b');
        EXPECT_EQ(*JSONValue::parse("\"" + before + "\"").asString(), before);
        EXPECT_EQ(*JSONValue::parse("\"" + before + "\\\"" + after + "\"").asString(), before + "\"" + after);
        EXPECT_EQ(*JSONValue::parse("\"" + before + "\\\\" + after + "\"").asString(), before + "\\" + after);
        EXPECT_EQ(*JSONValue::parse("\"" + before + "ä" + after + "\"").asString(), before + "ä" + after);
        const auto error = parseError("\"" + before + "\xC3" + after + "\"");
        ASSERT_TRUE(error) << at;
        EXPECT_EQ(error->reason, "Ungültige UTF-8-Sequenz") << at;
        EXPECT_EQ(error->offset, at + after.size() + 3) << at;
        // Letters of two, three and four bytes in a row, then one cut short by an escape.
        const std::string letters = "\xC3\xA4\xC3\xB6\xE6\x9D\xB1\xF0\x9F\x98\x80";
        EXPECT_EQ(*JSONValue::parse("\"" + before + letters + after + "\"").asString(),
                  before + letters + after);
        EXPECT_EQ(*JSONValue::parse("\"" + before + letters + "\\t" + letters + "\"").asString(),
                  before + letters + "\t" + letters);
        const auto cut = parseError("\"" + before + "\xC3\xA4\xE6\x9D\\n" + after + "\"");
        ASSERT_TRUE(cut) << at;
        EXPECT_EQ(cut->reason, "Ungültige UTF-8-Sequenz") << at;
        EXPECT_EQ(cut->offset, at + 5) << at;
        const auto late = parseError("\"" + before + "\\n" + letters + "\x80" + after + "\"");
        ASSERT_TRUE(late) << at;
        EXPECT_EQ(late->offset, at + letters.size() + after.size() + 5) << at;
    }
}

// RFC 3629's table of well-formed byte sequences, written out as it reads.
bool wellFormedUTF8(std::string_view bytes) {
    const auto in = [](unsigned char c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; };
    for (size_t i = 0; i < bytes.size();) {
        const auto b = [&](size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
        const size_t left = bytes.size() - i;
        size_t n = 0;
        if (b(0) <= 0x7F) {
            n = 1;
        } else if (in(b(0), 0xC2, 0xDF)) {
            n = left >= 2 && in(b(1), 0x80, 0xBF) ? 2 : 0;
        } else if (left >= 3 && in(b(2), 0x80, 0xBF)) {
            if ((b(0) == 0xE0 && in(b(1), 0xA0, 0xBF)) || (in(b(0), 0xE1, 0xEC) && in(b(1), 0x80, 0xBF)) ||
                (b(0) == 0xED && in(b(1), 0x80, 0x9F)) || (in(b(0), 0xEE, 0xEF) && in(b(1), 0x80, 0xBF)))
                n = 3;
            else if (left >= 4 && in(b(3), 0x80, 0xBF) &&
                     ((b(0) == 0xF0 && in(b(1), 0x90, 0xBF)) ||
                      (in(b(0), 0xF1, 0xF3) && in(b(1), 0x80, 0xBF)) ||
                      (b(0) == 0xF4 && in(b(1), 0x80, 0x8F))))
                n = 4;
        }
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Every sequence of up to three bytes, and of four after the kinds of four-byte lead, drawn from the
// values at the edges of the table's ranges (first and second byte), at places that cross the blocks the
// parser judges together and at the very end of the input: taken exactly when the table takes it.
TEST(JSONParser, RawBytesAreTakenExactlyWhenTheyAreUTF8) {
    const unsigned char edges[] = {0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF,
                                   0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
    // Past the second byte only continuing or not matters.
    const unsigned char tails[] = {0x41, 0x80, 0xBF, 0xC2, 0xF5};
    std::vector<std::string> sequences;
    for (unsigned char a : edges) {
        sequences.emplace_back(1, static_cast<char>(a));
        for (unsigned char b : edges) {
            sequences.push_back({static_cast<char>(a), static_cast<char>(b)});
            for (unsigned char c : tails) {
                sequences.push_back({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)});
                if (a != 0xF0 && a != 0xF1 && a != 0xF4) continue;
                for (unsigned char d : tails)
                    sequences.push_back({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c),
                                         static_cast<char>(d)});
            }
        }
    }
    size_t taken = 0;
    for (const std::string& bytes : sequences) {
        const bool expected = wellFormedUTF8(bytes);
        // Alone, and with its first byte last in the block.
        for (size_t at : {0, 15}) {
            const std::string text = "\"" + std::string(at, 'a') + bytes + "b\"";
            const auto error = parseError(text);
            ASSERT_EQ(!error, expected) << at << " " << testing::PrintToString(bytes);
            if (error) {
                ASSERT_EQ(error->reason, "Ungültige UTF-8-Sequenz");
            }
            taken += expected;
        }
        // Right before the closing quote, the input's last byte: nothing may be read past it.
        ASSERT_EQ(!parseError("\"" + bytes + "\""), expected) << testing::PrintToString(bytes);
    }
    EXPECT_GT(taken, 0u);
}

TEST(JSONParser, ArrayElementRunsParseAsTheWholeArray) {
    // Elements of every kind, cut into runs at separating commas.
    const std::vector<std::string> runs = {R"( {"a": [1, {"b": "x\"],"}], "a": 2} , -0.50e+3 )",
                                           R"("s,t",[] ,{})", "\ntrue,\tnull,\"\\u00e9\"\n"};
    std::string inner;
    for (const auto& run : runs)
        inner += (inner.empty() ? "" : ",") + run;
    const JSONValue whole = JSONValue::parse("[" + inner + "]");
    std::vector<JSONArray> parsed;
    for (const auto& run : runs)
        parsed.push_back(parseArrayElements(run, 1));
    const JSONArray joined = joinArrays(parsed);
    EXPECT_EQ(JSONValue(joined), whole);
    EXPECT_EQ(JSONValue(joined).serialized(), whole.serialized());
    for (const auto& run : parsed)
        EXPECT_TRUE(run.empty());

    // A refusal in a run is the whole array's refusal, one byte earlier; an empty run or a
    // separator without an element after it is refused.
    for (const std::string run : {"1 2", "{\"a\":tru}", "[1,]", "\"\\q\""}) {
        SCOPED_TRACE(run);
        const auto inRun = parseError(run.size() ? std::string_view(run) : "");
        std::optional<JSONValue::ParseError> alone;
        try {
            parseArrayElements(run, 1);
        } catch (const JSONValue::ParseError& e) {
            alone = e;
        }
        const auto inWhole = parseError("[" + run + "]");
        ASSERT_TRUE(alone && inWhole);
        EXPECT_EQ(alone->reason, inWhole->reason);
        EXPECT_EQ(alone->offset + 1, inWhole->offset);
        (void)inRun;
    }
    for (const std::string run : {"", "  ", "1,", "1 ,\n"}) {
        SCOPED_TRACE(run);
        EXPECT_THROW(parseArrayElements(run, 1), JSONValue::ParseError);
    }
    // The nesting limit counts from the depth the run stands at.
    const size_t depth = 2;
    EXPECT_EQ(parseArrayElements(nested(JSONValue::maxDepth - depth, "[", "]"), depth).size(), 1u);
    try {
        parseArrayElements(nested(JSONValue::maxDepth - depth + 1, "[", "]"), depth);
        FAIL();
    } catch (const JSONValue::ParseError& e) {
        EXPECT_EQ(e.reason, "Verschachtelung zu tief");
    }
}

// A value beyond the limits is refused before it is built, with its own error; the scan that follows
// a text as it arrives refuses the same value at the same place, however the text is cut.
TEST(JSONParser, LimitsRefuseAValueBeforeBuildingIt) {
    const JSONParseLimits limits{8, 4, 3};
    struct Fall {
        std::string text;
        std::optional<JSONValue::LimitError> fehler;
    };
    const Fall faelle[] = {
        {R"({"s":"12345678","l":[1.25,"\n\u00e9",{"a":1,"b":2,"c":3}],"n":-1e5})", std::nullopt},
        {R"(["123456789"])", JSONValue::LimitError("Zeichenkette zu lang", 1)},
        {R"({"a":1,"123456789":2})", JSONValue::LimitError("Zeichenkette zu lang", 7)},
        {R"([ "\n\n\n\n\n"])", JSONValue::LimitError("Zeichenkette zu lang", 2)},
        {"[1.250]", JSONValue::LimitError("Zahl zu lang", 1)},
        {"[1,-0001]", JSONValue::LimitError("Zahl zu lang", 3)},
        {"[[1,2,3,4]]", JSONValue::LimitError("Zu viele Elemente", 7)},
        {R"({"x":{"a":1,"b":2,"c":3,"d":4}})", JSONValue::LimitError("Zu viele Elemente", 23)},
        {"[0,0,0,0]", JSONValue::LimitError("Zu viele Elemente", 6)},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        std::optional<JSONValue::LimitError> fehler;
        try {
            const JSONValue v = JSONValue::parse(fall.text, limits);
            EXPECT_EQ(v, JSONValue::parse(fall.text));
        } catch (const JSONValue::LimitError& e) {
            fehler = e;
        }
        EXPECT_EQ(fehler, fall.fehler);
        for (const size_t schritt : {size_t{1}, size_t{3}, fall.text.size()}) {
            JSONLimitScan scan(limits);
            for (size_t at = 0; at < fall.text.size(); at += schritt)
                scan.feed(std::string_view(fall.text).substr(at, schritt));
            ASSERT_EQ(scan.passed(), fall.fehler.has_value());
            if (!fall.fehler) continue;
            EXPECT_EQ(scan.reason(), fall.fehler->reason);
            EXPECT_EQ(scan.offset(), fall.fehler->offset);
        }
    }
    // A run of an array's elements keeps to the limits too; no limits, no bound.
    EXPECT_THROW(parseArrayElements("1,2,3,4", 2, limits), JSONValue::LimitError);
    EXPECT_NO_THROW(JSONValue::parse(std::string(100000, '1')));
}

TEST(JSONParser, ScanBoundsAllContainersTogether) {
    JSONLimitScan scan({}, 5);
    EXPECT_TRUE(scan.feed("[[1,2],[3"));
    EXPECT_FALSE(scan.feed(",4]]"));
    EXPECT_STREQ(scan.reason(), "Zu viele Elemente");
    EXPECT_EQ(scan.offset(), 9u);
    EXPECT_THROW(scan.raise(), JSONValue::LimitError);
}

namespace {

TEST(JSONParser, StrictModeRefusesWhatRFC8259ForbidsAndKeepsRepeatedNames) {
    JSONParseLimits strict;
    strict.strict = true;
    const std::pair<std::string, size_t> refused[] = {
        {"01", 0},         {"+1", 0}, {"[1.]", 1}, {"[.5]", 1}, {"\"a\tb\"", 2}, {"{\"k\x01\":1}", 3},
        {"\"\\\x01\"", 2},
    };
    for (const auto& [text, offset] : refused) {
        try {
            JSONValue::parse(text, strict);
            ADD_FAILURE() << text;
        } catch (const JSONValue::ParseError& error) {
            EXPECT_EQ(error.offset, offset) << text;
        }
    }
    EXPECT_NO_THROW(JSONValue::parse("01"));
    EXPECT_NO_THROW(JSONValue::parse("\"a\\tb\\\"\\\\\"", strict));
    EXPECT_THROW(JSONValue::parse("\xEF\xBB\xBF{}", strict), JSONValue::ParseError);

    const JSONValue repeated = JSONValue::parse(R"({"a":1,"b":2,"a":3})", strict);
    ASSERT_EQ(repeated.asObject()->count(), 3U);
    EXPECT_EQ(repeated.asObject()->keyAt(2).view(), "a");
    EXPECT_EQ(repeated.asObject()->valueAt(2).intValue(), 3);
    EXPECT_EQ(JSONValue::parse(R"({"a":1,"b":2,"a":3})").asObject()->count(), 2U);
}

// Strict numbers alone: the four lenient forms are refused where they stand, everything else reads as
// without it (a repeated name merged, a raw tab in a string).
TEST(JSONParser, StrictNumbersRefuseOnlyTheLenientNumbers) {
    JSONParseLimits zahlen;
    zahlen.strictNumbers = true;
    for (const char* zahl : {"+1", ".5", "0100", "1.", "-.5", "-01", "1.e5"}) {
        const std::string text = std::string(R"({"dicke": )") + zahl + "}";
        try {
            JSONValue::parse(text, zahlen);
            ADD_FAILURE() << zahl;
        } catch (const JSONValue::ParseError& error) {
            EXPECT_EQ(error.offset, 10u) << zahl;
        }
        EXPECT_NO_THROW(JSONValue::parse(text)) << zahl;
    }
    for (const char* zahl : {"1", "-0", "0.5", "100", "1.0", "1e5", "-1.5E-7"})
        EXPECT_NO_THROW(JSONValue::parse(std::string("[") + zahl + "]", zahlen)) << zahl;
    EXPECT_EQ(JSONValue::parse(R"({"a":1,"b":2,"a":3})", zahlen).asObject()->count(), 2U);
    EXPECT_NO_THROW(JSONValue::parse("\"a\tb\"", zahlen));
}

} // namespace
