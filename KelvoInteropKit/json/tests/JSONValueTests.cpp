// The value model: member order, number literals and their readings, the deep merge.
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace json_value_tests {

using namespace kelvo::json;

namespace {

// Keeps the literal's text as given, so num("1") and num("1.0") make two different values.
// Equality in these tests is equality of that text.
JSONValue num(const char* literal) {
    return JSONValue(JSONNumber(literal));
}

// asObject() yields a pointer that is dereferenced unchecked, so pass only values known to hold an
// object.
std::vector<std::string> keysOf(const JSONValue& value) {
    return value.asObject()->keys();
}

} // namespace

TEST(JSONObject, SetKeepsPositionRemoveAndSetAgainMovesToEnd) {
    JSONObject object{{"a", JSONValue::integer(1)}, {"b", JSONValue::integer(2)}};
    // Setting a name that is present replaces the value in its slot, so the order stays a, b.
    object.set("a", JSONValue::integer(3));
    EXPECT_EQ(object.keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(object.get("a")->intValue(), 3);

    // Removing frees the position as well. The later set of "a" therefore appends, and the order
    // turns from a, b into b, a.
    object.remove("a");
    EXPECT_FALSE(object.contains("a"));
    EXPECT_EQ(object.get("a"), nullptr);
    object.remove("zzz"); // absent: nothing happens
    object.set("a", JSONValue::integer(1));
    EXPECT_EQ(object.keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(object.count(), 2u);
}

// Building from a list behaves like calling set() for one entry after the other: x=1, y=2, x=3
// leaves x=3 in slot 0 and y=2 in slot 1, two members in all.
TEST(JSONObject, RepeatedNameInListKeepsFirstPositionLastValue) {
    JSONObject object{
        {"x", JSONValue::integer(1)}, {"y", JSONValue::integer(2)}, {"x", JSONValue::integer(3)}};
    EXPECT_EQ(object.keys(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(object.get("x")->intValue(), 3);
    const auto pairs = object.pairs();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1].first, "y");
    EXPECT_EQ(pairs[1].second->intValue(), 2);
}

TEST(JSONObject, LargeObjectsKeepOrderAndFindEveryNameThroughRemovals) {
    // Enough members to go past the linear search into the hash index.
    JSONObject object;
    // The names go in backwards: k299 comes first with value 0 and k0 last with 299, so name
    // number n holds 299 - n.
    for (int i = 0; i < 300; ++i)
        object.set("k" + std::to_string(299 - i), JSONValue::integer(i));
    object.set("k150", JSONValue::integer(-1));
    // Drops the 100 names whose number is divisible by three, k0 to k297. This leaves gaps in the
    // order that later lookups must cope with.
    for (int i = 0; i < 300; i += 3)
        object.remove("k" + std::to_string(i));
    // k0 was just removed, so this adds a new member at the end: 200 survivors plus one make 201.
    // k299 is not divisible by three and still leads.
    object.set("k0", JSONValue::integer(7));
    EXPECT_EQ(object.count(), 201u);
    EXPECT_EQ(object.keys().front(), "k299");
    EXPECT_EQ(object.keys().back(), "k0");
    for (int i = 0; i < 300; ++i) {
        const JSONValue* value = object.get("k" + std::to_string(i));
        if (i == 0) {
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->intValue(), 7);
        } else if (i % 3 == 0) {
            EXPECT_EQ(value, nullptr) << i;
        } else {
            ASSERT_NE(value, nullptr) << i;
            EXPECT_EQ(value->intValue(), i == 150 ? -1 : 299 - i);
        }
    }
    size_t visited = 0;
    object.forEach([&](const std::string& key, const JSONValue& value) {
        // Compares addresses, not contents: forEach hands out the stored value itself, and the
        // lookup by name must arrive at the same slot as the walk in order.
        EXPECT_EQ(object.get(key), &value);
        ++visited;
    });
    EXPECT_EQ(visited, 201u);
}

TEST(JSONObject, LargeObjectCopiesAndReservedObjectsBehaveAlike) {
    JSONObject large;
    large.reserve(3); // room reserved up front must not change what set() does
    // Forty members outgrow the three reserved places, so the object has to grow in the middle of
    // this loop.
    for (int i = 0; i < 40; ++i)
        large.set("n" + std::to_string(i), JSONValue(std::to_string(i)));
    // The copy needs storage and lookup of its own. The remove and set below change slots in the
    // copy, and neither may show through in the source.
    JSONObject copy = large;
    copy.remove("n3");
    copy.set("n39", JSONValue("changed"));
    EXPECT_EQ(large.count(), 40u);
    EXPECT_EQ(copy.count(), 39u);
    EXPECT_EQ(large.get("n39")->stringValue(), "39");
    EXPECT_EQ(copy.get("n39")->stringValue(), "changed");
    EXPECT_EQ(copy.get("n3"), nullptr);
    EXPECT_EQ(copy.get("n4")->stringValue(), "4");
    // Assigns over an object that already has members: the old contents go entirely, so n3 is back
    // and n39 reads "39" again.
    copy = large;
    EXPECT_EQ(copy, large);
    JSONObject reserved;
    reserved.reserve(10);
    // Reserved room is not content. It counts for nothing in isEmpty(), in equality or in a copy
    // made from the object.
    EXPECT_TRUE(reserved.isEmpty());
    EXPECT_EQ(reserved, JSONObject());
    EXPECT_EQ(JSONObject(reserved).count(), 0u);
}

TEST(JSONObject, CopiesAreIndependentAndEqualityIsOrderSensitive) {
    JSONObject ab{{"a", JSONValue::integer(1)}, {"b", JSONValue::integer(2)}};
    JSONObject ba{{"b", JSONValue::integer(2)}, {"a", JSONValue::integer(1)}};
    // Same names and same values, but in another order, are unequal. Comparisons of whole objects
    // elsewhere in these tests therefore check the order too.
    EXPECT_NE(ab, ba);
    JSONObject copy = ab;
    EXPECT_EQ(copy, ab);
    copy.set("a", JSONValue::integer(5));
    EXPECT_EQ(ab.get("a")->intValue(), 1);
    EXPECT_NE(copy, ab);
    JSONObject moved = std::move(copy);
    EXPECT_TRUE(copy.isEmpty()); // NOLINT: a moved-from object is an empty object
    EXPECT_EQ(copy.keys().size(), 0u);
    EXPECT_EQ(JSONObject(), JSONObject());
    // Numbers compare by their literal, not by magnitude: both of these read as the double 1, yet
    // they differ.
    EXPECT_NE(num("1"), num("1.0"));
}

// A number is made from its literal, an integer or a double; there is no number without one.
static_assert(!std::is_default_constructible_v<kelvo::json::JSONNumber>);

TEST(JSONNumber, FromDoubleRule) {
    struct Case {
        double value;
        const char* literal;
    };
    // Whole values lose the ".0", and negative zero keeps its sign. 1e15 takes an exponent, while
    // 123456789012345680 stays in plain digits, where the exponent form would be longer. 5e-324 is
    // the smallest positive double.
    const Case cases[] = {
        {3.0, "3"},
        {0.1, "0.1"},
        {-0.0, "-0"},
        {1.5, "1.5"},
        {-2.25, "-2.25"},
        {999999999999999.0, "999999999999999"},
        {-999999999999999.0, "-999999999999999"},
        {1e15, "1e+15"},
        {123456789012345680.0, "123456789012345680"},
        {1e300, "1e+300"},
        {5e-324, "5e-324"},
    };
    for (const auto& c : cases) {
        // Only this comparison of text notices a lost sign on -0.0, because the comparison of
        // doubles below treats 0.0 and -0.0 as equal.
        EXPECT_EQ(JSONValue::number(c.value).asNumber()->literal, c.literal);
        // Whatever the form, it reads back to the same double.
        EXPECT_EQ(JSONNumber(c.literal).doubleValue(), c.value);
    }
    EXPECT_EQ(JSONValue::integer(-42).asNumber()->literal, "-42");
    // The smallest int64_t has no positive counterpart in the type, so it cannot be written by
    // negating it first and putting a minus in front.
    EXPECT_EQ(JSONNumber::fromInt(std::numeric_limits<int64_t>::min()).literal, "-9223372036854775808");
}

// JSON has no spelling for NaN or the infinities, so number() throws instead of producing a
// literal that no parser would take back.
TEST(JSONNumber, NonFiniteDoublesAreRefused) {
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
        // Caught by hand because the kind inside the error is checked, not just its type. FAIL()
        // returns from the test, so the first value that is accepted ends the loop.
        try {
            JSONValue::number(v);
            FAIL() << "no error for " << v;
        } catch (const JSONError& e) {
            EXPECT_EQ(e.kind, JSONError::Kind::nonFiniteNumber);
        }
    }
}

TEST(JSONNumber, IntValue) {
    struct Case {
        const char* literal;
        std::optional<int64_t> value;
    };
    // The whole literal must be an optional single sign and digits that fit int64_t. Leading zeros
    // and a plus are accepted although JSON forbids them. One step beyond either limit gives
    // nullopt instead of wrapping, and "1e3" or "1.0" give nullopt although their value is whole.
    const Case cases[] = {
        {"+7", 7},
        {"007", 7},
        {"-42", -42},
        {"-0", 0},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"1e3", std::nullopt},
        {"1.0", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"", std::nullopt},
        {"+-1", std::nullopt},
        {" 1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JSONNumber(c.literal).intValue(), c.value) << c.literal;
    EXPECT_EQ(num("12").intValue(), 12);
    // A string that looks like a number is still a string; the accessor does not convert.
    EXPECT_EQ(JSONValue("12").intValue(), std::nullopt);
}

TEST(JSONNumber, DoubleValueReadsWholeLiteralInCLocaleStyle) {
    struct Case {
        const char* literal;
        std::optional<double> value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The literal must be used up to its last character, so blanks at either end or a decimal
    // comma spoil it. Size does not: too large becomes an infinity with the literal's sign, and
    // too small becomes zero.
    const Case cases[] = {
        {"1.50", 1.5},
        {"1e3", 1000.0},
        {"+1", 1.0},
        {"01", 1.0},
        {".5", 0.5},
        {"1.", 1.0},
        {"-0.5e-3", -0.0005},
        {"1E+2", 100.0},
        {"1e5000", inf},
        {"-1e5000", -inf},
        {"1e-5000", 0.0},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {std::string_view("\0"
                          "1",
                          2)
             .data(),
         std::nullopt},
        {"1 ", std::nullopt},
        {"1,5", std::nullopt},
        {"+-1", std::nullopt},
        {"1e", std::nullopt},
        // Only digits, a point and an exponent make a number: no words, no hexadecimal.
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"nan", std::nullopt},
        {"+NAN", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) {
        const JSONNumber n(c.literal);
        // The three readings differ only on failure. For "abc", parsedDouble() gives nullopt,
        // doubleValue() on the number falls back to 0.0, and doubleValue() on the value gives
        // nullopt again. A 0.0 from the second is therefore ambiguous.
        EXPECT_EQ(n.parsedDouble(), c.value) << c.literal;
        EXPECT_EQ(n.doubleValue(), c.value.value_or(0.0)) << c.literal;
        EXPECT_EQ(JSONValue(n).doubleValue(), c.value) << c.literal;
    }
    // An underflowing negative literal becomes -0.0. Since -0.0 == 0.0, only signbit can tell that
    // the minus survived.
    EXPECT_TRUE(std::signbit(*JSONNumber("-1e-5000").parsedDouble()));
    EXPECT_EQ(JSONValue(true).doubleValue(), std::nullopt);
}

TEST(JSONValue, AccessorsAnswerOnlyForTheirCase) {
    // The default-constructed z is null. The other values each hold one kind, and an accessor for
    // a different kind has to say so instead of converting.
    const JSONValue b(true), s("x"), n = JSONValue::integer(1), a(JSONArray{}), o(JSONObject{}), z;
    EXPECT_EQ(b.boolValue(), true);
    EXPECT_EQ(n.boolValue(), std::nullopt);
    EXPECT_EQ(s.stringValue(), "x");
    EXPECT_EQ(b.stringValue(), std::nullopt);
    EXPECT_TRUE(z.isNull());
    EXPECT_FALSE(o.isNull());
    EXPECT_EQ(a.kind(), JSONValue::Kind::array);
    EXPECT_EQ(o.kind(), JSONValue::Kind::object);
    // Accessors for containers signal a mismatch with a null pointer, those for plain values with
    // an empty optional. Callers must check before dereferencing either.
    EXPECT_EQ(o.asArray(), nullptr);
    // False and null are different values, even though both may count as nothing.
    EXPECT_NE(JSONValue(false), JSONValue(nullptr));
}

TEST(JSONMerge, ObjectsMergeDeeplyInBaseOrderThenOverlayOrder) {
    const JSONValue base(JSONObject{
        {"a", JSONValue::integer(1)},
        {"b", JSONObject{{"x", JSONValue::integer(1)}, {"y", JSONValue::integer(2)}}},
    });
    const JSONValue overlay(JSONObject{
        {"b", JSONObject{{"y", JSONValue::integer(3)}, {"z", JSONValue::integer(4)}}},
        {"c", nullptr},
    });
    // "a" exists only in the base and is kept. "b" is an object on both sides, so it merges one
    // level down: x stays 1, y becomes 3 in its old place, z is appended. "c" is new and comes
    // last, with null as an ordinary value.
    const JSONValue merged = JSONValue::merging(base, overlay);
    const JSONValue expected(JSONObject{
        {"a", JSONValue::integer(1)},
        {"b", JSONObject{{"x", JSONValue::integer(1)},
                         {"y", JSONValue::integer(3)},
                         {"z", JSONValue::integer(4)}}},
        {"c", nullptr},
    });
    EXPECT_EQ(merged, expected);
    EXPECT_EQ(keysOf(merged), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(keysOf(*merged.asObject()->get("b")), (std::vector<std::string>{"x", "y", "z"}));
    // The member function on objects must give the same result as the static one on values, order
    // included.
    EXPECT_EQ(base.asObject()->merging(*overlay.asObject()), *expected.asObject());
}

TEST(JSONMerge, AnythingButTwoObjectsTakesTheOverlay) {
    const JSONValue five = JSONValue::integer(5);
    const JSONValue object(JSONObject{{"a", JSONValue::integer(1)}});
    // Arrays are neither joined nor merged by index: [1,2] with [3] on top gives [3].
    EXPECT_EQ(JSONValue::merging(JSONValue(JSONArray{JSONValue::integer(1), JSONValue::integer(2)}),
                                 JSONValue(JSONArray{JSONValue::integer(3)})),
              JSONValue(JSONArray{JSONValue::integer(3)}));
    EXPECT_EQ(JSONValue::merging(object, five), five);
    EXPECT_EQ(JSONValue::merging(five, object), object);
    // null in the overlay sets the member to null; it never removes it.
    const JSONValue merged = JSONValue::merging(object, JSONValue(JSONObject{{"a", nullptr}}));
    EXPECT_TRUE(merged.asObject()->get("a")->isNull());
}

} // namespace json_value_tests

namespace json_value_tests {

// Texts of 14 bytes are held inline, longer ones on the heap: both sides of that edge (and of the
// former one at 22), and escapes that shrink a long raw text to a short one.
TEST(JSONText, InlineAndHeapTextsReadCopyMoveAndCompareAlike) {
    // The last case passes its length of 10 explicitly, since construction from a plain literal
    // would stop at the embedded zero byte.
    const std::string cases[] = {"",
                                 "a",
                                 std::string(14, 'v'),
                                 std::string(15, 'w'),
                                 std::string(22, 'x'),
                                 std::string(23, 'y'),
                                 std::string(300, 'z'),
                                 std::string("nul\0inside", 10)};
    for (const std::string& s : cases) {
        const JSONText text(s);
        EXPECT_EQ(text.size(), s.size());
        EXPECT_EQ(std::string(text), s);
        // The terminator is looked up by size, because a text may contain zero bytes and its C
        // string may seem to end sooner.
        EXPECT_EQ(text.c_str()[s.size()], '\0');
        EXPECT_TRUE(text == s);
        JSONText copy(text);
        JSONText moved(std::move(copy));
        EXPECT_EQ(moved, text);
        EXPECT_TRUE(copy.empty()); // NOLINT(bugprone-use-after-move): a moved-from text is empty
        // The target starts out inline, so for the longer cases this assignment switches it to the
        // heap, and the next one brings it back to inline and has to give up the heap block.
        JSONText assigned(std::string_view("short"));
        assigned = moved;
        EXPECT_EQ(assigned.view(), s);
        assigned = JSONText(std::string_view("again short"));
        EXPECT_EQ(assigned, "again short");
    }
    const JSONText a(std::string_view("abc")), b(std::string_view("abd"));
    EXPECT_LT(a, b);
    EXPECT_EQ("x" + a + "y", "xabcy");
    EXPECT_EQ(std::string("p") + a, "pabc");

    // The raw string leaves the escapes to the parser. The first text shrinks from twelve bytes to
    // two. The second loses one backslash, going from 32 bytes to 31, and so remains a long one.
    const JSONValue parsed = JSONValue::parse(R"(["\u0041\u0042", "\\)" + std::string(30, 'q') + "\"]");
    EXPECT_EQ(*parsed.asArray()->at(0).asString(), "AB");
    EXPECT_EQ(*parsed.asArray()->at(1).asString(), "\\" + std::string(30, 'q'));
}

// Values and names copied or moved out of a parsed tree stay valid once the tree is gone.
TEST(JSONValue, ValuesTakenOutOfAParsedTreeOutliveIt) {
    const std::string longText(100, 'L');
    // At 25 characters this is too long to be held inline, and it has more digits than a double
    // keeps, so finding it unchanged shows that the text itself was carried over.
    const std::string literal = "-12345.678901234567890123";
    // Declared outside the block below, so these outlive the tree, which is destroyed at the
    // block's end before anything is checked.
    std::optional<JSONValue> copied, moved, movedObject;
    std::vector<std::string> names;
    {
        JSONValue tree = JSONValue::parse(R"({"a": ")" + longText + R"(", "b": [)" + literal +
                                          R"(], "c": {")" + longText + R"(": "s"}})");
        copied = *tree.asObject()->get("a");
        moved = std::move(*tree.asObject()->get("b"));
        // Here the long text is a member's name, which must survive the move just as a value does.
        movedObject = std::move(*tree.asObject()->get("c"));
        names = tree.asObject()->keys();
    }
    EXPECT_EQ(*copied->asString(), longText);
    EXPECT_EQ(moved->asArray()->at(0).asNumber()->literal, literal);
    EXPECT_EQ(movedObject->asObject()->keys(), (std::vector<std::string>{longText}));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
}

// Parsed texts of every storage: inline (14), in the document's shared buffer (15 up to 1024, more
// than one chunk of them) and on their own (1025). Values copied or moved out, and a tree edited
// after parsing, stay valid once the rest is gone (the sanitizer build checks the memory).
TEST(JSONValue, ParsedTextsOfEveryLengthOutliveTheTreeAndItsEdits) {
    const size_t lengths[] = {14, 15, 1024, 1025};
    std::string text = "{";
    for (size_t i = 0; i < 200; ++i) {
        const size_t n = lengths[i % 4];
        // Pads the index with 'k' to exactly n characters. The leading index keeps the names
        // distinct. Each value is an array of a string and a negative number, both n characters
        // long as well.
        const std::string name = std::to_string(i) + std::string(n - std::to_string(i).size(), 'k');
        text += (i ? "," : "") + ("\"" + name + "\": [\"" + std::string(n, char('a' + i % 26)) + "\", -" +
                                  std::string(n - 1, '7') + "]");
    }
    text += "}";
    std::optional<JSONValue> copied, moved, movedElement;
    std::optional<JSONText> movedName;
    JSONValue edited;
    {
        JSONValue tree = JSONValue::parse(text);
        ASSERT_EQ(tree.asObject()->count(), 200u);
        // Index modulo four picks the length, so member 1 has 15-character texts, members 2 and 6
        // have 1024, and member 3 has 1025.
        copied = *tree.asObject()->get(std::string(tree.asObject()->keyAt(1)));
        moved = std::move(tree.asObject()->valueAt(2));
        movedElement = std::move(tree.asObject()->valueAt(3).asArray()->at(1));
        movedName = tree.asObject()->keyAt(6);
        // What remains of the tree lives on in edited, including the slots whose values were moved
        // out above; they still count as members.
        edited = std::move(tree);
    }
    EXPECT_EQ(*copied->asArray()->at(0).asString(), std::string(15, 'b'));
    EXPECT_EQ(copied->asArray()->at(1).asNumber()->literal, "-" + std::string(14, '7'));
    EXPECT_EQ(*moved->asArray()->at(0).asString(), std::string(1024, 'c'));
    EXPECT_EQ(movedElement->asNumber()->literal, "-" + std::string(1024, '7'));
    EXPECT_EQ(*movedName, "6" + std::string(1023, 'k'));

    JSONObject& object = *edited.asObject();
    object.set("neu", JSONValue(std::string(40, 'n')));
    // The name is copied into a string first, so the argument does not point into the object that
    // set() is changing.
    object.set(std::string(object.keyAt(5)), JSONValue(JSONArray{JSONValue(std::string(20, 'r'))}));
    JSONArray& array = *object.valueAt(9).asArray();
    for (int i = 0; i < 20; ++i)
        array.push_back(array[0]); // regrows while the argument is an element
    array.insert(array.begin(), JSONValue(std::string(30, 'i')));
    array.erase(array.begin() + 1);
    // serialized() finishes its string before the assignment destroys the tree it was read from.
    edited = JSONValue::parse(edited.serialized()); // drops the old tree, buffer and all
    const JSONObject& reread = *edited.asObject();
    EXPECT_EQ(reread.count(), 201u);
    EXPECT_EQ(*reread.get("neu")->asString(), std::string(40, 'n'));
    EXPECT_EQ(*reread.valueAt(5).asArray()->at(0).asString(), std::string(20, 'r'));
    const JSONArray& grown = *reread.valueAt(9).asArray();
    // Two parsed elements plus twenty copies make 22. The insert in front and the erase of the
    // original first element cancel out, which leaves the number at index 1 and a copy of the 'j'
    // text at index 21.
    ASSERT_EQ(grown.size(), 22u);
    EXPECT_EQ(*grown[0].asString(), std::string(30, 'i'));
    EXPECT_EQ(grown[1].asNumber()->literal, "-" + std::string(14, '7'));
    EXPECT_EQ(*grown[21].asString(), std::string(15, 'j'));
    EXPECT_EQ(reread.keyAt(6), *movedName);
}

// Parsed arrays and objects of every storage: in the document's shared chunks (up to 255 elements,
// 127 members: 4 KiB blocks; many small records fill several chunks) and on their own beyond. Taken
// out, edited, given up on another thread and after the tree: each block is given up once, the way it
// was made (the sanitizer build checks the memory).
TEST(JSONValue, ParsedContainersOfEverySizeOutliveTheTreeAndItsEdits) {
    const auto elements = [](size_t n) {
        std::string text = "[";
        for (size_t i = 0; i < n; ++i)
            text += (i ? "," : "") + std::to_string(i);
        return text + "]";
    };
    const auto members = [](size_t n) {
        std::string text = "{";
        for (size_t i = 0; i < n; ++i)
            text += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":" + std::to_string(i);
        return text + "}";
    };
    std::string text = "{\"arrays\":[" + elements(1) + "," + elements(255) + "," + elements(256) +
                       "],\"objects\":[" + members(1) + "," + members(17) + "," + members(127) + "," +
                       members(128) + "],\"records\":[";
    for (int i = 0; i < 300; ++i)
        text += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"about":"Text \")" +
                std::to_string(i) + R"(\" in Köln","tags":["a","b"],"empty":{},"none":[]})";
    text += "]}";
    // Parsed separately from the same text, so what is taken out of the other tree is compared
    // with values that share no storage with it.
    const JSONValue reference = JSONValue::parse(text);
    const auto part = [&reference](const char* list, size_t i) {
        return reference.asObject()->get(list)->asArray()->at(i);
    };

    JSONValue taken[4];
    JSONArray records;
    {
        JSONValue tree = JSONValue::parse(text);
        ASSERT_EQ(tree, reference);
        JSONArray& arrays = *tree.asObject()->get("arrays")->asArray();
        JSONArray& objects = *tree.asObject()->get("objects")->asArray();
        // Moves out an array of 255 elements, one of 256 and an object of 127 members, and copies
        // the one of 128, so both sides of each size limit leave the tree.
        taken[0] = std::move(arrays[1]);
        taken[1] = std::move(arrays[2]);
        taken[2] = std::move(objects[2]);
        taken[3] = objects[3];
        records = std::move(*tree.asObject()->get("records")->asArray());

        JSONArray& one = *arrays[0].asArray();
        one.push_back(JSONValue("x"));
        // back() refers to an element of the array being shifted. [0,"x"] becomes ["x",0,"x"], and
        // the erase then leaves ["x",0].
        one.insert(one.begin(), one.back());
        one.erase(one.end() - 1);
        EXPECT_EQ(arrays[0].serialized(), R"(["x",0])");
        JSONObject& seventeen = *objects[1].asObject();
        seventeen.set("m3", JSONValue(true));
        // Members m0 to m16 lose one and gain one, so the count is 17 again and "neu" sits at
        // index 16, behind m16.
        seventeen.remove("m0");
        seventeen.set("neu", JSONValue(std::string(20, 'n')));
        EXPECT_EQ(seventeen.count(), 17u);
        EXPECT_EQ(*seventeen.get("m3"), JSONValue(true));
        EXPECT_EQ(*seventeen.get("m16"), num("16"));
        EXPECT_EQ(seventeen.keyAt(16), "neu");
        // More room for a parsed object must not change what it contains.
        objects[0].asObject()->reserve(8);
        EXPECT_EQ(objects[0].serialized(), R"({"m0":0})");
    }
    EXPECT_EQ(taken[0], part("arrays", 1));
    EXPECT_EQ(taken[1], part("arrays", 2));
    EXPECT_EQ(taken[2], part("objects", 2));
    EXPECT_EQ(taken[3], part("objects", 3));
    // m126 is the last of the 127 members and is replaced in place. m127 is new and takes the
    // object to 128, past the shared size, when its tree is already gone.
    taken[2].asObject()->set("m126", JSONValue(nullptr));
    taken[2].asObject()->set("m127", JSONValue(nullptr));
    EXPECT_EQ(taken[2].asObject()->count(), 128u);
    EXPECT_TRUE(taken[2].asObject()->get("m126")->isNull());

    // Moving the elements out does not shorten records: its first 150 slots stay behind, so the
    // size is still 300 and the second half keeps its indexes.
    JSONArray firstHalf(std::make_move_iterator(records.begin()),
                        std::make_move_iterator(records.begin() + 150));
    // The lambda owns the array and must be mutable, as clear() changes a captured member. The
    // immediate join means only the place of release differs; nothing runs concurrently.
    std::thread([given = std::move(firstHalf)]() mutable { given.clear(); }).join();
    ASSERT_EQ(records.size(), 300u);
    EXPECT_EQ(records[299], part("records", 299));
    EXPECT_EQ(*records[299].asObject()->get("about")->asString(), "Text \"299\" in Köln");
}

// Arrays read and change like vectors, also where an argument is one of their own elements.
TEST(JSONArray, ChangesLikeAVectorOfValues) {
    JSONArray a{JSONValue("x"), JSONValue::integer(1)};
    a.emplace_back(std::string(50, 'e'));
    // From ["x",1,e] with e the long text, this gives ["x",e,1,e]. The argument is one of the
    // elements that move aside.
    a.insert(a.begin() + 1, a.back());
    // Appends the array's own first two elements. std::vector does not permit a range taken from
    // itself here, so JSONArray promises more than a vector does.
    a.insert(a.end(), a.begin(), a.begin() + 2);
    EXPECT_EQ(JSONValue(a).serialized(), R"(["x",")" + std::string(50, 'e') + R"(",1,")" +
                                             std::string(50, 'e') + R"(","x",")" + std::string(50, 'e') +
                                             R"("])");
    a.erase(a.begin(), a.begin() + 4);
    // Fills up with copies of element 0, which may itself be relocated while the array grows:
    // ["x",e] becomes ["x",e,"x","x"].
    a.resize(4, a[0]);
    EXPECT_EQ(JSONValue(a).serialized(), R"(["x",")" + std::string(50, 'e') + R"(","x","x"])");
    a.pop_back();
    EXPECT_EQ(a.size(), 3u);
    EXPECT_THROW(a.at(3), std::out_of_range);
    JSONValue nested(JSONArray{JSONValue(JSONArray{JSONValue(std::string(60, 'm'))})});
    // The source lies inside the target's own storage, so the inner value must be taken out before
    // the old outer array is destroyed.
    nested = std::move(nested.asArray()->at(0)); // a value replaced by its own element
    EXPECT_EQ(*nested.asArray()->at(0).asString(), std::string(60, 'm'));
    a.clear();
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(JSONValue(JSONArray(std::vector<JSONValue>{JSONValue(true)})).serialized(), "[true]");
}

