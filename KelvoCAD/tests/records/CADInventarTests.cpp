// Inventory: condition words, clamping, listing orders, checked sums and the CSV (read back by
// Python's csv module when it is there).
#include "KelvoCAD/records/CADInventarVerzeichnis.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "KelvoCAD/tests/records/RecordsTestHilfen.hpp"

#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <type_traits>

namespace kelvo::cad {

namespace cad_inventar_tests {
namespace {

using test::nr;
using Z = CADInventarZustand;

// Builds an item with quantity 1, condition gut, value 0, no destination and no photo, so that the
// ordering tests differ only in designation, room and storage place.
CADInventarEintrag item(const UUID& id, std::string bezeichnung, std::optional<UUID> raumId = std::nullopt,
                        std::optional<std::string> lagerort = std::nullopt) {
    return CADInventarEintrag(id, std::move(bezeichnung), 1, Z::gut, 0, raumId, std::move(lagerort),
                              std::nullopt, std::nullopt);
}

std::vector<std::string> namen(const std::vector<CADInventarEintrag>& v) {
    std::vector<std::string> out;
    for (const auto& e : v)
        out.push_back(e.bezeichnung);
    return out;
}

// The eight column names with their line end. The expected CSV texts are this header followed by
// the rows and the total.
const std::string kopf = "Bezeichnung;Menge;Zustand;Wert (Cent);Raum;Lagerort;Ziel-Raum;Foto\n";

TEST(CADInventarTest, ConditionWords) {
    // Case and surrounding blanks are ignored, and words of several languages lead to the same
    // condition. The whole text has to match, so "sehr gut" is not taken for gut. A tab counts as
    // a blank here, a line feed does not.
    const std::vector<std::pair<std::string, std::optional<Z>>> faelle{
        {" Gut\t", Z::gut},
        {"GOOD", Z::gut},
        {"bene", Z::gut},
        {"OK", Z::mittel},
        {"moyen", Z::mittel},
        {"Defekt", Z::schlecht},
        {"cattivo", Z::schlecht},
        {"\xC2\xA0schlecht\xE3\x80\x80", Z::schlecht}, // no-break space and ideographic space are blanks
        {"neu", std::nullopt},
        {"sehr gut", std::nullopt},
        {"goed", std::nullopt},
        {"", std::nullopt},
        {"gut\n", std::nullopt},
        {"\ngut", std::nullopt},
    };
    for (const auto& [wort, erwartet] : faelle)
        EXPECT_EQ(CADInventarZustaende::erkenne(wort), erwartet) << '"' << wort << '"';
    // The result is a key for looking up the text, made from the raw name of the condition, and
    // not the displayed word itself.
    EXPECT_EQ(anzeigeSchluessel(Z::mittel), "cad.bauakte.inventar.zustand.mittel");
}

// An item is made with all nine fields, in field order.
static_assert(!std::is_default_constructible_v<CADInventarEintrag>);

TEST(CADInventarTest, DecodingDefaultsAndClamps) {
    const auto leer = ausJSON<CADInventarEintrag>(json::JSONValue::parse("{}"));
    EXPECT_NE(leer.id, UUID());
    // Decoding the same text twice gives two ids, so a missing id is made anew each time and is
    // not a constant.
    EXPECT_NE(leer.id, ausJSON<CADInventarEintrag>(json::JSONValue::parse("{}")).id);
    EXPECT_EQ(leer.bezeichnung, "Gegenstand");
    EXPECT_EQ(leer.menge, 1);
    EXPECT_EQ(leer.zustand, Z::gut);
    EXPECT_EQ(leer.wertCents, 0);
    EXPECT_FALSE(leer.raumId || leer.lagerort || leer.zielRaumId || leer.fotoPunktId);
    // The four unset optionals checked above are left out, which leaves five keys for nine fields.
    EXPECT_EQ(zuJSON(leer).asObject()->keys(),
              (std::vector<std::string>{"id", "bezeichnung", "menge", "zustand", "wertCents"}));
    // A quantity below 1 is raised to 1 rather than refused, for zero as well as for negative
    // numbers.
    for (const char* menge : {"0", "-3"})
        EXPECT_EQ(
            ausJSON<CADInventarEintrag>(json::JSONValue::parse(std::string(R"({"menge":)") + menge + "}"))
                .menge,
            1);
    EXPECT_EQ(ausJSON<CADInventarEintrag>(json::JSONValue::parse(R"({"wertCents":-50})")).wertCents, 0);
    // Numbers out of range are clamped, but an unknown condition word throws and does not fall
    // back to gut.
    EXPECT_THROW(ausJSON<CADInventarEintrag>(json::JSONValue::parse(R"({"zustand":"neu"})")), CADJSONFehler);
    // The constructor clamps like the decoder, so items made in code also keep a quantity of at
    // least 1 and a value of at least 0.
    const CADInventarEintrag geklemmt(nr(1), "x", -5, Z::gut, -1, std::nullopt, std::nullopt, std::nullopt,
                                      std::nullopt);
    EXPECT_EQ(geklemmt.menge, 1);
    EXPECT_EQ(geklemmt.wertCents, 0);
    // All four optionals are set, a room and a storage place at once, and the designation starts
    // with a blank. The round trip shows that none of this is dropped or trimmed.
    const CADInventarEintrag voll(nr(1), " Stuhl", 3, Z::schlecht, 1250, nr(2), "Keller", nr(3), nr(4));
    EXPECT_EQ(ausJSON<CADInventarEintrag>(zuJSON(voll)), voll);
}

TEST(CADInventarTest, ListingOrders) {
    // The id geloescht is never added to the rooms below, so the item "Alt" points to a room the
    // document does not have.
    const UUID kueche = nr(60), bad = nr(61), geloescht = nr(62);
    CADDocument d = testhilfen::leeresDokument();
    // The name is split because a hex escape takes in every hex digit that follows it. Written in
    // one piece, the "c" of "che" would become part of \xBC.
    d.raeume.push_back(test::raum(kueche,
                                  "K\xC3\xBC"
                                  "che",
                                  "1.01"));
    d.raeume.push_back(test::raum(bad, "Bad"));
    // The items cover a known room, an unknown room, storage with and without a place, and an item
    // that has only a destination room.
    CADAktenListen::setzeInventar(
        d, {item(nr(1), "Stuhl", bad), item(nr(2), "Tisch", kueche), item(nr(3), "Alt", geloescht),
            item(nr(4), "Lampe", kueche), item(nr(5), "Kiste", std::nullopt, "Keller"),
            item(nr(6), "Brett", std::nullopt), item(nr(7), "Besen", std::nullopt, "Keller"),
            CADInventarEintrag(nr(8), "Ziel", 1, Z::gut, 0, std::nullopt, std::nullopt, bad, std::nullopt)});
    // The two kitchen items were stored with Tisch first, so the listing sorts by designation.
    EXPECT_EQ(namen(CADInventarVerzeichnis::eintraege(d, kueche)),
              (std::vector<std::string>{"Lampe", "Tisch"}));
    // Only items in the room, not those destined for it.
    EXPECT_EQ(namen(CADInventarVerzeichnis::eintraege(d, bad)), (std::vector<std::string>{"Stuhl"}));
    // Storage holds the items without a room: first those without a place, then by place, and by
    // designation within each. "Ziel" counts as stored although it has a destination, while "Alt"
    // does not, since it still names a room.
    EXPECT_EQ(namen(CADInventarVerzeichnis::lager(d)),
              (std::vector<std::string>{"Brett", "Ziel", "Besen", "Kiste"}));
    // Items in rooms come first, with the kitchen before the bath as in the document's room list
    // and not by name. Then follows the item whose room is unknown, and storage comes last, so all
    // eight items appear.
    EXPECT_EQ(
        namen(CADInventarVerzeichnis::gesamt(d)),
        (std::vector<std::string>{"Lampe", "Tisch", "Stuhl", "Alt", "Brett", "Ziel", "Besen", "Kiste"}));
}

TEST(CADInventarTest, SumsAreChecked) {
    EXPECT_EQ(CADInventarVerzeichnis::gesamtWertCents({}), 0);
    // The value is per piece, so the sum multiplies it by the quantity: 3 · 1250 = 3750.
    EXPECT_EQ(CADInventarVerzeichnis::gesamtWertCents({CADInventarEintrag(
                  nr(1), "a", 3, Z::gut, 1250, std::nullopt, std::nullopt, std::nullopt, std::nullopt)}),
              3750);
    // The largest value is 2^63 − 1, so gross / 2 + 1 is 2^62, and twice that is 2^63, just one
    // too many.
    const auto gross = std::numeric_limits<std::int64_t>::max();
    // The exception is caught by hand because its kind is checked as well as its type.
    try {
        CADInventarVerzeichnis::gesamtWertCents({CADInventarEintrag(
            nr(1), "a", 2, Z::gut, gross / 2 + 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt)});
        ADD_FAILURE() << "product overflow accepted";
    } catch (const CADAktenFehler& f) {
        EXPECT_EQ(f.kind, CADAktenFehler::Kind::summeUeberlauf);
    }
    // Each product fits on its own here, and only adding 1 to the largest value overflows. This
    // checks the addition apart from the multiplication above.
    EXPECT_THROW(CADInventarVerzeichnis::gesamtWertCents(
                     {CADInventarEintrag(nr(1), "a", 1, Z::gut, gross, std::nullopt, std::nullopt,
                                         std::nullopt, std::nullopt),
                      CADInventarEintrag(nr(2), "b", 1, Z::gut, 1, std::nullopt, std::nullopt, std::nullopt,
                                         std::nullopt)}),
                 CADAktenFehler);
    // The quantity sum of the CSV is checked too.
    CADDocument d = testhilfen::leeresDokument();
    // Both values are 0, so the value sum stays at 0 and the exception can come only from adding
    // up the quantities.
    CADAktenListen::setzeInventar(d, {CADInventarEintrag(nr(1), "a", gross, Z::gut, 0, std::nullopt,
                                                         std::nullopt, std::nullopt, std::nullopt),
                                      CADInventarEintrag(nr(2), "b", 1, Z::gut, 0, std::nullopt, std::nullopt,
                                                         std::nullopt, std::nullopt)});
    EXPECT_THROW(CADInventarVerzeichnis::csv(d, std::nullopt), CADAktenFehler);
}

TEST(CADInventarTest, CSVOfAnEmptyRoomAndOfValues) {
    CADDocument d = testhilfen::leeresDokument();
    // A room id that is not in the document gives an empty table, not an error. The total shows
    // quantity 0 but leaves the value cell blank.
    EXPECT_EQ(CADInventarVerzeichnis::csv(d, nr(1)), kopf + "Gesamt;0;;;;;;\n");
    EXPECT_EQ(CADInventarVerzeichnis::csv(d, std::nullopt), kopf + "Gesamt;0;;;;;;\n");

    const UUID kueche = nr(60);
    d.raeume.push_back(test::raum(kueche,
                                  "K\xC3\xBC"
                                  "che",
                                  "1.01"));
    CADAktenListen::setzeFotoPunkte(d, {test::foto(nr(40), nr(50), kueche, "2024-03-15")});
    // The second item names a destination room and a photo that do not exist, room 99 and photo
    // 41.
    CADAktenListen::setzeInventar(
        d, {CADInventarEintrag(nr(1), "Stuhl", 3, Z::mittel, 1250, kueche, std::nullopt, kueche, nr(40)),
            CADInventarEintrag(nr(2), "Tisch", 1, Z::gut, 0, kueche, std::nullopt, nr(99), nr(41))});
    // A room is shown as number and name, a photo by its capture date, and a reference that leads
    // nowhere as an empty cell. The value column holds the price per piece, 1250, while the total
    // multiplies: 3 · 1250 + 1 · 0 = 3750, with 3 + 1 = 4 pieces. A value of 0 is left blank.
    EXPECT_EQ(CADInventarVerzeichnis::csv(d, kueche), kopf + "Stuhl;3;mittel;1250;1.01 K\xC3\xBC"
                                                             "che;;1.01 K\xC3\xBC"
                                                             "che;2024-03-15\n"
                                                             "Tisch;1;gut;;1.01 K\xC3\xBC"
                                                             "che;;;\n"
                                                             "Gesamt;4;;3750;;;;\n");
}

TEST(CADInventarTest, CSVQuotingReadsBackWithPython) {
    CADDocument d = testhilfen::leeresDokument();
    // Each designation tries one hazard of the format: the separator, quotes, a leading blank, a
    // line feed, a carriage return and a leading equals sign.
    const std::vector<std::string> bezeichnungen{"a;b",          "Zoll \"12\"", " f\xC3\xBChrend",
                                                 "zwei\nZeilen", "cr\rx",       "=1+1"};
    std::vector<CADInventarEintrag> liste;
    int n = 1;
    for (const auto& b : bezeichnungen)
        liste.push_back(CADInventarEintrag(nr(n++), b, 2, Z::schlecht, 5, std::nullopt, "Lager;1",
                                           std::nullopt, std::nullopt));
    CADAktenListen::setzeInventar(d, liste);
    const std::string text = CADInventarVerzeichnis::csv(d, std::nullopt);
    // A cell with the separator in it is put in quotes, and quotes inside a cell are doubled. A
    // leading blank alone calls for no quotes, so that row begins directly with the blank.
    EXPECT_NE(text.find("\"a;b\";2;schlecht;5;;\"Lager;1\";;\n"), std::string::npos);
    EXPECT_NE(text.find("\"Zoll \"\"12\"\"\";"), std::string::npos);
    EXPECT_NE(text.find("\n f\xC3\xBChrend;"), std::string::npos);

    // The checks on the raw text come before this line, so they do not depend on Python.
    if (!std::filesystem::exists("/usr/bin/python3")) KELVO_WERKZEUG_FEHLT("no /usr/bin/python3");
    const testwerkzeuge::TempOrdner ordner("kelvo-records");
    {
        // Both streams are temporaries that close at the end of their statement, so the files are
        // complete before Python starts. Binary mode here and newline='' in the script keep line
        // ends inside cells unchanged on the way.
        std::ofstream(ordner / "inventar.csv", std::ios::binary) << text;
        std::ofstream(ordner / "pruefe.py") << R"(import csv, json, sys
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    zeilen = list(csv.reader(f, delimiter=';'))
json.dump(zeilen, open(sys.argv[2], 'w', encoding='utf-8'), ensure_ascii=False)
)";
    }
    // The script gets the CSV path and the path of the JSON it has to write. The single quotes
    // keep a path with blanks together in the shell.
    const std::string befehl = "/usr/bin/python3 '" + (ordner / "pruefe.py").string() + "' '" +
                               (ordner / "inventar.csv").string() + "' '" + (ordner / "aus.json").string() +
                               "'";
    ASSERT_EQ(std::system(befehl.c_str()), 0);
    std::ifstream ein(ordner / "aus.json");
    // The parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string gelesen((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());

