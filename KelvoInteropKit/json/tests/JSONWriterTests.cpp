// The writer: exact pretty and compact forms, escaping, strict output, and reading back what it wrote.
#include "KelvoInteropKit/json/JSONStreamWriter.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace json_writer_tests {

using namespace kelvo::json;
using namespace std::string_literals;

namespace {

JSONValue num(const char* literal) {
    return JSONValue(JSONNumber(literal));
}

// Random values over every case, with strings over all code points and stray control bytes.
class ValueGenerator {
public:
    explicit ValueGenerator(uint32_t seed)
        : rng_(seed) {}

    JSONValue value(int depth) {
        switch (pick(depth > 5 ? 4 : 6)) {
        case 0:
            return JSONValue(pick(2) == 0);
        case 1:
            return JSONValue(nullptr);
        case 2:
            return number();
        case 3:
            return JSONValue(text());
        case 4: {
            JSONArray array;
            for (int i = pick(6); i > 0; --i)
                array.push_back(value(depth + 1));
            return JSONValue(std::move(array));
        }
        default: {
            JSONObject object;
            for (int i = pick(pick(4) == 0 ? 40 : 6); i > 0; --i)
                object.set(text(), value(depth + 1));
            return JSONValue(std::move(object));
        }
        }
    }

private:
    std::mt19937 rng_;

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    JSONValue number() {
        static const char* literals[] = {
            "0", "-0", "1.50", "1e3", "-2.5E-7", "123456789012345678901234567890", "1e+400", "0.000"};
        switch (pick(3)) {
        case 0:
            return JSONValue::integer(std::uniform_int_distribution<int64_t>()(rng_));
        case 1: {
            const double d = std::bit_cast<double>(std::uniform_int_distribution<uint64_t>()(rng_));
            return std::isfinite(d) ? JSONValue::number(d) : JSONValue::number(0.25);
        }
        default:
            return num(literals[pick(8)]);
        }
    }

    std::string text() {
        std::string s;
        for (int i = pick(12); i > 0; --i) {
            switch (pick(4)) {
            case 0:
                s.push_back(static_cast<char>(pick(0x20))); // control bytes
                break;
            case 1:
                s.push_back("\"\\/\x7f"[pick(4)]);
                break;
            case 2: {
                uint32_t cp = static_cast<uint32_t>(pick(0x110000));
                if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
                appendCodePoint(s, cp);
                break;
            }
            default:
                s.push_back(static_cast<char>('a' + pick(26)));
            }
        }
        return s;
    }

