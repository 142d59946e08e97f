// Building sites: JSON form, list order, storey filter and the site layer.
#include "KelvoCAD/records/CADBaustellenVerzeichnis.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "KelvoCAD/tests/records/RecordsTestHilfen.hpp"

#include <gtest/gtest.h>

#include <type_traits>

namespace kelvo::cad {

namespace cad_baustellen_tests {

// A site is made from all twelve fields; the reader's defaults are no constructor's.
static_assert(!std::is_default_constructible_v<CADBaustelle>);
namespace {

using test::nr;

// Varies only id, storey, title and start date, the values the list tests sort and filter by. An
// absent start and an empty one are different inputs and sort to opposite ends.
CADBaustelle baustelle(const UUID& id, const UUID& geschoss, std::string titel,
                       std::optional<std::string> von) {
    return CADBaustelle(id, geschoss, std::move(titel), "", CADBaustellenStatus::geplant, std::move(von),
                        std::nullopt, std::nullopt, {}, {}, std::nullopt, std::nullopt);
}

std::vector<UUID> ids(const std::vector<CADBaustelle>& v) {
    std::vector<UUID> out;
    for (const auto& b : v)
        out.push_back(b.id);
    return out;
}

TEST(CADBaustelleTest, EmptyObjectAndOptionalMembers) {
    const auto b = ausJSON<CADBaustelle>(json::JSONValue::parse("{}"));
    EXPECT_EQ(b.titel, "Baustelle");
    EXPECT_EQ(b.status, CADBaustellenStatus::geplant);
    EXPECT_FALSE(b.von || b.bis || b.punkt || b.verweis || b.ebeneId);
    EXPECT_TRUE(b.umriss.empty() && b.fotoPunktIds.empty());
    EXPECT_NE(b.id, b.geschossId);
    // Absent optional members are left out of the JSON altogether, while empty lists and texts are
    // written. That leaves 7 of the 12 keys.
    EXPECT_EQ(zuJSON(b).asObject()->keys(), (std::vector<std::string>{"id", "geschossId", "titel", "gewerk",
                                                                      "status", "umriss", "fotoPunktIds"}));

    // An empty start date stays an empty text; every member survives the round trip.
    auto voll = ausJSON<CADBaustelle>(json::JSONValue::parse(
        R"({"von":"","bis":"2024-07-01","punkt":{"x":1,"y":2},"umriss":[{"x":0,"y":0}],"status":"laufend",
            "verweis":"V-1","ebeneId":"00000000-0000-0000-0000-000000000001","unbekannt":true})"));
    // Holds only if the optional has a value: an empty start date must not turn into an absent
    // one, or the site would move from the front of the list to its end.
    EXPECT_EQ(voll.von, "");
    EXPECT_EQ(voll.status, CADBaustellenStatus::laufend);
    EXPECT_EQ(voll.punkt, (CADPoint{1, 2}));
    EXPECT_EQ(ausJSON<CADBaustelle>(zuJSON(voll)), voll);
    // The 7 fixed keys and the 5 optional ones make 12. The unknown key of the input is ignored on
    // reading and not written back; keeping it would give 13.
    EXPECT_EQ(zuJSON(voll).asObject()->count(), 12u);

    EXPECT_THROW(ausJSON<CADBaustelle>(json::JSONValue::parse(R"({"status":"Geplant"})")), CADJSONFehler);
    // A point has to be an object with x and y; a pair of numbers is refused.
    EXPECT_THROW(ausJSON<CADBaustelle>(json::JSONValue::parse(R"({"punkt":[1,2]})")), CADJSONFehler);
}

TEST(CADBaustellenVerzeichnisTest, SortedByStartDateAbsentLastThenTitle) {
    const UUID eg = nr(50), og = nr(51);
    CADDocument d = testhilfen::leeresDokument();
    // The document order differs from the sorted one on purpose. nr(4) and nr(5) agree in start
    // and title, so only a stable sort keeps them in this order, and nr(6) names a storey that no
    // other site uses.
    CADAktenListen::setzeBaustellen(
        d, {baustelle(nr(1), eg, "A", "2024-06-01"), baustelle(nr(2), eg, "A", std::nullopt),
            baustelle(nr(3), og, "A", "2024-05-15"), baustelle(nr(4), eg, "B", "2024-05-15"),
            baustelle(nr(5), eg, "B", "2024-05-15"), baustelle(nr(6), nr(77), "", "")});
    // Empty start first; same start by title; same start and title in document order; absent last.
    EXPECT_EQ(ids(CADBaustellenVerzeichnis::baustellen(d, std::nullopt)),
              (std::vector<UUID>{nr(6), nr(3), nr(4), nr(5), nr(1), nr(2)}));
    // The storey filter drops nr(3) and nr(6) and leaves the order of the rest unchanged.
    EXPECT_EQ(ids(CADBaustellenVerzeichnis::baustellen(d, eg)),
              (std::vector<UUID>{nr(4), nr(5), nr(1), nr(2)}));
    EXPECT_TRUE(CADBaustellenVerzeichnis::baustellen(testhilfen::leeresDokument(), eg).empty());
}

TEST(CADBaustellenVerzeichnisTest, SiteLayerIsFoundByExactNameOrAddedOnce) {
    CADDocument d = CADDocument::neu("Unbenannt");
    Ebene gross(UUID::generate(), "Baustellen", true, false, std::nullopt, std::nullopt, std::nullopt);
    d.ebenen.push_back(gross);
    const auto vorher = d.ebenen.size();
    // Changes the document it is given when no layer has the exact name. The capitalised layer
    // above does not match, so one is added at the end and its id returned.
    const UUID id = CADBaustellenVerzeichnis::baustellenEbeneSicher(d);
    EXPECT_NE(id, gross.id);
    ASSERT_EQ(d.ebenen.size(), vorher + 1);
    const Ebene& neu = d.ebenen.back();
    EXPECT_EQ(neu.name, "baustellen");
    EXPECT_TRUE(neu.sichtbar);
    EXPECT_FALSE(neu.gesperrt || neu.farbeHex || neu.linientyp || neu.strichstaerkeMm);
    // The second call finds the layer by name and returns the same id, so it can be repeated
    // before each new site without piling up layers.
    EXPECT_EQ(CADBaustellenVerzeichnis::baustellenEbeneSicher(d), id);
    EXPECT_EQ(d.ebenen.size(), vorher + 1);
}

TEST(CADBaustellenVerzeichnisTest, StatusKeysAndColours) {
    EXPECT_EQ(CADBaustellenVerzeichnis::farbeHex(CADBaustellenStatus::geplant), "#F9A825");
    EXPECT_EQ(CADBaustellenVerzeichnis::farbeHex(CADBaustellenStatus::laufend), "#D32F2F");
    EXPECT_EQ(CADBaustellenVerzeichnis::farbeHex(CADBaustellenStatus::abgeschlossen), "#2E7D32");
    EXPECT_EQ(anzeigeSchluessel(CADBaustellenStatus::laufend), "cad.bauakte.baustelle.status.laufend");
    // The checks above cover the whole enum only while it has three cases; this count fails as
    // soon as one is added.
    EXPECT_EQ(alleFaelle<CADBaustellenStatus>().size(), 3u);
}

} // namespace
} // namespace cad_baustellen_tests

} // namespace kelvo::cad