// Every length around the inline edge, read near the end of the input and with more input behind it
// (the parser reads short texts sixteen bytes at once where it may): as value, name and number.
TEST(JSONValue, ShortTextsReadAlikeAtTheEndOfTheInputAndBeforeMore) {
    for (size_t n = 0; n <= 17; ++n) {
        const std::string text(n, 's');
        // A number needs at least one digit, so length zero uses "0" instead of an empty literal.
        const std::string digits = n == 0 ? "0" : std::string(n, '9');
        const std::string padding(40, ' ');
        // Without a tail, a number ends exactly where the input does and a string one quote
        // before, so reading a fixed sixteen bytes could run past the end. Forty blanks leave room
        // for it and are legal after a value.
        for (const std::string& tail : {std::string(), padding}) {
            const JSONValue string = JSONValue::parse("\"" + text + "\"" + tail);
            ASSERT_TRUE(string.asString()) << n;
            EXPECT_EQ(*string.asString(), text);
            EXPECT_EQ(string.asString()->size(), n);
            EXPECT_EQ(string.asString()->c_str()[n], '\0');
            const JSONValue number = JSONValue::parse(digits + tail);
            ASSERT_TRUE(number.asNumber()) << n;
            EXPECT_EQ(number.asNumber()->literal, digits);
            // For n = 0 this has an empty name, which is valid JSON and must be found like any
            // other.
            const JSONValue object = JSONValue::parse("{\"" + text + "\":" + digits + "}" + tail);
            EXPECT_EQ(object.asObject()->keyAt(0), text);
            EXPECT_EQ(object.asObject()->valueAt(0).asNumber()->literal, digits);
            EXPECT_EQ(JSONValue::parse(object.serialized()), object);
        }
    }
}