    static void appendCodePoint(std::string& s, uint32_t cp) {
        if (cp < 0x80) {
            s.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            s += {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        } else if (cp < 0x10000) {
            s += {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (cp & 0x3F))};
        } else {
            s += {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                  static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
        }
    }
};

std::optional<std::string> runJq(const std::string& arguments, const std::string& text) {
    if (std::system("command -v jq >/dev/null 2>&1") != 0) return std::nullopt;
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-json");
    const auto path = ordner / "eingabe.json";
    std::ofstream(path, std::ios::binary) << text;
    const std::string command = "jq " + arguments + " '" + path.string() + "' 2>&1; echo \"exit=$?\"";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

// Describes `v` to the stream writer: containers down to `bisTiefe` call by call, deeper values whole.
void beschreibe(JSONStreamWriter& w, const JSONValue& v, int bisTiefe) {
    if (bisTiefe > 0 && v.asArray()) {
        w.beginArray();
        for (const auto& e : *v.asArray())
            beschreibe(w, e, bisTiefe - 1);
        w.endArray();
    } else if (bisTiefe > 0 && v.asObject()) {
        w.beginObject();
        v.asObject()->forEach([&](const JSONText& name, const JSONValue& wert) {
            w.key(name.view());
            beschreibe(w, wert, bisTiefe - 1);
        });
        w.endObject();
    } else if (v.asObject()) {
        w.value(*v.asObject());
    } else {
        w.value(v);
    }
}

} // namespace

TEST(JSONWriter, PrettyFormExample) {
    const JSONValue value(JSONObject{{"a", JSONValue::integer(1)}, {"b", JSONArray{JSONValue(true)}}});
    EXPECT_EQ(value.serialized(true), "{\n  \"a\": 1,\n  \"b\": [\n    true\n  ]\n}");
    EXPECT_EQ(value.serialized(), "{\"a\":1,\"b\":[true]}");
}

TEST(JSONWriter, ReadAndWrittenBackKeepsOrderAndNumbersByteForByte) {
    EXPECT_EQ(JSONValue::parse(R"({"b":1.50,"a":1e3})").serialized(true),
              "{\n  \"b\": 1.50,\n  \"a\": 1e3\n}");
    const std::string compact =
        R"({"z":[1.0,-0,2E+07,{"deep":[[],{}]}],"a":"\u00e9\/\n","m":null,"t":true,"f":false})";
    EXPECT_EQ(
        JSONValue::parse(compact).serialized(),
        "{\"z\":[1.0,-0,2E+07,{\"deep\":[[],{}]}],\"a\":\"\xC3\xA9/\\n\",\"m\":null,\"t\":true,\"f\":false}");
    const JSONValue a(JSONObject{{"a", JSONArray{JSONValue::integer(1), JSONValue::integer(2)}}});
    EXPECT_EQ(a.serialized(), "{\"a\":[1,2]}");
}

TEST(JSONWriter, EmptyContainersStayOnOneLine) {
    const JSONValue value = JSONValue::parse(R"({"a":{},"b":[],"c":[{}]})");
    EXPECT_EQ(value.serialized(true), "{\n  \"a\": {},\n  \"b\": [],\n  \"c\": [\n    {}\n  ]\n}");
    EXPECT_EQ(value.serialized(false), R"({"a":{},"b":[],"c":[{}]})");
    for (bool pretty : {false, true}) {
        EXPECT_EQ(JSONValue(JSONObject()).serialized(pretty), "{}");
        EXPECT_EQ(JSONValue(JSONArray()).serialized(pretty), "[]");
        EXPECT_EQ(JSONValue().serialized(pretty), "null");
    }
}

TEST(JSONWriter, StringEscapes) {
    struct Case {
        std::string value;
        std::string written;
    };
    const Case cases[] = {
        {"\x01/", "\"\\u0001/\""},
        {"a\nb\tc\rd", "\"a\\nb\\tc\\rd\""},
        {"\b\f\x1f", "\"\\u0008\\u000c\\u001f\""},
        {"\0"s, "\"\\u0000\""},
        {"\"\\", "\"\\\"\\\\\""},
        {"\x7f\xC3\xA9\xF0\x9F\x98\x80", "\"\x7f\xC3\xA9\xF0\x9F\x98\x80\""},
        // Bytes that are not UTF-8 never reach the text; each becomes U+FFFD.
        {"a\xFF"
         "b\xC3",
         "\"a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JSONValue(c.value).serialized(), c.written);
        // Member names are escaped the same way.
        EXPECT_EQ(JSONValue(JSONObject{{c.value, nullptr}}).serialized(), "{" + c.written + ":null}");
        // The repaired text is what a write and a read give back.
        EXPECT_EQ(validUTF8(c.value), *JSONValue::parse(c.written).asString());
    }
}

TEST(JSONWriter, LenientNumbersAreWrittenInStrictForm) {
    struct Case {
        const char* literal;
        const char* written;
    };
    const Case cases[] = {
        {"01", "1"},        {"1.", "1.0"},         {".5", "0.5"},
        {"+1", "1"},        {"-.5E+3", "-0.5E+3"}, {"-01", "-1"},
        {"00.0", "0.0"},    {"+.5e-0", "0.5e-0"},  {"-0.5e-3", "-0.5e-3"},
        {"1E+05", "1E+05"}, {"-0", "-0"},          {"1e5000", "1e5000"},
    };
    for (const auto& c : cases) {
        const JSONValue parsed = JSONValue::parse(c.literal);
        EXPECT_EQ(parsed.asNumber()->literal, c.literal); // kept as read
        EXPECT_EQ(parsed.serialized(), c.written) << c.literal;
        EXPECT_EQ(parsed.asNumber()->strictLiteral(), c.written);
        EXPECT_EQ(JSONNumber(c.written).isStrictJSON(), true) << c.written;
        EXPECT_EQ(JSONValue::parse(c.written).doubleValue(), parsed.doubleValue());
    }
}

TEST(JSONWriter, LiteralThatIsNoNumberIsRefusedWithItsPath) {
    for (const char* literal : {"abc", "nan", "inf", "", " 1", "1,5"}) {
        const JSONValue value(JSONObject{{"a", JSONArray{JSONValue::integer(1), num(literal)}}});
        try {
            value.serialized(true);
            FAIL() << "written: " << literal;
        } catch (const JSONError& e) {
            EXPECT_EQ(e.kind, JSONError::Kind::invalidNumber);
            EXPECT_NE(std::string(e.what()).find("$.a[1]"), std::string::npos) << e.what();
        }
    }
}

TEST(JSONWriter, RandomValuesReadBackEqual) {
    ValueGenerator generator(20240601);
    for (int i = 0; i < 300; ++i) {
        const JSONValue value = generator.value(0);
        for (bool pretty : {false, true}) {
            const std::string text = value.serialized(pretty);
            ASSERT_EQ(JSONValue::parse(text), value) << text;
        }
    }
}

TEST(JSONWriter, OutputIsAcceptedByJq) {
    // Lenient literals, control bytes, non-UTF-8 bytes and deep nesting: jq must take all of it.
    JSONValue value =
        JSONValue::parse(R"({"n":[01,1.,.5,+1,-0.5e-3,1e5000],"s":"a\u0001\"\\/\u007f\ud83d\ude00"})");
    value.asObject()->set("raw", JSONValue("\xFF\x01\n"));
    ValueGenerator generator(7);
    JSONArray random;
    for (int i = 0; i < 40; ++i)
        random.push_back(generator.value(0));
    value.asObject()->set("random", JSONValue(std::move(random)));
    for (bool pretty : {false, true}) {
        // -j prints the string's own bytes, so this compares what jq decoded with what we hold.
        const auto result = runJq("-j .s", value.serialized(pretty));
        if (!result) KELVO_WERKZEUG_FEHLT("jq is not installed");
        EXPECT_EQ(*result, *value.asObject()->get("s")->asString() + "exit=0\n");
    }
    // jq reads the numbers as the values they stand for.
    const auto numbers = runJq("-c .n", value.serialized());
    EXPECT_EQ(*numbers, "[1,1,0.5,1,-0.0005,1.7976931348623157e+308]\nexit=0\n");
}

// Pieces as small as a few bytes, containers opened call by call or given whole, pretty or compact:
// the joined pieces are the bytes serialized() writes.
TEST(JSONStreamWriter, GivesTheBytesOfTheWholeValue) {
    ValueGenerator generator(20261219);
    for (int runde = 0; runde < 300; ++runde) {
        JSONObject wurzel;
        wurzel.set("liste", generator.value(1));
        wurzel.set("leer", JSONArray{});
        wurzel.set("leeresObjekt", JSONObject{});
        wurzel.set("wert", generator.value(0));
        const JSONValue v(std::move(wurzel));
        for (const bool pretty : {true, false}) {
            for (const int tiefe : {0, 1, 3}) {
                SCOPED_TRACE(std::to_string(runde) + (pretty ? " pretty " : " compact ") +
                             std::to_string(tiefe));
                std::string text;
                std::vector<std::size_t> stuecke;
                JSONStreamWriter w(
                    [&](std::string_view stueck) {
                        stuecke.push_back(stueck.size());
                        text.append(stueck);
                    },
                    pretty, 5);
                beschreibe(w, v, tiefe);
                w.finish();
                ASSERT_EQ(text, v.serialized(pretty));
                for (std::size_t i = 0; i + 1 < stuecke.size(); ++i)
                    EXPECT_GE(stuecke[i], 5u);
            }
        }
    }
}

// Elements written apart by continuations and appended in order give the array's own bytes, at any
// depth and in both forms, also when a part is empty or the array had none before; only an open
// array can be continued.
TEST(JSONStreamWriter, ContinuedElementsGiveTheBytesOfTheArray) {
    ValueGenerator generator(20261229);
    for (int runde = 0; runde < 50; ++runde) {
        std::vector<JSONValue> elemente;
        for (int i = 0; i < 7; ++i)
            elemente.push_back(generator.value(1));
        JSONArray liste;
        for (const auto& e : elemente)
            liste.push_back(e);
        const JSONValue v(JSONObject{{"a", JSONObject{{"liste", liste}}}});
        for (const bool pretty : {true, false}) {
            for (const std::size_t vorher : {0u, 3u}) {
                std::string text;
                JSONStreamWriter w([&](std::string_view s) { text.append(s); }, pretty, 5);
                w.beginObject();
                w.key("a");
                w.beginObject();
                w.key("liste");
                w.beginArray();
                for (std::size_t i = 0; i < vorher; ++i)
                    w.value(elemente[i]);
                // Parts [vorher, 5), [5, 5) and [5, 7), each from the template.
                const JSONStreamWriter vorlage = w.continuation({}, 0);
                for (const auto& [von, bis] :
                     {std::pair<std::size_t, std::size_t>{vorher, 5}, {5, 5}, {5, 7}}) {
                    std::string teil;
                    auto c = vorlage.continuation([&](std::string_view s) { teil.append(s); }, von);
                    for (std::size_t i = von; i < bis; ++i)
                        c.value(elemente[i]);
                    c.finish();
                    w.appendElements(teil, bis - von);
                }
                w.endArray();
                w.endObject();
                w.endObject();
                w.finish();
                ASSERT_EQ(text, v.serialized(pretty))
                    << runde << (pretty ? " pretty " : " compact ") << vorher;
            }
        }
    }
    JSONStreamWriter w([](std::string_view) {});
    EXPECT_THROW(w.continuation({}, 0), std::logic_error);
    w.beginObject();
    EXPECT_THROW(w.continuation({}, 0), std::logic_error);
    EXPECT_THROW(w.appendElements("1", 1), std::logic_error);
}

TEST(JSONStreamWriter, TopLevelValuesAndBadNumbers) {
    std::string text;
    JSONStreamWriter w([&](std::string_view s) { text.append(s); });
    w.value(JSONValue("a\n"));
    w.finish();
    EXPECT_EQ(text, "\"a\\n\"");

    JSONStreamWriter schlecht([](std::string_view) {});
    schlecht.beginArray();
    EXPECT_THROW(schlecht.value(JSONValue(JSONArray{num("1"), num("1x")})), JSONError);
}

} // namespace json_writer_tests
