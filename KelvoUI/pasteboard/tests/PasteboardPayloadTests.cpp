// The private pasteboard's payload: its JSON form, what a paste refuses, and what a copy offers.
#include "KelvoUI/pasteboard/KelvoPasteboard.hpp"

#include <gtest/gtest.h>

#include <type_traits>

#include <cmath>
#include <limits>

namespace pasteboard_payload_tests {

using namespace kelvo;
using namespace kelvo::ui;
using json::JSONValue;

// Only the four cases make an item, and a payload takes every value but its moment of making, which
// stays as made, like its id, source and items.
static_assert(!std::is_default_constructible_v<PasteboardItem>);
// The first four arguments alone must not compile: a caller has to state the text, image and URL
// fallbacks too, even when each is nullopt.
static_assert(!std::is_constructible_v<PasteboardPayload, UUID, std::string, std::optional<std::string>,
                                       std::vector<PasteboardItem>>);
// Four separate requires-expressions joined by "or", so one field that accepts a change is enough
// to satisfy the concept. Put together in a single requires-expression they would all have to
// compile, and the negated assertion below would still pass with three of the four fields open to
// change.
template <class P>
concept FesteFelderAenderbar = requires(P p) {
    p.id = UUID{};
}
|| requires(P p) {
    p.createdAt = 0.0;
}
|| requires(P p) {
    p.items.clear();
}
|| requires(P p) {
    p.sourceApp.clear();
};
static_assert(!FesteFelderAenderbar<PasteboardPayload>);

// Keeps the entries in the order they were offered and counts the replacements, so a test can
// check both what a copy wrote and that it wrote it in one go.
class MemoryClipboard : public Clipboard {
public:
    void replaceContents(const std::vector<Entry>& entries) override {
        entries_ = entries;
        ++replacements;
    }
    // The first entry of the format wins. An absent format gives nullopt, which stays distinct
    // from an entry whose bytes are empty.
    std::optional<std::string> data(std::string_view format) const override {
        for (const auto& e : entries_)
            if (e.format == format) return e.bytes;
        return std::nullopt;
    }
    std::vector<std::string> formats() const override {
        std::vector<std::string> out;
        for (const auto& e : entries_)
            out.push_back(e.format);
        return out;
    }
    int replacements = 0;

private:
    std::vector<Entry> entries_;
};

// Only x varies, because one test needs a layer holding a number that JSON cannot express.
LayerPayload layer(double x) {
    return LayerPayload("Wand", "shape", x, 0, 20, 0, "#FF0000", "000000", 0, 1,
                        TextStyle("Inter", 12, 400, std::nullopt, false, std::nullopt, TextAlignment::leading,
                                  {}, {}, std::nullopt));
}

// One item of each kind, in the order layer, style, asset, text; the tests address them by the
// indices 0 to 3. The image bytes are given with their length 5, since a plain literal would end
// at the embedded zero after three bytes. Each call generates new ids, so a comparison has to keep
// the payload it encoded.
PasteboardPayload full(double layerX = 1.5) {
    const UUID asset = UUID::generate();
    return PasteboardPayload(UUID::generate(), "KelvoCAD", "doc-1",
                             {PasteboardItem::makeLayer(layer(layerX)),
                              PasteboardItem::makeStyle({"#fff", "#000", 2, 0.5}),
                              PasteboardItem::makeAssetReference(asset), PasteboardItem::makeText("")},
                             "Wand", std::string("II*\0\x01", 5), "file:///tmp/plan%20eg.pdf");
}

TEST(PasteboardPayload, RoundTripsEveryItemKind) {
    // Layer and style values are made from every field; neither has defaults of its own.
    EXPECT_FALSE(std::is_default_constructible_v<LayerPayload>);
    EXPECT_FALSE(std::is_default_constructible_v<StylePayload>);
    const PasteboardPayload p = full();
    const auto json = encodedPayload(p);
    ASSERT_TRUE(json);
    // The payload is written compactly, as a single line.
    EXPECT_EQ(json->find('\n'), std::string::npos);
    const auto back = decodedPayload(*json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id(), p.id());
    // Compared exactly, not nearly: the written number must carry enough digits to give back the
    // same double.
    EXPECT_EQ(back->createdAt(), p.createdAt());
    EXPECT_EQ(back->sourceDocumentID(), "doc-1");
    EXPECT_EQ(back->imageData, p.imageData);
    EXPECT_EQ(back->fileURL, p.fileURL);
    ASSERT_EQ(back->items().size(), 4u);
    EXPECT_EQ(back->items()[0].layer()->textStyle, p.items()[0].layer()->textStyle);
    EXPECT_EQ(back->items()[0].layer()->x, 1.5);
    EXPECT_EQ(back->items()[1].style()->opacity, 0.5);
    EXPECT_EQ(back->items()[2].assetID(), p.items()[2].assetID());
    EXPECT_EQ(back->items()[3].kind(), PasteboardItem::Kind::text);
    // An empty text is a value of its own and must not come back as absent.
    EXPECT_EQ(back->items()[3].text(), "");
    // Seconds since 2001, Base64 with padding.
    const auto value = JSONValue::parse(*json);
    // The clock is read a second time here, so the two values differ by the running time of the
    // test; 60 seconds leaves ample room for that.
    EXPECT_NEAR(*value.asObject()->get("createdAt")->doubleValue(), pasteboardNow(), 60);
    // Five bytes become seven Base64 characters and one padding sign, and the zero byte in the
    // middle is kept.
    EXPECT_EQ(*value.asObject()->get("imageData")->stringValue(), "SUkqAAE=");
}

TEST(PasteboardPayload, AbsentOptionalsLeaveNoKeyAndReadFromNull) {
    PasteboardPayload bare(UUID::generate(), "KelvoCAD", std::nullopt, {}, std::nullopt, std::nullopt,
                           std::nullopt);
    const auto json = encodedPayload(bare);
    ASSERT_TRUE(json);
    // Searching the raw text is enough, as this payload has no items in which these names could
    // turn up.
    for (const char* key : {"sourceDocumentID", "textFallback", "imageData", "fileURL"})
        EXPECT_EQ(json->find(key), std::string::npos) << key;
    // The same four keys are now written out as null, which has to read like a missing key.
    auto value = JSONValue::parse(*json);
    for (const char* key : {"sourceDocumentID", "textFallback", "imageData", "fileURL"})
        value.asObject()->set(key, JSONValue(nullptr));
    const auto back = decodedPayload(value.serialized());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->items().empty());
    EXPECT_FALSE(back->fileURL);
}

