// Photo points: JSON defaults, asset names, the listing filters and order, Exif capture dates, and
// the pending image bytes handed to a save.
#include "KelvoCAD/records/CADAktenBefehle.hpp"
#include "KelvoCAD/records/CADFotoMetadaten.hpp"
#include "KelvoCAD/records/CADFotoVerzeichnis.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "KelvoCAD/tests/records/RecordsTestHilfen.hpp"
#include "KelvoPlatform/tests/ExifTestJPEG.hpp"

#include <gtest/gtest.h>

#include <type_traits>

namespace kelvo::cad {

namespace cad_foto_tests {
namespace {

using kelvo::testing::exifJPEG;
using kelvo::testing::exifTIFF;
using test::foto;
using test::nr;

// Reducing a listing to its ids lets one comparison check membership, count and order together.
std::vector<UUID> ids(const std::vector<CADFotoPunkt>& v) {
    std::vector<UUID> out;
    for (const auto& f : v)
        out.push_back(f.id);
    return out;
}

TEST(CADFotoPunktTest, EmptyObjectAndKeys) {
    const auto f = ausJSON<CADFotoPunkt>(json::JSONValue::parse("{}"));
    // Neither id is in the JSON, so both are made while decoding. Their being unequal shows that
    // they do not share one fixed fallback value.
    EXPECT_NE(f.id, f.geschossId);
    EXPECT_FALSE(f.raumId);
    EXPECT_EQ(f.position, (CADPoint{0, 0}));
    EXPECT_EQ(f.blickrichtungGrad, 0);
    EXPECT_EQ(f.aufnahmedatum, "");
    EXPECT_EQ(f.assetName, "foto-" + f.id.uuidString());
    // The room is unset, so its key is left out instead of being written as null: eight fields
    // give seven keys. The vector comparison also fixes the key order.
    EXPECT_EQ(zuJSON(f).asObject()->keys(),
              (std::vector<std::string>{"id", "geschossId", "position", "blickrichtungGrad", "aufnahmedatum",
                                        "notiz", "assetName"}));
    // A present asset name, even an empty one, is kept; the default follows the id read.
    EXPECT_EQ(ausJSON<CADFotoPunkt>(json::JSONValue::parse(R"({"assetName":""})")).assetName, "");
    // The id is read with a lower-case "a" and the name ends in "A", so the default name is built
    // from the parsed id's text and not from the raw string.
    EXPECT_EQ(
        ausJSON<CADFotoPunkt>(json::JSONValue::parse(R"({"id":"00000000-0000-0000-0000-00000000000a"})"))
            .assetName,
        "foto-00000000-0000-0000-0000-00000000000A");
    // The round trip has a room set, which covers the key that the empty object above leaves out.
    const auto mitRaum = foto(nr(1), nr(2), nr(3), "2024-01-01", "n");
    EXPECT_EQ(ausJSON<CADFotoPunkt>(zuJSON(mitRaum)), mitRaum);
    // A missing angle becomes 0, but a present one of the wrong type throws. The text "90" is not
    // converted to a number.
    EXPECT_THROW(ausJSON<CADFotoPunkt>(json::JSONValue::parse(R"({"blickrichtungGrad":"90"})")),
                 CADJSONFehler);
}

// A photo point is made with all eight fields, in field order, and stores them as given.
static_assert(!std::is_default_constructible_v<CADFotoPunkt>);

TEST(CADFotoPunktTest, ConstructorStoresFieldsAsGiven) {
    // The values are ones that a normalising constructor would change: an angle beyond a full
    // turn, month 13 with day 99, blanks around the note, and an asset name unrelated to the id.
    const CADFotoPunkt f(nr(1), nr(2), nr(3), {1.5, -2}, 725, "2024:13:99", " n ", "x");
    EXPECT_EQ(f.id, nr(1));
    EXPECT_EQ(f.geschossId, nr(2));
    EXPECT_EQ(f.raumId, nr(3));
    EXPECT_EQ(f.position, (CADPoint{1.5, -2}));
    EXPECT_EQ(f.blickrichtungGrad, 725);
    EXPECT_EQ(f.aufnahmedatum, "2024:13:99");
    EXPECT_EQ(f.notiz, " n ");
    EXPECT_EQ(f.assetName, "x");
}

TEST(CADFotoVerzeichnisTest, AssetName) {
    // The extension is lower-cased, while the id keeps its upper-case text. With an empty
    // extension the dot still stays at the end.
    EXPECT_EQ(CADFotoVerzeichnis::assetName(nr(10), "JPG"), "foto-00000000-0000-0000-0000-000000000010.jpg");
    EXPECT_EQ(CADFotoVerzeichnis::assetName(nr(10), ""), "foto-00000000-0000-0000-0000-000000000010.");
}

TEST(CADFotoVerzeichnisTest, FiltersAndOrder) {
    const UUID eg = nr(50), og = nr(51), kueche = nr(60), bad = nr(61);
    CADDocument d = testhilfen::leeresDokument();
    EXPECT_TRUE(CADFotoVerzeichnis::fotos(d, std::nullopt, std::nullopt).empty());
    // The points are stored out of order on purpose. Points 3 and 4 share date and note and are
    // stored with 4 first, so keeping the stored order on a tie would fail below.
    CADAktenListen::setzeFotoPunkte(
        d, {foto(nr(1), eg, kueche, "2024-03-02"), foto(nr(2), eg, std::nullopt, "2024-03-01"),
            foto(nr(4), og, kueche, "2024-03-01", "b"), foto(nr(3), eg, bad, "2024-03-01", "b"),
            foto(nr(5), eg, kueche, "", "z")});
    // Date decides first, then note: point 5 leads with its empty date although its note "z" is
    // the largest, and point 2 with an empty note precedes the two with "b". The tie between 3 and
    // 4 comes out by ascending id.
    EXPECT_EQ(ids(CADFotoVerzeichnis::fotos(d, std::nullopt, std::nullopt)),
              (std::vector<UUID>{nr(5), nr(2), nr(3), nr(4), nr(1)}));
    // The room filter alone reaches across storeys: point 4 lies in og, the other two in eg.
    EXPECT_EQ(ids(CADFotoVerzeichnis::fotos(d, kueche, std::nullopt)),
              (std::vector<UUID>{nr(5), nr(4), nr(1)}));
    // Point 2 has no room and still belongs to its storey, so a storey filter must not require a
    // room.
    EXPECT_EQ(ids(CADFotoVerzeichnis::fotos(d, std::nullopt, eg)),
              (std::vector<UUID>{nr(5), nr(2), nr(3), nr(1)}));
    // With both filters set a point has to match both. Points 1 and 5 share the room but not the
    // storey.
    EXPECT_EQ(ids(CADFotoVerzeichnis::fotos(d, kueche, og)), (std::vector<UUID>{nr(4)}));
}

TEST(CADFotoMetadatenTest, IsoDatum) {
    // Leading blanks are skipped and what follows the tenth character does not matter, so
    // "2024:03:151" gives the 15th. Month and day are checked against 1 to 12 and 1 to 31 only,
    // which is why 31 February passes. Dashes as separators or a one-digit month are refused.
    const std::vector<std::pair<std::string, std::optional<std::string>>> faelle{
        {"2024:03:15 10:20:30", "2024-03-15"},
        {"  2024:03:15", "2024-03-15"},
        {"2024:03:151", "2024-03-15"},
        {"2024:02:31", "2024-02-31"},
        {"-999:01:01", "-999-01-01"},
        {"2024-03-15 10:20:30", std::nullopt},
        {"2024:13:01 00:00:00", std::nullopt},
        {"2024:00:10", std::nullopt},
        {"2024:03:32", std::nullopt},
        {"2024:03:00", std::nullopt},
        {"2024:3:15 10:00:00", std::nullopt},
        {"20x4:03:15", std::nullopt},
        {"    :03:15", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        // Characters, not bytes: a mark joined to the last digit makes it no digit.
        {"2024:03:15\u0301", std::nullopt},
        {"2024:03:15\u0301 10:20:30", std::nullopt},
    };
    // The quotes around the text make blank and empty rows recognisable in a failure message.
    for (const auto& [text, erwartet] : faelle)
        EXPECT_EQ(CADFotoMetadaten::isoDatum(text), erwartet) << '"' << text << '"';
}

TEST(CADFotoMetadatenTest, CaptureDateFromExif) {
    const std::string original = "2024:03:15 10:20:30";
    // The three dates differ in year, so the result tells which tag was read: 0x9003 (original)
    // wins over 0x9004 (digitized) and 0x0132 (the TIFF date).
    EXPECT_EQ(CADFotoMetadaten::aufnahmeDatum(
                  exifJPEG(exifTIFF({{0x0132, 2, "2020:01:01 00:00:00"}},
                                    {{0x9003, 2, original}, {0x9004, 2, "2021:01:01 00:00:00"}}))),
              "2024-03-15");
    // Digitized when there is no original; the TIFF date when neither is there.
    EXPECT_EQ(CADFotoMetadaten::aufnahmeDatum(exifJPEG(exifTIFF({}, {{0x9004, 2, "2021:06:07 00:00:00"}}))),
              "2021-06-07");
    EXPECT_EQ(CADFotoMetadaten::aufnahmeDatum(exifJPEG(exifTIFF({{0x0132, 2, "2022:12:24 18:00:00"}}, {}))),
              "2022-12-24");
    // A malformed original is not replaced by a well-formed later key.
    EXPECT_EQ(CADFotoMetadaten::aufnahmeDatum(
                  exifJPEG(exifTIFF({{0x0132, 2, "2022:12:24 18:00:00"}},
                                    {{0x9003, 2, "kaputt"}, {0x9004, 2, "2021:06:07 00:00:00"}}))),
              std::nullopt);
    // A JPEG built without Exif data and bytes that are no image both give an empty result instead
    // of an exception.
    EXPECT_EQ(CADFotoMetadaten::aufnahmeDatum(exifJPEG(std::nullopt)), std::nullopt);
    EXPECT_EQ(CADFotoMetadaten::aufnahmeDatum("kein Bild"), std::nullopt);
    // The value depends on the clock, so only the length of a date such as 2024-03-15 is checked.
    EXPECT_EQ(CADFotoMetadaten::heute().size(), 10u);
}

TEST(CADFotoVerzeichnisTest, PendingBytesOfRemovedPointsAreDroppedAtSave) {
    CADDocument d = testhilfen::leeresDokument();
    CADAktenListen::setzeFotoPunkte(d, {foto(nr(1), nr(50), std::nullopt, "2024-01-01")});
    // Bytes are pending for points 1 and 2, but the document holds only point 1.
    CADFotoBilder ausstehend{{nr(1), {1, 2, 3}}, {nr(2), {4}}};
    // The call changes the map it is given: the entry without a point in the document is erased,
    // as the last two checks show.
    const auto bilder = CADFotoVerzeichnis::zuSpeicherndeBilder(d, ausstehend);
    ASSERT_EQ(bilder.size(), 1u);
    // Each image is paired with an asset name, here the one test::foto gave the point, which has
    // no extension.
    EXPECT_EQ(bilder[0].first, "foto-" + nr(1).uuidString());
    EXPECT_EQ(bilder[0].second, (std::vector<std::uint8_t>{1, 2, 3}));
    // The entry of the point that still exists stays in the map after the call, so collecting the
    // images does not use it up.
    EXPECT_EQ(ausstehend.size(), 1u);
    EXPECT_TRUE(ausstehend.count(nr(1)));
}

} // namespace
} // namespace cad_foto_tests

} // namespace kelvo::cad
