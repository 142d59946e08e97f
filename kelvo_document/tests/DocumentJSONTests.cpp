/*
 * Fixes the JSON form of documents and metadata in both directions: the exact text written, the
 * forms the reader accepts, and the message and position of what it refuses. Most inputs start
 * from one valid text, built by small helpers or by the writer, in which a single fragment is
 * replaced, so a failure can be traced to that fragment. The searched fragments must therefore
 * match the helper text or the writer's spacing to the letter. Refusals are collected by
 * `jsonFailure` where the message counts, and caught in the test itself where line and column
 * count.
 */
#include "kelvo_document/DocumentError.hpp"
#include "kelvo_document/DocumentJSON.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>

namespace kelvo_document {
namespace {

// Records are made whole; a document comes from `new_document`, the reader or all its fields.
static_assert(!std::is_default_constructible_v<Document>);
static_assert(!std::is_default_constructible_v<DocumentMetadata>);
static_assert(!std::is_default_constructible_v<Asset>);

// Version 1 and every text empty, nothing optional present.
DocumentMetadata emptyMetadata() {
    return DocumentMetadata(1, "", "", "", "", "", "", "", "", "", {}, "", std::nullopt, std::nullopt, "");
}

// A root group layer, the empty metadata, no assets and no thumbnail.
Document emptyDocument() {
    return Document(kelvo_layer::LayerTree{}, emptyMetadata(), {}, std::nullopt);
}

// Holds no keywords, thumbnail or preview, which the reader accepts. Other helpers rely on its
// shape: it is one line, it ends with the closing brace, and its first "1," is the version.
const std::string kMeta = R"({"version":1,"app":"A","app_version":"0.1.0","document_id":"d","title":"T",)"
                          R"("author":"","color_profile":"sRGB"})";

// `extra` is placed in front of `children` and must bring its own trailing comma, as in `"x":1,`.
// `children` is the text of a whole array.
std::string layerJSON(const std::string& extra, const std::string& children = "[]") {
    return R"({"id":"r","name":"Root","visible":true,"locked":false,"opacity":1,"blend_mode":"Normal",)"
           R"("transform":{"a":1,"b":0,"c":0,"d":1,"tx":0,"ty":0},"content":"Group","mask":null,)" +
           extra + R"("children":)" + children + "}";
}

std::string documentJSON(const std::string& root) {
    return R"({"metadata":)" + kMeta + R"(,"layer_tree":{"root":)" + root + "}}";
}

// Cuts off the closing brace, appends the member and closes again. Naming a member that is already
// there produces a duplicate key, which some cases want.
std::string metaWith(const std::string& member) {
    return kMeta.substr(0, kMeta.size() - 1) + "," + member + "}";
}

// A chain of layers the given number of levels below the root.
std::string nested(int levels) {
    std::string text = layerJSON("");
    for (int i = 0; i < levels; ++i) {
        // Wraps the text so far as the single child of a new layer, which adds two levels of JSON
        // nesting, an array and an object.
        text = layerJSON("", "[" + text + "]");
    }
    return text;
}

// Returns the message for the caller to search. If nothing is thrown the result is "(read)", which
// contains none of the expected fragments, so the caller's check fails.
std::string jsonFailure(auto&& read) {
    try {
        read();
    } catch (const DocumentError& error) {
        EXPECT_EQ(error.kind(), DocumentError::Kind::Json);
        return error.payload();
    }
    return "(read)";
}

TEST(DocumentJSON, WriterLayoutAndNumbers) {
    Document doc = emptyDocument();
    doc.metadata.version = 1;
    doc.metadata.title = "q\"\\\t\x01/é";
    // These values lie on both sides of the change of notation: 1e16 and 0.000001 are written with
    // an exponent, 0.00001 without. Negative zero keeps its sign.
    doc.layer_tree.root.transform.tx = 1e16;
    doc.layer_tree.root.transform.ty = 0.000001;
    doc.layer_tree.root.transform.b = 0.00001;
    doc.layer_tree.root.transform.c = -0.0;
    doc.layer_tree.root.opacity = 0.5;
    doc.assets.push_back({"id1", "assets/x", {}});
    const std::string meta = metadata_to_json(doc.metadata);
    EXPECT_TRUE(meta.starts_with("{\n  \"version\": 1,\n  \"app\": \"\",")) << meta;
    EXPECT_TRUE(meta.ends_with("\n  \"ai_generated\": \"\"\n}")) << meta;
    EXPECT_NE(meta.find(R"("title": "q\"\\\t\u0001/é")"), std::string::npos) << meta;
    // Absent optional values are written as null and an empty list as [], not left out.
    EXPECT_NE(meta.find("\"keywords\": [],\n  \"copyright\": \"\",\n  \"thumbnail\": null,"),
              std::string::npos);

    const std::string text = document_to_json(doc);
    // The fragments contain line breaks and indentation, so they fix the layout of two spaces a
    // level as well as the values. An asset is written with its id and path, without its bytes.
    for (const char* expected :
         {"\n  \"layer_tree\": {\n    \"root\": {\n      \"id\": ", "\n      \"opacity\": 0.5,",
          "\"transform\": {\n        \"a\": 1.0,\n        \"b\": 0.00001,\n        \"c\": -0.0,",
          "\"tx\": 1e+16,\n        \"ty\": 1e-6\n      },", "\"content\": \"Group\",\n      \"mask\": null,",
          "\"children\": []\n    }\n  },",
          "\"assets\": [\n    {\n      \"id\": \"id1\",\n      \"path\": \"assets/x\"\n    }\n  ]\n}"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    EXPECT_FALSE(text.ends_with("\n"));
}

TEST(DocumentJSON, NumbersAtTheNotationBorders) {
    // 1e15 is still written out and 1e16 is not; at the lower end 1e-6 already has an exponent.
    // Whole numbers written out get ".0", and positive exponents carry a plus sign.
    const std::pair<double, const char*> cases[] = {
        {1.0, "1.0"},     {100.0, "100.0"},       {123.456, "123.456"},  {1e15, "1000000000000000.0"},
        {1e16, "1e+16"},  {1.5e-7, "1.5e-7"},     {2.5e300, "2.5e+300"}, {0.0, "0.0"},
        {-2.25, "-2.25"}, {0.000123, "0.000123"}, {1e-6, "1e-6"}};
    for (const auto& [value, expected] : cases) {
        Document doc = emptyDocument();
        // The opacity merely carries the number here; the writer puts out 2.5e300 without limiting
        // it. The comma in the searched text keeps "1.0" from matching the start of a longer
        // number.
        doc.layer_tree.root.opacity = value;
        EXPECT_NE(document_to_json(doc).find(std::string("\"opacity\": ") + expected + ","),
                  std::string::npos)
            << expected;
    }
    Document doc = emptyDocument();
    // JSON has no NaN, so null is written. The reader refuses null for the opacity, so such a
    // document does not load again.
    doc.layer_tree.root.opacity = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(document_to_json(doc).find("\"opacity\": null,"), std::string::npos);
}

TEST(DocumentJSON, RoundTripKeepsEveryField) {
    Document doc = emptyDocument();
    doc.metadata.title = "Plan";
    doc.metadata.keywords = {"a", "b"};
    doc.metadata.thumbnail = "thumbnail.png";
    kelvo_layer::Layer shape = kelvo_layer::Layer::make("Shape").with_content(kelvo_layer::PixelObject{"px"});
    shape.mask = "m";
    shape.blend_mode = kelvo_layer::BlendMode::Lighten;
    // Six different numbers make a swap of two members visible, and the last two pass through the
    // exponent notation.
    shape.transform = {2, 0.5, -1, 3, 1e16, 1e-6};
    doc.layer_tree.add_layer(std::move(shape), std::nullopt);
    doc.layer_tree.add_layer(kelvo_layer::Layer::make("V").with_content(kelvo_layer::VectorObject{"v"}),
                             std::nullopt);
    const std::string text = document_to_json(doc);
    const Document back = document_from_json(text);
    // Comparing the second text with the first covers all written fields at once and needs no
    // comparison operator on the types.
    EXPECT_EQ(document_to_json(back), text);
    EXPECT_EQ(metadata_to_json(metadata_from_json(metadata_to_json(doc.metadata))),
              metadata_to_json(doc.metadata));
}

TEST(DocumentJSON, ReaderAcceptsTheAllowedForms) {
    // Unknown members are skipped whole and white space may follow the object. 2e-999 is merely
    // too small, and "1e999" in quotes is a key and a text, so neither counts as out of range.
    const DocumentMetadata meta =
        metadata_from_json(metaWith(R"("x":{"deep":[1,{"y":2e-999}],"1e999":"1e999"})") + " \n\r\t");
    EXPECT_TRUE(meta.keywords.empty());
    EXPECT_FALSE(meta.thumbnail);
    EXPECT_FALSE(meta.preview);
    // Repeating an unknown key is allowed, while repeating a known one such as `title` is refused.
    EXPECT_EQ(metadata_from_json(metaWith(R"("x":1,"x":2)")).title, "T");
    // 4294967295 is the largest 32-bit value; one more is refused in the next test.
    EXPECT_EQ(metadata_from_json(R"({"version":4294967295,"app":"A","app_version":"0","document_id":"d",)"
                                 R"("title":"T","author":"","color_profile":"s"})")
                  .version,
              4294967295U);

    std::string root = layerJSON("");
    // The count given to `replace` is the length of the searched text, quotes included: 8 for
    // "Normal" in quotes. Change one together with the other.
    root.replace(root.find("\"Normal\""), 8, R"({"Multiply":null})");
    root.replace(root.find("\"Group\""), 7, R"({"PixelObject":["p1"]})");
    root.replace(root.find(R"({"a":1,"b":0,"c":0,"d":1,"tx":0,"ty":0})"), 39, "[1,0,0,1,10,20]");
    // A document may also be an array with its parts in fixed order, metadata before layer tree.
    // The assets at the end may be missing, which gives an empty list.
    const Document doc = document_from_json("[" + kMeta + R"(,{"root":)" + root + "}]");
    const kelvo_layer::Layer& r = doc.layer_tree.root;
    EXPECT_EQ(r.blend_mode, kelvo_layer::BlendMode::Multiply);
    EXPECT_EQ(std::get<kelvo_layer::PixelObject>(r.content).object_id, "p1");
    EXPECT_EQ(r.transform.tx, 10.0);
    EXPECT_EQ(r.transform.ty, 20.0);
    EXPECT_EQ(r.opacity, 1.0);
    EXPECT_TRUE(doc.assets.empty());

    std::string vector = layerJSON(R"("x":{"y":[]},)");
    // The object id can come as a named member too, with unknown members beside it skipped, and a
    // layer without `mask` has none.
    vector.replace(vector.find("\"Group\""), 7, R"({"VectorObject":{"object_id":"v","z":{}}})");
    vector.replace(vector.find("\"mask\":null,"), 12, "");
    const Document two = document_from_json(documentJSON(vector));
    EXPECT_EQ(std::get<kelvo_layer::VectorObject>(two.layer_tree.root.content).object_id, "v");
    EXPECT_FALSE(two.layer_tree.root.mask);

    // Below the smallest double reads as zero, also when leading zeros stand before a positive exponent.
    const std::string tiny = "0." + std::string(400, '0') + "1e5";
    EXPECT_EQ(metadata_from_json(metaWith(R"("x":)" + tiny)).title, "T");
    std::string faint = layerJSON("");
    // The minus sign makes this a negative zero, which still compares equal to 0.0.
    faint.replace(faint.find("\"opacity\":1"), 11, "\"opacity\":-" + tiny);
    EXPECT_EQ(document_from_json(documentJSON(faint)).layer_tree.root.opacity, 0.0);

    // The root object stands at nesting depth 3, each level below adds 2 and the innermost
    // transform 1 more: 61 levels reach 126, 62 reach 128. The refusal names 127.
    EXPECT_NO_THROW(document_from_json(documentJSON(nested(61))));
    EXPECT_NE(jsonFailure([&] { document_from_json(documentJSON(nested(62))); }).find("127"),
              std::string::npos);
}

TEST(DocumentJSON, ReaderRefusals) {
    const std::string noChildren = [] {
        std::string l = layerJSON("");
        l.replace(l.find(",\"children\":[]"), 14, "");
        return l;
    }();
    // The first case cuts out the 12 characters of `"version":1,`, so that 1.0 is the sole version
    // and not a duplicate. Keywords may be missing but not null, and a repeated thumbnail is
    // noticed even if the first was null. A byte order mark and text after the object are refused
    // as well.
    const std::pair<std::string, std::string> metaCases[] = {
        {metaWith(R"("version":1.0)").replace(1, 12, ""), "`version`"},
        {R"({"app":"A"})", "`version`"},
        {"\xEF\xBB\xBF" + kMeta, "Zeile 1"},
        {kMeta + " {}", "Zeile 1"},
        {metaWith(R"("keywords":null)"), "keywords"},
        {metaWith(R"("title":"again")"), "doppelter Schlüssel `title`"},
        {metaWith(R"("thumbnail":null,"thumbnail":null)"), "doppelter Schlüssel `thumbnail`"},
        {"{\"version\":1,\"app\":\"a\tb\"}", "Steuerzeichen"},
        {R"({"version":01})", "RFC 8259"},
        // Too large for a double is malformed, also where the member is skipped.
        {metaWith(R"("x":{"deep":[1,-1e999]})"), "Wertebereich"},
        {metaWith(R"("x":)" + std::string(400, '9')), "Wertebereich"},
    };
    for (const auto& [text, expected] : metaCases) {
        EXPECT_NE(jsonFailure([&] { metadata_from_json(text); }).find(expected), std::string::npos) << text;
    }
    // The version must be written as a plain whole number in the 32-bit range, so 1e2 is refused
    // although its value is whole.
    for (const char* version : {"1.0", "-1", "4294967296", "1e2", "\"1\""}) {
        std::string text = kMeta;
        text.replace(text.find("1,"), 1, version);
        EXPECT_NE(jsonFailure([&] { metadata_from_json(text); }).find("version"), std::string::npos)
            << version;
    }

    // If `from` does not occur, `replace` throws, so an outdated fragment cannot pass as a tested
    // case.
    const auto withRoot = [](const std::string& from, const std::string& to) {
        std::string l = layerJSON("");
        l.replace(l.find(from), from.size(), to);
        return documentJSON(l);
    };
    // Names are case-sensitive and an unknown one is answered with the list of allowed names.
    // "VectorObject" as a bare name lacks its object id. A transform array needs exactly six
    // numbers, so both five and seven are tried. 0.0001e+0400 is 1e396, too large in spite of the
    // small digits and the padded exponent.
    const std::pair<std::string, std::string> docCases[] = {
        {documentJSON(noChildren), "`children`"},
        {withRoot("\"Normal\"", "\"multiply\""), "Normal, Multiply, Screen, Overlay, Darken, Lighten"},
        {withRoot("\"Group\"", "\"VectorObject\""), "object_id"},
        {withRoot("\"Group\"", "\"Shape\""), "Empty, Group, VectorObject, PixelObject, TextObject"},
        {withRoot("\"Group\"", R"({"Group":null,"x":1})"), "genau ein"},
        {withRoot(R"({"a":1,"b":0,"c":0,"d":1,"tx":0,"ty":0})", "[1,0,0,1,10]"), "ungültige Länge 5"},
        {withRoot(R"({"a":1,"b":0,"c":0,"d":1,"tx":0,"ty":0})", "[1,0,0,1,10,20,0]"), "zu viele"},
        {withRoot("\"opacity\":1", "\"opacity\":1e400"), "Wertebereich"},
        {withRoot("\"opacity\":1", "\"opacity\":0.0001e+0400"), "Wertebereich"},
        {withRoot(R"({"a":1,"b":0,"c":0,"d":1,"tx":0,"ty":0})", "\"identity\""), "struct Transform"},
        {withRoot("\"opacity\":1", "\"opacity\":null"), "opacity"},
        {withRoot("\"mask\":null", "\"mask\":null,\"mask\":null"), "`mask`"},
        {"[" + kMeta + "]", "ungültige Länge 1"},
    };
    for (const auto& [text, expected] : docCases) {
        EXPECT_NE(jsonFailure([&] { document_from_json(text); }).find(expected), std::string::npos) << text;
    }
}

TEST(DocumentJSON, SyntaxErrorsCarryLineAndColumn) {
    try {
        metadata_from_json("{\n  \"version\": 1,\n  ]");
        FAIL();
    } catch (const DocumentError& error) {
        EXPECT_EQ(error.line(), 3U);
        EXPECT_EQ(error.column(), 3U);
    }
    try {
        metadata_from_json("{\n  \"x\": 1e400,\n  \"version\": 1}");
        FAIL();
    } catch (const DocumentError& error) {
        EXPECT_EQ(error.line(), 2U);
        EXPECT_EQ(error.column(), 13U) << "just after the number";
    }
}

// Line and column of the text offset `end`, both from 1.
std::pair<std::size_t, std::size_t> at(const std::string& text, std::size_t end) {
    const std::size_t lineStart = text.rfind('\n', end - 1);
    return {static_cast<std::size_t>(std::count(text.begin(), text.begin() + end, '\n')) + 1,
            end - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1};
}

TEST(DocumentJSON, FaultsOfTheDecodedValueCarryWhereTheReaderStopped) {
    // An unknown member with brackets and quotes inside strings stands before each fault.
    const std::string skipped = R"("x": [[{"a": "]}\"", "b": [{}]}], "{"],)";
    // Takes the last occurrence, so in the document text the fault lands in the child layer, not
    // in the root written before it.
    const auto edit = [](std::string text, const std::string& from, const std::string& to) {
        text.replace(text.rfind(from), from.size(), to);
        return text;
    };
    const std::string meta = edit(metadata_to_json(emptyMetadata()), "{\n", "{\n  " + skipped + "\n");
    const std::string doc = edit(
        [] {
            Document d = emptyDocument();
            // The child carries "Empty" content while the root is a group, which makes its content
            // member easy to find.
            d.layer_tree.root.children.emplace_back("", "", true, false, 1.0, kelvo_layer::BlendMode::Normal,
                                                    kelvo_geometry::Transform{1, 0, 0, 1, 0, 0},
                                                    kelvo_layer::EmptyContent{}, std::nullopt,
                                                    std::vector<kelvo_layer::Layer>{});
            return document_to_json(d);
        }(),
        "\"metadata\": {", "\"metadata\": {\n    " + skipped);

    const std::string wrongType = edit(meta, "\"app\": \"\"", "\"app\": 7");
    const std::string dup = edit(meta, "\"title\": \"\"", "\"title\": \"\", \"title\": null");
    const std::string missing = edit(meta, "\"author\": \"\",", "");
    const std::string mode = edit(doc, "\"Normal\"", "\"multiply\"");
    // The old transform object stays behind under the unknown name "t", so the text remains
    // well-formed and the seventh number is the one fault.
    const std::string tooMany =
        edit(doc, "\"transform\": {", "\"transform\": [1, 0, 0, 1, 0, 0, 5], \"t\": {");
    const std::string tooFew = edit(doc, "\"children\": []", "\"children\": [[\"x\"]]");
    const std::string twoCases =
        edit(doc, "\"content\": \"Empty\"", "\"content\": {\"Empty\": null, \"Group\": null}");
    // `text` is a reference, so the edited strings above must outlive the table. `document` picks
    // the reader and `end` is the offset at which it should have stopped.
    struct Fall {
        const std::string& text;
        bool document;
        std::size_t end;
    };
    // The position depends on when a fault can be known: a repeated key at the key itself, a
    // missing member not before the object has closed.
    const Fall faelle[] = {
        {wrongType, false, wrongType.find(": 7") + 3},           // just after the value
        {dup, false, dup.rfind("\"title\"") + 7},                // just after the repeated key
        {missing, false, missing.size()},                        // just after the object
        {mode, true, mode.find("\"multiply\"") + 10},            // just after the name
        {tooMany, true, tooMany.find("5]")},                     // at the surplus element
        {tooFew, true, tooFew.find("\"x\"]") + 4},               // just after the array
        {twoCases, true, twoCases.find("\"Group\": null}") + 7}, // just after the second key
    };
    for (const auto& fall : faelle) {
        try {
            // Both branches are cast to void because the two readers return different types.
            fall.document ? (void)document_from_json(fall.text) : (void)metadata_from_json(fall.text);
            ADD_FAILURE() << fall.text;
        } catch (const DocumentError& error) {
            EXPECT_EQ(std::make_pair(error.line(), error.column()), at(fall.text, fall.end))
                << error.payload() << "\n"
                << fall.text;
        }
    }
}