    const auto zeilen = json::JSONValue::parse(gelesen);
    const auto& a = *zeilen.asArray();
    // Six items, the header and the total make eight rows. A line end that was not quoted properly
    // would split a row and raise the count.
    ASSERT_EQ(a.size(), bezeichnungen.size() + 2);
    for (const auto& z : a)
        EXPECT_EQ(z.asArray()->size(), 8u);
    EXPECT_EQ((*a[0].asArray())[3].stringValue(), "Wert (Cent)");
    // Storage items sort by place then designation (byte order: " " < "=" < "Z" < "a" < "c" < "z").
    std::vector<std::string> erwartet = bezeichnungen;
    std::sort(erwartet.begin(), erwartet.end());
    // Row 0 is the header, so item i stands in row i + 1.
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ((*a[i + 1].asArray())[0].stringValue(), erwartet[i]);
        EXPECT_EQ((*a[i + 1].asArray())[5].stringValue(), "Lager;1");
    }
    EXPECT_EQ((*a.back().asArray())[0].stringValue(), "Gesamt");
    // Six items of 2 pieces at 5 cents each: 6 · 2 = 12 pieces and 12 · 5 = 60 cents.
    EXPECT_EQ((*a.back().asArray())[1].stringValue(), "12");
    EXPECT_EQ((*a.back().asArray())[3].stringValue(), "60");
}

} // namespace
} // namespace cad_inventar_tests

} // namespace kelvo::cad