// Parts of one parsed document given up on several threads at once, and documents parsed on several
// threads gathered and given up on one: the shared text buffers are freed once, after their last text.
TEST(JSONValue, ParsedValuesAreGivenUpOnOtherThreads) {
    std::string text = "[";
    // Each text is 41 to 44 bytes long: too long to be inline, short enough for the shared buffer.
    // That makes neighbouring elements depend on the same memory.
    for (int i = 0; i < 4000; ++i)
        text += (i ? ",\"" : "\"") + std::to_string(i) + std::string(40, 'x') + "\"";
    text += "]";
    for (int round = 0; round < 4; ++round) {
        JSONValue tree = JSONValue::parse(text);
        JSONArray& all = *tree.asArray();
        std::vector<JSONArray> parts(4);
        // Dealing the elements out in turn puts neighbours into different parts, so the threads
        // below release texts from the same buffers at the same time.
        for (size_t i = 0; i < all.size(); ++i)
            parts[i % 4].push_back(std::move(all[i]));
        std::vector<std::thread> threads;
        for (JSONArray& part : parts)
            threads.emplace_back([taken = std::move(part)]() mutable { taken.clear(); });
        // The tree is destroyed at the end of the round, after these joins, so its own release
        // comes after those of the threads.
        for (std::thread& t : threads)
            t.join();
    }
    // Sized before the threads start: each one writes only its own element, and the array never
    // regrows under them. The shared text is only read.
    JSONArray gathered(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < gathered.size(); ++t)
        threads.emplace_back([&gathered, &text, t] { gathered[t] = JSONValue::parse(text); });
    // The results may be read only after these joins; until then a thread may still be writing its
    // element.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(gathered[3].asArray()->at(3999), JSONValue("3999" + std::string(40, 'x')));
    EXPECT_EQ(gathered[0], gathered[3]);
}

} // namespace json_value_tests