TEST(PasteboardPayload, PasteRefusesAnythingButAWholePayload) {
    const std::string good = *encodedPayload(full());
    // Parses the good text afresh for every case, so each result differs from it by one change and
    // no edit leaks into the next.
    auto edited = [&](auto change) {
        auto value = JSONValue::parse(good);
        change(*value.asObject());
        return value.serialized();
    };
    // The reference return type matters: with a deduced type the lambda would return a copy, and
    // the edit would never reach the tree that is serialized.
    auto item = [](json::JSONObject& o, size_t i) -> json::JSONObject& {
        return *(*o.get("items")->asArray())[i].asObject();
    };
    // After the cut-off text come an unknown kind, a missing nested field and a malformed id. The
    // URLs fail on a space, on emptiness, on a percent sign without two hex digits, on a scheme
    // that starts with a digit, and on raw bytes outside ASCII.
    const std::vector<std::string> bad{
        "{",
        edited([&](json::JSONObject& o) { item(o, 1).set("kind", JSONValue("gradient")); }),
        edited([&](json::JSONObject& o) { item(o, 0).get("value")->asObject()->remove("textStyle"); }),
        edited([&](json::JSONObject& o) { item(o, 2).set("value", JSONValue("not-a-uuid")); }),
        edited([&](json::JSONObject& o) { o.set("fileURL", JSONValue("kein url")); }),
        edited([&](json::JSONObject& o) { o.set("fileURL", JSONValue("")); }),
        edited([&](json::JSONObject& o) { o.set("fileURL", JSONValue("a%zz")); }),
        edited([&](json::JSONObject& o) { o.set("fileURL", JSONValue("1a:b")); }),
        edited([&](json::JSONObject& o) { o.set("fileURL", JSONValue("datei\xC3\xA4.pdf")); }),
        edited([&](json::JSONObject& o) { o.remove("createdAt"); }),
    };
    for (const auto& text : bad)
        EXPECT_FALSE(decodedPayload(text)) << text;
    // A relative reference is a valid URL and pastes as it was written.
    for (const char* url : {"ordner/datei%20a.pdf", "datei.pdf", "?q=1", "https://example.org/a:b"}) {
        // In the last of these URLs the colon follows a slash and is ordinary path text, unlike
        // the one in "1a:b" above. As only the URL is changed, these cases also show that the rest
        // of the good text is accepted.
        const auto back =
            decodedPayload(edited([&](json::JSONObject& o) { o.set("fileURL", JSONValue(url)); }));
        ASSERT_TRUE(back) << url;
        EXPECT_EQ(back->fileURL, url);
    }
}

TEST(KelvoPasteboard, CopyReplacesEverythingOnceWithTheFallbacksItHas) {
    MemoryClipboard clipboard;
    KelvoPasteboard pasteboard(clipboard);
    PasteboardPayload bare(UUID::generate(), "KelvoCAD", std::nullopt, {}, std::nullopt, std::nullopt,
                           std::nullopt);
    pasteboard.copy(bare);
    EXPECT_EQ(clipboard.formats(), std::vector<std::string>{"com.kelvo.pasteboard.payload"});
    EXPECT_TRUE(pasteboard.hasKelvoPayload());
    EXPECT_EQ(pasteboard.paste()->id(), bare.id());

    pasteboard.copy(full());
    // The order counts as well: the private payload comes before the formats meant for other
    // programs.
    EXPECT_EQ(clipboard.formats(), (std::vector<std::string>{"com.kelvo.pasteboard.payload", "text/plain",
                                                             "image/tiff", "text/uri-list"}));
    // The URI list format ends each line with CR LF, so the copy adds it to the URL.
    EXPECT_EQ(*clipboard.data("text/uri-list"), "file:///tmp/plan%20eg.pdf\r\n");
    // Two copies, two replacements. Writing format by format would drop the previous entry each
    // time and leave only the last.
    EXPECT_EQ(clipboard.replacements, 2);

    // A payload that cannot be written leaves only its fallbacks.
    const PasteboardPayload broken = full(std::numeric_limits<double>::infinity());
    // Infinity has no JSON form, so encoding fails. The payload of the copy before must vanish
    // too, or a paste would bring back the wrong content.
    pasteboard.copy(broken);
    EXPECT_FALSE(pasteboard.hasKelvoPayload());
    EXPECT_FALSE(pasteboard.paste());
    EXPECT_EQ(*clipboard.data("text/plain"), "Wand");

    // Text from another program takes the place of everything, and plain text alone is never
    // pasted as a payload.
    clipboard.replaceContents({{"text/plain", "fremd"}});
    EXPECT_FALSE(pasteboard.hasKelvoPayload());
    EXPECT_FALSE(pasteboard.paste());
}

} // namespace pasteboard_payload_tests