// `levels` containers, alternately arrays and objects, around `core`.
std::string deepValue(std::size_t levels, const std::string& core = "1") {
    std::string text;
    // An object level takes six characters and an array level two, so this is enough for the whole
    // text without growing again.
    text.reserve(levels * 6 + core.size());
    for (std::size_t i = 0; i < levels; ++i)
        text += i % 2 == 0 ? "[" : "{\"k\":";
    text += core;
    // Closes from the inside out with the same even and odd rule as the opening loop: three levels
    // give `[{"k":[1]}]`. The decrement inside the condition ends the loop at 0 without wrapping
    // the unsigned counter.
    for (std::size_t i = levels; i-- > 0;)
        text += i % 2 == 0 ? "]" : "}";
    return text;
}

TEST(DocumentJSON, SkippedMembersAreOnlyCheckedAtAnyDepth) {
    // Both depths lie far beyond the 127 that limits nested layers, which does not apply to
    // skipped values. At a million levels, one function call per level could exhaust the stack.
    for (const std::size_t levels : {std::size_t{600}, std::size_t{1'000'000}}) {
        EXPECT_EQ(
            metadata_from_json(metaWith(R"("x":)" + deepValue(levels, R"("\u00e9\ud83d\ude00")"))).title, "T")
            << levels;
        EXPECT_NO_THROW(document_from_json(documentJSON(layerJSON(R"("x":)" + deepValue(levels) + ","))))
            << levels;
    }
    // Well-formedness is still checked down there.
    const std::pair<std::string, std::string> malformed[] = {
        {deepValue(600, "1,"), "Zeile 1"},         {deepValue(600, "01"), "Zeile 1"},
        {deepValue(600, "1e999"), "Wertebereich"}, {deepValue(600, R"("\ud800")"), "Zeile 1"},
        {deepValue(600, R"("\q")"), "Zeile 1"},    {deepValue(600, "\"a\tb\""), "Zeile 1"},
        {deepValue(600, "tru"), "Zeile 1"},        {deepValue(600).substr(1), "Zeile 1"},
        {deepValue(600) + "]", "Zeile 1"},
    };
    for (const auto& [value, expected] : malformed) {
        EXPECT_NE(jsonFailure([&] { metadata_from_json(metaWith(R"("x":)" + value)); }).find(expected),
                  std::string::npos)
            << value.substr(value.size() / 2 - 10, 20);
    }
    // Here the deep value is the metadata itself and not a skipped member. It has to end in a JSON
    // error, whose wording is left open.
    EXPECT_NE(jsonFailure([&] { metadata_from_json(deepValue(1'000'000)); }), "(read)");
    // A known member is decoded, not skipped, so its wrong content is reported under the name of
    // the field.
    EXPECT_NE(jsonFailure([&] {
                  metadata_from_json(metaWith(R"("keywords":)" + deepValue(600, "\"k\"")));
              }).find("`keywords`"),
              std::string::npos);

    // A fault after a deep member that spans lines is placed in the text as it stands.
    std::string lines;
    for (int i = 0; i < 600; ++i)
        lines += "[\n";
    lines += std::string(600, ']');
    // The rest of the usual metadata follows, so that the number given for `app` is the sole
    // fault.
    const std::string text = "{\"x\": " + lines + ",\n  \"version\": 1, \"app\": 7, " +
                             kMeta.substr(kMeta.find("\"app_version\""));
    try {
        metadata_from_json(text);
        ADD_FAILURE();
    } catch (const DocumentError& error) {
        EXPECT_EQ(std::make_pair(error.line(), error.column()), at(text, text.find(": 7,") + 3))
            << error.payload();
    }
}

} // namespace
} // namespace kelvo_document
